// The small routines every window shares: sounds, workstation identity,
// civility abbreviations, the long date, matricules, window centring, the
// program's own pictures and sounds, the fields' limits.

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/ServerClock.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "platform/SystemInfo.h"
#include "platform/TraductionsQt.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/CentrerFenetre.h"
#include "ui/Formulaire.h"
#include "ui/LimiteSaisie.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kAnnee = QStringLiteral("2011/2012");

// Runs a program and returns its standard output, read in the local 8-bit encoding and trimmed. A
// program that runs past 10 seconds or exits with a nonzero code stops the whole test run through
// qFatal, rather than failing a single test.
QString commandOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qFatal("%s a échoué", qPrintable(program));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// Sets the session timestamp on the Installation connection. A valid moment pins it to that
// moment's seconds since the epoch, and an invalid QDateTime restores the default. A test that
// pins the clock calls this again with QDateTime() before it ends.
void setServerClock(const QDateTime& moment) {
    const QString sql = moment.isValid() ? QStringLiteral("SET timestamp = %1").arg(moment.toSecsSinceEpoch())
                                         : QStringLiteral("SET timestamp = DEFAULT");
    TAPDataModule::instance().execute(Connexion::Installation, sql);
}
}  // namespace

// Test bench for the shared helpers, built on kAnnee with Ouverture::Module access. Each private
// slot below is run by QTest, and each _data slot feeds the slot of the same name row by row.
class TestHelpers : public Banc {
    Q_OBJECT

public:
    TestHelpers() : Banc(kAnnee, {.acces = Ouverture::Module}) {}

private slots:
    // ScriptedServices records the sounds played while it lives. Each helper must add exactly one
    // entry, in call order, as the relative "son/..." name.
    void soundsGoThroughTheSoundService() {
        ScriptedServices services;
        PlaySuccessSound();
        PlayFailureSound();
        PlayOpeningSound();
        QCOMPARE(services.sounds().played,
                 QStringList({"son/succes.wav", "son/echec.wav", "son/ouverture.wav"}));
    }

    // Each title has a long and a short abbreviation. An unknown title comes back unchanged in the
    // long form and empty in the short form, and Sœur has only a long form. Matching is exact, so
    // "monsieur" in lower case and "Soeur" without the ligature are not recognised. An empty title
    // gives empty text in both forms.
    void civilityAbbreviations_data() {
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("longue");
        QTest::addColumn<QString>("courte");
        QTest::newRow("Monsieur") << "Monsieur" << "M." << "M.";
        QTest::newRow("Madame") << "Madame" << "Mme" << "Mme";
        QTest::newRow("Mademoiselle") << "Mademoiselle" << "Mlle" << "Mlle";
        QTest::newRow("Sœur") << QStringLiteral("Sœur") << "Sr." << "";
        QTest::newRow("other title") << "Docteur" << "Docteur" << "";
        QTest::newRow("case counts") << "monsieur" << "monsieur" << "";
        QTest::newRow("accent counts") << "Soeur" << "Soeur" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void civilityAbbreviations() {
        QFETCH(QString, titre);
        QFETCH(QString, longue);
        QFETCH(QString, courte);
        QCOMPARE(GetAbreviationCivilite(titre), longue);
        QCOMPARE(GetAbreviationCiviliteCourte(titre), courte);
    }

    // Expected shape: the capitalised weekday, " le, ", the day with no leading zero, the
    // capitalised month with its accents, then the year. For example, 1 September 2019 gives
    // "Dimanche le, 1 Septembre 2019".
    void longFrenchDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("texte");
        QTest::newRow("monday") << QDate(2019, 1, 7) << "Lundi le, 7 Janvier 2019";
        QTest::newRow("sunday, no leading zero") << QDate(2019, 9, 1) << "Dimanche le, 1 Septembre 2019";
        QTest::newRow("accents") << QDate(2020, 2, 29) << QStringLiteral("Samedi le, 29 Février 2020");
        QTest::newRow("august") << QDate(2018, 8, 15) << QStringLiteral("Mercredi le, 15 Août 2018");
        QTest::newRow("december") << QDate(2019, 12, 31) << QStringLiteral("Mardi le, 31 Décembre 2019");
    }
    void longFrenchDate() {
        QFETCH(QDate, date);
        QFETCH(QString, texte);
        QCOMPARE(GetDateLongueFr(date), texte);
    }

    // Today's date, spelt by Qt's French locale rather than by the
    // program's own tables.
    void longFrenchDateOfToday() {
        const QLocale francais(QLocale::French, QLocale::France);
        const QDate today = QDate::currentDate();
        // Qt's French day and month names are lower case, so only the first letter is raised to
        // match the program's capitalised form.
        auto capitalised = [](QString word) { return word.left(1).toUpper() + word.mid(1); };
        const QString expected = capitalised(francais.dayName(today.dayOfWeek())) + " le, " +
                                 QString::number(today.day()) + " " + capitalised(francais.monthName(today.month())) +
                                 " " + QString::number(today.year());
        QCOMPARE(GetDateLongueFr(), expected);
    }

    // CopierJusqua returns the text before the first occurrence of the character and keeps any
    // space before it. "5EME1 - Histoire" cut at '-' gives "5EME1 ", and "a-b-c" stops at the
    // first '-' to give "a". An absent character returns the whole text, and a leading one returns
    // empty text.
    void copyUntil_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("caractere");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("keeps the space before") << "5EME1 - Histoire" << "-" << "5EME1 ";
        QTest::newRow("first occurrence") << "a-b-c" << "-" << "a";
        QTest::newRow("absent: whole text") << "Histoire" << "-" << "Histoire";
        QTest::newRow("at the start") << "-x" << "-" << "";
        QTest::newRow("empty text") << "" << "-" << "";
    }
    void copyUntil() {
        QFETCH(QString, texte);
        QFETCH(QString, caractere);
        QFETCH(QString, resultat);
        // The separator is passed as the first QChar of its column, and every row gives exactly
        // one character.
        QCOMPARE(CopierJusqua(texte, caractere.at(0)), resultat);
    }

    // nameThatFits keeps a name of up to 15 characters whole and returns an empty string for
    // anything longer, without truncating it. "SECRETARIAT-0123" at 16 characters becomes empty.
    // The accented "économat-poste1" counts as 15 characters and is kept.
    void namesLongerThanFifteenCharactersAreLeftEmpty_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short") << "POSTE1" << "POSTE1";
        QTest::newRow("15 characters") << "SECRETARIAT-012" << "SECRETARIAT-012";
        QTest::newRow("16 characters") << "SECRETARIAT-0123" << "";
        QTest::newRow("accented, 15") << QStringLiteral("économat-poste1") << QStringLiteral("économat-poste1");
        QTest::newRow("empty") << "" << "";
    }
    void namesLongerThanFifteenCharactersAreLeftEmpty() {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        QCOMPARE(platform::nameThatFits(name), kept);
    }

    // The workstation's identity as the system's own commands tell it.
    void workstationIdentity() {
        // Both sides go through the same 15-character rule, so a host or user name that is too
        // long expects an empty string from the helper.
        QCOMPARE(GetNomPoste(), platform::nameThatFits(commandOutput("hostname", {})));
        QCOMPARE(GetNomUtilisateurSysteme(), platform::nameThatFits(commandOutput("id", {"-un"})));
        // "hostname -I" lists every address. Entries containing ':' are IPv6 addresses and are
        // dropped, which leaves only the IPv4 ones.
        QStringList ipv4;
        for (const QString& address : commandOutput("hostname", {"-I"}).split(' ', Qt::SkipEmptyParts))
            if (!address.contains(':'))
                ipv4 << address;
        // With no IPv4 address, the helper must fall back to the loopback address. Otherwise it
        // must return one of the machine's IPv4 addresses, and a failure message shows the
        // returned address next to the list.
        if (ipv4.isEmpty())
            QCOMPARE(GetLocalIPAddress(), QStringLiteral("127.0.0.1"));
        else
            QVERIFY2(ipv4.contains(GetLocalIPAddress()), qPrintable(GetLocalIPAddress() + " / " + ipv4.join(' ')));
    }

    // The server clock is pinned to 14 March 2019 at 10:00. GetServerDateTime must report that
    // date, and the default school year expected for it is "2019/2020".
    void defaultSchoolYearFollowsTheServerClock() {
        setServerClock(QDateTime(QDate(2019, 3, 14), QTime(10, 0)));
        QCOMPARE(GetServerDateTime().date(), QDate(2019, 3, 14));
        QCOMPARE(GetDefaultAnneeScolaire(), QStringLiteral("2019/2020"));
        setServerClock(QDateTime());
        QVERIFY(GetServerDateTime().date() > QDate(2019, 3, 14));  // the clock is the server's own again
    }

    // Columns: the matricules already stored, the letter indices the generator draws in order (0
    // for A up to 25 for Z), the expected matricule, and how many statements the generation sends.
    // pleinK holds 12K01 to 12K99, which is every number for K.
    void matricule_data() {
        QTest::addColumn<QStringList>("existants");
        QTest::addColumn<QList<int>>("lettres");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("requetes");
        QStringList pleinK;
        for (int n = 1; n <= 99; ++n)
            pleinK << QStringLiteral("12K%1").arg(n, 2, 10, QLatin1Char('0'));
        const int K = 'K' - 'A', M = 'M' - 'A', Z = 'Z' - 'A';
        QTest::newRow("nobody yet") << QStringList{} << QList<int>{K} << "12K01" << 1;
        // M01 to M06 and M08 are taken, with the lower-case 12m05 counting as taken. The first
        // gap, 12M07, is chosen even though a higher number exists.
        QTest::newRow("first gap of the letter")
            << QStringList{"12M01", "12M02", "12M03", "12M04", "12m05", "12M06", "12M08"} << QList<int>{M}
            << "12M07" << 1;
        // None of these blocks 12M01: 12A01 has another letter, 11M01 another prefix, and 12M1 has
        // a single digit.
        QTest::newRow("other letters do not count") << QStringList{"12A01", "11M01", "12M1"} << QList<int>{M}
                                                    << "12M01" << 1;
        // K is found full on the first query, so the second draw, M, is tried and gives 12M01
        // after two statements.
        QTest::newRow("letter full: another letter") << pleinK << QList<int>{K, M} << "12M01" << 2;
        // When K comes up again after being found full, the generator moves to the next letter, L,
        // and still sends only two statements.
        QTest::newRow("full letter drawn again gives way to the next")
            << pleinK << QList<int>{K, K} << "12L01" << 2;
        // Z, the last index, is used directly and gives 12Z01.
        QTest::newRow("last letter") << QStringList{} << QList<int>{Z} << "12Z01" << 1;
    }
    void matricule() {
        QFETCH(QStringList, existants);
        QFETCH(QList<int>, lettres);
        QFETCH(QString, attendu);
        QFETCH(int, requetes);
        // Empties the year's personne table, then inserts each existing matricule with a
        // placeholder name.
        testdb::clearYearTables(kAnnee, {"personne"});
        for (const QString& mat : existants)
            testdb::exec(QStringLiteral("INSERT INTO %1 (mat, nom) VALUES ('%2', 'X')")
                             .arg(tablePersonne(), mat));
        TAPDataModule& dm = TAPDataModule::instance();
        // The difference in statementCount is the number of statements the generator sent. The
        // rows expect one per letter tried.
        const quint64 avant = dm.statementCount();
        int tirage = 0;
        // tirage walks through lettres in order, so each draw the generator asks for takes the
        // next scripted letter.
        QCOMPARE(GenererMatricule(kAnnee, [&] { return lettres.at(tirage++); }), attendu);
        QCOMPARE(int(dm.statementCount() - avant), requetes);
    }

    void matriculeWithRandomLetters() {
        // Every letter full but Q: the random draws must end on 12Q01.
        testdb::clearYearTables(kAnnee, {"personne"});
        fillLetters("ABCDEFGHIJKLMNOPRSTUVWXYZ");
        QCOMPARE(GenererMatricule(kAnnee), QStringLiteral("12Q01"));
        // The prefix comes from the year code given: for 2012/2013 nothing is taken.
        const QString autre = GenererMatricule("2012/2013");
        // The draws are random, so any letter is accepted. Only the prefix 13 and the number 01
        // are fixed.
        QVERIFY2(QRegularExpression("^13[A-Z]01$").match(autre).hasMatch(), qPrintable(autre));
    }

    // With all 26 letters full, 2574 rows in all, generation must throw AppError, and its message
    // must begin with the "no matricule left" text.
    void matriculeWhenEveryLetterIsFull() {
        testdb::clearYearTables(kAnnee, {"personne"});
        fillLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        try {
            GenererMatricule(kAnnee);
            QFAIL("no error");
        } catch (const AppError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Aucun matricule n'est plus disponible")),
                     qPrintable(e.message()));
        }
        // Empties the table again so that the full table does not reach later tests.
        testdb::clearYearTables(kAnnee, {"personne"});
    }

    void matriculeNeedsAYearCode() {
        // "2011" has no "/second year" part, and generation must throw AppError for it.
        QVERIFY_THROWS_EXCEPTION(AppError, GenererMatricule("2011"));
    }

    // A null window returns without effect. The odd width of 301 checks that integer halving is
    // used: on a 1920×1080 screen with a 301×200 frame, the top-left is (809, 440).
    void centreAWindow() {
        CentrerFenetre(nullptr);  // nothing to do, no crash
        QDialog fenetre;
        fenetre.resize(301, 200);
        CentrerFenetre(&fenetre);
        const QRect ecran = fenetre.screen()->geometry();
        const QSize taille = fenetre.frameGeometry().size();
        QCOMPARE(fenetre.frameGeometry().topLeft(),
                 QPoint(ecran.x() + (ecran.width() - taille.width()) / 2,
                        ecran.y() + (ecran.height() - taille.height()) / 2));
    }

    void picturesAreBesideTheProgram_data() {
        QTest::addColumn<QString>("nom");
        // One data row for each picture constant, and each row is named after the constant's
        // value.
        for (const QString& nom : {kImageEtablissement, kImageUtilisateur, kImageDate, kImageHeure, kImageLogoBlanc,
                                   kImagePhotoPersonnel, kImageLogoProgramme, kImageAccueil})
            QTest::newRow(qPrintable(nom)) << nom;
    }
    // CheminImage must resolve to the images folder beside the executable, and the file there must
    // load as a non-null QImage.
    void picturesAreBesideTheProgram() {
        QFETCH(QString, nom);
        const QString chemin = CheminImage(nom);
        QCOMPARE(QFileInfo(chemin).absolutePath(), QCoreApplication::applicationDirPath() + "/images");
        QImage image(chemin);
        QVERIFY2(!image.isNull(), qPrintable(chemin));
    }

    void soundFilesAreShipped() {
        // Copied beside the test programs, as beside the program.
        for (const QString& son : {kSonSucces, kSonEchec, kSonOuverture}) {
            QFile fichier(CheminRessource(son));
            QCOMPARE(QFileInfo(fichier.fileName()).absolutePath(), QCoreApplication::applicationDirPath() + "/son");
            QVERIFY2(fichier.open(QIODevice::ReadOnly), qPrintable(son));
            // The first 12 bytes of a WAV file are "RIFF", a 4-byte size, then "WAVE", so the
            // first four and last four bytes of the header are checked. Each file must also stay
            // under 16 KiB.
            const QByteArray entete = fichier.read(12);
            QVERIFY(entete.startsWith("RIFF") && entete.endsWith("WAVE"));
            QVERIFY(fichier.size() < 16 * 1024);
        }
    }

    // Sounds and pictures are found wherever the program was started from,
    // and never taken from the working folder.
    void resourcesAreFoundFromAnyWorkingFolder_data() {
        // relatif is the path the test asks for. dossier names the base the answer must use: the
        // executable's folder or the source tree.
        QTest::addColumn<QString>("relatif");
        QTest::addColumn<QString>("dossier");  // "programme" or "source"
        QTest::newRow("sound") << kSonSucces << "programme";
        QTest::newRow("picture") << "images/" + kImageLogoProgramme << "programme";
        // A file that exists only in the source tree resolves there.
        QTest::newRow("only in the source tree") << "db/annee.sql" << "source";
        // son/local.wav exists only in the temporary working folder, and it still resolves beside
        // the program.
        QTest::newRow("only in the working folder: not taken") << "son/local.wav" << "programme";
        // A file found nowhere still gets the path beside the program.
        QTest::newRow("nowhere: beside the program") << "son/absent.wav" << "programme";
    }
    void resourcesAreFoundFromAnyWorkingFolder() {
        QFETCH(QString, relatif);
        QFETCH(QString, dossier);
        // A fresh temporary folder, holding an empty son/local.wav, becomes the working folder for
        // this row.
        QTemporaryDir travail;
        QVERIFY(QDir(travail.path()).mkpath("son"));
        QFile local(travail.filePath("son/local.wav"));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.close();
        const QString avant = QDir::currentPath();
        // The guard restores the previous working folder even when a QVERIFY or QCOMPARE returns
        // early. This keeps later tests from running inside a temporary folder that has already
        // been deleted.
        auto retour = qScopeGuard([&] { QDir::setCurrent(avant); });
        QVERIFY(QDir::setCurrent(travail.path()));
        const QString attendu = dossier == "programme" ? QCoreApplication::applicationDirPath()
                                                       : QDir::cleanPath(testdb::sourcePath("."));
        QCOMPARE(CheminRessource(relatif), QDir(attendu).filePath(relatif));
        // For the picture row, CheminImage given the bare name must equal CheminRessource given
        // the "images/" path.
        if (relatif.startsWith("images/"))
            QCOMPARE(CheminImage(kImageLogoProgramme), CheminRessource(relatif));
    }

    // A field limited to n characters keeps n characters, counted as the
    // database counts them: an emoji is one and is never cut in half.
    void fieldLimitsCountCharacters_data() {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<int>("curseur");  // -1: at the end
        QTest::addColumn<QString>("insere");
        QTest::addColumn<QString>("attendu");
        // The emoji is two UTF-16 units but one character. With a limit of 5, "abcd" plus the
        // emoji fits, and four emojis plus "f" fits at nine units. "abcde" takes no emoji, and a
        // paste of three emojis after "abc" keeps two.
        const QString e = QStringLiteral("😀");
        QTest::newRow("emoji in the last place") << "abcd" << -1 << e << "abcd" + e;
        QTest::newRow("emoji past the limit") << "abcde" << -1 << e << "abcde";
        QTest::newRow("letter after emojis") << e + e + e + e << -1 << "f" << e + e + e + e + "f";
        QTest::newRow("paste cut at the limit") << "abc" << -1 << e + e + e << "abc" + e + e;
        // A paste inside the text is cut to what still fits. Only "x" goes in at position 1,
        // giving "axbcd".
        QTest::newRow("paste cut inside the text") << "abcd" << 1 << "xy" << "axbcd";
        QTest::newRow("paste of units only") << "" << -1 << "abcdefghij" << "abcde";
        // Ten emojis keep five emojis, which is ten units. Ten letters also keep five.
        QTest::newRow("ten emojis") << "" << -1 << QString(e).repeated(10) << QString(e).repeated(5);
    }
    void fieldLimitsCountCharacters() {
        QFETCH(QString, avant);
        QFETCH(int, curseur);
        QFETCH(QString, insere);
        QFETCH(QString, attendu);
        QLineEdit saisie;
        LimiterSaisie(&saisie, 5);
        saisie.setText(avant);
        if (curseur >= 0)
            saisie.setCursorPosition(curseur);
        saisie.insert(insere);  // as typing or pasting does
        QCOMPARE(saisie.text(), attendu);
        // LongueurSaisie reports the limit in characters, 5, whatever the number of UTF-16 units
        // in the text.
        QCOMPARE(LongueurSaisie(&saisie), 5);
    }

    void fieldLimitsCutTextSetByTheProgramAndKeepAFormat() {
        const QString e = QStringLiteral("😀");
        QLineEdit saisie;
        saisie.setText("abcdef" + e);
        LimiterSaisie(&saisie, 6);  // text already there is held to the limit
        QCOMPARE(saisie.text(), QString("abcdef"));
        // Text the program sets with setText after the limit is in place is cut as well: seven
        // emojis become six.
        saisie.setText(QString(e).repeated(7));
        QCOMPARE(saisie.text(), QString(e).repeated(6));
        // A format rule does not lift the limit.
        QLineEdit chiffres;
        LimiterSaisie(&chiffres, 3);
        FormatSaisie(&chiffres, new QRegularExpressionValidator(QRegularExpression("[0-9]*")));
        // The digits pass the format, and the limit cuts "12345" to "123".
        chiffres.insert("12345");
        QCOMPARE(chiffres.text(), QString("123"));
        chiffres.clear();
        // "1a" fails the digit validator as a whole, so nothing is inserted, not even "1".
        chiffres.insert("1a");
        QCOMPARE(chiffres.text(), QString());  // refused by the format
        // NombreCaracteres counts "a", the emoji and "b" as 3, although the text holds 4 UTF-16
        // units.
        QCOMPARE(NombreCaracteres("a" + e + "b"), 3);
        // TronquerCaracteres keeps one whole emoji rather than a single UTF-16 unit.
        QCOMPARE(TronquerCaracteres(e + e, 1), e);
    }

    // What a Designer form sets (maximum length, dynamic properties) becomes
    // the program's own field rules; a field already limited keeps its limit.
    void designerFormsGetTheFieldRules() {
        const QString e = QStringLiteral("😀");
        QWidget fenetre;
        auto* nom = new QLineEdit(&fenetre);
        nom->setMaxLength(5);
        nom->setProperty("majuscules", true);
        auto* libre = new QLineEdit(&fenetre);
        auto* dejaLimite = new QLineEdit(&fenetre);
        LimiterSaisie(dejaLimite, 3);
        auto* diplome = new QComboBox(&fenetre);
        diplome->setEditable(true);
        diplome->setProperty("longueur", 4);
        auto* titre = new QLabel(&fenetre);
        QFont gras;
        gras.setBold(true);
        titre->setFont(gras);
        titre->setProperty("ecartPolice", 3);
        // The point size is read before preparation, so the growth is measured against the
        // original size.
        const int points = titre->font().pointSize();
        auto* date = new QDateEdit(&fenetre);

        // PreparerFormulaire applies the form's settings to fenetre's child widgets, and the
        // checks below read the result.
        PreparerFormulaire(&fenetre);
        QCOMPARE(LongueurSaisie(nom), 5);
        // The "majuscules" property raises "abc" to "ABC". The maximum length of 5 becomes a
        // character limit, so only two of the three emojis are kept.
        nom->insert("abc" + e + e + e);
        QCOMPARE(nom->text(), "ABC" + e + e);
        // A field left at Qt's default maximum length reports no limit, which is 0.
        QCOMPARE(LongueurSaisie(libre), 0);
        QCOMPARE(LongueurSaisie(dejaLimite), 3);
        // The "longueur" property of an editable combo box limits its line edit to 4 characters.
        QCOMPARE(LongueurSaisie(diplome->lineEdit()), 4);
        // "ecartPolice" adds 3 points to the label's font, and the font keeps its bold weight.
        QCOMPARE(titre->font().pointSize(), points + 3);
        QVERIFY(titre->font().bold());
        // A date editor gets the program's display format and a calendar popup.
        QCOMPARE(date->displayFormat(), kFormatDateAffichee);
        QVERIFY(date->calendarPopup());
    }

    // Qt's own texts (standard buttons, the menu of a text field) read in
    // French once the program has loaded Qt's translation.
    void qtSpeaksFrench() {
        // The translation must load, otherwise every text check below would read English.
        QVERIFY(ChargerTraductionsQt());
        QDialogButtonBox boutons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(boutons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuler"));
        QLineEdit champ;
        champ.setText(QStringLiteral("texte"));
        // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes
        // it at the end of the test.
        std::unique_ptr<QMenu> menu(champ.createStandardContextMenu());
        QStringList actions;
        // Without the accelerator's '&' and the shortcut after the tab.
        for (const QAction* action : menu->actions())
            actions << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        // In the menu, "Annuler" is the French text of the undo action, the same word as the
        // Cancel button.
        for (const QString& attendu : {QStringLiteral("Annuler"), QStringLiteral("Copier"), QStringLiteral("Coller"),
                                       QStringLiteral("Tout sélectionner")})
            QVERIFY2(actions.contains(attendu), qPrintable(actions.join(QStringLiteral(" | "))));
    }

private:
    // Name of kAnnee's personne table, as TableAnnee builds it.
    static QString tablePersonne() { return TableAnnee(kAnnee, QStringLiteral("personne")); }

    // Builds one multi-row INSERT holding 12<letter>01 to 12<letter>99 for each letter given. "AB"
    // gives 198 rows and leaves no free number under either letter.
    static void fillLetters(const QString& lettres) {
        QStringList valeurs;
        for (const QChar lettre : lettres)
            for (int n = 1; n <= 99; ++n)
                valeurs << QStringLiteral("('12%1%2', 'X')").arg(lettre).arg(n, 2, 10, QLatin1Char('0'));
        testdb::exec(QStringLiteral("INSERT INTO %1 (mat, nom) VALUES %2")
                         .arg(tablePersonne(), valeurs.join(", ")));
    }
};

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
