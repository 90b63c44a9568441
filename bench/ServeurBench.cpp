/*
 * Runs the project's shell scripts for one named instance, each through bash from the source
 * directory, with HORALINEA_DB_PORT set to the bench's port and the scripts' output forwarded to
 * the bench's own. Each call blocks until the script ends and throws AppError when it fails.
 */
#include "ServeurBench.h"

#include "data/Errors.h"

#include <QProcess>
#include <QProcessEnvironment>

ServeurBench::ServeurBench(QString instance, quint16 port) : m_instance(std::move(instance)), m_port(port) {}

QString ServeurBench::dossier() const {
    return QStringLiteral(HORALINEA_SOURCE_DIR "/var/mariadb-") + m_instance;
}

void ServeurBench::demarrer() {
    lancer(QStringLiteral("tools/db-server.sh"), {QStringLiteral("start"), m_instance});
}

void ServeurBench::creerBases(const QStringList& annees) {
    lancer(QStringLiteral("tools/create-databases.sh"), QStringList{QStringLiteral("--reset"), m_instance} + annees);
}

void ServeurBench::lancer(const QString& script, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HORALINEA_DB_PORT"), QString::number(m_port));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(QStringLiteral(HORALINEA_SOURCE_DIR));
    process.start(QStringLiteral("bash"), QStringList{QStringLiteral(HORALINEA_SOURCE_DIR "/") + script} + arguments);
    // Five minutes at most; a timeout, a crash or a nonzero exit code each throw, naming the
    // script and its arguments.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw AppError(QStringLiteral("%1 %2 a échoué.").arg(script, arguments.join(QLatin1Char(' '))));
}
