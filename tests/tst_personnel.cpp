// Staff records: the staff list (search, sort, details, rights), the record
// window (generated registration numbers, defaults, refusals, creation and
// modification in one transaction, portraits), the guarded deletion and the
// new-department dialog.

#include "app/TAccueil.h"
#include "data/Session.h"
#include "personnel/TCriterImpressionListepersonnelForm.h"
#include "model/TCDepartement.h"
#include "personnel/TConsultationEnseignantForm.h"
#include "personnel/TEnregDept.h"
#include "personnel/TEnregPers.h"
#include "support/AutrePoste.h"
#include "support/Banc.h"
#include "support/FailFast.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "data/Utilitaires.h"
#include "ui/EntityItems.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// Exercises the staff screens against a small seeded year: the list window, the record dialog,
// deletion from the list, and the dialog adding a department. init reseeds the year, clears
// photos, subject assignments, accounts and rights, adds a grade and a function with id 2, and
// opens a session holding the staff right. Message boxes are scripted: boxes() records each one in
// order and serves queued answers and file names, and setModalHandler receives every modal window.
// Outcomes are read back from the database with personnes, compter and valeurs. Two-workstation
// tests use AutrePoste to hold a row lock on a second connection while this code waits.
const QString kAnnee = QStringLiteral("2039/2040");
using Box = ScriptedDialogs::Box;
// Refusal text for a member with logged hours. It is shared by two tests, which both compare the
// exact wording.
const QString kRefusHeuresLoggees =
    QStringLiteral("Impossible d'effectuer cette opération\r\nCet enseignant a des enseignements inscrits au cahier de "
                   "texte.\r\nLes heures effectuées doivent être conservées.");

// Qualified name of a year table, for raw statements that must target the year database.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// First value of column n, as an integer. With no row, value(0) gives an empty string, which
// converts to 0.
int compter(const QString& sql) {
    return valeurs(sql, QStringLiteral("n")).value(0).toInt();
}

// One line per person, ordered by number, joining ten fields with '|': number, name, first name,
// type, status, department, grade id, function id, professional number and portrait state. The
// portrait state is 'sans' with no photos row, 'nulle' with a row whose picture is NULL, and
// 'photo' otherwise. For example '…|2|2|NULL||nulle' reads as department 2, grade 2, no function,
// no professional number and an empty portrait row.
QStringList personnes() {
    QStringList l;
    for (const SqlRow& r : lire(QStringLiteral(
             "SELECT P.mat, P.nom, P.pnom, P.typ, E.stat, E.dept, IFNULL(E.id_grade, 'NULL') AS id_grade, IFNULL(E.id_fonction, 'NULL') AS id_fonction, E.matricule_professionnel, "
             "IF(PH.matricule IS NULL, 'sans', IF(PH.photo IS NULL, 'nulle', 'photo')) AS photo "
             "FROM personne P LEFT JOIN personnel E ON E.mat = P.mat LEFT JOIN photos PH ON PH.matricule = P.mat ORDER BY P.mat")))
        l << QStringList{r.text("mat"), r.text("nom"), r.text("pnom"), r.text("typ"), r.text("stat"), r.text("dept"),
                         r.text("id_grade"), r.text("id_fonction"), r.text("matricule_professionnel"), r.text("photo")}
                 .join('|');
    return l;
}

// Writes a decodable 8 by 8 red BMP, well under the portrait size limit, and returns its path.
QString ecrireBmp(const QTemporaryDir& dir, const QString& nom) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString chemin = dir.filePath(nom);
    image.save(chemin, "BMP");
    return chemin;
}

}  // namespace

// Tests run on a Banc opened for kAnnee with no access opening. saisirMinimum fills name and first
// name, enough for the saves below to go through.
class TestPersonnel : public Banc {
    Q_OBJECT

    void saisirMinimum(TEnregPers& f, const QString& nom) {
        f.EditNom->setText(nom);
        f.EditPrenom->setText(QStringLiteral("Alice"));
    }

public:
    TestPersonnel() : Banc(kAnnee, {.acces = Ouverture::Aucun}) {}

private slots:
    void init() {
        petiteecole::semer(kAnnee);
        testdb::clearYearTables(kAnnee, {QStringLiteral("photos"), QStringLiteral("classe_matiere"),
                                         QStringLiteral("utilisateur"), QStringLiteral("droits")});
        // A grade and a function with id 2 give the record window a second choice. The defaults of
        // a new record from the list pick them, as the '2|2|2' fields show.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, intitule, volume_horaire_hebdomadaire) VALUES (2, 'AA', "
                                    "'Adjoint', 20)")
                         .arg(petiteecole::T(kAnnee, "grade")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, nom) VALUES (2, 'ECO', 'Econome')")
                         .arg(petiteecole::T(kAnnee, "fonction")));
        // Opens the session as a login holding only the staff-management right.
        Session& s = testdb::openSession(kAnnee);
        s.Login = QStringLiteral("admin");
        s.Droits = {QStringLiteral("GESTION_PERSONNEL")};
        testdb::jetonServeur(s, &s.Droits);
        installerServices();
    }
    void cleanup() {
        // Dropped in every cleanup, so the trigger created by the deletion test cannot stay behind
        // for later tests when that test stops early.
        testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1.refus_suppression")
                         .arg(QStringLiteral("bd_2039_2040")));
        ranger();
    }

    void menuEntriesOpenTheirWindows() {
        TAccueil accueil;
        QStringList ouvertes;
        // Each modal window opened is recorded as its class name and title and then rejected, so
        // every menu action returns at once.
        setModalHandler([&](QDialog& d) {
            ouvertes << QString::fromLatin1(d.metaObject()->className()) + QStringLiteral(": ") + d.windowTitle();
            return int(QDialog::Rejected);
        });
        for (QAction* a : {accueil.entree("MenuFichierEnseignantConsulter"),
                           accueil.entree("MenuFichierEnseignantNouveau"),
                           accueil.entree("ListePersonnelParDepartement"), accueil.entree("ListePersonnelParGrade"),
                           accueil.entree("ListePersonnelParFonction")})
            a->trigger();
        QCOMPARE(ouvertes, (QStringList{"TConsultationEnseignantForm: VELMIS Horalinea 2019 - Gestion du personnel",
                                        "TEnregPers: VELMIS Horalinea 2019 - Enregistrer un nouveau personnel",
                                        "TCriterImpressionListepersonnelForm: VELMIS Horalinea 2019 Sélectionnez un "
                                        "Département",
                                        "TCriterImpressionListepersonnelForm: VELMIS Horalinea 2019 Sélectionnez un grade",
                                        "TCriterImpressionListepersonnelForm: VELMIS Horalinea 2019 Sélectionnez une "
                                        "fonction"}));
        // The full-list entry asks for confirmation first; answering no means nothing else opens.
        boxes().answers << false;
        accueil.entree("ListePersonnelTout")->trigger();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous l'opération?"})});
    }

    // --- List -------------------------------------------------------------

    void listSearchesSortsAndShowsDetails() {
        avecFenetre<TConsultationEnseignantForm>([&](TConsultationEnseignantForm& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("VELMIS Horalinea 2019 - Gestion du personnel"));
            // Five members are listed, and the first row's details fill the fields below.
            QCOMPARE(colonne(f.Liste->Grille, "matricule"), (QStringList{"T3", "T4", "T1", "T2", "TT100"}));
            QCOMPARE(f.Detail("nom")->text(), QStringLiteral("ÉBODÉ"));
            QCOMPARE(f.Detail("nom_departement")->text(), QStringLiteral("Sciences"));
            QCOMPARE(f.Detail("code_grade")->text(), QStringLiteral("PLEG"));
            // The name search accepts the apostrophe and a space followed by the start of a first
            // name; one member remains.
            f.Liste->setTexte(QStringLiteral("n'diaye a"));
            QCOMPARE(colonne(f.Liste->Grille, "matricule"), QStringList{"T1"});
            f.Liste->setTexte(QStringLiteral("mbarga"));  // no first name
            QCOMPARE(colonne(f.Liste->Grille, "matricule"), QStringList{"T4"});
            f.Liste->setCritere(1);  // by registration number; clears the text
            QCOMPARE(f.Liste->texte(), QString());
            f.Liste->setTexte(QStringLiteral("t"));
            // 't' matches the start of all five numbers; 'tt' matches only the one starting with
            // TT.
            QCOMPARE(colonne(f.Liste->Grille, "matricule").size(), 5);
            f.Liste->setTexte(QStringLiteral("tt"));
            QCOMPARE(colonne(f.Liste->Grille, "matricule"), QStringList{"TT100"});
            f.Liste->setTexte(QStringLiteral("_"));  // a wildcard typed is a character
            QVERIFY(colonne(f.Liste->Grille, "matricule").isEmpty());
            // With no row, the details are cleared and disabled, and modify and delete show
            // warnings instead of acting.
            QVERIFY(!f.Detail("nom")->isEnabled());
            QVERIFY(f.Detail("nom")->text().isEmpty());
            f.BitBtnModifierClick();
            f.BitBtnSupprimerClick();
            QCOMPARE(boxes().take(), (QList<Box>{Box({"warning", "Vous devez sélectionner un personnel."}),
                                                 Box({"warning", "Aucune ligne sélectionnée."})}));
            f.Liste->setTexte(QString());
            // The first click on the number column's title sorts by it in descending order; Trich
            // and Trisens report the column and the direction.
            cliquerTitre(f.Liste->Grille, 0);
            QCOMPARE(f.Trich(), QStringLiteral("matricule"));
            QCOMPARE(f.Trisens(), QStringLiteral("DESC"));
            QCOMPARE(colonne(f.Liste->Grille, "matricule"), (QStringList{"TT100", "T4", "T3", "T2", "T1"}));
            // A click on another column sorts it ascending, and the NULL first name comes first.
            cliquerTitre(f.Liste->Grille, 2);
            QCOMPARE(f.Trisens(), QStringLiteral("ASC"));
            QCOMPARE(colonne(f.Liste->Grille, "prenom").first(), QString());  // MBARGA's null first name
        });
    }

    void changesNeedTheRightInAnActiveYear_data() {
        QTest::addColumn<QStringList>("droits");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<bool>("actifs");
        QTest::newRow("droit, année active") << QStringList{"GESTION_PERSONNEL"} << true << false << true;
        QTest::newRow("archive") << QStringList{"GESTION_PERSONNEL"} << false << false << false;
        QTest::newRow("sans droit") << QStringList{"GESTION_CLASSES"} << true << false << false;
        // A teacher account never manages the staff, even given the right.
        QTest::newRow("compte enseignant avec le droit") << QStringList{"GESTION_PERSONNEL"} << true << true << false;
    }
    // Modify, delete and new are enabled only with the right, an active year and a non-teacher
    // account.
    void changesNeedTheRightInAnActiveYear() {
        QFETCH(QStringList, droits);
        QFETCH(bool, active);
        QFETCH(bool, enseignant);
        QFETCH(bool, actifs);
        Session::current().Droits = droits;
        testdb::jetonServeur(Session::current(), &droits);
        Session::current().AnneeActive = active;
        Session::current().IsEnseignant = enseignant;
        avecFenetre<TConsultationEnseignantForm>([&](TConsultationEnseignantForm& f) {
            QCOMPARE(f.BitBtnNouveau->isEnabled(), actifs);
            QCOMPARE(f.BitBtnModifier->isEnabled(), actifs);
            QCOMPARE(f.BitBtnSupprimer->isEnabled(), actifs);
            if (!actifs) {  // the keys of the pop-up entries do nothing either
                f.Supprimer->trigger();
                f.Nouveau->trigger();
            }
        });
        // Five members remain, so the disabled entries neither created nor deleted anything.
        QCOMPARE(personnes().size(), 5);
    }

    // --- Record window ----------------------------------------------------

    void newRecordFromTheListHasItsDefaultsAndStaysOpenForTheNext() {
        TEnregPers f;
        // true prepares the window as if opened from the list, with every default filled; the
        // number is drawn at this point.
        QVERIFY(f.PreparerCreation(true));
        const QString premier = f.EditMatricule->text();
        // The number must be 40, a capital letter, and a two-digit counter from 01 to 99.
        QVERIFY2(QRegularExpression(QStringLiteral("^40[A-Z](0[1-9]|[1-9][0-9])$")).match(premier).hasMatch(),
                 qPrintable(premier));
        QVERIFY(f.EditMatricule->isReadOnly());
        // The number is read-only and limited to five characters, the length of such a number.
        QCOMPARE(LongueurSaisie(f.EditMatricule), 5);
        QCOMPARE(f.ComboBoxCivilite->currentText(), QStringLiteral("Madame"));
        QCOMPARE(f.ComboBoxStatut->currentText(), QStringLiteral("Fonctionnaire"));
        QCOMPARE(f.ComboBoxSituation->currentText(), QStringLiteral("Célibataire"));
        QCOMPARE(f.ComboBoxDepartement->currentText(), QStringLiteral("Lettres"));
        QCOMPARE(f.ComboBoxFonction->currentText(), QStringLiteral("Econome"));
        QCOMPARE(f.ComboBoxGrade->currentText(), QStringLiteral("Adjoint"));
        QCOMPARE(f.EditNationalite->text(), QStringLiteral("Camerounaise"));
        QCOMPARE(f.MemoAdresse->toPlainText(), QStringLiteral("Yaoundé"));
        // There is no portrait yet, but the save still writes a photos row with a NULL picture,
        // which personnes shows as 'nulle'.
        QVERIFY(!f.PhotoValide);
        saisirMinimum(f, QStringLiteral("ABENA"));
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        // The saved line shows department, grade and function all 2, an empty professional number
        // and an empty portrait row.
        QVERIFY(personnes().contains(premier + "|ABENA|Alice|personnel|Fonctionnaire|2|2|2||nulle"));
        // Ready for the next person, with another number of the same year.
        const QString second = f.EditMatricule->text();
        // After saving, the window drew a fresh number and cleared the name.
        QVERIFY(second != premier);
        QVERIFY(second.startsWith(QStringLiteral("40")));
        QVERIFY(f.EditNom->text().isEmpty());
        saisirMinimum(f, QStringLiteral("BELLA"));
        f.ComboBoxStatut->setCurrentIndex(0);  // the empty status is a choice
        // The first function entry stores no function, shown as NULL below, while the empty status
        // is stored as an empty string.
        f.ComboBoxFonction->setCurrentIndex(0);
        f.BitBtnEnregistrerClick();
        QVERIFY2(personnes().contains(second + "|BELLA|Alice|personnel||2|2|NULL||nulle"), qPrintable(personnes().join("\n")));
    }

    void newRecordFromTheMenuChoosesNoStatusGradeOrFunction() {
        TEnregPers f;
        // false prepares the window as if opened from the menu: no status, no grade chosen (index
        // -1), and the function on its empty first entry.
        QVERIFY(f.PreparerCreation(false));
        QCOMPARE(f.ComboBoxStatut->currentText(), QString());
        QCOMPARE(f.ComboBoxGrade->currentIndex(), -1);
        QCOMPARE(f.ComboBoxFonction->currentIndex(), 0);
        saisirMinimum(f, QStringLiteral("CHIMI"));
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        // Exactly one member has neither grade nor function: the one just saved.
        QCOMPARE(valeurs(QStringLiteral("SELECT COUNT(*) AS n FROM personnel WHERE id_grade IS NULL AND id_fonction IS NULL"),
                         QStringLiteral("n")),
                 QStringList{"1"});
    }

    void recordRefusals_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("sansDepartement");
        QTest::addColumn<QString>("professionnel");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("message");
        // A name made only of spaces counts as empty.
        QTest::newRow("nom vide") << "  " << false << "" << "error" << "Vous devez saisir le nom.";
        QTest::newRow("sans département") << "X" << true << "" << "error" << "Vous devez choisir  un département.";
        // The professional number must have exactly eight characters, so seven and nine are both
        // refused.
        QTest::newRow("matricule pro de 7") << "X" << false << "1234567" << "error"
                                            << "Le matricule professionnel n'est pas correct.";
        QTest::newRow("matricule pro de 9") << "X" << false << "123456789" << "error"
                                            << "Le matricule professionnel n'est pas correct.";
    }
    void recordRefusals() {
        QFETCH(QString, nom);
        QFETCH(bool, sansDepartement);
        QFETCH(QString, professionnel);
        QFETCH(QString, genre);
        QFETCH(QString, message);
        TEnregPers f;
        QVERIFY(f.PreparerCreation(true));
        f.EditNom->setText(nom);
        if (sansDepartement)
            f.ComboBoxDepartement->setCurrentIndex(-1);
        f.EditMatriculeProfessionnel->setText(professionnel);
        f.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({genre, message})});
        // Each refusal writes nothing: the five seeded members remain.
        QCOMPARE(personnes().size(), 5);
    }

    void professionalNumberOfEightIsAccepted() {
        TEnregPers f;
        QVERIFY(f.PreparerCreation(true));
        saisirMinimum(f, QStringLiteral("DJOMO"));
        // Surrounding spaces are trimmed before the length check, leaving eight characters, and
        // the trimmed value is what gets stored.
        f.EditMatriculeProfessionnel->setText(QStringLiteral(" 1234567A "));
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(personnes().join(' ').contains(QStringLiteral("|1234567A|")));
    }

    void modifyFromTheListAndKeepARemovedPortraitsRow() {
        // Gives the member a status, a diploma and a birth date, which the modification window
        // must show.
        testdb::exec(QStringLiteral("UPDATE %1 SET stat = 'Vacataire', diplome = 'Licence', date_naissance = '1980-02-03' "
                                    "WHERE mat = 'T2'")
                         .arg(petiteecole::T(kAnnee, "personnel")));
        QTemporaryDir dir;
        QFile bmp(ecrireBmp(dir, QStringLiteral("p.bmp")));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        // Stores the BMP bytes as a hexadecimal literal, so the member starts with a real
        // portrait.
        testdb::exec(QStringLiteral("INSERT INTO %1 (matricule, photo) VALUES ('T2', 0x%2)")
                         .arg(petiteecole::T(kAnnee, "photos"), QString::fromLatin1(bmp.readAll().toHex())));
        TConsultationEnseignantForm liste;
        liste.Rafraichirtab();
        // Selects the member's row; the modify button then opens the record window on it.
        QVERIFY(liste.Liste->Grille->Positionner(QStringLiteral("matricule"), QStringLiteral("T2")));
        bool vu = false;
        // Receives the modal record window, checks its fields, edits and saves it, and returns its
        // result as the dialog's exit code.
        setModalHandler([&](QDialog& d) {
            auto* f = qobject_cast<TEnregPers*>(&d);
            if (!f) {
                // Any other window fails the test and is rejected, so the modify call still
                // returns.
                failUnexpected(d.metaObject()->className());
                return int(QDialog::Rejected);
            }
            vu = true;
            // The compares sit in a lambda because a failing QCOMPARE returns from its enclosing
            // function. Here that leaves only the lambda, so the handler still returns and the
            // window closes.
            [&] {
                QCOMPARE(f->windowTitle(), QStringLiteral("VELMIS Horalinea 2019 - Modification du Personnel"));
                QCOMPARE(f->EditNom->text(), QStringLiteral("O'BRIEN"));
                QCOMPARE(f->ComboBoxGrade->itemText(0), QString());  // the empty grade first
                QCOMPARE(f->ComboBoxGrade->currentText(), QStringLiteral("Professeur"));
                QCOMPARE(f->ComboBoxFonction->currentText(), QStringLiteral("Enseignant"));
                QCOMPARE(f->ComboBoxStatut->currentText(), QStringLiteral("Vacataire"));
                QCOMPARE(f->ComboBoxDiplome->currentText(), QStringLiteral("Licence"));
                QCOMPARE(f->DateNaissance->date(), QDate(1980, 2, 3));
                QVERIFY(f->PhotoValide);
            }();
            // Yes to the confirmation asked by the portrait removal.
            m_services->dialogs().answers << true;
            f->BitBtnSupprimerPhotoClick();
            // Index 0 selects the empty grade and the empty function.
            f->ComboBoxGrade->setCurrentIndex(0);
            f->ComboBoxFonction->setCurrentIndex(0);
            f->EditPrenom->setText(QStringLiteral("Seán Patrick"));
            f->BitBtnEnregistrerClick();
            return f->result();
        });
        liste.BitBtnModifierClick();
        QVERIFY(vu);
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez la suppression de la photo?"})});
        // The new first name is saved and the status is kept.
        QVERIFY(personnes().join('\n').contains(QStringLiteral("T2|O'BRIEN|Seán Patrick||Vacataire|2|")));
        // The list's details show the saved first name, so the list was refreshed after the window
        // closed.
        QCOMPARE(liste.Detail("prenom")->text(), QStringLiteral("Seán Patrick"));
        // Removing the portrait keeps the photos row with a NULL picture instead of deleting the
        // row.
        QCOMPARE(valeurs(QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE matricule = 'T2' AND photo IS NULL"),
                         QStringLiteral("n")),
                 QStringList{"1"});
        // The empty grade entry is stored as NULL.
        QCOMPARE(valeurs(QStringLiteral("SELECT id_grade FROM personnel WHERE mat = 'T2'"), QStringLiteral("id_grade")),
                 QStringList{"NULL"});
    }

    void portraitsAreCheckedThenStoredOrRemoved() {
        QTemporaryDir dir;
        // An upper-case .BMP extension is accepted, so the extension check ignores case.
        const QString bon = ecrireBmp(dir, QStringLiteral("portrait.BMP"));
        const QString faux = dir.filePath(QStringLiteral("faux.bmp"));
        {
            QFile f(faux);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ceci n'est pas une image");
        }
        const QString gros = dir.filePath(QStringLiteral("gros.bmp"));
        {
            QFile f(gros);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 512 × 1024 + 1 = 524289 bytes, one byte over the 512 KB limit.
            f.write(QByteArray(512 * 1024 + 1, 'x'));
        }
        const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
        // A real image in JPEG format, refused for its extension alone.
        QImage(4, 4, QImage::Format_RGB32).save(jpeg, "JPG");
        const QString format = QStringLiteral("Format de l'image incorrect.\r\nVeuillez entrer une image ayant l'extension .bmp");
        TEnregPers f;
        QVERIFY(f.PreparerCreation(true));
        // File names served to the file dialogs in order; the empty name acts as a cancelled
        // dialog.
        boxes().fileNames << faux << jpeg << gros << QString() << bon;
        f.BitBtnChargerPhotoClick();
        f.BitBtnChargerPhotoClick();
        f.BitBtnChargerPhotoClick();
        f.BitBtnChargerPhotoClick();  // cancelled
        // The text file and the JPEG get the format warning, the large file gets the size warning,
        // and the cancel shows only the file dialog.
        QCOMPARE(boxes().take(), (QList<Box>{Box({"file", "Charger la photo"}), Box({"warning", format}),
                                             Box({"file", "Charger la photo"}), Box({"warning", format}),
                                             Box({"file", "Charger la photo"}),
                                             Box({"warning", "La taille de l'image ne doit pas dépasser 512 Ko."}),
                                             Box({"file", "Charger la photo"})}));
        QVERIFY(!f.PhotoValide);
        f.BitBtnChargerPhotoClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"file", "Charger la photo"})});
        QVERIFY(f.PhotoValide);
        // Declining the removal keeps the portrait.
        boxes().answers << false;
        f.BitBtnSupprimerPhotoClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez la suppression de la photo?"})});
        QVERIFY(f.PhotoValide);
        saisirMinimum(f, QStringLiteral("EKANI"));
        const QString mat = f.EditMatricule->text();
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        const SqlRows r = lire(QStringLiteral("SELECT photo FROM photos WHERE matricule = :m"), {{QStringLiteral("m"), mat}});
        QCOMPARE(r.size(), 1);
        // The stored bytes decode as an image, so the file's contents were saved.
        QVERIFY(!QImage::fromData(r.first().bytes("photo")).isNull());
    }

    // --- Deletion ---------------------------------------------------------

    void deletionIsGuardedAskedAndWhole() {
        // T4 gets a subject assignment. T3's refusal below names a course, which comes from the
        // seeded data.
        testdb::exec(QStringLiteral("INSERT INTO %1 (classe, matiere, enseignant) VALUES ('6A', 'MATH', 'T4')")
                         .arg(petiteecole::T(kAnnee, "classe_matiere")));
        // An existing portrait row without a picture, which a completed deletion must also remove.
        testdb::exec(QStringLiteral("INSERT INTO %1 (matricule, photo) VALUES ('TT100', NULL)").arg(petiteecole::T(kAnnee, "photos")));
        TConsultationEnseignantForm f;
        f.Rafraichirtab();
        // Selects the member by number, then presses delete.
        const auto supprimer = [&](const QString& mat) {
            QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("matricule"), mat));
            f.BitBtnSupprimerClick();
        };
        supprimer(QStringLiteral("T3"));
        supprimer(QStringLiteral("T4"));
        // T3 is refused for a course and T4 for a subject, each with its own text.
        QCOMPARE(boxes().take(),
                 (QList<Box>{Box({"warning", "Impossible d'effectuer cette opération\r\nCet enseignant est responsable d'un "
                                             "cours.\r\nBien vouloir annuler tous les cours en question via VELMIS Horalinea"}),
                             Box({"warning", "Impossible d'effectuer cette opération\r\nCet enseignant est responsable d'une "
                                             "matière.\r\nBien vouloir annuler tous les cours en question via VELMIS Notara"})}));
        // No to the confirmation, so nothing is deleted.
        boxes().answers << false;
        supprimer(QStringLiteral("TT100"));
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"})});
        QCOMPARE(personnes().size(), 5);
        // A failure of the last statement leaves every row of the member.
        testdb::exec(QStringLiteral("CREATE TRIGGER bd_2039_2040.refus_suppression BEFORE DELETE ON bd_2039_2040.personne "
                                    "FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'"));
        // With the trigger in place, deleting from personne fails. Answering yes runs the
        // deletion, which must undo the deletes it made before.
        boxes().answers << true;
        supprimer(QStringLiteral("TT100"));
        // The failure is shown as the fixed text followed by the server's message.
        QCOMPARE(boxes().take(), (QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"}),
                                             Box({"error", "Une erreur est survenue. Opération annulée.\r\nrefus"})}));
        QVERIFY(personnes().join('\n').contains(QStringLiteral("TT100|TALLA|Paul|")));
        // The personnel and photos rows survive, so the earlier deletes were rolled back.
        QCOMPARE(valeurs(QStringLiteral("SELECT COUNT(*) AS n FROM personnel WHERE mat = 'TT100'"), QStringLiteral("n")),
                 QStringList{"1"});
        QCOMPARE(valeurs(QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE matricule = 'TT100'"), QStringLiteral("n")),
                 QStringList{"1"});
        testdb::exec(QStringLiteral("DROP TRIGGER bd_2039_2040.refus_suppression"));
        boxes().answers << true;
        // Without the trigger the deletion goes through: the person, the portrait row and the list
        // row are gone.
        supprimer(QStringLiteral("TT100"));
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"})});
        QVERIFY(!personnes().join('\n').contains(QStringLiteral("TT100")));
        QCOMPARE(valeurs(QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE matricule = 'TT100'"), QStringLiteral("n")),
                 QStringList{"0"});
        QVERIFY(!colonne(f.Liste->Grille, "matricule").contains(QStringLiteral("TT100")));
    }

    // Logged hours keep their teacher. A member without any leaves no row
    // naming the number: the account, its rights, the department and the
    // class headed are cleared with the record.
    void deletionKeepsLoggedHoursAndLeavesNothingBehind() {
        // An hour logged for the member blocks the deletion.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, `date`, matricule_enseignant, nb_heures) VALUES "
                                    "(1, '2040-01-10', 'TT100', 2)")
                         .arg(T("enseignements")));
        // An account and rights for the member, plus another user's, to check that only the
        // member's are removed.
        testdb::exec(QStringLiteral("INSERT INTO %1 (login, pass, is_enseignant) VALUES ('TT100', SHA1('x'), '1'), "
                                    "('ADMIN2', SHA1('x'), '0')")
                         .arg(T("utilisateur")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (utilisateur, droit) VALUES ('TT100', "
                                    "'HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE'), ('ADMIN2', 'GESTION_PERSONNEL')")
                         .arg(T("droits")));
        // The member heads department 2 and class 6B; deletion must clear both references.
        testdb::exec(QStringLiteral("UPDATE %1 SET animateur_pedagogique = 'TT100' WHERE num = 2").arg(T("departement")));
        testdb::exec(QStringLiteral("UPDATE %1 SET prof_titulaire = 'TT100' WHERE code = '6B'").arg(T("classe")));
        TConsultationEnseignantForm f;
        f.Rafraichirtab();
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("matricule"), QStringLiteral("TT100")));
        f.BitBtnSupprimerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", kRefusHeuresLoggees})});
        QCOMPARE(personnes().size(), 5);

        // Once the hour is removed, deletion is allowed.
        testdb::exec(QStringLiteral("DELETE FROM %1").arg(T("enseignements")));
        boxes().answers << true;
        f.BitBtnSupprimerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"})});
        QVERIFY(!personnes().join('\n').contains(QStringLiteral("TT100")));
        // The session's own account ("admin") aside.
        QCOMPARE(valeurs(QStringLiteral("SELECT login FROM utilisateur WHERE login <> 'admin'"), QStringLiteral("login")),
                 QStringList{"ADMIN2"});
        QCOMPARE(valeurs(QStringLiteral("SELECT utilisateur FROM droits WHERE utilisateur <> 'admin'"),
                         QStringLiteral("utilisateur")),
                 QStringList{"ADMIN2"});
        // Department 1 keeps its head; department 2's is now NULL.
        QCOMPARE(valeurs(QStringLiteral("SELECT IFNULL(animateur_pedagogique, 'NULL') AS a FROM departement ORDER BY num"),
                         QStringLiteral("a")),
                 (QStringList{"T1", "NULL"}));
        // Class heads ordered by code: the two headed by T1 keep him, and 6B is cleared.
        QCOMPARE(valeurs(QStringLiteral("SELECT IFNULL(prof_titulaire, 'NULL') AS p FROM classe ORDER BY code"),
                         QStringLiteral("p")),
                 (QStringList{"T1", "T1", "NULL", "NULL"}));
    }

    // The guards are read again inside the deletion, under lock: another
    // workstation logs an hour for the member (or deletes him) while this
    // one waits for his row.
    void deletionReadsItsGuardsAgainUnderLock_data() {
        // Columns: statements the other workstation runs while holding the lock, and the refusal
        // expected afterwards.
        QTest::addColumn<QStringList>("ailleurs");
        QTest::addColumn<QString>("refus");
        QTest::newRow("heure inscrite") << QStringList{QStringLiteral(
                                               "INSERT INTO %1 (`date`, matricule_enseignant, nb_heures) VALUES "
                                               "('2040-01-10', 'TT100', 2)")
                                                                .arg(T("enseignements"))}
                                        << kRefusHeuresLoggees;
        QTest::newRow("cours attribué") << QStringList{QStringLiteral("INSERT INTO %1 (code_classe, code_lecon, "
                                                                      "matricule_enseignant) VALUES ('6B', 'PHYS', 'TT100')")
                                                           .arg(T("classe_lecon"))}
                                        << QStringLiteral("Impossible d'effectuer cette opération\r\nCet enseignant est "
                                                          "responsable d'un cours.\r\nBien vouloir annuler tous les cours "
                                                          "en question via VELMIS Horalinea");
        // The member's rows are deleted elsewhere; the deletion then reports that instead of going
        // on.
        QTest::newRow("supprimé") << QStringList{QStringLiteral("DELETE FROM %1 WHERE mat = 'TT100'").arg(T("personnel")),
                                                 QStringLiteral("DELETE FROM %1 WHERE mat = 'TT100'").arg(T("personne"))}
                                  << QStringLiteral("Ce personnel a été supprimé depuis un autre poste.");
    }
    void deletionReadsItsGuardsAgainUnderLock() {
        QFETCH(QStringList, ailleurs);
        QFETCH(QString, refus);
        // An account for the member. If the deletion wrote anything, this account would be gone.
        testdb::exec(QStringLiteral("INSERT INTO %1 (login, pass, is_enseignant) VALUES ('TT100', SHA1('x'), '1')")
                         .arg(T("utilisateur")));
        TConsultationEnseignantForm f;
        f.Rafraichirtab();
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("matricule"), QStringLiteral("TT100")));
        {
            // The other connection locks the member's personnel row, then runs ailleurs while this
            // deletion waits on that lock.
            AutrePoste autre({QStringLiteral("SELECT mat FROM %1 WHERE mat = 'TT100' FOR UPDATE").arg(T("personnel"))},
                             ConnexionAnnee(), ailleurs);
            // Waits until the lock is held, so the deletion below has to block on it.
            autre.attendrePrise();
            boxes().answers << true;
            f.BitBtnSupprimerClick();
            // attenteVue shows the other connection saw this one wait, so the guards were read
            // after its changes.
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
        }
        QCOMPARE(boxes().take(), (QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"}), Box({"warning", refus})}));
        // Nothing of the deletion was written: the account is still there.
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM utilisateur WHERE login = 'TT100'")), 1);
    }

    void registrationNumberSkipsNumbersUsedAnywhere_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sql");
        // Each row puts 40K01 in one table that refers to a member; any one of them must make the
        // number count as taken.
        QTest::newRow("personne") << "personne" << "INSERT INTO %1 (mat, nom) VALUES ('40K01', 'X')";
        // A lower-case number in personnel alone still counts, so the check ignores case.
        QTest::newRow("personnel seul") << "personnel" << "INSERT INTO %1 (mat) VALUES ('40k01')";
        QTest::newRow("compte") << "utilisateur" << "INSERT INTO %1 (login, pass) VALUES ('40K01', SHA1('x'))";
        QTest::newRow("droits") << "droits" << "INSERT INTO %1 (utilisateur, droit) VALUES ('40K01', 'GESTION_PERSONNEL')";
        QTest::newRow("cahier de texte") << "enseignements"
                                         << "INSERT INTO %1 (`date`, matricule_enseignant) VALUES ('2040-01-10', '40K01')";
        QTest::newRow("attribution") << "classe_lecon"
                                     << "INSERT INTO %1 (code_classe, code_lecon, matricule_enseignant) VALUES ('6B', "
                                        "'PHYS', '40K01')";
        QTest::newRow("matière Notara") << "classe_matiere"
                                        << "INSERT INTO %1 (classe, matiere, enseignant) VALUES ('6A', 'MATH', '40K01')";
        QTest::newRow("animateur") << "departement" << "UPDATE %1 SET animateur_pedagogique = '40K01' WHERE num = 2";
        QTest::newRow("professeur titulaire") << "classe" << "UPDATE %1 SET prof_titulaire = '40K01' WHERE code = '6B'";
        QTest::newRow("photo") << "photos" << "INSERT INTO %1 (matricule) VALUES ('40K01')";
    }
    void registrationNumberSkipsNumbersUsedAnywhere() {
        QFETCH(QString, table);
        QFETCH(QString, sql);
        // 'K' - 'A' = 10. The lambda supplies this letter index, which GenererMatricule turns into
        // K.
        const int K = 'K' - 'A';
        // With nothing using it, the first counter value 01 is taken.
        QCOMPARE(GenererMatricule(kAnnee, [K] { return K; }), QStringLiteral("40K01"));
        testdb::exec(sql.arg(petiteecole::T(kAnnee, table.toLatin1().constData())));
        // Once 40K01 is in use, the counter moves on to 02.
        QCOMPARE(GenererMatricule(kAnnee, [K] { return K; }), QStringLiteral("40K02"));
    }

    // The number shown was drawn when the window opened: the save checks it
    // and draws another inside its transaction when it has been used since,
    // also when another workstation inserts it while this save runs.
    void numberTakenElsewhereIsDrawnAgainInTheSave() {
        TEnregPers f;
        QVERIFY(f.PreparerCreation(true));
        const QString propose = f.EditMatricule->text();
        saisirMinimum(f, QStringLiteral("ABENA"));
        // An account takes the proposed number before the save runs.
        testdb::exec(QStringLiteral("INSERT INTO %1 (login, pass) VALUES ('%2', SHA1('x'))").arg(T("utilisateur"), propose));
        f.BitBtnEnregistrerClick();
        const QString message = QStringLiteral("Le matricule %1 a été attribué depuis un autre poste : ce personnel est "
                                               "enregistré sous le matricule %2.");
        // MatriculeEnregistre holds the number actually saved, here a different one.
        QVERIFY(f.MatriculeEnregistre != propose);
        // An information box reports both the proposed and the saved number.
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", message.arg(propose, f.MatriculeEnregistre)})});
        QVERIFY(personnes().join('\n').contains(f.MatriculeEnregistre + QStringLiteral("|ABENA|")));

        const QString second = f.EditMatricule->text();
        saisirMinimum(f, QStringLiteral("BELLA"));
        {
            // This time the other connection inserts a person with the next proposed number while
            // the save runs.
            AutrePoste autre({QStringLiteral("INSERT INTO %1 (mat, nom) VALUES ('%2', 'AUTRE')").arg(T("personne"), second)},
                             ConnexionAnnee());
            autre.attendrePrise();
            f.BitBtnEnregistrerClick();
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
        }
        QVERIFY(f.MatriculeEnregistre != second);
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", message.arg(second, f.MatriculeEnregistre)})});
        const QString tous = personnes().join('\n');
        // Both rows exist: the other person under the proposed number, this one under a new draw.
        QVERIFY(tous.contains(second + QStringLiteral("|AUTRE|")));
        QVERIFY(tous.contains(f.MatriculeEnregistre + QStringLiteral("|BELLA|")));
    }

    // Deleted on another workstation while this one waits to save it: no
    // update reported as done, no portrait row left with no one.
    void savingAMemberDeletedElsewhereWritesNothing() {
        TConsultationEnseignantForm liste;
        liste.Rafraichirtab();
        QVERIFY(liste.Liste->Grille->Positionner(QStringLiteral("matricule"), QStringLiteral("TT100")));
        TEnregPers f;
        // The record window is prepared for modification from the list's current row directly,
        // without the modal path.
        QVERIFY(f.PreparerModification(*liste.Liste->LigneCourante()));
        f.EditPrenom->setText(QStringLiteral("Pierre"));
        {
            // The other connection locks the row, then deletes the member from both tables.
            AutrePoste autre({QStringLiteral("SELECT mat FROM %1 WHERE mat = 'TT100' FOR UPDATE").arg(T("personnel"))},
                             ConnexionAnnee(),
                             {QStringLiteral("DELETE FROM %1 WHERE mat = 'TT100'").arg(T("personnel")),
                              QStringLiteral("DELETE FROM %1 WHERE mat = 'TT100'").arg(T("personne"))});
            autre.attendrePrise();
            f.BitBtnEnregistrerClick();
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
        }
        // The save reports the deletion, writes nothing, and leaves the window not accepted.
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Ce personnel a été supprimé depuis un autre poste : la "
                                                          "modification n'a pas été enregistrée."})});
        QVERIFY(f.result() != QDialog::Accepted);
        // No portrait row is created for the removed member.
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM photos WHERE matricule = 'TT100'")), 0);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM personne WHERE mat = 'TT100'")), 0);
    }

    // Each text field is capped at its column's size, which counts
    // characters (an emoji is one).
    void addressAndDiplomaKeepToTheirColumns() {
        TEnregPers f;
        QVERIFY(f.PreparerCreation(true));
        // The diploma's edit field is capped at 100 characters.
        QCOMPARE(LongueurSaisie(f.ComboBoxDiplome->lineEdit()), 100);
        saisirMinimum(f, QStringLiteral("EYENGA"));
        // 201 accented characters is one over the 200 limit: refused with a warning, and nothing
        // is saved.
        f.MemoAdresse->setPlainText(QString(201, QChar(u'é')));
        f.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "L'adresse ne doit pas dépasser 200 caractères."})});
        QCOMPARE(personnes().size(), 5);
        // 200 emoji fit, each counted as one character although it takes two UTF-16 units in a
        // QString.
        f.MemoAdresse->setPlainText(QString::fromUtf8("😀").repeated(200));
        // 150 characters are set into a field capped at 100; QLineEdit cuts text to its maximum
        // length, so 100 are stored.
        f.ComboBoxDiplome->setEditText(QString(150, QLatin1Char('D')));
        f.BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        // Database lengths count characters: 200 for the address and 100 for the diploma.
        QCOMPARE(valeurs(QStringLiteral("SELECT CONCAT(CHAR_LENGTH(P.adr), '/', CHAR_LENGTH(E.diplome)) AS n FROM personne "
                                        "P JOIN personnel E ON E.mat = P.mat WHERE P.nom = 'EYENGA'"),
                         QStringLiteral("n")),
                 QStringList{"200/100"});
    }

    void gridKeysActOnTheCurrentRow() {
        TConsultationEnseignantForm f;
        f.Rafraichirtab();
        // The window must be shown, active and focused for the key clicks to reach the grid.
        f.show();
        QApplication::setActiveWindow(&f);
        f.Liste->Grille->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(f.Liste->Grille->Positionner(QStringLiteral("matricule"), QStringLiteral("TT100")));
        QStringList ouvertes;
        setModalHandler([&](QDialog& d) {
            ouvertes << d.windowTitle();
            return int(QDialog::Rejected);
        });
        // Insert opens the new-record window and F2 the modification window; the handler rejects
        // both.
        QTest::keyClick(f.Liste->Grille, Qt::Key_Insert);
        QTest::keyClick(f.Liste->Grille, Qt::Key_F2);
        boxes().answers << false;
        // Delete asks for confirmation, answered no.
        QTest::keyClick(f.Liste->Grille, Qt::Key_Delete);
        QCOMPARE(ouvertes, (QStringList{"VELMIS Horalinea 2019 - Enregistrement du Personnel",
                                        "VELMIS Horalinea 2019 - Modification du Personnel"}));
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"})});
        // Escape closes the list window.
        QTest::keyClick(f.Liste->Grille, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // --- New department ---------------------------------------------------

    void newDepartmentIsCheckedAddedAndChosen() {
        QComboBox departements;
        // Fills a combo with the existing departments; the dialog checks names against them and
        // adds to the combo.
        LoadComboboxDepartement(&departements, kAnnee, false);
        TEnregDept d(&departements);
        // First an empty name, then one equal to an existing department ignoring case and spaces:
        // ' s CIENCES ' against 'Sciences'.
        d.BitBtnValiderClick();
        d.EditNom->setText(QStringLiteral(" s CIENCES "));
        d.BitBtnValiderClick();
        QCOMPARE(boxes().take(), (QList<Box>{Box({"warning", "Veuillez saisir le nom du département"}),
                                             Box({"warning", "Il existe un département portant ce nom."})}));
        // Surrounding spaces are trimmed, and the name is stored and made the combo's current
        // item.
        d.EditNom->setText(QStringLiteral("  Langues d'Afrique "));
        d.BitBtnValiderClick();
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(departements.currentText(), QStringLiteral("Langues d'Afrique"));
        // ElementCourant gives the department object behind the current combo item; its number
        // finds the stored row.
        const auto choisi = ElementCourant<TCDepartement>(&departements);
        QVERIFY(choisi);
        QCOMPARE(valeurs(QStringLiteral("SELECT nom FROM departement WHERE num = :n"), QStringLiteral("nom"),
                         {{QStringLiteral("n"), choisi->GetNum()}}),
                 QStringList{"Langues d'Afrique"});
    }

    // Two workstations adding the same department go in turn: the second
    // reads the first one's row once it is committed.
    void sameDepartmentFromTwoWorkstations() {
        QComboBox departements;
        LoadComboboxDepartement(&departements, kAnnee, false);
        TEnregDept d(&departements);
        // The same name as the other connection's insert below, apart from case and a trailing
        // space.
        d.EditNom->setText(QStringLiteral("Arts"));
        {
            // The other connection locks every department row and inserts 'ARTS ' while this
            // dialog waits.
            AutrePoste autre({QStringLiteral("SELECT num, nom FROM %1 FOR UPDATE").arg(T("departement"))},
                             ConnexionAnnee(),
                             {QStringLiteral("INSERT INTO %1 (nom) VALUES ('ARTS ')").arg(T("departement"))});
            autre.attendrePrise();
            d.BitBtnValiderClick();
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
        }
        // After the lock is released, the dialog sees the committed row and refuses the duplicate;
        // only one department starting with arts exists.
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Il existe un département portant ce nom."})});
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM departement WHERE nom LIKE 'arts%'")), 1);
        QVERIFY(d.result() != QDialog::Accepted);
    }
};

// QTEST_MAIN builds a full application, which the windows and key clicks here need.
QTEST_MAIN(TestPersonnel)
#include "tst_personnel.moc"
