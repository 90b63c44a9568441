// The school's identity window: opening, the checks collected into one
// box, the save of every column and of the pictures, against the test
// server.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "shell/TFormParamHoralinea.h"
#include "shell/TParametresEtablissementF.h"
#include "support/AutrePoste.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Box = ScriptedDialogs::Box;

namespace {

// The year the whole test case works in: the bench is built on it, every test reopens it, and the
// window's session field must show exactly this text.
const QString kAnnee = QStringLiteral("2035/2036");

// Reads the blank picture kept beside the program, giving an empty array when the file cannot be
// opened, which the case setup turns into an immediate failure.
QByteArray blanche() {
    QFile fichier(CheminImage(kImageLogoBlanc));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Encodes an 8 by 8 picture of one colour as BMP bytes; two calls with the same colour and size
// give equal bytes, so the tests compare pictures by calling it again.
QByteArray bmp(Qt::GlobalColor couleur, qint64 taille = 0) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(couleur);
    image.save(&tampon, "BMP");
    // Pads with zero bytes up to the requested size, so 512 * 1024 + 1 yields a file exactly one
    // byte over the window's limit; with the default size of zero, nothing is added.
    if (taille > octets.size())
        octets.append(QByteArray(taille - octets.size(), '\0'));
    return octets;
}

// Writes the bytes under the given name in the temporary folder and returns the full path, which
// the tests queue as the scripted file dialog's answer.
QString fichier(const QTemporaryDir& dossier, const QString& nom, const QByteArray& octets) {
    QFile f(dossier.filePath(nom));
    f.open(QIODevice::WriteOnly);
    f.write(octets);
    return f.fileName();
}

}  // namespace

// Each slot gets a fresh configuration row from init, so the tests do not depend on one another's
// saves.
class TestEtablissement : public Banc {
    Q_OBJECT

    // A window on a fully filled row, every check passing.
    std::unique_ptr<TParametresEtablissementF> ouvrir() {
        // A failed load returns null rather than a half-filled window, so callers that check the
        // pointer fail cleanly instead of crashing.
        auto fenetre = std::make_unique<TParametresEtablissementF>();
        if (!fenetre->Charger())
            return nullptr;
        return fenetre;
    }

public:
    TestEtablissement() : Banc(kAnnee) {}

private slots:
    void initTestCase() {
        // Done once for the whole case; per-test state is rebuilt in init.
        ouvrirAnnee(kAnnee, {.acces = Ouverture::Aucun});
        QVERIFY2(!blanche().isEmpty(), "the blank picture is missing beside the program");
    }

    void init() {
        // Only the configuration table is emptied, then exactly one row is inserted, so every
        // query below reads that single row.
        testdb::clearYearTables(kAnnee, {"configuration"});
        testdb::openSession(kAnnee);
        installerServices();
        // The row sets no signature and no ages, which is what lets the opening test see the
        // default bounds and the blank signature; its logo is the green picture.
        TAPDataModule::instance().execute(
            Connexion::Annee,
            "INSERT INTO configuration(nom_fr, nom_en, devise_fr, devise_en, boite_postale, telephone, adresse, "
            "localisation, ville, prefixe_region, region, civilite_responsable, nom_responsable, qualite_responsable, "
            "code_etablissement, logo) VALUES ('Lycée d''Etoudi', 'Etoudi High School', 'Travail', 'Work', '1234', "
            "'222 22 22 22', 'Rue 1', 'Nkolbisson', 'Yaoundé', 'du', 'Centre', 'Mme', 'NGONO Marie', 'Proviseur', "
            "'LYC01', :logo)",
            {{"logo", bmp(Qt::green)}});
    }

    void openingFillsTheControls() {
        auto fenetre = ouvrir();
        QVERIFY(fenetre);
        QCOMPARE(fenetre->EditNomEtablissementFrancais->text(), QStringLiteral("Lycée d'Etoudi"));
        QVERIFY(fenetre->EditNomEtablissementFrancais->isReadOnly());
        QCOMPARE(fenetre->EditVille->text(), QStringLiteral("Yaoundé"));
        QCOMPARE(fenetre->ComboBoxPrefixeRegion->currentText(), QStringLiteral("du"));
        QCOMPARE(fenetre->ComboBoxQualiteResponsableEtablissement->currentText(), QStringLiteral("Proviseur"));
        QCOMPARE(fenetre->EditSession->text(), kAnnee);
        // Empty ages show the usual bounds; an empty signature the blank picture.
        QCOMPARE(fenetre->JvValidateEditAgeMin->text(), QStringLiteral("8"));
        QCOMPARE(fenetre->JvValidateEditAgeMax->text(), QStringLiteral("30"));
        // The logo is the green bytes inserted by init, shown unchanged.
        QCOMPARE(fenetre->Logo, bmp(Qt::green));
        QCOMPARE(fenetre->Signature, blanche());
        for (QPushButton* b : {fenetre->ButtonEnregistrer, fenetre->ButtonChargerLogo, fenetre->ButtonSupprimerLogo,
                               fenetre->ButtonChargerSignature, fenetre->ButtonSupprimerSignature})
            QVERIFY(b->isEnabled());
    }

    void archiveYearOpensReadOnly() {
        // Cleared before the window is opened, so the load sees an archived year; saving and both
        // logo buttons go inert while loading a signature stays allowed.
        Session::current().AnneeActive = false;
        auto fenetre = ouvrir();
        QVERIFY(!fenetre->ButtonEnregistrer->isEnabled());
        QVERIFY(!fenetre->ButtonChargerLogo->isEnabled());
        QVERIFY(!fenetre->ButtonSupprimerLogo->isEnabled());
        QVERIFY(fenetre->ButtonChargerSignature->isEnabled());
    }

    // Only four digits, a slash, and the next year's four digits pass: 2019/2021 fails on the gap,
    // and the other rows fail on shape.
    void sessionCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("valide");
        QTest::newRow("usual") << "2019/2020" << true;
        QTest::newRow("two years apart") << "2019/2021" << false;
        QTest::newRow("dash") << "2019-2020" << false;
        QTest::newRow("short") << "19/20" << false;
        QTest::newRow("letters") << "20a9/2010" << false;
        QTest::newRow("empty") << "" << false;
    }
    void sessionCodes() {
        QFETCH(QString, code);
        QFETCH(bool, valide);
        QCOMPARE(TParametresEtablissementF::CheckSession(code), valide);
    }

    // Every refusal is collected, in order, into one box; nothing is written.
    void checksAreCollected_data() {
        QTest::addColumn<QStringList>("vides");  // object names of emptied fields
        QTest::addColumn<QString>("ageMin");
        QTest::addColumn<QString>("ageMax");
        QTest::addColumn<QString>("messages");
        const QString ages = "Age minimal et/ou maximal incorrect. L'âge doit être supérieur à 0 et l'âge maximal doit "
                             "être strictement supérieur à l'âge minimal.";
        QTest::newRow("localisation and telephone")
            << QStringList{"EditLocalisation", "EditTelephone"} << "8" << "30"
            << "La localisation de l'établissement est obligatoire.\r\nLe numéro de téléphone de l'établissement est "
               "obligatoire.";
        QTest::newRow("address first, then town")
            << QStringList{"EditAdresse", "EditVille"} << "8" << "30"
            << "L'adressee de l'établissement est obligatoire.\r\nLa Ville est obligatoire.";
        QTest::newRow("address after a motto")
            << QStringList{"EditDeviseAnglais", "EditAdresse"} << "8" << "30"
            << "La dévise de l'établissement est obligatoire.\r\nL'adresse de l'établissement est obligatoire.";
        QTest::newRow("equal ages") << QStringList{} << "8" << "8" << ages;
        QTest::newRow("age zero") << QStringList{} << "0" << "30" << ages;
        QTest::newRow("no maximum age") << QStringList{} << "8" << "" << ages;
    }
    void checksAreCollected() {
        QFETCH(QStringList, vides);
        QFETCH(QString, ageMin);
        QFETCH(QString, ageMax);
        QFETCH(QString, messages);
        auto fenetre = ouvrir();
        for (const QString& nom : vides)
            fenetre->findChild<QLineEdit*>(nom)->setText("   ");
        fenetre->JvValidateEditAgeMin->setText(ageMin);
        fenetre->JvValidateEditAgeMax->setText(ageMax);
        fenetre->ButtonEnregistrerClick();
        // Exactly one error box whose text is every refusal, in check order, joined by carriage
        // return and line feed.
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", messages})});
        QCOMPARE(fenetre->result(), int(QDialog::Rejected));
        // The stored town is still the one from init, which shows the refused save wrote nothing.
        QCOMPARE(TAPDataModule::instance().select(Connexion::Annee, "SELECT ville FROM configuration").first().text("ville"),
                 QStringLiteral("Yaoundé"));
    }

    void saveStoresEveryColumnTrimmedAndThePictures() {
        auto fenetre = ouvrir();
        // Quote, backslash, percent and underscore must survive the save verbatim; only the
        // surrounding spaces go.
        fenetre->EditNomEtablissementAnglais->setText("  O'Neil \\ High 100% _School  ");
        fenetre->EditFax->setText(" 222 33 ");
        fenetre->ComboBoxPrefixeDepartement->setCurrentText("de la");
        fenetre->EditDepartementFr->setText("Mfoundi");
        fenetre->ComboBoxPrefixeQualiteResponsableEtablissement->setCurrentText(QStringLiteral("La Sœur"));
        fenetre->JvValidateEditAgeMin->setText("8");
        // A maximum one above the minimum is enough, since the rule only needs it strictly
        // greater.
        fenetre->JvValidateEditAgeMax->setText("9");
        // The logo removed: the blank picture is what gets stored.
        boxes().answers.enqueue(true);
        fenetre->ButtonSupprimerLogoClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous la suppression du logo?"})});
        fenetre->ButtonEnregistrerClick();
        QCOMPARE(fenetre->result(), int(QDialog::Accepted));
        // Two success sounds are heard in all, across the removal and the save.
        QCOMPARE(m_services->sounds().played, QStringList({"son/succes.wav", "son/succes.wav"}));
        const SqlRow c = TAPDataModule::instance()
                             .select(Connexion::Annee,
                                     "SELECT nom_fr, nom_en, fax, prefixe_departement, departement, "
                                     "prefixe_qualite_responsable, age_min, age_max, logo, signature_responsable "
                                     "FROM configuration")
                             .first();
        // The read-only French name is written back as loaded.
        QCOMPARE(c.text("nom_fr"), QStringLiteral("Lycée d'Etoudi"));
        QCOMPARE(c.text("nom_en"), QStringLiteral("O'Neil \\ High 100% _School"));
        QCOMPARE(c.text("fax"), QStringLiteral("222 33"));
        QCOMPARE(c.text("prefixe_departement"), QStringLiteral("de la"));
        QCOMPARE(c.text("departement"), QStringLiteral("Mfoundi"));
        QCOMPARE(c.text("prefixe_qualite_responsable"), QStringLiteral("La Sœur"));
        QCOMPARE(c.integer("age_min"), 8);
        QCOMPARE(c.integer("age_max"), 9);
        // The removed logo and the never-set signature are both stored as the blank picture.
        QCOMPARE(c.value("logo").toByteArray(), blanche());
        QCOMPARE(c.value("signature_responsable").toByteArray(), blanche());
    }

    // The school's row deleted on another workstation (here while this one
    // waits for it), or never made: the save says so and writes nothing,
    // where the bare update would have changed no row and still succeeded.
    void savingSettingsWithoutTheirRow() {
        auto fenetre = ouvrir();
        QVERIFY(fenetre);
        const QString configuration = TableAnnee(kAnnee, "configuration");
        {
            // The other connection locks the configuration rows and, once this side is seen
            // waiting, deletes them; leaving the block ends that connection.
            AutrePoste autre({QStringLiteral("SELECT id FROM %1 FOR UPDATE").arg(configuration)}, ConnexionAnnee(),
                             {QStringLiteral("DELETE FROM %1").arg(configuration)});
            autre.attendrePrise();
            // This save waits on the lock and runs only after the rows are gone; the empty error
            // below confirms the deletion went through.
            fenetre->ButtonEnregistrerClick();
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
        }
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", kConfigurationAbsente})});
        QVERIFY(fenetre->result() != QDialog::Accepted);
        // A failed save plays exactly one failure sound and no success sound.
        QCOMPARE(m_services->sounds().played, QStringList({"son/echec.wav"}));

        // The timetable-settings window writes to the same row and must refuse the same way.
        TFormParamHoralinea horalinea;
        QVERIFY(horalinea.Charger());
        horalinea.ButtonEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", kConfigurationAbsente})});
        QVERIFY(horalinea.result() != QDialog::Accepted);
        // Neither save recreated the row.
        QVERIFY(TAPDataModule::instance().select(Connexion::Annee, "SELECT id FROM configuration").isEmpty());
    }

    void refusedPictures() {
        QTemporaryDir dossier;
        auto fenetre = ouvrir();
        // This message separates its lines with a bare carriage return.
        const QString format = "Format de l'image incorrect.\rVeuillez entrer une image ayant l'extension .bmp";
        const QString taille = "La taille de l'image ne doit pas dépasser 512 Ko.";
        boxes().fileNames.enqueue(fichier(dossier, "signature.bmp", bmp(Qt::blue)));
        fenetre->ButtonChargerSignatureClick();
        QCOMPARE(fenetre->Signature, bmp(Qt::blue));
        // A refused logo keeps the logo shown; a refused signature is blank.
        boxes().fileNames.enqueue(fichier(dossier, "logo.jpg", bmp(Qt::red)));
        fenetre->ButtonChargerLogoClick();
        QCOMPARE(fenetre->Logo, bmp(Qt::green));
        // One byte over 512 Ko is refused for the logo with a warning box, and the green logo
        // stays.
        boxes().fileNames.enqueue(fichier(dossier, "grand.bmp", bmp(Qt::red, 512 * 1024 + 1)));
        fenetre->ButtonChargerLogoClick();
        QCOMPARE(fenetre->Logo, bmp(Qt::green));
        boxes().fileNames.enqueue(fichier(dossier, "grande.bmp", bmp(Qt::red, 512 * 1024 + 1)));
        fenetre->ButtonChargerSignatureClick();
        // An oversized signature is refused with an information box and leaves the blank picture,
        // not the blue one loaded before.
        QCOMPARE(fenetre->Signature, blanche());
        QCOMPARE(boxes().take(), QList<Box>({{"file", "Charger la signature"},
                                             {"file", "Charger le logo"},
                                             {"information", format},
                                             {"file", "Charger le logo"},
                                             {"warning", taille},
                                             {"file", "Charger la signature"},
                                             {"information", taille}}));
        // Three refusals, each with one failure sound; the accepted blue signature adds none.
        QCOMPARE(m_services->sounds().played, QStringList(3, "son/echec.wav"));
        // Exactly 512 Ko is accepted.
        boxes().fileNames.enqueue(fichier(dossier, "juste.BMP", bmp(Qt::yellow, 512 * 1024)));
        fenetre->ButtonChargerLogoClick();
        // Clears the file dialog's record so that later tests start with no boxes pending.
        boxes().take();
        QCOMPARE(fenetre->Logo, bmp(Qt::yellow, 512 * 1024));
    }
};

QTEST_MAIN(TestEtablissement)
#include "tst_etablissement.moc"
