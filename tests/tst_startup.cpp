// From start-up to the login window: every exit path of the connection
// sequence, against the real test server, with the windows offscreen.

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "shell/TAssistantConfig.h"
#include "support/Banc.h"
#include "support/RelaisMariaDB.h"
#include "support/ScriptedDialogs.h"
#include "support/ServeurTls.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QTemporaryDir>
#include <QtTest>

using Box = ScriptedDialogs::Box;
using Years = QList<std::pair<QString, QString>>;

namespace {
// Year codes written into velmis.annee_scolaire by setYears. The active one's database is
// bd_2026_2027, as checked below.
const QString kCurrent = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");
// Prefix of the error box when the installation server or a year database cannot be reached. The
// server's own reason is appended after the blank line.
const QString kUnreachable = QStringLiteral(
    "Impossible de se connecter au serveur de base de données.\r\nParamètres de connexion incorrectes.\r\n\r\n");
// Shown when switching years at the login window fails. It carries no server reason after it.
const QString kYearUnreachable = QStringLiteral(
    "Impossible de se connecter au serveur de base de données.\r\nVeuillez vérifier les paramètres de connexion.");

}  // namespace

// Each case builds a fresh home window and login window in init and destroys them in cleanup. As
// used here, Banc records message boxes in boxes(), counts program terminations in m_services, and
// routes modal dialogs to setModalHandler.
class TestStartup : public Banc {
    Q_OBJECT

    QTemporaryDir m_systemDir;
    std::unique_ptr<TAccueil> m_accueil;
    // Created with m_accueil passed to its constructor, and destroyed before it in cleanup.
    std::unique_ptr<TPassword> m_password;

    // Writes the file that start-up reads, enciphered with the same phrase lookup. A failing
    // QVERIFY here returns from this helper only, but still marks the case as failed.
    void writeSettings(ConnectionSettings settings) {
        QVERIFY(WriteConnectionSettings(m_systemDir.filePath("config_velmis.ini"), settings, ProgramPassPhrase()));
    }

    // Replaces every row of the year table. Quotes in a code are doubled so that codes such as the
    // one in yearCodeWithQuotesChangesNoStatement are stored literally; active is '1' or '0'.
    void setYears(const Years& years) {
        testdb::exec("DELETE FROM velmis.annee_scolaire");
        for (const auto& [code, active] : years)
            testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('%1', '%2')")
                             .arg(QString(code).replace("'", "''"), active));
    }

    // Runs the login window's first timer tick, as at start-up.
    void start() {
        // The window is shown first, then the connection timer's slot is called directly instead
        // of waiting for the timer to fire.
        m_accueil->show();
        m_password->TTTimerConnexionTimer();
    }

    // take() empties the record of boxes, so the comparison sees only the boxes shown during this
    // case: exactly one, ending the program once and leaving the login window hidden.
    void expectEnd(const Box& box) {
        QCOMPARE(boxes().take(), QList<Box>{box});
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_password->isVisible());
    }

private slots:
    // The system directory variable is set before any settings are read. The installation database
    // and both year databases are created once for all cases.
    void initTestCase() {
        QVERIFY(m_systemDir.isValid());
        qputenv("VELMIS_SYSTEM_DIR", m_systemDir.path().toUtf8());
        testdb::recreateVelmis();
        testdb::recreateYear(kCurrent);
        testdb::recreateYear(kArchive);
    }

    // Before each case: fresh services and windows, an empty session, valid settings and exactly
    // one active year, so each case breaks just one thing.
    void init() {
        installerServices();
        m_accueil = std::make_unique<TAccueil>();
        m_password = std::make_unique<TPassword>(m_accueil.get());
        Session::current() = Session{};
        writeSettings(testdb::settings());
        setYears({{kCurrent, "1"}, {kArchive, "0"}});
    }

    // The login window goes first, as its constructor was given the home window.
    void cleanup() {
        m_password.reset();
        m_accueil.reset();
        ranger({.boitesVues = true});
    }

    void missingSettingsFileEndsTheProgram() {
        QFile::remove(m_systemDir.filePath("config_velmis.ini"));
        start();
        expectEnd({"warning", "Vous devez untilier VELMIS Qor pour installer le serveur de base de données avant de "
                              "poursuivre."});
    }

    // The values are written in the clear, so deciphering fails and start-up reports it through
    // the generic error prefix.
    void undecipherableSettingsFileEndsTheProgram() {
        QFile file(m_systemDir.filePath("config_velmis.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[database]\nname=velmis\nserver=localhost\nport=3306\nuser=root\npassword=x\n");
        file.close();
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("error"));
        QVERIFY2(shown.first().text.startsWith("Une erreur est survenue: \r\n"), qPrintable(shown.first().text));
        QCOMPARE(m_services->terminations, 1);
    }

    void unreachableServerOrDatabaseEndsTheProgram_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("password");
        const ConnectionSettings s = testdb::settings();
        // "no server on the port" changes only the port, so the server's reason that follows the
        // prefix comes from the failed connection itself.
        QTest::newRow("no server on the port") << "velmis" << "1" << s.MotDePasse;
        QTest::newRow("wrong password") << "velmis" << s.Port << "mauvais";
    }
    void unreachableServerOrDatabaseEndsTheProgram() {
        QFETCH(QString, database);
        QFETCH(QString, port);
        QFETCH(QString, password);
        ConnectionSettings s = testdb::settings();
        s.BaseDeDonneesAP = database;
        s.Port = port;
        s.MotDePasse = password;
        writeSettings(s);
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("error"));
        QVERIFY2(shown.first().text.startsWith(kUnreachable), qPrintable(shown.first().text));
        QVERIFY(shown.first().text.size() > kUnreachable.size());  // the server's own reason follows
        QCOMPARE(m_services->terminations, 1);
    }

    // The check log is reached as velmis.logger and the wizard writes the
    // years into `velmis`: a file naming another database would open the
    // wizard on its empty list and switch the real active year. Start-up
    // names the value to change and ends, before any connection.
    void anotherInstallationDatabaseEndsTheProgram_data() {
        QTest::addColumn<QString>("database");
        QTest::newRow("another name") << "velmis_absente";
        QTest::newRow("other capitals") << "Velmis";
    }
    void anotherInstallationDatabaseEndsTheProgram() {
        QFETCH(QString, database);
        ConnectionSettings s = testdb::settings();
        s.BaseDeDonneesAP = database;
        writeSettings(s);
        // The year list is emptied so that the wizard would open if start-up went on to the
        // connection. The handler records any dialog that appears.
        setYears({});
        bool wizard = false;
        setModalHandler([&](QDialog&) {
            wizard = true;
            return int(QDialog::Rejected);
        });
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().kind, QStringLiteral("error"));
        for (const QString& part : {QStringLiteral("Une erreur est survenue: \r\n"),
                                    QStringLiteral("exactement « velmis » (et non « %1 »)").arg(database),
                                    QStringLiteral("horalinea-config --base velmis"),
                                    m_systemDir.filePath("config_velmis.ini")})
            QVERIFY2(shown.first().text.contains(part), qPrintable(shown.first().text));
        // Start-up must stop on the database name before any connection, so the wizard never
        // appears.
        QVERIFY(!wizard);
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_password->isVisible());
    }

    void notExactlyOneActiveYearEndsTheProgram_data() {
        QTest::addColumn<Years>("years");
        // Either more than one active year or none at all must give the same inconsistency box.
        QTest::newRow("two active") << Years{{kCurrent, "1"}, {kArchive, "1"}};
        QTest::newRow("none active") << Years{{kCurrent, "0"}, {kArchive, "0"}};
    }
    void notExactlyOneActiveYearEndsTheProgram() {
        QFETCH(Years, years);
        setYears(years);
        start();
        expectEnd({"error", "Il y'a des incohérences au niveau de la base de données. Pour assurer un bon "
                            "fonctionnement de votre application, vous devez contacter votre fournisseur"});
    }

    // A workstation that asks for TLS never talks to a server in the clear,
    // nor to one whose certificate was made out to another host; start-up
    // names the reason and ends.
    void tlsAskedForIsRequired_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("server without TLS") << "sans TLS";
        QTest::newRow("certificate for another host") << "autre nom";
        QTest::newRow("missing CA file") << "CA absent";
    }
    void tlsAskedForIsRequired() {
        QFETCH(QString, server);
        // Reached through the relay, the server offers no TLS even when the
        // test server does.
        RelaisMariaDB relais(testdb::settings(), {.sansTls = true});
        // A TLS server whose certificate names another host; it is used only by the "autre nom"
        // row.
        ServeurTls autreNom(ServeurTls::Presente::AutreNom);
        QVERIFY2(autreNom.demarre(), qPrintable(autreNom.erreur()));
        ConnectionSettings settings = testdb::settings();
        // "autre nom" connects to that TLS server, and the two other rows go through the relay,
        // which offers no TLS.
        settings.Port = server == "autre nom" ? autreNom.settings().Port : relais.port();
        writeSettings(settings);
        // Undoes the TLS requirement and removes horalinea.ini even when a check fails, so later
        // cases connect in the clear again.
        auto plain = qScopeGuard([this] {
            TAPDataModule::instance().setTls({});
            QFile::remove(m_systemDir.filePath("horalinea.ini"));
        });
        // In the "CA absent" row the named authority file is never created, so the failure happens
        // while reading the settings, before any connection is attempted.
        const QString ca = server == "CA absent" ? m_systemDir.filePath("autorite.pem") : autreNom.ca();
        QFile ini(m_systemDir.filePath("horalinea.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // A ca key under [tls] is what makes the workstation require TLS.
        ini.write(QStringLiteral("[tls]\nca=%1\n").arg(ca).toUtf8());
        ini.close();
        start();
        if (server == "sans TLS")
            expectEnd({"error", kUnreachable + "Le serveur 127.0.0.1 ne chiffre pas la connexion (TLS), alors que le "
                                               "poste l'exige (section [tls] de horalinea.ini). La connexion est "
                                               "refusée."});
        else if (server == "autre nom")
            expectEnd({"error", kUnreachable + "Le certificat du serveur 127.0.0.1 ne correspond pas à son nom. La "
                                               "connexion est refusée."});
        else
            expectEnd({"error", QStringLiteral("Une erreur est survenue: \r\nLe fichier « %1 » nommé dans la section "
                                               "[tls] de %2 est introuvable ou illisible.")
                                    .arg(ca, m_systemDir.filePath("horalinea.ini"))});
    }

    // Qt's driver checks the authority only: the host name, the authority
    // and encryption itself are checked before it connects, against a real
    // TLS server.
    void serverCertificateIsCheckedBeforeQtConnects_data() {
        QTest::addColumn<ServeurTls::Presente>("presente");
        QTest::addColumn<QString>("refus");
        QTest::newRow("certificate for its own name") << ServeurTls::Presente::BonNom << QString();
        QTest::newRow("certificate for another host")
            << ServeurTls::Presente::AutreNom
            << "Le certificat du serveur 127.0.0.1 ne correspond pas à son nom. La connexion est refusée.";
        QTest::newRow("certificate from another authority")
            << ServeurTls::Presente::AutreAutorite
            << "Le certificat du serveur 127.0.0.1 n'a pas pu être vérifié avec l'autorité nommée dans la section "
               "[tls] de horalinea.ini (";  // then the verification's own reason
        QTest::newRow("server without TLS")
            << ServeurTls::Presente::SansTls
            << "Le serveur 127.0.0.1 ne chiffre pas la connexion (TLS), alors que le poste l'exige (section [tls] de "
               "horalinea.ini). La connexion est refusée.";
    }
    void serverCertificateIsCheckedBeforeQtConnects() {
        QFETCH(ServeurTls::Presente, presente);
        QFETCH(QString, refus);
        ServeurTls serveur(presente);
        QVERIFY2(serveur.demarre(), qPrintable(serveur.erreur()));
        TAPDataModule& dm = TAPDataModule::instance();
        // Restores the installation connection to the test server in the clear, whatever the
        // outcome.
        auto plain = qScopeGuard([&dm] {
            dm.setTls({});
            dm.setParameters(Connexion::Installation, testdb::settings(), testdb::settings().BaseDeDonneesAP);
        });
        dm.setTls(serveur.tls());
        // Connects to the TLS server with no database named.
        dm.setParameters(Connexion::Installation, serveur.settings(), {});
        QString refusee;
        try {
            // A non-empty Ssl_cipher proves that the session is encrypted. On a refusal, DbError's
            // message is kept for comparison.
            const SqlRows rows = dm.select(Connexion::Installation, "SHOW SESSION STATUS LIKE 'Ssl_cipher'");
            QVERIFY(!rows.first().text("value").isEmpty());
        } catch (const DbError& e) {
            refusee = e.message();
        }
        // A row ending in '(' fixes only the start and the end of the message, because the
        // verification's own reason sits between them.
        if (refus.endsWith('('))
            QVERIFY2(refusee.startsWith(refus) && refusee.endsWith("). La connexion est refusée."), qPrintable(refusee));
        else
            QCOMPARE(refusee, refus);
        // The wizard's and the login window's own test of a connection.
        const ConnectionSettings s = serveur.settings();
        // The connection test must succeed exactly in the row where no refusal is expected.
        QCOMPARE(TestDatabaseConnection({}, s.Utilisateur, s.MotDePasse, s.Port, s.Serveur), refus.isEmpty());
    }

    void noYearOpensTheWizardWithTheDefaultYear() {
        // With no year at all, start-up opens the wizard. The handler reads the year it proposes,
        // then rejects the dialog.
        setYears({});
        QString shownYear;
        setModalHandler([&](QDialog& dialog) {
            auto* wizard = qobject_cast<TAssistantConfig*>(&dialog);
            if (wizard)
                shownYear = wizard->AnneeScolaireEdit->text();
            return int(QDialog::Rejected);
        });
        start();
        // The expected year comes from the server's clock, not this machine's. For a server year
        // of 2026 the wizard must show "2026/2027".
        const int serverYear = TAPDataModule::instance()
                                   .select(Connexion::Installation, "SELECT YEAR(NOW()) AS y")
                                   .first()
                                   .integer("y");
        QCOMPARE(shownYear, QStringLiteral("%1/%2").arg(serverYear).arg(serverYear + 1));
        // Leaving the wizard without completing it ends the program.
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_password->isVisible());
    }

    void missingYearDatabaseEndsTheProgram() {
        // Other test programs use this year: whatever ran before, it is missing here.
        testdb::dropYear(QStringLiteral("2030/2031"));
        // The only active year has no database, so opening it fails after the installation
        // connection has succeeded.
        setYears({{"2030/2031", "1"}});
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.startsWith(kUnreachable));
        QCOMPARE(m_services->terminations, 1);
    }

    void yearCodeWithQuotesChangesNoStatement() {
        // The quote, backtick and semicolon must end as an unreachable year, not as a broken or
        // altered statement.
        setYears({{"2'`;/2027", "1"}});
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.startsWith(kUnreachable));
        QCOMPARE(m_services->terminations, 1);
        // exec on the table shows it still exists after start-up.
        testdb::exec("SELECT COUNT(*) FROM velmis.annee_scolaire");  // still there
    }

    void activeYearLeadsToTheLoginWindow() {
        start();
        QCOMPARE(m_services->terminations, 0);
        QVERIFY(m_password->isVisible());
        QVERIFY(!m_accueil->isVisible());
        const Session& s = Session::current();
        QCOMPARE(s.Annee, kCurrent);
        // The database name is built from the code: "2026/2027" becomes "bd_2026_2027".
        QCOMPARE(s.BaseDeDonnees, QStringLiteral("bd_2026_2027"));
        QVERIFY(s.AnneeActive);
        QCOMPARE(TAPDataModule::instance().databaseName(Connexion::Annee), QStringLiteral("bd_2026_2027"));
        // The years are listed in alphabetical order, the active one chosen.
        QCOMPARE(m_password->ComboBoxAnnees->count(), 2);
        QCOMPARE(m_password->ComboBoxAnnees->itemText(0), kArchive);
        QCOMPARE(m_password->ComboBoxAnnees->currentText(), kCurrent);
        // The login window cannot be closed or escaped before a login:
        // Escape is "Quitter", which asks first.
        m_password->close();
        QVERIFY(m_password->isVisible());
        boxes().answers.enqueue(false);
        QTest::keyClick(m_password.get(), Qt::Key_Escape);
        QVERIFY(m_password->isVisible());
        QCOMPARE(boxes().take(),
                 QList<Box>({Box{"yesno", QStringLiteral("Êtes-vous sûr de vouloir fermer Horalinea?")}}));
        QCOMPARE(m_services->terminations, 0);
    }

    void choosingAnotherYearSwitchesTheYearConnection() {
        start();
        m_password->ComboBoxAnnees->setCurrentText(kArchive);
        // The change slot is called directly, as setCurrentText alone is not relied on to run it.
        m_password->ComboBoxAnneesChange();
        const Session& s = Session::current();
        QCOMPARE(s.Annee, kArchive);
        QVERIFY(!s.AnneeActive);
        QCOMPARE(TAPDataModule::instance().databaseName(Connexion::Annee), QStringLiteral("bd_2025_2026"));
    }

    void choosingAnUnreachableYearKeepsTheCurrentOne() {
        start();
        // A year with no database, added after start-up, then loaded into the list by InitData.
        testdb::exec("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('2020/2021', '0')");
        m_password->InitData();
        m_password->ComboBoxAnnees->setCurrentText("2020/2021");
        m_password->ComboBoxAnneesChange();
        QCOMPARE(boxes().take(), QList<Box>({Box{"error", kYearUnreachable}}));
        // The list shows the year the session stays on.
        QCOMPARE(m_password->ComboBoxAnnees->currentText(), kCurrent);
        QCOMPARE(Session::current().Annee, kCurrent);
        QVERIFY(Session::current().AnneeActive);
        QCOMPARE(TAPDataModule::instance().databaseName(Connexion::Annee), QStringLiteral("bd_2026_2027"));
    }

    void quitAsksFirst() {
        start();
        // Each answer is queued before the click: No keeps the program running, and Yes then ends
        // it once.
        boxes().answers.enqueue(false);
        m_password->BitBtnQuitterClick();
        QCOMPARE(m_services->terminations, 0);
        boxes().answers.enqueue(true);
        m_password->BitBtnQuitterClick();
        QCOMPARE(m_services->terminations, 1);
        const QList<Box> asked = boxes().take();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.first(), Box({"yesno", "Êtes-vous sûr de vouloir fermer Horalinea?"}));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
