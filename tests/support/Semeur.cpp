/*
 * Runs the seeder built next to the tests against the test server's connection file, waits at most
 * two minutes, and can hand back its combined output.
 */
#include "support/Semeur.h"

#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>

namespace testdb {

int lancerSemeur(const QStringList& arguments, QString* sortie) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/horalinea-seed"),
                  QStringList{QStringLiteral("--connexion"),
                              qEnvironmentVariable("HORALINEA_TEST_CONNECTION",
                                                   sourcePath(QStringLiteral("var/mariadb-test/connection.ini")))} +
                      arguments);
    const bool fini = process.waitForFinished(120000);
    if (sortie)
        *sortie = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    // A timeout, a crash or a failed start reports -1; otherwise the seeder's own exit code comes
    // back.
    return fini && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace testdb
