// The rooms, lessons, departments, grades and staff functions windows:
// searches, sorts, creation and modification with their refusals, the
// server's unique keys, guarded deletions, the head of department chosen
// in the teacher chooser, and the main window's entries of every
// reference window.

#include "app/TAccueil.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "reference/TFormDepartement.h"
#include "reference/TFormFonctionPersonnel.h"
#include "reference/TFormGradeEnseignant.h"
#include "reference/TFormSalle.h"
#include "reference/TMatiereForm.h"
#include "schedule/TListeEnseignantsForm.h"
#include "data/YearDatabase.h"
#include "support/AutrePoste.h"
#include "support/Banc.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// Year string given to the bench, the seed and every table-name helper below, so seeding, the
// windows and the raw SQL of the tests all address one year's tables.
const QString kAnnee = QStringLiteral("2038/2039");
using Box = ScriptedDialogs::Box;
// Prefix that every in-use refusal is expected to start with. Its CR LF separates it from the
// reason, so expected boxes are written as kEnUsage plus the reason.
const QString kEnUsage = QStringLiteral("Impossible d'effectuer cette opération.\r\n");

// Table name for raw SQL: passes kAnnee with the table to petiteecole::T, the form the tests'
// INSERT and UPDATE statements use.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// Runs sql through lire and turns each row into the listed fields joined by '|'. SQL NULL is
// written as NULL so that a null column differs from an empty text: a description never set gives
// "ENS|Enseignant|NULL", while one saved empty gives a trailing "|".
QStringList lignes(const QString& sql, const QStringList& champs) {
    QStringList textes;
    for (const SqlRow& r : lire(sql)) {
        QStringList valeursLigne;
        for (const QString& c : champs)
            valeursLigne.append(r.isNull(c) ? QStringLiteral("NULL") : r.text(c));
        textes.append(valeursLigne.join('|'));
    }
    return textes;
}

// The room window's panel: a new room, or the room named `nom` modified.
bool ouvrirPanneau(FenetreReference& f, bool creation, const char* nom) {
    // Returns false only when a modification is asked and the named row cannot be positioned, so
    // the caller's QVERIFY fails before any button is clicked.
    if (!creation && !f.Liste->Grille->Positionner("nom", nom))
        return false;
    cliquer(&f, creation ? "BitBtnNouveau" : "BitBtnModifier");
    return true;
}

// Rooms, grades and functions are listed by id, which puts them in creation order; lessons are
// listed by code and departments by num. The expected lists in the tests follow these orders.
QStringList salles() {
    return lignes(QStringLiteral("SELECT nom, capacite FROM salle ORDER BY id"), {"nom", "capacite"});
}
QStringList lecons() {
    return lignes(QStringLiteral("SELECT code, intitule, id_departement FROM lecon ORDER BY code"),
                  {"code", "intitule", "id_departement"});
}
QStringList departements() {
    return lignes(QStringLiteral("SELECT nom, animateur_pedagogique FROM departement ORDER BY num"),
                  {"nom", "animateur_pedagogique"});
}
QStringList grades() {
    return lignes(QStringLiteral("SELECT code, intitule, volume_horaire_hebdomadaire FROM grade ORDER BY id"),
                  {"code", "intitule", "volume_horaire_hebdomadaire"});
}
QStringList fonctions() {
    return lignes(QStringLiteral("SELECT code, nom, description FROM fonction ORDER BY id"), {"code", "nom", "description"});
}

}  // namespace

// Each private slot is a Qt Test case. The bench is built once on kAnnee, and init runs before
// every case.
class TestElements : public Banc {
    Q_OBJECT

public:
    TestElements() : Banc(kAnnee) {}

private slots:
    // Reseeds the year and calls debuter with the three listed strings before each case, so no
    // case sees rows that another created or deleted.
    void init() {
        petiteecole::semer(kAnnee);
        debuter({QStringLiteral("GESTION_SALLE_DE_CLASSE"), QStringLiteral("GESTION_MATIERES_LECONS"),
                    QStringLiteral("GESTION_PERSONNEL")});
    }

    // Rooms ------------------------------------------------------------------

    void roomsAreSearchedAnywhereInTheirName_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("noms");
        // An empty search lists every seeded room, ordered by name as the grid shows it.
        QTest::newRow("all, by name") << "" << QStringList{"Labo Chimie", "Salle A1", "salle b2"};
        // "b" is found inside "Labo" as well as in "salle b2", not only at the start of a name.
        QTest::newRow("inside the name") << "b" << QStringList{"Labo Chimie", "salle b2"};
        // A typed % is searched as a character: no room contains one, so the list is empty.
        QTest::newRow("typed % matches itself") << "%" << QStringList{};
    }
    void roomsAreSearchedAnywhereInTheirName() {
        QFETCH(QString, texte);
        QFETCH(QStringList, noms);
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Gestion des classes");
            // Height with the edit panel closed; opening the panel in the creation test gives 511.
            QCOMPARE(f.height(), 360);
            f.EditRecherche->setText(texte);
            QCOMPARE(colonne(f.Liste->Grille, "nom"), noms);
        });
    }

    void roomsAreCreatedInARowAndModified() {
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            cliquer(&f, "BitBtnNouveau");
            QCOMPARE(f.height(), 511);
            // A new room starts at capacity 45.
            QCOMPARE(f.JvValidateEditCapacite->text(), QStringLiteral("45"));
            f.EditNom->setText("  Salle C3 ");
            cliquer(&f, "BitBtnValider");
            // After a creation the panel stays open, with the name cleared and the capacity back
            // to 45, so rooms can be typed one after another. The name is saved trimmed, giving
            // "Salle C3|45" below.
            QVERIFY(f.enEdition());
            QVERIFY(f.EditNom->text().isEmpty());
            QCOMPARE(f.JvValidateEditCapacite->text(), QStringLiteral("45"));
            f.EditNom->setText("Salle C4");
            f.JvValidateEditCapacite->setText("20");
            cliquer(&f, "BitBtnValider");
            cliquer(&f, "BitBtnFermerBas");
            QVERIFY(!f.enEdition());

            QVERIFY(f.Liste->Grille->Positionner("nom", "Labo Chimie"));
            cliquer(&f, "BitBtnModifier");
            // Opening Labo Chimie loads its capacity, 30.
            QCOMPARE(f.JvValidateEditCapacite->text(), QStringLiteral("30"));
            f.EditNom->setText("Labo Physique");
            f.JvValidateEditCapacite->setText("32");
            cliquer(&f, "BitBtnValider");
            // A modification closes the panel and resets the capacity field to 45.
            QVERIFY(!f.enEdition());
            QCOMPARE(f.JvValidateEditCapacite->text(), QStringLiteral("45"));
        });
        // No box over the whole run: both creations and the modification were accepted.
        QVERIFY(boxes().take().isEmpty());
        // Listed by id, the modified room keeps its place as 2, and the two new rooms come after
        // the three seeded ones.
        QCOMPARE(salles(), (QStringList{"Salle A1|40", "Labo Physique|32", "salle b2|35", "Salle C3|45", "Salle C4|20"}));
        QCOMPARE(journal(), QStringList{});  // rooms are not journalled
    }

    // A row another workstation removed while it was being modified is
    // not reported as changed.
    void modifyingARowRemovedElsewhereIsRefused() {
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            QVERIFY(f.Liste->Grille->Positionner("nom", "salle b2"));
            cliquer(&f, "BitBtnModifier");
            // Deletes the row straight in the database after the panel was filled from it, as
            // another workstation would.
            testdb::exec("DELETE FROM " + TableAnnee(kAnnee, "salle") + " WHERE nom = 'salle b2'");
            f.EditNom->setText("Salle B2 rénovée");
            cliquer(&f, "BitBtnValider");
            // The refused save leaves the panel open.
            QVERIFY(f.enEdition());
        });
        const QList<ScriptedDialogs::Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("error"));
        QVERIFY2(shown.first().text.endsWith("Cet enregistrement a été supprimé depuis un autre poste. Fermez le "
                                             "panneau et actualisez la liste."),
                 qPrintable(shown.first().text));
        // contains is case-sensitive and the deleted row was "salle b2", so only the typed "Salle
        // B2 rénovée" could match; the check shows that nothing was written under that name.
        QVERIFY(!salles().join(',').contains("B2"));
    }

    // Two workstations saving one name: the duplicate check is read again
    // inside the save, under a lock on the table that makes its creators
    // and modifiers go in turn. The other one is saving "SALLE C3" (holding
    // the table as this program's save does) while this one saves
    // "Salle C3": this one waits, then sees the other's row.
    void sameRoomNameFromTwoWorkstations_data() {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<Box>("refus");
        // The same message is a warning in creation and an error in modification.
        QTest::newRow("création") << true << Box{"warning", "Il existe une salle portant ce nom."};
        QTest::newRow("modification") << false << Box{"error", "Il existe une salle portant ce nom."};
    }
    void sameRoomNameFromTwoWorkstations() {
        QFETCH(bool, creation);
        QFETCH(Box, refus);
        const QString salle = petiteecole::T(kAnnee, "salle");
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            // In modification the room edited is Labo Chimie; the expected rows show it keeps its
            // name and its capacity of 30.
            QVERIFY(ouvrirPanneau(f, creation, "Labo Chimie"));
            f.EditNom->setText(QStringLiteral("Salle C3"));
            // The other connection locks the room rows with SELECT ... FOR UPDATE and then inserts
            // "SALLE C3". attendrePrise is called before the click so that this save starts while
            // that connection holds the rows.
            AutrePoste autre({QStringLiteral("SELECT id, nom, capacite FROM %1 FOR UPDATE").arg(salle)}, ConnexionAnnee(),
                             {QStringLiteral("INSERT INTO %1 (nom, capacite) VALUES ('SALLE C3', 30)").arg(salle)});
            autre.attendrePrise();
            cliquer(&f, "BitBtnValider");
            // attenteVue must hold and the other connection must end without error. The final rows
            // keep its "SALLE C3" and refuse this "Salle C3", so the name check ignores case and
            // sees the row inserted while this save waited.
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
            QVERIFY(f.enEdition());
        });
        // Exactly one refusal box, whose kind depends on the data row.
        QCOMPARE(boxes().take(), QList<Box>{refus});
        QCOMPARE(salles(), (QStringList{"Salle A1|40", "Labo Chimie|30", "salle b2|35", "SALLE C3|30"}));
    }
    void roomRefusals_data() {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("capacite");
        QTest::addColumn<Box>("refus");
        // A name made only of spaces counts as no name.
        QTest::newRow("no name") << true << " " << "45" << Box{"warning", "Veuillez saisir le nom de la salle."};
        QTest::newRow("no capacity")
            << true << "Salle C3" << "" << Box{"warning", "Veuillez saisir une capcité de la classe correcte."};
        // Spaces and case are ignored: "SALLEA 1" and "Salle A1" both read as SALLEA1, so the new
        // name is a duplicate.
        QTest::newRow("name but for spaces and case")
            << true << "SALLEA 1" << "45" << Box{"warning", "Il existe une salle portant ce nom."};
        // Salle A1 is modified into another room's name that differs only in case.
        QTest::newRow("another room's name in modification")
            << false << "salle B2" << "45" << Box{"error", "Il existe une salle portant ce nom."};
    }
    void roomRefusals() {
        QFETCH(bool, creation);
        QFETCH(QString, nom);
        QFETCH(QString, capacite);
        QFETCH(Box, refus);
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            QVERIFY(ouvrirPanneau(f, creation, "Salle A1"));
            f.EditNom->setText(nom);
            f.JvValidateEditCapacite->setText(capacite);
            cliquer(&f, "BitBtnValider");
            QVERIFY(f.enEdition());
        });
        QCOMPARE(boxes().take(), QList<Box>{refus});
        // The refusal plays the failure sound once.
        QCOMPARE(sons(), QStringList{kSonEchec});
        // The refused save added nothing to the three seeded rooms.
        QCOMPARE(salles().size(), 3);
    }

    void roomsInUseAreKeptTheClassTestFirst() {
        // Class 6A is put in room 1, Salle A1, so that room is refused because of its class.
        testdb::exec(QStringLiteral("UPDATE %1 SET id_salle = 1 WHERE code = '6A'").arg(T("classe")));
        // Gymnase, id 4, is used by nothing and is the only room deleted.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, nom, capacite) VALUES (4, 'Gymnase', 100)").arg(T("salle")));
        // One yes, for the only confirmation asked, the one for Gymnase.
        boxes().answers.enqueue(true);
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            // Salle A1 is also the room of allocations: the class is told.
            for (const char* nom : {"Salle A1", "salle b2", "Labo Chimie", "Gymnase"}) {
                QVERIFY(f.Liste->Grille->Positionner("nom", nom));
                cliquer(&f, "BitBtnSUpprimer");
            }
        });
        // One box per deletion, in the loop's order: Salle A1 on its class, salle b2 and Labo
        // Chimie on planned lessons, then the confirmation for Gymnase.
        QCOMPARE(boxes().take(),
                 (QList<Box>{{"error", kEnUsage + "Il existe des classes logées dans cette salle."},
                             {"error", kEnUsage + "Il existe des Lecons prévues pour être enseignées dans cette salle."},
                             {"error", kEnUsage + "Il existe des Lecons prévues pour être enseignées dans cette salle."},
                             {"yesno", "Confirmez-vous cette suppression?"}}));
        QCOMPARE(salles(), (QStringList{"Salle A1|40", "Labo Chimie|30", "salle b2|35"}));
    }

    // Lessons ----------------------------------------------------------------

    void lessonSearches_data() {
        // Criterion 0 searches the label and 1 the code, as the field length checked in the test
        // shows.
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("codes");
        // "ma" matches the start of MATH's label only; MATHEMATIQ and MATHEMATIQUES have the
        // labels Calcul and Algèbre.
        QTest::newRow("label prefix") << 0 << "ma" << QStringList{"MATH"};
        QTest::newRow("code prefix") << 1 << "H" << QStringList{"HIST"};
        // A code filling all 10 characters of the field is matched exactly: MATHEMATIQUES, which
        // starts with it, is not listed.
        QTest::newRow("code of 10 characters: exact") << 1 << "MATHEMATIQ" << QStringList{"MATHEMATIQ"};
        // The same holds for a label of 40 characters: LONG matches, while LONG2, with 41 L, does
        // not.
        QTest::newRow("label of 40 characters: exact") << 0 << QString(40, 'L') << QStringList{"LONG"};
    }
    void lessonSearches() {
        QFETCH(int, critere);
        QFETCH(QString, texte);
        QFETCH(QStringList, codes);
        // Each extra lesson has a value that starts with a searched text but is longer or
        // different.
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, intitule) VALUES ('MATHEMATIQ', 'Calcul'), "
                                    "('MATHEMATIQUES', 'Algèbre'), ('LONG', REPEAT('L', 40)), ('LONG2', REPEAT('L', 41))")
                         .arg(T("lecon")));
        avecFenetre<TMatiereForm>([&](TMatiereForm& f) {
            QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Gestion des leçons");
            f.Liste->setCritere(critere);
            QCOMPARE(LongueurSaisie(f.Edit1), critere == 0 ? 40 : 10);
            f.Edit1->setText(texte);
            QCOMPARE(colonne(f.Liste->Grille, "code"), codes);
        });
    }

    void lessonTitleClicksTurnTheDirection() {
        avecFenetre<TMatiereForm>([&](TMatiereForm& f) {
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"FRAN", "HIST", "MATH", "PHYS"}));
            // The first click on column 1 sorts it descending and the second ascending again;
            // Trisens returns the two words in the case shown.
            cliquerTitre(f.Liste->Grille, 1);
            QCOMPARE(f.Trisens(), QStringLiteral("DESC"));
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"PHYS", "MATH", "HIST", "FRAN"}));
            cliquerTitre(f.Liste->Grille, 1);
            QCOMPARE(f.Trisens(), QStringLiteral("asc"));
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"FRAN", "HIST", "MATH", "PHYS"}));
        });
    }

    void lessonsAreCreatedModifiedAndRefused() {
        avecFenetre<TMatiereForm>([&](TMatiereForm& f) {
            // Lettres is shown before any lesson is opened.
            QCOMPARE(f.ComboBoxDepartement->currentText(), QStringLiteral("Lettres"));
            cliquer(&f, "BitBtnNouvelle");
            f.Edit2->setText("ang");
            // The code field turns typed text to upper case.
            QCOMPARE(f.Edit2->text(), QStringLiteral("ANG"));
            f.EditLibelle->setText("Anglais");
            // With no department selected, the lesson is saved with a null department
            // ("ANG|Anglais|NULL"), and the panel stays open for the next one.
            f.ComboBoxDepartement->setCurrentIndex(-1);
            cliquer(&f, "BitBtnValider");
            QVERIFY(f.enEdition());
            // "PH YS" is refused as PHYS's code, so spaces are ignored in the code check.
            f.Edit2->setText("PH YS");
            f.EditLibelle->setText("Chimie");
            cliquer(&f, "BitBtnValider");
            f.Edit2->setText("");
            cliquer(&f, "BitBtnValider");
            f.Edit2->setText("CHIM");
            // A label made only of spaces counts as empty.
            f.EditLibelle->setText(" ");
            cliquer(&f, "BitBtnValider");
            cliquer(&f, "BitBtnFermerBas");

            QVERIFY(f.Liste->Grille->Positionner("code", "HIST"));
            cliquer(&f, "BitBtnModifier");
            // A lesson's code cannot be changed once it is saved.
            QVERIFY(f.Edit2->isReadOnly());
            QCOMPARE(f.ComboBoxDepartement->currentText(), QStringLiteral("Lettres"));
            // "français" is refused as Français, from which it differs only in case.
            f.EditLibelle->setText("français");
            cliquer(&f, "BitBtnValider");
            f.EditLibelle->setText("Histoire-Géographie");
            // The expected rows show Sciences stored as department 1.
            f.ComboBoxDepartement->setCurrentIndex(f.ComboBoxDepartement->findText("Sciences"));
            cliquer(&f, "BitBtnValider");
            QVERIFY(!f.enEdition());
        });
        QCOMPARE(boxes().take(), (QList<Box>{{"error", "Il existe une leçon avec ce code ou cet intitulé."},
                                            {"error", "Veuillez saisir le code de la leçon"},
                                            {"error", "Veuillez saisir l'intitulé de la leçcon"},
                                            {"error", "Il existe une leçon avec cet intitulé."}}));
        QCOMPARE(lecons(), (QStringList{"ANG|Anglais|NULL", "FRAN|Français|2", "HIST|Histoire-Géographie|1",
                                        "MATH|Mathématiques|1", "PHYS|Physique|1"}));
    }

    void aTaughtLessonIsKept() {
        // One yes, for ANG, the only lesson not taught.
        boxes().answers.enqueue(true);
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, intitule) VALUES ('ANG', 'Anglais')").arg(T("lecon")));
        avecFenetre<TMatiereForm>([&](TMatiereForm& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", "MATH"));
            cliquer(&f, "BitBtnSupprimer");
            QVERIFY(f.Liste->Grille->Positionner("code", "ANG"));
            cliquer(&f, "BitBtnSupprimer");
            // ZZZ matches no lesson, so deleting on the empty list gives a warning instead of a
            // confirmation.
            f.Edit1->setText("ZZZ");
            cliquer(&f, "BitBtnSupprimer");
        });
        QCOMPARE(boxes().take(),
                 (QList<Box>{{"error", kEnUsage + "Cette matière est enseignée dans des classes."},
                             {"yesno", "Confirmez-vous cette suppression?"},
                             {"warning", "Impossible d'effectuer cette opération\r\nsur un ensemble de données vide."}}));
        // Four seeded lessons remain: MATH was kept, and ANG, added here, was deleted.
        QCOMPARE(lecons().size(), 4);
    }

    // Departments ------------------------------------------------------------

    void departmentSearches_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("noms");
        // Upper-case "ETT" is found inside "Lettres".
        QTest::newRow("anywhere in the name") << "ETT" << QStringList{"Lettres"};
        // A search filling all 40 characters matches that name exactly, not the 41-character one
        // that starts with it.
        QTest::newRow("40 characters: the whole name") << QString(40, 'X') << QStringList{QString(40, 'X')};
    }
    void departmentSearches() {
        QFETCH(QString, texte);
        QFETCH(QStringList, noms);
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom) VALUES (REPEAT('X', 40)), (REPEAT('X', 41))").arg(T("departement")));
        avecFenetre<TFormDepartement>([&](TFormDepartement& f) {
            QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Départements d'enseignement");
            QCOMPARE(f.height(), 431);
            f.Edit1->setText(texte);
            QCOMPARE(colonne(f.Liste->Grille, "nom"), noms);
        });
    }

    void theHeadIsChosenInTheTeacherChooserAndKept() {
        avecFenetre<TFormDepartement>([&](TFormDepartement& f) {
            QVERIFY(f.Liste->Grille->Positionner("nom", "Sciences"));
            // The grid shows the head as the matricule, " -- ", then the name.
            QCOMPARE(f.Liste->LigneCourante()->text("enseignant"), QStringLiteral("T1 -- N'DIAYE Awa"));
            cliquer(&f, "BitBtn3");
            f.Edit2->setText("Sports");
            // Saved with no head, giving "Sports|NULL" below, and the panel is emptied for the
            // next department.
            cliquer(&f, "BitBtn1");  // without a head
            QVERIFY(f.Edit2->text().isEmpty());

            f.Edit2->setText("Langues");
            QString titre;
            // The teacher chooser runs through this handler: it positions on T2, double-clicks and
            // returns the dialog's result.
            setModalHandler([&](QDialog& d) {
                auto& choix = dynamic_cast<TListeEnseignantsForm&>(d);
                titre = choix.windowTitle();
                choix.DBGrid1->Positionner("mat", "T2");
                choix.DBGrid1DblClick();
                return choix.result();
            });
            cliquer(&f, "BitBtn9");
            QCOMPARE(titre, Session::current().TitreApplication + " - Animateur pédagogique - Sélectionner un enseignant");
            QCOMPARE(f.EditAnimateurPedagogique->text(), QStringLiteral("T2 -- O'BRIEN Seán"));
            // The chosen matricule is kept in MatriculeEnseignant and saved, giving "Langues|T2".
            QCOMPARE(f.MatriculeEnseignant, QStringLiteral("T2"));
            cliquer(&f, "BitBtn1");
            cliquer(&f, "BitBtn2");

            // Modified without choosing: the head stays.
            QVERIFY(f.Liste->Grille->Positionner("nom", "Sciences"));
            cliquer(&f, "BitBtn4");
            // Opening a department for modification reloads its head's matricule.
            QCOMPARE(f.MatriculeEnseignant, QStringLiteral("T1"));
            f.Edit2->setText("Sciences exactes");
            cliquer(&f, "BitBtn1");
            QVERIFY(!f.enEdition());
        });
        QVERIFY(boxes().take().isEmpty());
        // Listed by num, the renamed department stays first and the two new ones come last.
        QCOMPARE(departements(), (QStringList{"Sciences exactes|T1", "Lettres|NULL", "Sports|NULL", "Langues|T2"}));
    }

    void departmentRefusals() {
        // Sports, which has lesson EPS, and Arts, which has nothing, are added for the deletion
        // refusals.
        testdb::exec(QStringLiteral("INSERT INTO %1 (num, nom) VALUES (3, 'Sports'), (4, 'Arts')").arg(T("departement")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, intitule, id_departement) VALUES ('EPS', 'Sport', 3)").arg(T("lecon")));
        // One yes, for Arts.
        boxes().answers.enqueue(true);
        avecFenetre<TFormDepartement>([&](TFormDepartement& f) {
            cliquer(&f, "BitBtn3");
            cliquer(&f, "BitBtn1");
            // Refused as Lettres, since spaces and case are ignored.
            f.Edit2->setText("LET TRES");
            cliquer(&f, "BitBtn1");
            cliquer(&f, "BitBtn2");
            QVERIFY(f.Liste->Grille->Positionner("nom", "Sports"));
            cliquer(&f, "BitBtn4");
            f.Edit2->setText("lettres");
            // The same kind of duplicate in modification is an error rather than a warning.
            cliquer(&f, "BitBtn1");
            // BitBtn7 gives back the name that was loaded, Sports.
            cliquer(&f, "BitBtn7");
            QCOMPARE(f.Edit2->text(), QStringLiteral("Sports"));
            cliquer(&f, "BitBtn2");
            // Lettres is refused on its teachers and Sports on EPS, so only Arts reaches the
            // confirmation.
            for (const char* nom : {"Lettres", "Sports", "Arts"}) {
                QVERIFY(f.Liste->Grille->Positionner("nom", nom));
                cliquer(&f, "BitBtn5");
            }
        });
        QCOMPARE(boxes().take(),
                 (QList<Box>{{"warning", "Veuillez saisir le nom du département"},
                             {"warning", "Il existe un département portant ce nom."},
                             {"error", "Il existe un département portant ce nom."},
                             {"error", kEnUsage + "Il existe des enseignants appartenant à ce département."},
                             {"error", kEnUsage + "Il existe des Lecons non supprimées dans ce département."},
                             {"yesno", "Confirmez-vous cette suppression?"}}));
        QCOMPARE(departements(), (QStringList{"Sciences|T1", "Lettres|NULL", "Sports|NULL"}));
    }

    // Grades -----------------------------------------------------------------

    void gradeHoursFrom1To30_data() {
        QTest::addColumn<QString>("heures");
        QTest::addColumn<bool>("accepte");
        // The accepted volume is 1 to 30; 0, 31 and an empty field all give the same warning.
        QTest::newRow("0") << "0" << false;
        QTest::newRow("31") << "31" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("30") << "30" << true;
    }
    void gradeHoursFrom1To30() {
        QFETCH(QString, heures);
        QFETCH(bool, accepte);
        avecFenetre<TFormGradeEnseignant>([&](TFormGradeEnseignant& f) {
            QCOMPARE(f.Liste->libelleCritere(), QStringLiteral("Intitulé"));
            cliquer(&f, "BitBtn3");
            // The spaces around the code are dropped, so the row begins "PCEG|".
            f.EditCode->setText(" PCEG ");
            f.EditIntitule->setText("Professeur des collèges");
            f.JvValidateEditVolomeHoraireHebdomadaire->setText(heures);
            cliquer(&f, "BitBtn1");
            if (accepte) {
                // After a creation the volume goes back to 1 and the code is cleared for the next
                // grade.
                QCOMPARE(f.JvValidateEditVolomeHoraireHebdomadaire->text(), QStringLiteral("1"));
                QVERIFY(f.EditCode->text().isEmpty());
            }
        });
        if (accepte) {
            QVERIFY(boxes().take().isEmpty());
            QCOMPARE(grades().last(), "PCEG|Professeur des collèges|" + heures);
        } else {
            QCOMPARE(boxes().take(), (QList<Box>{{"warning", "Le volume horaire hebdomadaire est incorrect."}}));
            // Only the seeded grade remains.
            QCOMPARE(grades().size(), 1);
        }
    }

    void gradeCodesAreUniqueLabelsOnlyAtCreation() {
        // A second grade, PCEG with 21 hours, is added to be modified below.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, intitule, volume_horaire_hebdomadaire) VALUES "
                                    "(2, 'PCEG', 'Professeur des collèges', 21)").arg(T("grade")));
        avecFenetre<TFormGradeEnseignant>([&](TFormGradeEnseignant& f) {
            cliquer(&f, "BitBtn3");
            f.JvValidateEditVolomeHoraireHebdomadaire->setText("18");
            // "pleg" is refused as PLEG, since the code check ignores case.
            f.EditCode->setText("pleg");
            f.EditIntitule->setText("Autre");
            cliquer(&f, "BitBtn1");
            f.EditCode->setText("PLEG2");
            // "PROFESSEUR" is refused at creation as the seeded grade's label.
            f.EditIntitule->setText("PROFESSEUR");
            cliquer(&f, "BitBtn1");
            // É passes the walk but not the server's key on the code.
            f.EditCode->setText(QStringLiteral("PLÉG"));
            f.EditIntitule->setText("Autre");
            cliquer(&f, "BitBtn1");
            // BitBtn7 leaves the creation without saving.
            cliquer(&f, "BitBtn7");

            QVERIFY(f.Liste->Grille->Positionner("code", "PCEG"));
            cliquer(&f, "BitBtn4");
            // Unlike a lesson's code, a grade's code can be changed in modification.
            QVERIFY(!f.EditCode->isReadOnly());
            f.EditCode->setText("PLEG");
            // Another grade's code in modification is an error, with its own wording.
            cliquer(&f, "BitBtn1");
            f.EditCode->setText("PCEG1");
            f.EditIntitule->setText("Professeur");  // another grade's label: accepted
            cliquer(&f, "BitBtn1");
        });
        QCOMPARE(boxes().take(), (QList<Box>{{"warning", "Il existe un grade avec ce code."},
                                            {"warning", "Il existe un grade avec cet intitulé."},
                                            {"warning", "Il existe un grade avec ce code."},
                                            {"error", "Il existe un grade ayant ce code."}}));
        // The label "Professeur" now appears twice, since labels are checked only at creation.
        QCOMPARE(grades(), (QStringList{"PLEG|Professeur|18", "PCEG1|Professeur|21"}));
    }

    void aHeldGradeOrFunctionIsKept() {
        // VAC and ECO are held by nobody, while the seed has PLEG and ENS held.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, intitule) VALUES (2, 'VAC', 'Vacataire')").arg(T("grade")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, nom) VALUES (2, 'ECO', 'Économe')").arg(T("fonction")));
        // Two yes answers, one per confirmation, in order: VAC, then ECO.
        boxes().answers.enqueue(true);
        boxes().answers.enqueue(true);
        avecFenetre<TFormGradeEnseignant>([&](TFormGradeEnseignant& f) {
            for (const char* code : {"PLEG", "VAC"}) {
                QVERIFY(f.Liste->Grille->Positionner("code", code));
                cliquer(&f, "BitBtn5");
            }
        });
        avecFenetre<TFormFonctionPersonnel>([&](TFormFonctionPersonnel& f) {
            for (const char* code : {"ENS", "ECO"}) {
                QVERIFY(f.Liste->Grille->Positionner("code", code));
                cliquer(&f, "BitBtnSupprimer");
            }
        });
        QCOMPARE(boxes().take(), (QList<Box>{{"error", kEnUsage + "Il existe des enseignants ayant ce grade."},
                                            {"yesno", "Confirmez-vous cette suppression?"},
                                            {"error", kEnUsage + "Il existe des enseignants ayant cette fonction."},
                                            {"yesno", "Confirmez-vous cette suppression?"}}));
        // Only the held rows are left.
        QCOMPARE(grades(), QStringList{"PLEG|Professeur|18"});
        QCOMPARE(fonctions(), QStringList{"ENS|Enseignant|NULL"});
    }

    // Functions --------------------------------------------------------------

    void functionsAreSearchedCreatedAndModified() {
        // Quotes, backquotes, %, _ and a backslash must come back from the database exactly as
        // typed.
        const QString hostile = QStringLiteral("L'économe \"`x`\" 100% a_b \\ fin");
        avecFenetre<TFormFonctionPersonnel>([&](TFormFonctionPersonnel& f) {
            QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Gestion des fonctions du personnel");
            f.EditRecherche->setText("ens");
            QCOMPARE(colonne(f.Liste->Grille, "code"), QStringList{"ENS"});
            // Changing the criterion clears the search text.
            f.Liste->setCritere(0);
            QVERIFY(f.EditRecherche->text().isEmpty());

            cliquer(&f, "BitBtnNouveau");
            f.EditCode->setText("ECO");
            f.EditNom->setText(hostile);
            // 256 characters, one more than the 255 allowed.
            f.MemoDescription->setPlainText(QString(256, 'd'));
            cliquer(&f, "BitBtnEnregistrer");
            f.MemoDescription->setPlainText("Tient les comptes.\nEt la caisse.");
            cliquer(&f, "BitBtnEnregistrer");
            // After a creation the name and description are cleared for the next function.
            QVERIFY(f.EditNom->text().isEmpty() && f.MemoDescription->toPlainText().isEmpty());
            // "ens" is refused as ENS, since case is ignored in the code.
            f.EditCode->setText("ens");
            f.EditNom->setText("Autre");
            cliquer(&f, "BitBtnEnregistrer");
            f.EditCode->setText("AUT");
            // "enseignant" is refused at creation as Enseignant's name.
            f.EditNom->setText("enseignant");
            cliquer(&f, "BitBtnEnregistrer");
            cliquer(&f, "BitBtnFermerFormulaire");

            QVERIFY(f.Liste->Grille->Positionner("code", "ENS"));
            cliquer(&f, "BitBtnModifier");
            // Another function's code in modification is an error.
            f.EditCode->setText("ECO");
            cliquer(&f, "BitBtnEnregistrer");
            f.EditCode->setText("PROF");
            cliquer(&f, "BitBtnAnnuler");
            // BitBtnAnnuler restores the code that was loaded, ENS.
            QCOMPARE(f.EditCode->text(), QStringLiteral("ENS"));
            f.EditNom->setText(hostile);  // names may repeat once saved
            cliquer(&f, "BitBtnEnregistrer");
            QVERIFY(!f.enEdition());
        });
        QCOMPARE(boxes().take(), (QList<Box>{{"warning", "La description ne doit pas dépasser 255 caractères."},
                                            {"warning", "Il existe une fonction avec ce code."},
                                            {"warning", "Il existe une fonction avec cet nom."},
                                            {"error", "Il existe une fonction avec ce code."}}));
        // ENS's description, null before, is saved empty from the memo, hence the trailing |. ECO
        // keeps its two-line description with the newline.
        QCOMPARE(fonctions(), (QStringList{"ENS|" + hostile + "|", "ECO|" + hostile + "|Tient les comptes.\nEt la caisse."}));
    }

    // Main window -------------------------------------------------------------

    void mainWindowEntriesOpenTheReferenceWindows_data() {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("classe");
        QTest::newRow("levels") << "MenuFichierNiveau" << "TFormManageNiveau";
        QTest::newRow("departments") << "MenuFichierDepartement" << "TFormDepartement";
        QTest::newRow("rooms") << "MenuFichierSalle" << "TFormSalle";
        QTest::newRow("classes") << "MenuFichierClasse" << "TFormManageClasse";
        QTest::newRow("lessons") << "MenuFichierMatires" << "TMatiereForm";
        QTest::newRow("functions") << "MenuFichierPersonnelFonction" << "TFormFonctionPersonnel";
        QTest::newRow("grades") << "MenuFichierPersonnelGrade" << "TFormGradeEnseignant";
    }
    void mainWindowEntriesOpenTheReferenceWindows() {
        QFETCH(QString, entree);
        QFETCH(QString, classe);
        TAccueil accueil;
        QString ouverte, titre;
        // Each modal dialog is recorded by class and title, then rejected, so the window opened by
        // the entry closes at once.
        setModalHandler([&](QDialog& d) {
            ouverte = d.metaObject()->className();
            titre = d.windowTitle();
            return int(QDialog::Rejected);
        });
        // Entries are found by object name, and a missing one fails here.
        QAction* action = accueil.findChild<QAction*>(entree);
        QVERIFY(action);
        action->trigger();
        QCOMPARE(ouverte, classe);
        // The expected title joins the application title and the suffix that SuffixeTitre gives
        // for that action.
        QCOMPARE(titre, Session::current().TitreApplication + accueil.SuffixeTitre(action));
        QVERIFY(boxes().take().isEmpty());
    }
};

// QTEST_MAIN builds the application object and runs every slot of TestElements; the included moc
// file holds the code that Q_OBJECT needs.
QTEST_MAIN(TestElements)
#include "tst_elements.moc"
