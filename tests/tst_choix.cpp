// The shared searchable list and the three choosers (classes, teachers,
// rooms): their searches and sorts, what a double click or a key does in
// each mode, the restrictions of teacher accounts, and the main window's
// entries that open them.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TriEtRecherche.h"
#include "data/Utilitaires.h"
#include "schedule/TFormListeSalles.h"
#include "schedule/TFormReconduireParametrageClasse.h"
#include "schedule/TListeEnseignantsForm.h"
#include "schedule/TParametresHeuresForm.h"
#include "schedule/TParametresParClasseForm.h"
#include "schedule/TSelectCls.h"
#include "support/Banc.h"
#include "support/ChoixDesMenus.h"
#include "support/PetiteEcole.h"
#include "support/FailFast.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/FenetreAVenir.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"
#include "ui/ListeEnseignants.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QtTest>

#include <memory>

namespace {

// The school year both the constructor and initTestCase use, so every slot works on the tables of
// this one year.
const QString kAnnee = QStringLiteral("2034/2035");
using Box = ScriptedDialogs::Box;
const Box kAVenir{QStringLiteral("information"), kTexteFenetreAVenir};

// Reads one field from every row the grid holds, in the order shown, so a search or a sort can be
// compared as a plain list; an empty grid gives an empty list.
QStringList colonne(const GrilleSql* grille, const QString& champ) {
    QStringList valeurs;
    for (const SqlRow& row : grille->lignes())
        valeurs.append(row.text(champ));
    return valeurs;
}

// Emits the header's sectionClicked signal directly, as a click on that title would, so the grid
// never has to be shown; section is the header's logical index (0 for "Code" in the class
// chooser).
void cliquerTitre(GrilleSql* grille, int section) {
    emit grille->horizontalHeader()->sectionClicked(section);
}

// The titles (after the program's) of the print previews `geste` opens.
QStringList apercusOuverts(const std::function<void()>& geste) {
    QStringList titres;
    // Every modal dialog opened while geste runs passes through this handler. Only print previews
    // are recorded, and every dialog is rejected at once so nothing waits for a user.
    setModalHandler([&](QDialog& d) {
        if (qobject_cast<QPrintPreviewDialog*>(&d))
            titres << d.windowTitle().mid(Session::current().TitreApplication.size() + 3);
        return int(QDialog::Rejected);
    });
    geste();
    // Puts back the handler that fails on any unexpected dialog, so later steps of the same slot
    // cannot open one unnoticed.
    setModalHandler(failingModalHandler());
    return titres;
}

}  // namespace

class TestChoix : public Banc {
    Q_OBJECT

public:
    TestChoix() : Banc(kAnnee) {}

private slots:
    // Runs once for the whole class: the year is opened and the small school seeded a single time,
    // so every slot below reads the same classes, teachers and rooms.
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.velmis = false});
        petiteecole::semer(kAnnee);
    }
    // Before each slot the services are installed again and the session is connected with false;
    // slots that need a teacher account reconnect with true and a login.
    void init() {
        installerServices();
        connecter(false);
    }
    // Connecting with false again after each slot keeps a teacher login set by one slot from
    // restricting the next.
    void cleanup() {
        ranger();
        connecter(false);
    }

    // A prefix pattern gets a trailing %, a "contains" pattern gets one on each side, and typed _,
    // % and backslash are escaped with a backslash so they match themselves: "6_" becomes "6\_%",
    // not a pattern where _ stands for any character.
    void likePatternsMatchTypedWildcardsLiterally() {
        QCOMPARE(MotifDebut("6_"), QStringLiteral("6\\_%"));
        QCOMPARE(MotifContient("100%"), QStringLiteral("%100\\%%"));
        QCOMPARE(EchapperLike("a\\b"), QStringLiteral("a\\\\b"));
    }

    // Each column is declared as name, SQL expression and a suffix added only while that column
    // sorts; "lib" starts ascending with its ", C.code ASC" tie-break. Every accepted click flips
    // the direction, here ASC to DESC even on a new column, names match without case ("CODE"), and
    // an undeclared name is refused by both Cliquer and Definir, leaving the clause as it was, so
    // only declared expressions reach ORDER BY.
    void titleClicksSortOnlyByDeclaredColumns() {
        Tri tri({{"code", "C.code", ""}, {"lib", "C.lib", ", C.code ASC"}}, "lib");
        QCOMPARE(tri.Clause(), QStringLiteral("C.lib ASC, C.code ASC"));
        QVERIFY(tri.Cliquer("code"));
        QCOMPARE(tri.Clause(), QStringLiteral("C.code DESC"));
        QVERIFY(tri.Cliquer("CODE"));
        QCOMPARE(tri.Clause(), QStringLiteral("C.code ASC"));
        QVERIFY(!tri.Cliquer("code; DROP TABLE classe"));
        QCOMPARE(tri.Clause(), QStringLiteral("C.code ASC"));
        tri.Definir("inconnue", "n'importe");
        QCOMPARE(tri.Clause(), QStringLiteral("C.code ASC"));
    }

    // Criterion 0 searches the code, 1 the label, 2 the level chosen in a combo. With no text
    // every class comes back in level order, which puts the three sixth-level classes before 5A.
    void classSearches_data() {
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("everything, by level order then label")
            << 1 << "" << "" << QStringList{"6A", "6B", "6_X", "5A"};
        QTest::newRow("label prefix") << 1 << "Sixième " << "" << QStringList{"6A", "6B", "6_X"};
        // Only 6_X has a label beginning "Sixième s", so the extra letter narrows three classes to
        // one.
        QTest::newRow("label prefix, one class") << 1 << "Sixième s" << "" << QStringList{"6_X"};
        QTest::newRow("code prefix") << 0 << "6" << "" << QStringList{"6A", "6B", "6_X"};
        QTest::newRow("typed _ matches itself") << 0 << "6_" << "" << QStringList{"6_X"};
        // A text as long as the 15-character code limit; no class has that code, so the grid is
        // empty.
        QTest::newRow("code of 15 characters: exact") << 0 << "6A6A6A6A6A6A6A6" << "" << QStringList{};
        QTest::newRow("level") << 2 << "" << "Cinquième" << QStringList{"5A"};
    }
    // Initialiser(2) starts sorted by label with criterion 1 and a 40-character limit. Switching
    // to the code criterion cuts the limit to 15, and the level criterion hides the text field in
    // favour of the level combo. The grid follows each setText and combo change with no separate
    // refresh call.
    void classSearches() {
        QFETCH(int, critere);
        QFETCH(QString, texte);
        QFETCH(QString, niveau);
        QFETCH(QStringList, codes);
        TSelectCls f;
        f.Initialiser(2);
        QCOMPARE(f.Trich(), QStringLiteral("lib"));
        QCOMPARE(f.Liste->critere(), 1);
        QCOMPARE(LongueurSaisie(f.Edit1), 40);
        f.Liste->setCritere(critere);
        QCOMPARE(f.ComboBoxRechercheNiveau->isHidden(), critere != 2);
        QCOMPARE(f.Edit1->isHidden(), critere == 2);
        if (critere == 0)
            QCOMPARE(LongueurSaisie(f.Edit1), 15);
        if (!niveau.isEmpty())
            f.ComboBoxRechercheNiveau->setCurrentIndex(f.ComboBoxRechercheNiveau->findText(niveau));
        f.Edit1->setText(texte);
        QCOMPARE(colonne(f.Dbgrid1, "code"), codes);
        // The count label takes an "s" only above one: 3 rows give "3 enregistrements", 1 gives "1
        // enregistrement" and 0 gives "0 enregistrement".
        QCOMPARE(f.Liste->Compte->text(), QStringLiteral("%1 enregistrement%2").arg(codes.size()).arg(codes.size() > 1 ? "s" : ""));
        // A search never shows a box, not even when it finds nothing.
        QVERIFY(boxes().take().isEmpty());
    }

    void classTitleClickTogglesTheOrderWithinALevel() {
        TSelectCls f;
        f.Initialiser(2);
        // One click on "Code" sorts descending, yet 5A stays after the sixth-level classes, so the
        // level order still comes first and the code order applies inside each level; a second
        // click gives ascending again.
        cliquerTitre(f.Dbgrid1, 0);  // "Code"
        QCOMPARE(f.Trich(), QStringLiteral("code"));
        QCOMPARE(f.Trisens(), QStringLiteral("DESC"));
        QCOMPARE(colonne(f.Dbgrid1, "code"), (QStringList{"6_X", "6B", "6A", "5A"}));
        cliquerTitre(f.Dbgrid1, 0);
        QCOMPARE(colonne(f.Dbgrid1, "code"), (QStringList{"6A", "6B", "6_X", "5A"}));
    }

    void classDoubleClickByMode() {
        // Mode 2: the printed schedule, also reached by Enter.
        {
            // The choice line of that main-window entry, set on the form before Initialiser is
            // called.
            const ChoixLigne imprimer = ChoixDeLEntree("MenuEDTImprimerParClasse");
            const QStringList apercus = apercusOuverts([&] {
                TSelectCls f;
                f.Choix = imprimer;
                f.Initialiser(2);
                // Enter on the grid acts on the current row, the first one (6A), and opens its
                // preview.
                QTest::keyClick(f.Dbgrid1, Qt::Key_Return);
                // Enter after typing acts on the row found; it does not close.
                QTest::keyClicks(f.Edit1, "Cinq");
                QTest::keyClick(f.Edit1, Qt::Key_Return);
                QCOMPARE(f.result(), 0);
            });
            QCOMPARE(apercus, (QStringList{"Classe : 6A - Sixième A", "Classe : 5A - Cinquième A"}));
        }
        // Modes 1 and 3 need the class to have lessons.
        for (int appel : {1, 3}) {
            TSelectCls f;
            f.Choix = ChoixDeLEntree(appel == 1 ? "MenuEDTModifierleresopnsableduncours1"
                                                : "Progressiondanslesenseignements1");
            f.Initialiser(appel);
            // This label search leaves 6_X as the only row; it has no lessons, so the double click
            // shows the warning and opens no window.
            f.Edit1->setText("Sixième spéciale");
            f.Dbgrid1DblClick();
            QCOMPARE(boxes().take(),
                     QList<Box>{Box({"warning", "Aucune leçon n'est enseignée dans cette classe.\r\nPour paramétrer "
                                                "les classes, allez au menu Paramètres -> Paramètres par classe"})});
            // 6A passes the lesson check, so the double click opens the subject chooser instead of
            // a box.
            f.Edit1->setText("Sixième A");
            QString ouverte;
            setModalHandler([&](QDialog& d) { ouverte = d.objectName(); return int(QDialog::Rejected); });
            f.Dbgrid1DblClick();
            setModalHandler(failingModalHandler());
            QCOMPARE(ouverte, QStringLiteral("SelectMatiereForm"));
            QVERIFY(boxes().take().isEmpty());
        }
    }

    void teacherAccountsSeeTheirOwnClasses_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("appel");
        QTest::addColumn<QStringList>("codes");
        // T1 heads 6A and 5A, heads the Sciences department (MATH, PHYS:
        // taught in 6A and 6B) and teaches 6A. T2 heads 6B and no
        // department, and teaches 6A and 5A.
        QTest::newRow("head teacher, printed schedules") << "T1" << 2 << QStringList{"6A", "5A"};
        QTest::newRow("other head teacher") << "T2" << 2 << QStringList{"6B"};
        QTest::newRow("head of department, progression") << "T1" << 3 << QStringList{"6A", "6B"};
        QTest::newRow("teacher, progression") << "T2" << 3 << QStringList{"6A", "5A"};
        QTest::newRow("teacher change: no restriction") << "T2" << 1 << QStringList{"6A", "6B", "6_X", "5A"};
    }
    // Connecting with true and a login turns the session into that teacher's account. The class
    // list then depends on the mode: mode 2 keeps the classes the teacher heads, mode 3 the
    // classes taught in the departments the teacher heads plus those the teacher teaches (T1: 6A
    // and 6B from Sciences, 6A again from teaching, and not the headed 5A), and mode 1 keeps every
    // class.
    void teacherAccountsSeeTheirOwnClasses() {
        QFETCH(QString, login);
        QFETCH(int, appel);
        QFETCH(QStringList, codes);
        connecter(true, login);
        TSelectCls f;
        f.Initialiser(appel);
        QCOMPARE(colonne(f.Dbgrid1, "code"), codes);
        // The restriction stays with a search line in front of it.
        f.Edit1->setText("Sixième");
        QStringList sixiemes;
        for (const QString& c : codes)
            if (c.startsWith('6'))
                sixiemes << c;
        QCOMPARE(colonne(f.Dbgrid1, "code"), sixiemes);
    }

    void teacherSearches_data() {
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("departement");
        QTest::addColumn<QStringList>("matricules");
        // Accents do not count in the order: ÉBODÉ comes first.
        QTest::newRow("everyone by name") << 0 << "" << "" << QStringList{"T3", "T4", "T1", "T2", "TT100"};
        // The field turns typed letters to upper case, so "o'b" is searched as "O'B" and finds
        // T2's name.
        QTest::newRow("name prefix, typed in lower case") << 0 << "o'b" << "" << QStringList{"T2"};
        QTest::newRow("accented name") << 0 << "ÉB" << "" << QStringList{"T3"};
        QTest::newRow("matricule prefix") << 1 << "T1" << "" << QStringList{"T1"};
        // The department combo filters alone or together with the name text; Sciences keeps T3 and
        // T1, in name order.
        QTest::newRow("department") << 0 << "" << "Sciences" << QStringList{"T3", "T1"};
        QTest::newRow("department and name") << 0 << "M" << "Lettres" << QStringList{"T4"};
    }
    void teacherSearches() {
        QFETCH(int, critere);
        QFETCH(QString, texte);
        QFETCH(QString, departement);
        QFETCH(QStringList, matricules);
        TListeEnseignantsForm f;
        f.Initialiser(2);
        // Index 0 is the entry for every department, so no department filter applies until another
        // item is chosen.
        QCOMPARE(f.ComboBoxDepartement->itemText(0), QStringLiteral("Tout les départements"));
        f.Liste->setCritere(critere);
        // The name criterion allows 40 characters and the matricule criterion 30.
        QCOMPARE(LongueurSaisie(f.Edit1), critere == 0 ? 40 : 30);
        if (!departement.isEmpty())
            f.ComboBoxDepartement->setCurrentIndex(f.ComboBoxDepartement->findText(departement));
        QTest::keyClicks(f.Edit1, texte);
        QCOMPARE(f.Edit1->text(), texte.toUpper());
        QCOMPARE(colonne(f.DBGrid1, "mat"), matricules);
    }

    void teacherTitleClicks() {
        TListeEnseignantsForm f;
        f.Initialiser(1);
        // The first click sorts descending because the direction flips on every click, whatever
        // the column; a click on "Matricule" then flips it back to ascending.
        cliquerTitre(f.DBGrid1, 3);  // "Département", descending
        QCOMPARE(f.Trich(), QStringLiteral("departement"));
        QCOMPARE(colonne(f.DBGrid1, "mat"), (QStringList{"T3", "T1", "T4", "T2", "TT100"}));
        cliquerTitre(f.DBGrid1, 0);  // "Matricule", ascending again
        QCOMPARE(colonne(f.DBGrid1, "mat"), (QStringList{"T1", "T2", "T3", "T4", "TT100"}));
    }

    // T1 heads Sciences and sees its teachers, T3 and T1. T2 heads no department and sees only
    // itself: even "T", the prefix of every matricule, returns T2 alone, so the account
    // restriction is applied on top of any search.
    void teacherAccountsSeeTheirDepartmentsOrThemselves() {
        connecter(true, "T1");  // heads Sciences
        {
            TListeEnseignantsForm f;
            f.Initialiser(2);
            QCOMPARE(colonne(f.DBGrid1, "mat"), (QStringList{"T3", "T1"}));
        }
        connecter(true, "T2");
        TListeEnseignantsForm f;
        f.Initialiser(2);
        QCOMPARE(colonne(f.DBGrid1, "mat"), QStringList{"T2"});
        f.Liste->setCritere(1);  // every matricule starts with T
        f.Edit1->setText("T");
        QCOMPARE(colonne(f.DBGrid1, "mat"), QStringList{"T2"});
    }

    void teacherDoubleClickByMode() {
        // Mode 1 opens the teacher's week grid (tst_grilles).
        const QStringList entrees = {"MenuEDTImprimerParEnseignant", "MenuEDTCahierDeTexteRemplir",
                                     "Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1",
                                     "MenuImprimerPresenceEffective"};
        // Modes 2 to 5 take the four entries in order through entrees.at(n - 2); in each mode
        // Space on the grid acts like a double click on the current teacher.
        for (int n = 2; n <= 5; ++n) {
            TListeEnseignantsForm f;
            f.Choix = ChoixDeLEntree(entrees.at(n - 2));
            f.Initialiser(n);
            if (n == 2) {
                // The teacher's printed schedule.
                const QStringList apercus = apercusOuverts([&] { QTest::keyClick(f.DBGrid1, Qt::Key_Space); });
                QCOMPARE(apercus.size(), 1);
                // Only the start of the title is checked, because the rest holds the teacher found
                // on the first row.
                QVERIFY2(apercus.first().startsWith("Enseignant : "), qPrintable(apercus.first()));
            } else if (n == 3 || n == 4) {
                // The lesson log entry, the period of the hours document.
                QString ouverte;
                setModalHandler([&](QDialog& d) {
                    ouverte = d.metaObject()->className();
                    return int(QDialog::Rejected);
                });
                QTest::keyClick(f.DBGrid1, Qt::Key_Space);
                setModalHandler(failingModalHandler());
                // Modes 3 and 4 are told apart by the class name of the dialog they open; mode 5
                // by its objectName.
                QCOMPARE(ouverte, QString::fromLatin1(n == 3 ? "TSaisirCahierDeTexte" : "TSelectPeriode"));
                QVERIFY(boxes().take().isEmpty());
            } else if (n == 5) {
                QString ouverte;
                setModalHandler([&](QDialog& d) { ouverte = d.objectName(); return int(QDialog::Rejected); });
                QTest::keyClick(f.DBGrid1, Qt::Key_Space);
                setModalHandler(failingModalHandler());
                QCOMPARE(ouverte, QStringLiteral("PriseServicePresenceEffective"));
            } else {
                QTest::keyClick(f.DBGrid1, Qt::Key_Space);
                QCOMPARE(boxes().take(), QList<Box>{kAVenir});
            }
            // No teacher: refused with the failure sound.
            f.Edit1->setText("ZZZ");
            f.DBGrid1DblClick();
            QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Aucun enseignant Sélectionné."})});
            // The failure sound must be the last one played, after any sound from the earlier
            // Space in the same mode.
            QCOMPARE(m_services->sounds().played.last(), kSonEchec);
        }
        // Mode 6 hands the teacher to the department window and closes.
        QString choisi;
        TListeEnseignantsForm f;
        // In mode 6 the chosen row goes to the ChoixAnimateur callback, which must be set before
        // the double click; here it records "matricule -- name".
        f.ChoixAnimateur = [&](const SqlRow& row) { choisi = row.text("mat") + " -- " + row.text("nom"); };
        f.Initialiser(6);
        // Only TALLA starts with "TAL", so TT100 is the row handed over, and the form ends
        // Accepted.
        f.Edit1->setText("TAL");
        f.DBGrid1DblClick();
        QCOMPARE(choisi, QStringLiteral("TT100 -- TALLA"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(boxes().take().isEmpty());
    }

    void roomSearchIsCaseBlindPrefix_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("salles");
        // Names sort without regard to case, so "salle b2" comes after "Salle A1".
        QTest::newRow("all, by name") << "" << QStringList{"Labo Chimie", "Salle A1", "salle b2"};
        QTest::newRow("lower-case prefix") << "sal" << QStringList{"Salle A1", "salle b2"};
        // "Labo Chimie" contains "chimie" but does not start with it, so a prefix search finds
        // nothing.
        QTest::newRow("not a prefix") << "chimie" << QStringList{};
        // A typed % is matched as itself, and no room name starts with it.
        QTest::newRow("typed %") << "%" << QStringList{};
    }
    void roomSearchIsCaseBlindPrefix() {
        QFETCH(QString, texte);
        QFETCH(QStringList, salles);
        TFormListeSalles f;
        f.Appel = 1;  // the printed schedule; mode 0 opens the room's week grid (tst_grilles)
        f.Rafraichirtab();
        QTest::keyClicks(f.EditRecherche, texte);
        QCOMPARE(colonne(f.dbgrid1, "nom"), salles);
        if (!salles.isEmpty())
            QCOMPARE(apercusOuverts([&] { f.dbgrid1DblClick(); }), QStringList{"Salle : " + salles.first()});
    }

    // Each row gives the objectName of a main-window action, the dialog class it must open and the
    // text that follows the application title in that dialog's title, separators and spacing
    // included.
    void mainWindowEntriesOpenTheirWindows_data() {
        QTest::addColumn<QString>("entree");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titre");
        QTest::newRow("slots") << "Paramtredesplageshoraires1" << "TParametresHeuresForm"
                               << " - Paramètrer les différentes plages horaires.";
        QTest::newRow("allocations") << "Paramtredesclasses1" << "TParametresParClasseForm"
                                     << " - Paramètrage des classes";
        QTest::newRow("copy") << "Reconduireleparamtragedesleonsparclasseduneclasseversuneautre1"
                              << "TFormReconduireParametrageClasse"
                              << "  -- Reconduire le paramétrage des classes lecons d'une classe vers une autre";
        QTest::newRow("teacher change") << "MenuEDTModifierleresopnsableduncours1" << "TSelectCls"
                                        << " - Sélectionnez une classe";
        QTest::newRow("class schedule") << "MenuEDTImprimerParClasse" << "TSelectCls"
                                        << " - Emploi de temps par classe - Sélectionner une classe";
        QTest::newRow("progression") << "Progressiondanslesenseignements1" << "TSelectCls"
                                     << " - Sélectionner une classe";
        QTest::newRow("teacher grid") << "MenuEDTParEnseignant" << "TListeEnseignantsForm"
                                      << " - Emploi de temps par enseignant - Sélectionner un enseignant";
        QTest::newRow("teacher schedule") << "MenuEDTImprimerParEnseignant" << "TListeEnseignantsForm"
                                          << " - Emploi de temps par enseignant - Sélectionner un enseignant";
        QTest::newRow("lesson log") << "MenuEDTCahierDeTexteRemplir" << "TListeEnseignantsForm"
                                    << " - Saisi du cahier de texte - Sélectionner un enseignant";
        QTest::newRow("hours") << "Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1"
                               << "TListeEnseignantsForm"
                               << " - Impression des horaires de cours par enseignant - Sélectionner un enseignant";
        QTest::newRow("certificates") << "MenuImprimerPresenceEffective" << "TListeEnseignantsForm"
                                      << " - Présence effective - Prise de service - Sélectionner un enseignant";
        QTest::newRow("room schedule") << "MenuEDTImprimerParSalle" << "TFormListeSalles"
                                       << " -- Selectionnez une salle";
    }
    void mainWindowEntriesOpenTheirWindows() {
        QFETCH(QString, entree);
        QFETCH(QString, classe);
        QFETCH(QString, titre);
        // The window's actions are found by objectName, and EstBranchee must hold for each before
        // it is triggered. The handler records the class and title of the dialog that opens and
        // rejects it, and no box may show on the way.
        TAccueil accueil;
        QString ouverte, titreVu;
        setModalHandler([&](QDialog& d) {
            ouverte = d.metaObject()->className();
            titreVu = d.windowTitle();
            return int(QDialog::Rejected);
        });
        QAction* action = accueil.findChild<QAction*>(entree);
        QVERIFY(action);
        QVERIFY(accueil.EstBranchee(action));
        action->trigger();
        QCOMPARE(ouverte, classe);
        QCOMPARE(titreVu, Session::current().TitreApplication + titre);
        QVERIFY(boxes().take().isEmpty());
    }

    void roomEntryAsksAndChecksSlotsFirst() {
        TAccueil accueil;
        QString ouverte;
        setModalHandler([&](QDialog& d) {
            ouverte = d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        // ParSalleClick asks one question before the room list; the queued true answers it, so the
        // list opens after it, and the box count shows it was asked once.
        boxes().answers.enqueue(true);
        accueil.ParSalleClick();
        QCOMPARE(boxes().take().size(), 1);
        QCOMPARE(ouverte, QStringLiteral("TFormListeSalles"));
    }

    void teachersFillTheirOwnLessonLog() {
        // Under T2's own account the lesson log entry opens the log entry dialog directly, where
        // the non-teacher session of the entries test opens the teacher list instead.
        connecter(true, "T2");
        TAccueil accueil;
        QString ouverte;
        setModalHandler([&](QDialog& d) {
            ouverte = d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        accueil.entree("MenuEDTCahierDeTexteRemplir")->trigger();
        setModalHandler(failingModalHandler());
        QCOMPARE(ouverte, QStringLiteral("TSaisirCahierDeTexte"));
        QVERIFY(boxes().take().isEmpty());
    }
};

QTEST_MAIN(TestChoix)
#include "tst_choix.moc"
