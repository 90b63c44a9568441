// Attestations of effective presence and certificates of taking up and
// resuming duty: the window's running numbers by kind, the wording of each
// document, the refusals for missing staff data, and numbers that two
// workstations printing at once never share.

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "records/TEtatPresenceEffectivePriseDeServiceForm.h"
#include "records/TPriseServicePresenceEffective.h"
#include "report/RenduDocument.h"
#include "schedule/TListeEnseignantsForm.h"
#include "support/Banc.h"
#include "support/ChoixDesMenus.h"
#include "support/FailFast.h"
#include "support/PetiteEcole.h"
#include "support/AutrePoste.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// School year used both to open the test database and, through T, to name the tables that the raw
// SQL below updates.
const QString kAnnee = QStringLiteral("2038/2039");
using Box = ScriptedDialogs::Box;
using petiteecole::T;

// Reads the stored counter column from the single configuration row through the application's own
// year connection, so each check sees what the window committed rather than what testdb wrote.
int compteur(const char* colonne) {
    return TAPDataModule::instance()
        .select(Connexion::Annee, QStringLiteral("SELECT %1 FROM configuration").arg(QString::fromLatin1(colonne)))
        .first()
        .integer(QString::fromLatin1(colonne));
}

// Prints from the window and returns the preview's titles.
QStringList imprimer(TPriseServicePresenceEffective& f) {
    QStringList titres;
    // Every modal dialog opened while printing is rejected, so nothing reaches a printer; only
    // print-preview titles are kept, so an empty list means the window refused before showing a
    // preview.
    setModalHandler([&](QDialog& d) {
        if (qobject_cast<QPrintPreviewDialog*>(&d))
            titres << d.windowTitle();
        return int(QDialog::Rejected);
    });
    f.BitBtnImprimer->click();
    // Restoring the failing handler makes any unexpected dialog in the test's later steps fail the
    // test instead of being silently rejected.
    setModalHandler(failingModalHandler());
    return titres;
}

}  // namespace

// Banc is given the year so its fixtures work on the same database that initTestCase opens and
// seeds.
class TestPresence : public Banc {
    Q_OBJECT

public:
    TestPresence() : Banc(kAnnee) {}

private slots:
    // Runs once for the whole class, so staff data edited here is shared by every test, while the
    // configuration row is rebuilt before each test in init.
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.velmis = false});
        petiteecole::semer(kAnnee);
        // T1 and T2 are complete; T3 lacks his professional number; T4 his
        // civility too; TT100 has no grade.
        testdb::exec(QStringLiteral("UPDATE %1 SET matricule_professionnel = CASE mat WHEN 'T1' THEN 'P-111' WHEN "
                                    "'T2' THEN 'P-222' ELSE NULL END, civilite = IF(mat = 'T4', '', civilite), "
                                    "id_grade = IF(mat = 'TT100', NULL, id_grade)")
                         .arg(T(kAnnee, "personnel")));
    }
    // Rewriting the configuration row before each test resets the counters to 4 (AP), 10 (CP) and
    // 20 (CR), so numbers taken by one test never shift the expected proposals of another.
    void init() {
        installerServices();
        testdb::exec(QStringLiteral("DELETE FROM %1").arg(T(kAnnee, "configuration")));
        testdb::exec(QStringLiteral(
                         "INSERT INTO %1 (id, nom_fr, nom_en, boite_postale, telephone, ville, prefixe_region, region, "
                         "prefixe_departement, departement, civilite_responsable, nom_responsable, "
                         "prefixe_qualite_responsable, qualite_responsable, suffixe_ap, suffixe_cp, suffixe_cr, "
                         "last_num_ap, last_num_cp, last_num_cr) VALUES (1, 'Lycée d''Essai', 'Test High School', "
                         "'12', '222', 'Yaoundé', 'du', 'Centre', 'du', 'Mfoundi', 'Monsieur', 'ABENA Paul', 'Le', "
                         "'Proviseur', '/AP/LE', '/CP/LE', '/CR/LE', 4, 10, 20)")
                         .arg(T(kAnnee, "configuration")));
    }

    // Each proposal is the stored counter plus one: the attestation reads last_num_ap 4 and
    // proposes 5, the certificate (Document button 1) reads last_num_cp 10 and proposes 11, and
    // resumption (TypePrise button 1) switches to last_num_cr 20 and proposes 21.
    void numberFollowsTheKindChosen() {
        TPriseServicePresenceEffective f;
        f.Initialiser("T1", "Enseignant");
        QCOMPARE(f.EditFonction->text(), QStringLiteral("Enseignant"));
        QCOMPARE(f.LabelNumeroArreteDecisionNote->text(), QStringLiteral("N° Arreté : "));
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("5"));
        f.Document->button(1)->click();
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("11"));
        f.TypePrise->button(1)->click();
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("21"));
        QCOMPARE(f.NomChamp, QStringLiteral("last_num_cr"));
        // Changing the document puts "Service..." back on "Pris".
        f.Document->button(0)->click();
        QCOMPARE(f.TypePrise->checkedId(), 0);
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("5"));
        // The label list is indexed by TypeAffectation button id; clicking 1, 2 then 0 checks
        // every change and leaves the window on "Arrêté".
        const QStringList libelles = {"N° Arreté : ", "N° Décision : ", "N° Note de service : "};
        for (int i : {1, 2, 0}) {
            f.TypeAffectation->button(i)->click();
            QCOMPARE(f.LabelNumeroArreteDecisionNote->text(), libelles.at(i));
        }
    }

    // The chooser opened for the presence-effective menu entry must open the window modally for
    // the selected teacher, with the function filled in and the attestation number already
    // proposed.
    void teacherChooserOpensTheWindowWithTheFunction() {
        TListeEnseignantsForm chooser;
        chooser.Choix = ChoixDeLEntree("MenuImprimerPresenceEffective");
        chooser.Initialiser(5);
        chooser.Edit1->setText("N'DIAYE");
        QString titre;
        setModalHandler([&](QDialog& d) {
            // A dialog of any other type makes dynamic_cast throw, which fails the test.
            auto& fenetre = dynamic_cast<TPriseServicePresenceEffective&>(d);
            titre = d.windowTitle();
            // The checks run in an immediately called lambda because QCOMPARE returns from its
            // enclosing function on failure, and the handler itself must return an int.
            [&] {
                QCOMPARE(fenetre.Matricule_Enseignant, QStringLiteral("T1"));
                QCOMPARE(fenetre.EditFonction->text(), QStringLiteral("Enseignant"));
                QCOMPARE(fenetre.EditNumeroDocument->text(), QStringLiteral("5"));
            }();
            return int(QDialog::Rejected);
        });
        chooser.DBGrid1DblClick();
        QCOMPARE(titre, Session::current().TitreApplication +
                            QStringLiteral(" - Présence effective -- Prise et Reprise de service"));
    }

    // The attestation uses the /AP/LE suffix whichever service kind is chosen, while certificates
    // split into /CP/LE and /CR/LE; the number 7 passed to the report is joined directly to the
    // suffix, as in "N° 7/AP/LE".
    void wordingOfEachDocument_data() {
        QTest::addColumn<bool>("presence");
        QTest::addColumn<bool>("prise");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("dateTitre");
        QTest::addColumn<QString>("cloture1");
        QTest::addColumn<QString>("cloture2");
        const QString foi = "En foi de quoi, la présente attestation de présence effective est établie pour servir "
                            "et valoir ce que de droit./-";
        const QString enService = "Est en service dans mon établissement en qualité de : ";
        QTest::newRow("presence, taken") << true << true << "ATTESTATION DE PRESENCE EFFECTIVE AU POSTE"
                                         << "N° 7/AP/LE" << enService << "Depuis le : "
                                         << "Date effective de sa prise de service" << foi;
        QTest::newRow("presence, resumed") << true << false << "ATTESTATION DE PRESENCE EFFECTIVE AU POSTE"
                                           << "N° 7/AP/LE" << enService << "Depuis le : "
                                           << "Date effective de sa reprise de service" << foi;
        QTest::newRow("taking up") << false << true << "CERTIFICAT DE PRISE DE SERVICE" << "N° 7/CP/LE"
                                   << "A pris le service dans mon établissement en qualité de : " << "Le :"
                                   << "En foi de quoi, le présent certificat de prise de service est établi pour "
                                      "servir et valoir ce que de droit./-"
                                   << "";
        // Certificates carry their whole closing in the first label, so the second one is expected
        // empty.
        QTest::newRow("resuming") << false << false << "CERTIFICAT DE REPRISE DE SERVICE" << "N° 7/CR/LE"
                                  << "A repris le service dans mon établissement en qualité de : " << "Le :"
                                  << "En foi de quoi, le présent certificat de reprise de service est établi pour "
                                     "servir et valoir ce que de droit./-"
                                  << "";
    }
    // Builds the report directly, without the window; DateDuJour is fixed so that the "Fait à"
    // line can be compared exactly.
    void wordingOfEachDocument() {
        QFETCH(bool, presence);
        QFETCH(bool, prise);
        TEtatPresenceEffectivePriseDeServiceForm etat;
        etat.PresenceEffective = presence;
        etat.DatePriseRepriseDeService = "01/09/2038";
        etat.Annee = kAnnee;
        etat.DateDuJour = QDate(2038, 9, 3);
        QVERIFY(etat.PrintPresenceEffectivePriseDeService("T1", "Décision", prise, "Professeur de mathématiques", "7",
                                                          "D-45"));
        QTEST(etat.Texte("QRLabelTitre"), "titre");
        QTEST(etat.Texte("QRLabelNumero"), "numero");
        QTEST(etat.Texte("QRLabelService"), "service");
        QTEST(etat.Texte("QRLabelDateTitre"), "dateTitre");
        QTEST(etat.Texte("QRLabelCloture1"), "cloture1");
        QTEST(etat.Texte("QRLabelCloture2"), "cloture2");
        // T1 has the civility "Madame", which gives the feminine "Affectée"; the T2 test below
        // expects the masculine "Affecté".
        const QStringList attendu = {
            "Madame N'DIAYE Awa", "Professeur", "P-111", "Affectée par Décision", "D-45",
            "Professeur de mathématiques", "01/09/2038", "Je soussigné Monsieur ABENA Paul",
            "Proviseur du Lycée d'Essai", "Fait à Yaoundé, le 03/09/2038", "Le Proviseur",
            "DELEGATION REGIONALE du Centre", "REGIONAL DELEGATION Centre", "DELEGATION DEPARTEMENTALE du Mfoundi",
            "DIVISIONAL DELEGATION Mfoundi", "B.P. 12 Tél. 222 Yaoundé", "PO Box 12 Phone 222 Yaoundé",
            "Année scolaire: " + kAnnee, "MINSTERE DES ENSEIGNENEMENTS SECONDAIRES"};
        QStringList lu;
        for (const char* nom : {"QRLabelNom", "QRLabelGrade", "QRLabelMatricule", "QRLabelAffectation",
                                "QRLabelNumeroAffectation", "QRLabelFonction", "QRLabelDate", "QRLabelSoussigne",
                                "QRLabelQualite", "QRLabelFaitA", "QRLabelSignature", "QRLabelRegion",
                                "QRLabelRegionEn", "QRLabelDepartement", "QRLabelDepartementEn", "QRLabelAdresseFr",
                                "QRLabelAdresseEn", "QRLabelAnneeFr", "QRLabelMinistere"})
            lu << etat.Texte(nom);
        QCOMPARE(lu, attendu);
        // Complete staff data must print without any message box.
        QVERIFY(boxes().take().isEmpty());
        // The PDF is exported for one row only; a file above 1000 bytes shows that the rendered
        // page held content.
        if (presence && prise) {
            QTemporaryDir dossier;
            const QString chemin = dossier.filePath("horalinea_attestation.pdf");
            ExporterPdf(etat.QuickRep1(), chemin);
            QVERIFY(QFileInfo(chemin).size() > 1000);
        }
    }

    // The signature joins the configured prefix and title as stored: "L'" with "Principal" gives
    // "L'Principal", where init's "Le" and "Proviseur" give "Le Proviseur" with a space.
    void postingWordAndSignatureFollowTheirRules() {
        testdb::exec(QStringLiteral("UPDATE %1 SET prefixe_qualite_responsable = 'L''', qualite_responsable = "
                                    "'Principal'")
                         .arg(T(kAnnee, "configuration")));
        TEtatPresenceEffectivePriseDeServiceForm etat;
        QVERIFY(etat.PrintPresenceEffectivePriseDeService("T2", "Arrêté", true, "Censeur", "1", "A-1"));
        QCOMPARE(etat.Texte("QRLabelAffectation"), QStringLiteral("Affecté par Arrêté"));
        QCOMPARE(etat.Texte("QRLabelSignature"), QStringLiteral("L'Principal"));
    }

    // Worked example: the CR counter holds 20, so 21 is proposed; printing records 21 and proposes
    // 22, and the CP counter stays at 10 because only the counter of the chosen document moves.
    void printingRecordsTheNumberAndProposesTheNext() {
        TPriseServicePresenceEffective f;
        f.Initialiser("T2", "Censeur");
        f.Document->button(1)->click();
        f.TypePrise->button(1)->click();
        f.TypeAffectation->button(2)->click();
        f.EditNumeroAffectation->setText("  NS-9 ");
        QCOMPARE(imprimer(f), QStringList{Session::current().TitreApplication +
                                          " - Impression de l'attestation de présence effective"});
        QCOMPARE(compteur("last_num_cr"), 21);
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("22"));
        QCOMPARE(compteur("last_num_cp"), 10);
        // Another number typed restarts the sequence from it.
        f.EditNumeroDocument->setText("100");
        QCOMPARE(imprimer(f).size(), 1);
        QCOMPARE(compteur("last_num_cr"), 100);
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("101"));
        // No number: refused, nothing recorded.
        f.EditNumeroDocument->clear();
        QVERIFY(imprimer(f).isEmpty());
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Veuillez saisir le numéro du document : un nombre entier supérieur à zéro."})});
        QCOMPARE(compteur("last_num_cr"), 100);
    }

    // Expected warnings per staff member: a missing grade gives the general message, and TT100
    // gets only that one although it also lacks a professional number; each other missing field
    // adds its own line, civility before the professional number.
    void missingStaffDataPrintsNothing_data() {
        QTest::addColumn<QString>("matricule");
        QTest::addColumn<QString>("message");
        QTest::newRow("no grade") << "TT100"
                                  << "Veuillez remplir les informations concernant ce  membre du personnel\r\n"
                                     "Civillité, Fonction, Grade, etc";
        QTest::newRow("no professional number")
            << "T3" << "--- Veuillez saisir le matricule professionel de cet enseignant\r\n";
        QTest::newRow("no civility either")
            << "T4"
            << "--- Veuillez saisir la civilité de cet enseignant\r\n"
               "--- Veuillez saisir le matricule professionel de cet enseignant\r\n";
    }
    // Each row prints as an attestation, so a refusal must still leave last_num_ap moved from 4 to
    // 5.
    void missingStaffDataPrintsNothing() {
        QFETCH(QString, matricule);
        QFETCH(QString, message);
        TPriseServicePresenceEffective f;
        f.Initialiser(matricule, "Enseignant");
        QVERIFY(imprimer(f).isEmpty());
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", message})});
        // The number was taken before the staff member was read.
        QCOMPARE(compteur("last_num_ap"), 5);
    }

    // Checks that the counter is read under a row lock, so a proposal already shown on screen is
    // not trusted when another workstation prints first.
    void twoWorkstationsNeverPrintTheSameNumber() {
        TPriseServicePresenceEffective f;
        f.Initialiser("T1", "Enseignant");
        f.Document->button(1)->click();
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("11"));

        // Another workstation takes number 11 and holds the counter until
        // this one is seen waiting for it: this print comes second.
        const QString table = T(kAnnee, "configuration");
        // The other workstation runs its statements on a separate year connection: it locks the
        // configuration row and sets last_num_cp to 11; the last argument is the statement text
        // used to recognise this workstation waiting on that lock.
        AutrePoste autre({QStringLiteral("SELECT last_num_cp FROM %1 FOR UPDATE").arg(table),
                          QStringLiteral("UPDATE %1 SET last_num_cp = 11").arg(table)},
                         ConnexionAnnee(), {}, QStringLiteral("last_num_cp FROM configuration FOR UPDATE"));
        // Printing starts only once the other connection holds the lock, so the print has to wait
        // on it.
        QVERIFY(autre.attendrePrise());
        const QStringList apercus = imprimer(f);
        QVERIFY2(autre.attenteVue(), "the print did not wait for the other workstation's counter");
        QCOMPARE(autre.erreur, QString());
        QCOMPARE(apercus.size(), 1);
        // Worked example: the window proposed 11, but after the other workstation committed 11 the
        // print read it under the lock and recorded 12, then proposed 13.
        QCOMPARE(compteur("last_num_cp"), 12);
        QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("13"));
    }

    // The counters are INT columns, the field nine digits: a stored number
    // at or past 999999999 (2147483647 written by another tool) proposes
    // nothing instead of a wrapped or cut number, and keeping a proposal
    // that reached the end is refused.
    void lastPossibleNumberIsNeverOverflowed_data() {
        QTest::addColumn<qlonglong>("stocke");
        QTest::addColumn<QString>("propose");
        QTest::newRow("one before the end") << qlonglong(999999998) << QStringLiteral("999999999");
        QTest::newRow("the end of the field") << qlonglong(999999999) << QString();
        QTest::newRow("the end of the column") << qlonglong(2147483647) << QString();
        QTest::newRow("negative") << qlonglong(-7) << QStringLiteral("1");
    }
    // Only the CP counter is set here; for -7 the proposal starts again at 1, and for values at or
    // past 999999999 the field stays empty and a single warning is shown.
    void lastPossibleNumberIsNeverOverflowed() {
        QFETCH(qlonglong, stocke);
        QFETCH(QString, propose);
        const QString limite = QStringLiteral(
            "Le dernier numéro de ce document est le plus grand possible (999999999) : veuillez saisir le numéro du "
            "document, la numérotation reprendra à partir de lui.");
        testdb::exec(QStringLiteral("UPDATE %1 SET last_num_cp = %2").arg(T(kAnnee, "configuration")).arg(stocke));
        TPriseServicePresenceEffective f;
        f.Initialiser("T1", "Enseignant");
        f.Document->button(1)->click();
        QCOMPARE(f.EditNumeroDocument->text(), propose);
        QCOMPARE(boxes().take(), propose.isEmpty() ? QList<Box>{Box({"warning", limite})} : QList<Box>{});
        if (propose.isEmpty()) {
            // A typed number restarts the sequence.
            f.EditNumeroDocument->setText("5");
            QCOMPARE(imprimer(f).size(), 1);
            QCOMPARE(compteur("last_num_cp"), 5);
            QCOMPARE(f.EditNumeroDocument->text(), QStringLiteral("6"));
            return;
        }
        // The last number is printed; the next proposal is none, and a
        // kept proposal made before another workstation took the last one
        // is refused with nothing recorded.
        QCOMPARE(imprimer(f).size(), 1);
        // For 999999998 the printed and recorded number is 999999999, after which nothing can be
        // proposed.
        QCOMPARE(compteur("last_num_cp"), propose.toInt());
        if (propose == QLatin1String("999999999")) {
            QCOMPARE(boxes().take(), QList<Box>{Box({"warning", limite})});
            QCOMPARE(f.EditNumeroDocument->text(), QString());
            // Taking number 999999999 again once the counter already holds it must throw AppError,
            // which stands for a proposal kept on screen while another workstation printed the
            // last number.
            TransactionGuard transaction;
            QVERIFY_THROWS_EXCEPTION(AppError, PrendreNumeroDocument("last_num_cp", 999999999, 999999999));
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init before each one; the
// moc include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestPresence)
#include "tst_presence.moc"
