// The cipher shared with the suite's other products, and the settings file.
// Expected cipher texts were computed independently with the openssl command
// line (aes-192-cfb8, key = SHA-1 of the UTF-16LE pass phrase + 4 zero bytes,
// IV = aes-192-ecb of the zero block).

#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "data/IniFile.h"
#include "support/OutilLigneDeCommande.h"
#include "support/TestDatabase.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QProcess>
#include <QtTest>

// Qt Test runs each private slot below as one case, in declaration order. All cases share m_dir,
// which initTestCase names as the system directory through VELMIS_SYSTEM_DIR, so a file one case
// leaves there is still seen by the cases after it.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes content under name in m_dir, replacing any earlier file, and returns the full path.
    // The open and write results are not checked, so a failure shows up only when the file is read
    // later.
    QString write(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

private slots:
    // Runs once before every other case. The variable is set in this process, so GetConfigFilePath
    // and ProgramPassPhrase look in m_dir. Child processes started later with QProcess inherit it,
    // so the settings tool reads and writes the same directory.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        qputenv("VELMIS_SYSTEM_DIR", m_dir.path().toUtf8());
    }

    // Each row gives a pass phrase, a clear text and the cipher text expected for them. The test
    // function checks both directions, so one row covers enciphering and deciphering.
    void cipherMatchesTheSuite_data() {
        QTest::addColumn<QString>("passPhrase");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<QString>("enciphered");
        const QString suite = QStringLiteral("4826vorlim");
        QTest::newRow("database") << suite << "velmis" << "jVhfU9lRt/Ti5dia";
        QTest::newRow("server") << suite << "localhost" << "l5Sj9dR6E5SWvUlK11R7hnYX";
        QTest::newRow("port") << suite << "3306" << "yIVyh3bLBy0=";
        QTest::newRow("user") << suite << "root" << "ibbjA6+pjGo=";
        QTest::newRow("accents and quote") << suite << QStringLiteral("Élève l'été")
                                           << "MjG+qIrGNtAovKBTIKBxk4+Kdzq1jn==";
        QTest::newRow("other phrase") << QStringLiteral("autre phrase") << "secret" << "3T006jGI24PnJzkm";
        // Empty clear text must map to an empty cipher text and back, with no padding or header
        // added.
        QTest::newRow("empty") << suite << "" << "";
    }
    void cipherMatchesTheSuite() {
        QFETCH(QString, passPhrase);
        QFETCH(QString, clear);
        QFETCH(QString, enciphered);
        QCOMPARE(EncryptText(clear, passPhrase), enciphered);
        QCOMPARE(DecryptText(enciphered, passPhrase), clear);
    }

    // Two calls with the same input must give the same output, so no random vector and no state
    // may carry over from one call to the next.
    void everyValueStartsFromTheSameVector() {
        // The suite's installation tool makes a fresh cipher per value.
        QCOMPARE(EncryptText("root", "4826vorlim"), EncryptText("root", "4826vorlim"));
    }

    void decryptRefusesWhatIsNotACipherText() {
        // Input that is not base64 at all must raise CipherError rather than return an empty or
        // partial string.
        QVERIFY_THROWS_EXCEPTION(CipherError, DecryptText("pas du base64 !", "4826vorlim"));
        // Three bytes cannot be UTF-16.
        QVERIFY_THROWS_EXCEPTION(CipherError, DecryptText("YWJj", "4826vorlim"));
    }

    // With no horalinea.ini in the system directory, the default phrase is returned. A
    // phrase_secrete key under [chiffrement] replaces it, and the next call sees that value at
    // once.
    void passPhraseIsASettingWithTheSuiteDefault() {
        QCOMPARE(ProgramPassPhrase(), QStringLiteral("4826vorlim"));
        write("horalinea.ini", "[chiffrement]\nphrase_secrete=autre phrase\n");
        QCOMPARE(ProgramPassPhrase(), QStringLiteral("autre phrase"));
        // Removed so that later cases, which encipher and decipher with ProgramPassPhrase, get the
        // default phrase again.
        QFile::remove(m_dir.filePath("horalinea.ini"));
    }

    void settingsFileIsInTheSystemDirectory() {
        // The settings file is config_velmis.ini directly in the system directory, with no
        // subfolder.
        QCOMPARE(GetConfigFilePath(), m_dir.filePath("config_velmis.ini"));
    }

    void readsAFileWrittenByTheInstallationTool() {
        // As the Windows tool writes it: CRLF, other capitals, a comment.
        const QString path = write("config_velmis.ini",
                                   "; written by the installer\r\n[DataBase]\r\nName=jVhfU9lRt/Ti5dia\r\n"
                                   "SERVER=l5Sj9dR6E5SWvUlK11R7hnYX\r\nport=yIVyh3bLBy0=\r\nuser=ibbjA6+pjGo=\r\n"
                                   "palcqrbm=YqE+bZpYCdEkvTNBJKAfz7+Dtlh4nb==\r\n");
        // Section and key names are matched whatever their case, CRLF endings and ';' comment
        // lines are accepted, and each value is deciphered. The cipher texts are the ones from the
        // cipherMatchesTheSuite rows.
        const ConnectionSettings s = ReadConnectionSettings(path, "4826vorlim");
        QCOMPARE(s.BaseDeDonneesAP, QStringLiteral("velmis"));
        QCOMPARE(s.Serveur, QStringLiteral("localhost"));
        QCOMPARE(s.Port, QStringLiteral("3306"));
        QCOMPARE(s.Utilisateur, QStringLiteral("root"));
        QCOMPARE(s.MotDePasse, QStringLiteral("Élève l'été"));
    }

    // Round trip through the writer and the reader. The password holds quote, backtick and
    // semicolon characters, so nothing that reads the file may cut or unquote it.
    void writtenFileReadsBack() {
        const QString path = m_dir.filePath("ecrit.ini");
        const ConnectionSettings written{"velmis", "db.lycee.local", "3307", "horalinea", "p@ss;'`\"word"};
        QVERIFY(WriteConnectionSettings(path, written, "4826vorlim"));
        const ConnectionSettings read = ReadConnectionSettings(path, "4826vorlim");
        QCOMPARE(read.Serveur, written.Serveur);
        QCOMPARE(read.MotDePasse, written.MotDePasse);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("horalinea"));  // nothing in the clear
    }

    // Each row spoils one thing in an otherwise valid file, and messagePart is a fragment that the
    // French error message must contain. The good block holds every key but port.
    void badFilesAreRefusedWithAMessage_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("messagePart");
        const QByteArray good = "name=jVhfU9lRt/Ti5dia\nserver=l5Sj9dR6E5SWvUlK11R7hnYX\nuser=ibbjA6+pjGo=\n"
                                "password=ibbjA6+pjGo=\n";
        QTest::newRow("missing key") << QByteArray("[database]\n" + good) << "ne contient pas la clé « port »";
        // "3306" is not a cipher text, so deciphering port fails and the message names the key it
        // came from.
        QTest::newRow("not enciphered") << QByteArray("[database]\n" + good + "port=3306\n")
                                        << "« port » du fichier de paramètres";
        // This is the cipher text of "root" from the rows above: it deciphers cleanly, but its
        // value is not numeric.
        QTest::newRow("port not a number") << QByteArray("[database]\n" + good + "port=ibbjA6+pjGo=\n")
                                           << "n'est pas un numéro de port";
        // The keys sit under [autre], so none of them is found in the expected section.
        QTest::newRow("wrong section") << QByteArray("[autre]\n" + good + "port=yIVyh3bLBy0=\n")
                                       << "ne contient pas la clé";
    }
    void badFilesAreRefusedWithAMessage() {
        QFETCH(QByteArray, content);
        QFETCH(QString, messagePart);
        const QString path = write("mauvais.ini", content);
        // If the read succeeds, QFAIL ends the case. Any exception other than SettingsError is not
        // caught here and makes the case fail.
        try {
            ReadConnectionSettings(path, "4826vorlim");
            QFAIL("le fichier aurait dû être refusé");
        } catch (const SettingsError& e) {
            // On a mismatch, QVERIFY2 prints the actual message.
            QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        }
    }

    void wrongPassPhraseIsNoticed() {
        // Deciphered with another phrase, the values come out as noise.
        const QString path = m_dir.filePath("autre.ini");
        // Written with another phrase, so reading with the default phrase deciphers every value
        // into noise.
        QVERIFY(WriteConnectionSettings(path, {"velmis", "localhost", "3306", "root", "secret"}, "phrase de l'outil"));
        QVERIFY_THROWS_EXCEPTION(SettingsError, ReadConnectionSettings(path, "4826vorlim"));
    }

    // The writer must strip every permission bit for other users and keep read access for the
    // group.
    void settingsFileIsHiddenFromOtherUsers() {
        const QString path = m_dir.filePath("droits.ini");
        QVERIFY(WriteConnectionSettings(path, {"velmis", "localhost", "3306", "horalinea", "secret"}, "4826vorlim"));
        const QFileDevice::Permissions others = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
        QVERIFY(QFileInfo(path).permissions().testFlag(QFileDevice::ReadGroup));
        // Written again over an open file, it stays closed to them.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QVERIFY(WriteConnectionSettings(path, {"velmis", "localhost", "3306", "horalinea", "autre"}, "4826vorlim"));
        QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
    }

    // The settings tool refuses values the program could not connect with,
    // and then writes nothing.
    void settingsToolRefusesUnusableValues_data() {
        // arguments are appended after a valid base command, motDePasse is written to the tool's
        // standard input, and an empty message marks the row that must succeed.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("motDePasse");
        QTest::addColumn<QString>("message");
        // Shared end of the port error. It states the range: 0 and 70000 are rejected, and so is
        // non-numeric text.
        const QString port = QStringLiteral("n'est pas valide : indiquez un nombre de 1 à 65535 avec --port.");
        QTest::newRow("port not a number") << QStringList{"--port", "abc"} << QByteArray("secret\n")
                                           << "Le port « abc » " + port;
        QTest::newRow("port too high") << QStringList{"--port", "70000"} << QByteArray("secret\n")
                                       << "Le port « 70000 » " + port;
        QTest::newRow("port 0") << QStringList{"--port", "0"} << QByteArray("secret\n") << "Le port « 0 » " + port;
        QTest::newRow("empty server") << QStringList{"--serveur", " "} << QByteArray("secret\n")
                                      << "Indiquez le serveur avec --serveur.";
        QTest::newRow("empty user") << QStringList{"--utilisateur", ""} << QByteArray("secret\n")
                                    << "Indiquez le compte avec --utilisateur.";
        QTest::newRow("empty database") << QStringList{"--base", ""} << QByteArray("secret\n")
                                        << "Indiquez la base de données de l'installation avec --base.";
        // A blank line and a closed input with nothing written must give the same refusal.
        QTest::newRow("empty password") << QStringList{} << QByteArray("\n")
                                        << "Le mot de passe du compte est vide : écrivez-le sur l'entrée standard.";
        QTest::newRow("no password at all") << QStringList{} << QByteArray()
                                            << "Le mot de passe du compte est vide : écrivez-le sur l'entrée standard.";
        // The spaces around the port must be trimmed, giving 3307. The password is read up to the
        // newline, so its inner space is kept.
        QTest::newRow("valid") << QStringList{"--port", " 3307 "} << QByteArray("p@ss word\n") << QString();
    }
    void settingsToolRefusesUnusableValues() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, motDePasse);
        QFETCH(QString, message);
        const QString path = m_dir.filePath("outil.ini");
        // Removed first, so the existence check for a refused row reflects this run only.
        QFile::remove(path);
        QProcess outil;
        // Later options win: the row's value replaces the valid one.
        outil.start(QCoreApplication::applicationDirPath() + "/../src/horalinea-config",
                    QStringList{"-o", path, "--serveur", "db.lycee.local", "--utilisateur", "horalinea"} + arguments);
        outil.write(motDePasse);
        // Closing the write channel gives the tool end of file, which is how the "no password at
        // all" row sends nothing.
        outil.closeWriteChannel();
        QVERIFY(outil.waitForFinished(10000));
        const QString erreurs = QString::fromUtf8(outil.readAllStandardError());
        if (!message.isEmpty()) {
            QCOMPARE(erreurs.trimmed(), message);
            // Exit code 2 marks a refused value. The file must not exist: the check happens before
            // anything is written.
            QCOMPARE(outil.exitCode(), 2);
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(outil.exitCode(), 0);
        // The tool enciphers with the same phrase lookup as this process, and no horalinea.ini is
        // present at this point, so the default phrase applies.
        const ConnectionSettings lu = ReadConnectionSettings(path, ProgramPassPhrase());
        QCOMPARE(lu.Port, QString("3307"));
        QCOMPARE(lu.MotDePasse, QString("p@ss word"));
        QCOMPARE(lu.Serveur, QString("db.lycee.local"));
    }

    // The installation database has exactly one name: a file naming another
    // is refused when read (start-up, the command-line programs), and the
    // tool refuses to write one.
    void onlyVelmisIsTheInstallationDatabase_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("another name") << "velmis_2026";
        QTest::newRow("other capitals") << "VELMIS";
    }
    void onlyVelmisIsTheInstallationDatabase() {
        QFETCH(QString, nom);
        // The refusal must quote the wrong name. "VELMIS" is refused as well, so the name is
        // compared with case taken into account.
        const QString refus = QStringLiteral("exactement « velmis » (et non « %1 »)").arg(nom);
        const QString path = m_dir.filePath("autre-base.ini");
        // The writer accepts any name, so only the reader and the tool can refuse it.
        QVERIFY(WriteConnectionSettings(path, {nom, "localhost", "3306", "horalinea", "secret"}, "4826vorlim"));
        try {
            ReadConnectionSettings(path, "4826vorlim");
            QFAIL("a file naming another installation database was read");
        } catch (const SettingsError& e) {
            // The message must give the rule, the command that corrects the file and the path of
            // the file that was read.
            for (const QString& part : {refus, QStringLiteral("horalinea-config --base velmis"), path})
                QVERIFY2(e.message().contains(part), qPrintable(e.message()));
        }

        OutilLigneDeCommande outil;
        const QString cible = outil.chemin("ecrit.ini");
        // lancer runs the tool with these arguments and this standard input. As used here, its
        // result carries the exit code, the standard error and the standard output.
        const auto sortie = outil.lancer(
            "horalinea-config", {"-o", cible, "--serveur", "db.lycee.local", "--utilisateur", "horalinea", "--base", nom},
            "secret\n");
        QCOMPARE(sortie.code, 2);
        // The tool's advice differs from the reader's: it names only the option to pass.
        QVERIFY2(sortie.erreurs.contains(refus) && sortie.erreurs.contains("indiquez --base velmis"),
                 qPrintable(sortie.erreurs));
        QVERIFY(!QFile::exists(cible));
    }

    // --verifier tries the values on the server first and writes nothing
    // when they fail, saying which one to look at.
    void settingsToolVerifiesBeforeWriting_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("motDePasse");
        QTest::addColumn<QString>("message");  // empty: written
        // testdb::settings holds the working connection values of the test server. Each row breaks
        // at most one of them.
        const ConnectionSettings s = testdb::settings();
        QTest::newRow("wrong password")
            << s.Port << "mauvais" << "Le serveur refuse le compte « horalinea » avec ce mot de passe";
        // Port 1 is assumed to have no database server listening on it.
        QTest::newRow("no server on the port")
            << "1" << s.MotDePasse << QStringLiteral("Aucun serveur ne répond sur %1, port 1").arg(s.Serveur);
        QTest::newRow("working values") << s.Port << s.MotDePasse << QString();
    }
    void settingsToolVerifiesBeforeWriting() {
        QFETCH(QString, port);
        QFETCH(QString, motDePasse);
        QFETCH(QString, message);
        // Each row starts from a freshly recreated velmis database on the test server.
        testdb::recreateVelmis();
        const ConnectionSettings s = testdb::settings();
        OutilLigneDeCommande outil;
        const QString cible = outil.chemin("verifie.ini");
        const auto sortie =
            outil.lancer("horalinea-config",
                         {"-o", cible, "--serveur", s.Serveur, "--port", port, "--utilisateur", s.Utilisateur, "--verifier"},
                         motDePasse.toUtf8() + "\n");
        if (!message.isEmpty()) {
            // Exit code 1 marks a failed check against the server, distinct from 2 for a value
            // refused before any connection.
            QCOMPARE(sortie.code, 1);
            QVERIFY2(sortie.erreurs.contains(message), qPrintable(sortie.erreurs));
            QVERIFY2(sortie.erreurs.contains("Rien n'a été écrit."), qPrintable(sortie.erreurs));
            // The error output must never echo the password that was typed.
            QVERIFY2(!sortie.erreurs.contains(motDePasse), qPrintable(sortie.erreurs));
            QVERIFY(!QFile::exists(cible));
            return;
        }
        QCOMPARE(sortie.code, 0);
        // On success, standard output begins by confirming the account that connected, followed by
        // "@".
        QVERIFY2(sortie.texte.startsWith("Connexion vérifiée : horalinea@"), qPrintable(sortie.texte));
        QCOMPARE(ReadConnectionSettings(cible, ProgramPassPhrase()).MotDePasse, motDePasse);
    }

    // On a terminal the tool asks for the password and the terminal does not
    // show it (the tool runs in a pseudo-terminal made by script(1); the
    // password is typed once the prompt is up).
    void settingsToolHidesThePasswordOnATerminal() {
        const QString script = QStandardPaths::findExecutable("script");
        // Without script(1) there is no pseudo-terminal, so the case is skipped rather than
        // failed.
        if (script.isEmpty())
            QSKIP("script(1) absent : pas de pseudo-terminal");
        const QString path = m_dir.filePath("terminal.ini");
        QFile::remove(path);
        const QString outil = QCoreApplication::applicationDirPath() + "/../src/horalinea-config";
        QProcess terminal;
        // Merged channels: whatever the pseudo-terminal displays, the prompt and any echoed keys,
        // arrives on one stream.
        terminal.setProcessChannelMode(QProcess::MergedChannels);
        // -q hides script's own banner, -e returns the child's exit code, -c gives the command,
        // and /dev/null discards the typescript.
        terminal.start(script, {"-qec", outil + " -o " + path + " --serveur db.lycee.local --utilisateur horalinea",
                                "/dev/null"});
        QString vu;
        QDeadlineTimer limite(10000);
        // Reading stops at the prompt, after 10 seconds in all, or after 200 ms with no new
        // output, whichever comes first.
        while (!vu.contains("Mot de passe du compte horalinea : ") && !limite.hasExpired() &&
               terminal.waitForReadyRead(200))
            vu += QString::fromUtf8(terminal.readAll());
        QVERIFY2(vu.contains("Mot de passe du compte horalinea : "), qPrintable(vu));
        // Typed only once the prompt has shown, so the tool has already turned off echoing.
        terminal.write("MotDePasseSecret\n");
        QVERIFY(terminal.waitForFinished(10000));
        vu += QString::fromUtf8(terminal.readAll());
        QCOMPARE(terminal.exitCode(), 0);
        // The terminal output, read after the tool ended, must not show the password, yet the file
        // must hold it.
        QVERIFY2(!vu.contains("MotDePasseSecret"), qPrintable(vu));
        QCOMPARE(ReadConnectionSettings(path, ProgramPassPhrase()).MotDePasse, QStringLiteral("MotDePasseSecret"));
    }

    // Qt's option parser answers in French, as the tool's own messages do.
    void settingsToolSaysAnUnknownOptionInFrench() {
        QProcess outil;
        // No standard input is written; the write channel is closed so the tool cannot wait on it.
        outil.start(QCoreApplication::applicationDirPath() + "/../src/horalinea-config", {"--inconnue"});
        outil.closeWriteChannel();
        QVERIFY(outil.waitForFinished(10000));
        // The exact text is compared, so the parser's wording must be translated into French.
        QCOMPARE(QString::fromUtf8(outil.readAllStandardError()).trimmed(),
                 QStringLiteral("horalinea-config: Option inconnue \"inconnue\"."));
        QVERIFY(outil.exitCode() != 0);
    }

    void unreadableFileIsRefused() {
        // A directory where the file should be cannot be read, even by root
        // (as CI runs).
        const QString path = m_dir.filePath("illisible.ini");
        // A directory sits where the file should be. Opening it for reading fails whatever the
        // user's rights, and the reader must turn that into a SettingsError.
        QVERIFY(QDir(m_dir.path()).mkdir("illisible.ini"));
        QVERIFY_THROWS_EXCEPTION(SettingsError, ReadConnectionSettings(path, "4826vorlim"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
