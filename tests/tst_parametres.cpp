// The parameters store of the year database and the header of printed
// documents built from it.

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/EnteteDocument.h"
#include "data/TParametre.h"
#include "data/YearDatabase.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Checks how the year database's parameter table is read and written through TParametre and
// ParametresLus, and how InitDocumentsHeader fills a document header from the configuration row
// and those parameters. initTestCase points the system directory at a temporary folder, rebuilds
// the shared and year databases and connects the data module to kAnnee. init then empties the
// parametres and configuration tables, so each test starts with no parameter. Rows are placed
// either with the raw helpers below or with TParametre::Update, and lignes reads them back to show
// what was really stored. Every TParametre call takes the year code, which selects the database
// and is checked.
const QString kAnnee = QStringLiteral("2011/2012");

// Reads every stored column of the rows with the given name straight from the year connection,
// bypassing TParametre. Tests can then inspect what was written, including the display column that
// the calls here never set.
SqlRows lignes(const QString& nom) {
    return TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT nom, valeur_text, valeur_blob, description, type_param, display FROM parametres "
                       "WHERE nom = :nom"),
        {{QStringLiteral("nom"), nom}});
}

// Writes a parameter row directly with the fixed description 'essai', so reading tests do not
// depend on Update. Text and blob are bound as given, so a typed null QVariant stores SQL NULL in
// that column.
void inserer(const QString& nom, const QVariant& texte, const QVariant& blob, const QString& type) {
    TAPDataModule::instance().execute(
        Connexion::Annee,
        QStringLiteral("INSERT INTO parametres (nom, valeur_text, valeur_blob, description, type_param) "
                       "VALUES (:nom, :texte, :blob, 'essai', :type)"),
        {{QStringLiteral("nom"), nom}, {QStringLiteral("texte"), texte}, {QStringLiteral("blob"), blob},
         {QStringLiteral("type"), type}});
}

// Null variants that still carry a type, string then byte array, used to bind SQL NULL into the
// text or the blob column. A plain QVariant() carries no type.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));
const QVariant kNullBlob = QVariant(QMetaType(QMetaType::QByteArray));
}  // namespace

// One Qt Test object for the whole run; m_systeme is a temporary directory that lives as long as
// the object and serves as the system directory.
class TestParametres : public QObject {
    Q_OBJECT

    QTemporaryDir m_systeme;

private slots:
    void initTestCase() {
        // Set first, before any database is rebuilt or connected.
        qputenv("VELMIS_SYSTEM_DIR", m_systeme.path().toUtf8());
        testdb::recreateVelmis();
        testdb::recreateYear(kAnnee);
        // From here the module's year connection targets kAnnee, and lignes, inserer and the raw
        // statements below all go through it.
        testdb::connectModule(kAnnee);
    }
    void cleanupTestCase() { testdb::dropYear(kAnnee); }
    // Qt runs this before every test function and every data row, so rows left by one row never
    // reach the next.
    void init() { testdb::clearYearTables(kAnnee, {"parametres", "configuration"}); }

    // Columns: whether a row exists, the value stored in it, the default passed, and the text
    // expected back.
    void readsTextWithDefault_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QVariant>("stocke");
        QTest::addColumn<QString>("defaut");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("missing gives the default") << false << QVariant() << "valeur par défaut"
                                                   << "valeur par défaut";
        QTest::newRow("missing, empty default") << false << QVariant() << "" << "";
        QTest::newRow("stored value wins") << true << QVariant("0") << "1" << "0";
        // An existing row whose text is NULL yields an empty string, not the default. The default
        // only applies when no row carries the name.
        QTest::newRow("null value of an existing row") << true << kNull << "1" << "";
        QTest::newRow("accents and quote") << true << QVariant(QStringLiteral("Lycée d'Etoug-Ebé")) << ""
                                           << QStringLiteral("Lycée d'Etoug-Ebé");
    }
    void readsTextWithDefault() {
        QFETCH(bool, existe);
        QFETCH(QVariant, stocke);
        QFETCH(QString, defaut);
        QFETCH(QString, attendu);
        const QString nom = QStringLiteral("NOTARA_DISPLAY_LOGO_ON_REPORT");
        if (existe)
            inserer(nom, stocke, kNullBlob, TParametre::TypeOuiNon);
        QCOMPARE(TParametre::GetParamValueText(kAnnee, nom, defaut), attendu);
        // GetByNom is empty exactly in the rows where no row was inserted, the same rows that fall
        // back to the default.
        QCOMPARE(TParametre::GetByNom(kAnnee, nom).has_value(), existe);
    }

    void readsAnImageParameter() {
        // The length is given explicitly so that QByteArray keeps the embedded zero byte instead
        // of stopping at it.
        const QByteArray image("BM\x00\x01 pas vraiment une image", 28);
        inserer("VELMIS_LOGO_ETABLISSEMENT", kNull, image, TParametre::TypeImage);
        const std::optional<TParametre> p = TParametre::GetByNom(kAnnee, "VELMIS_LOGO_ETABLISSEMENT");
        QVERIFY(p);
        QCOMPARE(p->GetTypeParam(), QStringLiteral("IM"));
        QCOMPARE(p->GetValeurBlob(), image);
        // The NULL text column comes back as an empty string.
        QCOMPARE(p->GetValeurText(), QString());
        QCOMPARE(p->GetDescription(), QStringLiteral("essai"));
        QCOMPARE(TParametre::GetParamValueBlob(kAnnee, "VELMIS_LOGO_ETABLISSEMENT"), image);
        // With no row of that name, the blob reader returns the default given, here the bytes of
        // "defaut".
        QCOMPARE(TParametre::GetParamValueBlob(kAnnee, "ABSENT", "defaut"), QByteArray("defaut"));
    }

    // Reading several parameters at once answers as reading them one by one.
    void batchReadAnswersAsSingleReads() {
        const QByteArray image("BM logo", 7);
        inserer("VELMIS_LOGO_ETABLISSEMENT", kNull, image, TParametre::TypeImage);
        inserer("VELMIS_SCHOOL_NAME_EN", QStringLiteral("Success High School"), kNullBlob, TParametre::TypeTexte);
        inserer("VELMIS_SCHOOL_CITY", kNull, kNullBlob, TParametre::TypeTexte);
        // The list mixes a blob parameter, a text parameter asked for in lower case, a row with
        // NULL text and a name with no row, so every reading path is compared.
        const QStringList noms = {"VELMIS_LOGO_ETABLISSEMENT", "velmis_school_name_en", "VELMIS_SCHOOL_CITY",
                                  "ABSENT"};
        // Reads all listed names at once. The loop then checks each name against the single-row
        // readers, using the same default.
        const ParametresLus lus(kAnnee, noms);
        for (const QString& nom : noms) {
            QCOMPARE(lus.texte(nom, "défaut"), TParametre::GetParamValueText(kAnnee, nom, "défaut"));
            QCOMPARE(lus.image(nom), TParametre::GetParamValueBlob(kAnnee, nom));
        }
        // The lower-case name finds the upper-case row, so names are matched regardless of case.
        QCOMPARE(lus.texte("velmis_school_name_en"), QStringLiteral("Success High School"));
        // The batch constructor refuses a blank year code too, with the same error type as the
        // single readers.
        QVERIFY_THROWS_EXCEPTION(AppError, ParametresLus(" ", noms));
    }

    void updateCreatesThenReplaces() {
        // Separate-value form: name, text, blob (empty here), type and description.
        TParametre::Update(kAnnee, "HORALINEA_ESSAI", "premier", {}, "CH", "Un essai");
        SqlRows rows = lignes("HORALINEA_ESSAI");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].text("valeur_text"), QStringLiteral("premier"));
        QCOMPARE(rows[0].text("display"), QStringLiteral("1"));  // the server's default

        // This form takes a TParametre built from name, type, description and text, in that order.
        // The name is the same as above, so the one row is replaced: the text becomes 42, the
        // description "Un entier" and the type E.
        TParametre::Update(kAnnee, TParametre("HORALINEA_ESSAI", "E", "Un entier", "42"));
        rows = lignes("HORALINEA_ESSAI");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].text("valeur_text"), QStringLiteral("42"));
        QCOMPARE(rows[0].text("description"), QStringLiteral("Un entier"));
        QCOMPARE(rows[0].text("type_param"), QStringLiteral("E"));
    }

    void updateOfAnImage() {
        const QByteArray image("BM image", 8);
        // For an image parameter the text passed, here 'ignoré', is not written: the text column
        // stays NULL.
        TParametre::Update(kAnnee, "VELMIS_LOGO_ETABLISSEMENT", "ignoré", image, "IM", "Logo");
        SqlRows rows = lignes("VELMIS_LOGO_ETABLISSEMENT");
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows[0].isNull("valeur_text"));
        QCOMPARE(rows[0].bytes("valeur_blob"), image);

        // Replacing the picture leaves the text column alone.
        TAPDataModule::instance().execute(Connexion::Annee,
                                          "UPDATE parametres SET valeur_text = 'gardé' WHERE nom = :nom",
                                          {{"nom", "VELMIS_LOGO_ETABLISSEMENT"}});
        const QByteArray autre("BM autre", 8);
        // CreateImage builds a parameter carrying only a picture; updating with it rewrites the
        // blob and not the text set just above.
        TParametre::Update(kAnnee, TParametre::CreateImage("VELMIS_LOGO_ETABLISSEMENT", autre, "IM", "Logo"));
        rows = lignes("VELMIS_LOGO_ETABLISSEMENT");
        QCOMPARE(rows[0].bytes("valeur_blob"), autre);
        QCOMPARE(rows[0].text("valeur_text"), QStringLiteral("gardé"));

        // An image parameter without picture is stored as no picture at all.
        TParametre::Update(kAnnee, "VELMIS_LOGO_ETABLISSEMENT", "", {}, "IM", "Logo");
        QVERIFY(lignes("VELMIS_LOGO_ETABLISSEMENT")[0].isNull("valeur_blob"));
    }

    // Only the password and user-name keys are expected enciphered; another key of the same group
    // is stored as given.
    void messagingSecretsAreStoredEnciphered_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("chiffre");
        QTest::newRow("password") << "MESSAGIA_SMS_API_PASSWORD" << true;
        QTest::newRow("user name") << "MESSAGIA_SMS_API_USER_NAME" << true;
        QTest::newRow("other messaging parameter") << "MESSAGIA_SMS_API_URL" << false;
    }
    void messagingSecretsAreStoredEnciphered() {
        QFETCH(QString, nom);
        QFETCH(bool, chiffre);
        // Accented letters and a quote check that enciphering and storage both round-trip
        // non-ASCII text.
        const QString clair = QStringLiteral("s3cret d'été");
        TParametre::Update(kAnnee, nom, clair, {}, "CH", "Messagerie");
        const QString stocke = lignes(nom)[0].text("valeur_text");
        // Comparing with a fresh EncryptText result relies on that function giving the same output
        // for the same text and pass phrase.
        QCOMPARE(stocke, chiffre ? EncryptText(clair, ProgramPassPhrase()) : clair);
        // Reading gives back what is stored; whoever needs the clear value deciphers it.
        QCOMPARE(TParametre::GetParamValueText(kAnnee, nom, QString()), stocke);
        // Deciphering the stored value with the program pass phrase gives the clear text back.
        if (chiffre)
            QCOMPARE(DecryptText(stocke, ProgramPassPhrase()), clair);
    }

    void updateJoinsTheCallersTransaction() {
        {
            // The guard opens a transaction on the module; leaving the block without committing
            // rolls it back.
            TransactionGuard transaction;
            TParametre::Update(kAnnee, "HORALINEA_ESSAI", "annulé", {}, "CH", "");
        }  // rolled back
        // No row survives, so Update wrote inside the caller's open transaction and did not commit
        // on its own.
        QCOMPARE(lignes("HORALINEA_ESSAI").size(), 0);
    }

    void yearCodeIsRequiredAndChecked_data() {
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QString>("message");
        // Empty and blank codes give the same message, and the message text is compared exactly.
        const QString manque = QStringLiteral("Vous devez passer l'annéée scolaire.");
        QTest::newRow("empty") << "" << manque;
        QTest::newRow("blank") << "   " << manque;
        // A code with characters that cannot form a database name is refused with a message
        // quoting the code as given.
        QTest::newRow("not an identifier") << "2011/2012`; DROP TABLE x; --"
                                           << QStringLiteral("Le code d'année scolaire « 2011/2012`; DROP TABLE "
                                                             "x; -- » n'est pas valide.");
    }
    void yearCodeIsRequiredAndChecked() {
        QFETCH(QString, annee);
        QFETCH(QString, message);
        // Runs an operation that must throw AppError carrying the row's message; returning without
        // a throw fails the row.
        const auto verifier = [&](const std::function<void()>& operation) {
            try {
                operation();
                QFAIL("no error");
            } catch (const AppError& e) {
                QCOMPARE(e.message(), message);
            }
        };
        verifier([&] { TParametre::GetByNom(annee, "X"); });
        verifier([&] { TParametre::GetParamValueText(annee, "X", "d"); });
        verifier([&] { TParametre::GetParamValueBlob(annee, "X"); });
        verifier([&] { TParametre::Update(annee, "X", "v", {}, "CH", ""); });
        verifier([&] { TParametre::Update(annee, TParametre("X", "CH", "", "v")); });
        // The header is built outside the lambda, so only InitDocumentsHeader itself is checked
        // for the refusal.
        EnteteDocument entete = EnteteDocument::complet();
        verifier([&] { InitDocumentsHeader(entete, true, annee); });
    }

    void otherYearIsReadFromItsOwnDatabase() {
        const QString autre = QStringLiteral("2012/2013");
        // A second year database gives a place where the same key can hold another value.
        testdb::recreateYear(autre);
        TParametre::Update(autre, "VELMIS_SCHOOL_CITY", "Douala", {}, "CH", "");
        QCOMPARE(TParametre::GetParamValueText(autre, "VELMIS_SCHOOL_CITY", "-"), QStringLiteral("Douala"));
        // The same key has no row in kAnnee and reads as the default '-'. The year code therefore
        // chooses the database read, not just a value.
        QCOMPARE(TParametre::GetParamValueText(kAnnee, "VELMIS_SCHOOL_CITY", "-"), QStringLiteral("-"));
        testdb::dropYear(autre);
    }

    // Document header ------------------------------------------------------

    void headerFromTheSchoolIdentity_data() {
        // true builds a header with English fields too; false builds the French-only one.
        QTest::addColumn<bool>("anglais");
        QTest::newRow("every label") << true;
        QTest::newRow("French labels only") << false;
    }
    void headerFromTheSchoolIdentity() {
        QFETCH(bool, anglais);
        // Seeds the configuration row and the identity parameters the header reads.
        seedIdentity();
        const QByteArray logo("BM logo", 7);
        TParametre::Update(kAnnee, "VELMIS_LOGO_ETABLISSEMENT", "", logo, "IM", "");

        EnteteDocument entete = anglais ? EnteteDocument::complet() : EnteteDocument::francais();
        // Counts the statements the module runs. Filling the whole header takes exactly two, so
        // the parameters are read together rather than one query each.
        const quint64 avant = TAPDataModule::instance().statementCount();
        InitDocumentsHeader(entete, true, kAnnee);
        QCOMPARE(int(TAPDataModule::instance().statementCount() - avant), 2);

        QCOMPARE(entete.nomFr, std::optional<QString>(QStringLiteral("Lycée de Biyem-Assi")));
        QCOMPARE(entete.deviseFr, std::optional<QString>(QStringLiteral("Travail - Discipline")));
        // The French address is assembled as 'B.P. ' + box + ' Tél. ' + phone + ' ' + city, from
        // three of the seeded parameters.
        QCOMPARE(entete.adresseFr, std::optional<QString>(QStringLiteral("B.P. 1234 Tél. 222 33 44 Yaoundé")));
        // The year label is a fixed prefix followed by the year code, here 2011/2012.
        QCOMPARE(entete.anneeFr, std::optional<QString>(QStringLiteral("Année scolaire: 2011/2012")));
        if (anglais) {
            QCOMPARE(entete.nomEn, std::optional<QString>(QStringLiteral("Government High School")));
            QCOMPARE(entete.deviseEn, std::optional<QString>(QStringLiteral("Work - Discipline")));
            QCOMPARE(entete.adresseEn,
                     std::optional<QString>(QStringLiteral("P.O. Box 1234 Phone 222 33 44 Yaoundé")));
            QCOMPARE(entete.anneeEn, std::optional<QString>(QStringLiteral("Academic year: 2011/2012")));
        } else {
            // A French-only header leaves its English fields unset, not merely empty.
            QVERIFY(!entete.nomEn && !entete.deviseEn && !entete.adresseEn && !entete.anneeEn);
        }
        // The caller allows hiding, but there is no display parameter, so the logo is shown and
        // holds the stored bytes.
        QVERIFY(entete.logoVisible);
        QCOMPARE(entete.logo, logo);
    }

    void headerWithoutIdentity() {
        // No configuration row and no parameter: the names stay as they
        // were, the other labels are built from empty values.
        EnteteDocument entete = EnteteDocument::complet();
        // Only the French name, which comes from the configuration row, keeps its prior value. The
        // English name is read from an absent parameter and comes out empty.
        entete.nomFr = QStringLiteral("inchangé");
        entete.logo = "ancien";
        InitDocumentsHeader(entete, true, kAnnee);
        QCOMPARE(*entete.nomFr, QStringLiteral("inchangé"));
        QCOMPARE(*entete.nomEn, QString());
        // With box, phone and city all empty, the labels and their separating spaces remain: 'B.P.
        // ' + '' + ' Tél. ' + '' + ' ' + ''.
        QCOMPARE(*entete.adresseFr, QStringLiteral("B.P.  Tél.  "));
        QCOMPARE(*entete.adresseEn, QStringLiteral("P.O. Box  Phone  "));
        QVERIFY(entete.logoVisible);
        QVERIFY(entete.logo.isEmpty());  // no image parameter: cleared
    }

    void headerLogoVisibility_data() {
        QTest::addColumn<QString>("afficher");  // NOTARA_DISPLAY_LOGO_ON_REPORT, empty: no row
        QTest::addColumn<bool>("masquable");
        QTest::addColumn<bool>("visible");
        // The logo is hidden only when the parameter is 0 and the caller passes true. Its bytes
        // are then cleared as well.
        QTest::newRow("parameter 0 hides") << "0" << true << false;
        QTest::newRow("parameter 0, flag not set") << "0" << false << true;
        QTest::newRow("parameter 1") << "1" << true << true;
        // No row reads as the default 1, so the logo shows.
        QTest::newRow("no parameter: default 1") << "" << true << true;
    }
    void headerLogoVisibility() {
        QFETCH(QString, afficher);
        QFETCH(bool, masquable);
        QFETCH(bool, visible);
        // An empty afficher leaves the row out, so the default applies.
        if (!afficher.isEmpty())
            TParametre::Update(kAnnee, "NOTARA_DISPLAY_LOGO_ON_REPORT", afficher, {}, "B", "");
        // A logo is stored in every row, so an empty logo afterwards can only come from hiding.
        TParametre::Update(kAnnee, "VELMIS_LOGO_ETABLISSEMENT", "", "BM logo", "IM", "");
        EnteteDocument entete = EnteteDocument::francais();
        InitDocumentsHeader(entete, masquable, kAnnee);
        QCOMPARE(entete.logoVisible, visible);
        QCOMPARE(entete.logo, visible ? QByteArray("BM logo") : QByteArray());
    }

private:
    // Writes the French name straight into the configuration table and the other identity fields
    // as text parameters through Update.
    static void seedIdentity() {
        TAPDataModule::instance().execute(Connexion::Annee,
                                          "INSERT INTO configuration (nom_fr) VALUES (:nom)",
                                          {{"nom", QStringLiteral("Lycée de Biyem-Assi")}});
        const QList<std::pair<QString, QString>> valeurs = {
            {"VELMIS_SCHOOL_NAME_EN", "Government High School"},
            {"VELMIS_SCHOOL_DEVISE_FR", "Travail - Discipline"},
            {"VELMIS_SCHOOL_DEVISE_EN", "Work - Discipline"},
            {"VELMIS_SCHOOL_POBOX", "1234"},
            {"VELMIS_SCHOOL_PHONE_NUMBER", "222 33 44"},
            {"VELMIS_SCHOOL_CITY", QStringLiteral("Yaoundé")},
        };
        for (const auto& [nom, valeur] : valeurs)
            TParametre::Update(kAnnee, nom, valeur, {}, "CH", "");
    }
};

// Builds a main without a GUI application, since these tests open no window.
QTEST_GUILESS_MAIN(TestParametres)
#include "tst_parametres.moc"
