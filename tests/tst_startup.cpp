// From start-up to the login window: every exit path of the connection
// sequence, against the real test server, with the windows offscreen.

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "shell/TAssistantConfig.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>

using Box = ScriptedDialogs::Box;
using Years = QList<std::pair<QString, QString>>;

namespace {
const QString kCurrent = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");
const QString kUnreachable = QStringLiteral(
    "Impossible de se connecter au serveur de base de données.\r\nParamètres de connexion incorrectes.\r\n\r\n");
const QString kYearUnreachable = QStringLiteral(
    "Impossible de se connecter au serveur de base de données.\r\nVeuillez vérifier les paramètres de connexion.");
// A relay on a free local port to the test server that clears the TLS
// flag of the server's greeting: clients see a server that offers no TLS,
// whether or not the test server offers it.
class RelaisSansTls {
public:
    explicit RelaisSansTls(const ConnectionSettings& serveur) {
        QHostAddress hote(serveur.Serveur);
        if (hote.isNull())
            hote = QHostAddress::LocalHost;  // "localhost"
        m_serveur.sin_family = AF_INET;
        m_serveur.sin_addr.s_addr = htonl(hote.toIPv4Address());
        m_serveur.sin_port = htons(quint16(serveur.Port.toUInt()));
        m_ecoute = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof local;
        if (bind(m_ecoute, reinterpret_cast<sockaddr*>(&local), taille) != 0 || listen(m_ecoute, 8) != 0 ||
            getsockname(m_ecoute, reinterpret_cast<sockaddr*>(&local), &taille) != 0)
            qFatal("le relais n'a pas pu écouter");
        m_port = ntohs(local.sin_port);
        m_accueil = std::thread([this] { accueillir(); });
    }
    ~RelaisSansTls() {
        shutdown(m_ecoute, SHUT_RDWR);
        m_accueil.join();
        {
            std::lock_guard verrou(m_mutex);
            for (int s : m_sockets)
                shutdown(s, SHUT_RDWR);
        }
        for (std::thread& t : m_relais)
            t.join();
        for (int s : m_sockets)
            close(s);
        close(m_ecoute);
    }
    QString port() const { return QString::number(m_port); }

private:
    void accueillir() {
        for (;;) {
            const int client = accept(m_ecoute, nullptr, nullptr);
            if (client < 0)
                return;
            const int serveur = socket(AF_INET, SOCK_STREAM, 0);
            std::lock_guard verrou(m_mutex);
            m_sockets << client << serveur;
            m_relais.emplace_back([this, client, serveur] { relayer(client, serveur); });
        }
    }

    static bool lireTout(int s, char* tampon, size_t n) {
        for (size_t lu = 0; lu < n;) {
            const ssize_t r = read(s, tampon + lu, n - lu);
            if (r <= 0)
                return false;
            lu += size_t(r);
        }
        return true;
    }

    void relayer(int client, int serveur) {
        transmettre(client, serveur);
        shutdown(client, SHUT_RDWR);
        shutdown(serveur, SHUT_RDWR);
    }

    void transmettre(int client, int serveur) {
        if (connect(serveur, reinterpret_cast<const sockaddr*>(&m_serveur), sizeof m_serveur) != 0)
            return;
        // The greeting: 3 bytes of length, a sequence number, then protocol
        // 10, the server's version ending in 0, the thread id (4), the
        // scramble's first part (8), a filler, the capability flags.
        QByteArray accueil(4, '\0');
        if (!lireTout(serveur, accueil.data(), 4))
            return;
        const int longueur = quint8(accueil[0]) | quint8(accueil[1]) << 8 | quint8(accueil[2]) << 16;
        accueil.resize(4 + longueur);
        if (!lireTout(serveur, accueil.data() + 4, size_t(longueur)))
            return;
        const qsizetype drapeaux = accueil.indexOf('\0', 5) + 1 + 4 + 8 + 1;
        constexpr char kClientSsl = 0x08;  // 0x0800 in the low flags
        accueil[drapeaux + 1] = char(accueil[drapeaux + 1] & ~kClientSsl);
        if (send(client, accueil.constData(), size_t(accueil.size()), MSG_NOSIGNAL) != accueil.size())
            return;
        pollfd fds[2] = {{client, POLLIN, 0}, {serveur, POLLIN, 0}};
        char tampon[16384];
        while (poll(fds, 2, -1) > 0) {
            for (int i = 0; i < 2; ++i) {
                if (!fds[i].revents)
                    continue;
                const ssize_t n = read(fds[i].fd, tampon, sizeof tampon);
                if (n <= 0 || send(fds[1 - i].fd, tampon, size_t(n), MSG_NOSIGNAL) != n)
                    return;
            }
        }
    }

    sockaddr_in m_serveur{};
    int m_ecoute = -1;
    quint16 m_port = 0;
    std::thread m_accueil;
    std::mutex m_mutex;
    QList<int> m_sockets;
    std::vector<std::thread> m_relais;
};

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT

    QTemporaryDir m_systemDir;
    std::unique_ptr<ScriptedServices> m_services;
    std::unique_ptr<TAccueil> m_accueil;
    std::unique_ptr<TPassword> m_password;

    ScriptedDialogs& boxes() { return m_services->dialogs(); }

    void writeSettings(ConnectionSettings settings) {
        QVERIFY(WriteConnectionSettings(m_systemDir.filePath("config_velmis.ini"), settings, ProgramPassPhrase()));
    }

    void setYears(const Years& years) {
        testdb::exec("DELETE FROM velmis.annee_scolaire");
        for (const auto& [code, active] : years)
            testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('%1', '%2')")
                             .arg(QString(code).replace("'", "''"), active));
    }

    // Runs the login window's first timer tick, as at start-up.
    void start() {
        m_accueil->show();
        m_password->TTTimerConnexionTimer();
    }

    void expectEnd(const Box& box) {
        QCOMPARE(boxes().take(), QList<Box>{box});
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_password->isVisible());
    }

private slots:
    void initTestCase() {
        QVERIFY(m_systemDir.isValid());
        qputenv("VELMIS_SYSTEM_DIR", m_systemDir.path().toUtf8());
        testdb::recreateVelmis();
        testdb::recreateYear(kCurrent);
        testdb::recreateYear(kArchive);
    }

    void init() {
        m_services = std::make_unique<ScriptedServices>();
        m_accueil = std::make_unique<TAccueil>();
        m_password = std::make_unique<TPassword>(m_accueil.get());
        Session::current() = Session{};
        writeSettings(testdb::settings());
        setYears({{kCurrent, "1"}, {kArchive, "0"}});
    }

    void cleanup() {
        m_password.reset();
        m_accueil.reset();
        QVERIFY2(boxes().boxes.isEmpty(), "a box was shown that the test did not check");
        m_services.reset();
    }

    void missingSettingsFileEndsTheProgram() {
        QFile::remove(m_systemDir.filePath("config_velmis.ini"));
        start();
        expectEnd({"warning", "Vous devez untilier VELMIS Qor pour installer le serveur de base de données avant de "
                              "poursuivre."});
    }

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
        QTest::newRow("no server on the port") << "velmis" << "1" << s.MotDePasse;
        QTest::newRow("wrong password") << "velmis" << s.Port << "mauvais";
        QTest::newRow("missing installation database") << "velmis_absente" << s.Port << s.MotDePasse;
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

    void notExactlyOneActiveYearEndsTheProgram_data() {
        QTest::addColumn<Years>("years");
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

    // A workstation that asks for TLS never talks to a server in the clear.
    void tlsAskedForIsRequired_data() {
        QTest::addColumn<bool>("caExists");
        QTest::newRow("server without TLS") << true;
        QTest::newRow("missing CA file") << false;
    }
    void tlsAskedForIsRequired() {
        QFETCH(bool, caExists);
        // Reached through the relay, the server offers no TLS even when the
        // test server does.
        RelaisSansTls relais(testdb::settings());
        ConnectionSettings settings = testdb::settings();
        settings.Port = relais.port();
        writeSettings(settings);
        auto plain = qScopeGuard([this] {
            TAPDataModule::instance().setTls({});
            QFile::remove(m_systemDir.filePath("horalinea.ini"));
        });
        const QString ca = m_systemDir.filePath("autorite.pem");
        QFile::remove(ca);
        if (caExists) {
            QFile file(ca);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----\n");
        }
        QFile ini(m_systemDir.filePath("horalinea.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[tls]\nca=%1\n").arg(ca).toUtf8());
        ini.close();
        start();
        if (caExists)
            expectEnd({"error", kUnreachable + "Le serveur n'a pas accepté de connexion chiffrée (TLS), alors que le "
                                               "poste l'exige (section [tls] de horalinea.ini). La connexion est refusée."});
        else
            expectEnd({"error", QStringLiteral("Une erreur est survenue: \r\nLe fichier « %1 » nommé dans la section "
                                               "[tls] de %2 est introuvable ou illisible.")
                                    .arg(ca, m_systemDir.filePath("horalinea.ini"))});
    }

    void noYearOpensTheWizardWithTheDefaultYear() {
        setYears({});
        QString shownYear;
        setModalHandler([&](QDialog& dialog) {
            auto* wizard = qobject_cast<TAssistantConfig*>(&dialog);
            if (wizard)
                shownYear = wizard->AnneeScolaireEdit->text();
            return int(QDialog::Rejected);
        });
        start();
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
        setYears({{"2030/2031", "1"}});
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.startsWith(kUnreachable));
        QCOMPARE(m_services->terminations, 1);
    }

    void yearCodeWithQuotesChangesNoStatement() {
        setYears({{"2'`;/2027", "1"}});
        start();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().text.startsWith(kUnreachable));
        QCOMPARE(m_services->terminations, 1);
        testdb::exec("SELECT COUNT(*) FROM velmis.annee_scolaire");  // still there
    }

    void activeYearLeadsToTheLoginWindow() {
        start();
        QCOMPARE(m_services->terminations, 0);
        QVERIFY(m_password->isVisible());
        QVERIFY(!m_accueil->isVisible());
        const Session& s = Session::current();
        QCOMPARE(s.Annee, kCurrent);
        QCOMPARE(s.BaseDeDonnees, QStringLiteral("bd_2026_2027"));
        QVERIFY(s.AnneeActive);
        QCOMPARE(TAPDataModule::instance().databaseName(Connexion::Annee), QStringLiteral("bd_2026_2027"));
        // The years are listed in alphabetical order, the active one chosen.
        QCOMPARE(m_password->ComboBoxAnnees->count(), 2);
        QCOMPARE(m_password->ComboBoxAnnees->itemText(0), kArchive);
        QCOMPARE(m_password->ComboBoxAnnees->currentText(), kCurrent);
        // The login window cannot be closed or escaped before a login.
        m_password->close();
        QVERIFY(m_password->isVisible());
        QTest::keyClick(m_password.get(), Qt::Key_Escape);
        QVERIFY(m_password->isVisible());
    }

    void choosingAnotherYearSwitchesTheYearConnection() {
        start();
        m_password->ComboBoxAnnees->setCurrentText(kArchive);
        m_password->ComboBoxAnneesChange();
        const Session& s = Session::current();
        QCOMPARE(s.Annee, kArchive);
        QVERIFY(!s.AnneeActive);
        QCOMPARE(TAPDataModule::instance().databaseName(Connexion::Annee), QStringLiteral("bd_2025_2026"));
    }

    void choosingAnUnreachableYearKeepsTheCurrentOne() {
        start();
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
