/*
 * Starts a throwaway MariaDB server for one test. The constructor makes its certificates with
 * openssl in the temporary directory, picks a free port, starts mariadbd with the TLS options that
 * `Presente` calls for, and polls the port until it answers. `openssl` keeps a failing command's
 * output in `m_erreur`, and `certificat` chains one or three such commands. Any failure leaves
 * `m_demarre` false.
 */
#include "support/ServeurTls.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

// Listening on port 0 lets the system pick a free port; the listener releases it on return, and 0
// means listening failed.
quint16 portLibre() {
    QTcpServer ecoute;
    return ecoute.listen(QHostAddress::LocalHost, 0) ? ecoute.serverPort() : 0;
}

}  // namespace

// Relative names such as ca.key resolve in the temporary directory. Success needs a normal exit
// with code 0 within 30 seconds; otherwise the merged output is kept for erreur().
bool ServeurTls::openssl(const QStringList& arguments) {
    QProcess p;
    p.setWorkingDirectory(m_dossier.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), arguments);
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    m_erreur = QStringLiteral("openssl %1: %2").arg(arguments.join(' '), QString::fromLocal8Bit(p.readAll()));
    return false;
}

// An authority when `autorite` is empty (self-signed), otherwise a
// certificate signed by it for the subject alternative names `noms`.
bool ServeurTls::certificat(const QString& nom, const QString& autorite, const QString& noms) {
    const QStringList cle{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                          QStringLiteral("-keyout"), nom + QStringLiteral(".key")};
    // Self-signed: a single req -x509 writes <nom>.pem, valid two days, with common name `nom`.
    if (autorite.isEmpty())
        return openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + cle +
                       QStringList{QStringLiteral("-out"), nom + QStringLiteral(".pem"), QStringLiteral("-days"),
                                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=") + nom});
    const QString extensions = m_dossier.filePath(nom + QStringLiteral(".ext"));
    QFile fichier(extensions);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    fichier.write("subjectAltName=" + noms.toUtf8() + "\n");
    fichier.close();
    // The request <nom>.csr is made first, then signed with the authority's .pem and .key;
    // -CAcreateserial lets a new authority sign, and && stops at the first failure.
    return openssl(QStringList{QStringLiteral("req")} + cle +
                   QStringList{QStringLiteral("-out"), nom + QStringLiteral(".csr"), QStringLiteral("-subj"),
                               QStringLiteral("/CN=") + nom}) &&
           openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), nom + QStringLiteral(".csr"),
                    QStringLiteral("-CA"), autorite + QStringLiteral(".pem"), QStringLiteral("-CAkey"),
                    autorite + QStringLiteral(".key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-extfile"), extensions, QStringLiteral("-out"),
                    nom + QStringLiteral(".pem")});
}

ServeurTls::ServeurTls(Presente presente) {
    const QString ici = QStringLiteral("IP:127.0.0.1,DNS:localhost");
    bool certificats = false;
    QString presentee = QStringLiteral("serveur");
    switch (presente) {
    case Presente::BonNom:
    case Presente::SansTls:
        // ca is made in every case because tls() tells the client to trust ca(); SansTls makes
        // certificates it never uses.
        certificats = certificat(QStringLiteral("ca"), {}, {}) && certificat(presentee, QStringLiteral("ca"), ici);
        break;
    case Presente::AutreNom:
        certificats = certificat(QStringLiteral("ca"), {}, {}) &&
                      certificat(presentee, QStringLiteral("ca"), QStringLiteral("DNS:autre.lycee.local"));
        break;
    case Presente::AutreAutorite:
        // The presented certificate names this host but chains to a second self-signed authority,
        // etrangere, which ca() does not cover.
        certificats = certificat(QStringLiteral("ca"), {}, {}) && certificat(QStringLiteral("etrangere"), {}, {}) &&
                      certificat(presentee, QStringLiteral("etrangere"), ici);
        break;
    }
    m_port = portLibre();
    if (!certificats || m_port == 0 || !QDir(m_dossier.path()).mkdir(QStringLiteral("donnees")))
        return;

    // --no-defaults keeps the machine's option files out and --skip-grant-tables lets any account
    // in. The socket, pid file and logs all stay in the temporary directory. --user names the
    // current account, or root when getpwuid finds none.
    const passwd* compte = getpwuid(getuid());
    QStringList arguments{QStringLiteral("--no-defaults"),
                          QStringLiteral("--datadir=") + m_dossier.filePath(QStringLiteral("donnees")),
                          QStringLiteral("--socket=") + m_dossier.filePath(QStringLiteral("s.sock")),
                          QStringLiteral("--port=") + QString::number(m_port),
                          QStringLiteral("--bind-address=127.0.0.1"),
                          QStringLiteral("--skip-name-resolve"),
                          QStringLiteral("--skip-grant-tables"),
                          QStringLiteral("--innodb-buffer-pool-size=8M"),
                          QStringLiteral("--pid-file=") + m_dossier.filePath(QStringLiteral("pid")),
                          QStringLiteral("--log-error=") + m_dossier.filePath(QStringLiteral("erreurs")),
                          QStringLiteral("--user=") + QString::fromLocal8Bit(compte ? compte->pw_name : "root")};
    if (presente == Presente::SansTls)
        arguments << QStringLiteral("--skip-ssl");
    else
        arguments << QStringLiteral("--ssl-ca=") + ca()
                  << QStringLiteral("--ssl-cert=") + m_dossier.filePath(presentee + QStringLiteral(".pem"))
                  << QStringLiteral("--ssl-key=") + m_dossier.filePath(presentee + QStringLiteral(".key"));
    QString programme = QStandardPaths::findExecutable(QStringLiteral("mariadbd"));
    if (programme.isEmpty())
        programme = QStandardPaths::findExecutable(QStringLiteral("mariadbd"), {QStringLiteral("/usr/sbin")});
    // What it says before its log opens (a warning on the open files limit).
    m_serveur.setStandardErrorFile(m_dossier.filePath(QStringLiteral("demarrage")));
    m_serveur.start(programme, arguments);
    // Listening means ready: the server opens its port last.
    for (QDeadlineTimer limite(20000); !limite.hasExpired() && m_serveur.state() != QProcess::NotRunning;) {
        QTcpSocket essai;
        essai.connectToHost(QHostAddress::LocalHost, m_port);
        // Each try waits up to 200 ms, with 100 ms between tries, until 20 seconds pass or the
        // process ends.
        if (essai.waitForConnected(200)) {
            m_demarre = true;
            return;
        }
        QThread::msleep(100);
    }
    // The server's error log explains best; if it was never written, QProcess's own error is shown
    // instead, such as a program not found.
    QFile journal(m_dossier.filePath(QStringLiteral("erreurs")));
    m_erreur = QStringLiteral("mariadbd n'a pas démarré: ") +
               (journal.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(journal.readAll()) : m_serveur.errorString());
}

// terminate sends SIGTERM; a server still running after 20 seconds is killed and given 5 more
// seconds to end.
ServeurTls::~ServeurTls() {
    if (m_serveur.state() == QProcess::NotRunning)
        return;
    m_serveur.terminate();
    if (!m_serveur.waitForFinished(20000))
        m_serveur.kill();
    m_serveur.waitForFinished(5000);
}

// An empty first field, then host and port, then an account whose name and password do not matter,
// since grants are skipped.
ConnectionSettings ServeurTls::settings() const {
    return {{}, QStringLiteral("127.0.0.1"), QString::number(m_port), QStringLiteral("horalinea"),
            QStringLiteral("sans-importance")};
}
