#include "support/TestDatabase.h"

#include "data/APDataModule.h"
#include "data/IniFile.h"
#include "data/YearDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace testdb {

namespace {

const QString kAdminConnection = QStringLiteral("TESTADMIN");

QSqlDatabase adminDatabase() {
    if (QSqlDatabase::contains(kAdminConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kAdminConnection);
        if (db.isOpen())
            return db;
    }
    const ConnectionSettings s = settings();
    QSqlDatabase db = QSqlDatabase::contains(kAdminConnection)
                          ? QSqlDatabase::database(kAdminConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), kAdminConnection);
    db.setHostName(s.Serveur);
    db.setPort(s.Port.toInt());
    db.setUserName(s.Utilisateur);
    db.setPassword(s.MotDePasse);
    if (!db.open())
        qFatal("Serveur de test injoignable (%s:%s): %s. Lancez tools/test.sh ou tools/db-server.sh start test.",
               qPrintable(s.Serveur), qPrintable(s.Port), qPrintable(db.lastError().text()));
    return db;
}

// The schema files hold plain statements ended by ";" at a line end.
QStringList statementsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Fichier introuvable: %s", qPrintable(path));
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("^\\s*--[^\\n]*$"), QRegularExpression::MultilineOption));
    QStringList statements;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral(";\\s*\\n"))))
        if (!part.trimmed().isEmpty())
            statements.append(part.trimmed());
    return statements;
}

void runScript(const QString& database, const QString& schemaFile) {
    exec(QStringLiteral("USE `%1`").arg(database));
    for (const QString& statement : statementsOf(sourcePath(schemaFile)))
        exec(statement);
}

}  // namespace

QString sourcePath(const QString& relative) {
    return QStringLiteral(HORALINEA_SOURCE_DIR "/") + relative;
}

ConnectionSettings settings() {
    const QString path = qEnvironmentVariable("HORALINEA_TEST_CONNECTION",
                                              sourcePath(QStringLiteral("var/mariadb-test/connection.ini")));
    const IniFile ini = IniFile::read(path);
    if (ini.status() != IniFile::Status::Read)
        qFatal("Paramètres du serveur de test introuvables (%s). Lancez tools/test.sh.", qPrintable(path));
    return ConnectionSettings{QStringLiteral("velmis"), ini.value(QString(), QStringLiteral("host")),
                              ini.value(QString(), QStringLiteral("port")), ini.value(QString(), QStringLiteral("user")),
                              ini.value(QString(), QStringLiteral("password"))};
}

void exec(const QString& sql) {
    QSqlQuery query(adminDatabase());
    if (!query.exec(sql))
        qFatal("Échec de « %s »: %s", qPrintable(sql.left(200)), qPrintable(query.lastError().text()));
}

void recreateVelmis() {
    exec(QStringLiteral("DROP DATABASE IF EXISTS velmis"));
    exec(QStringLiteral("CREATE DATABASE velmis CHARACTER SET utf8mb4"));
    runScript(QStringLiteral("velmis"), QStringLiteral("db/velmis.sql"));
}

void recreateYear(const QString& code) {
    const QString name = IdentifiantBaseAnnee(code);
    dropYear(code);
    exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name));
    runScript(name, QStringLiteral("db/annee.sql"));
}

void dropYear(const QString& code) {
    exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(IdentifiantBaseAnnee(code)));
}

void clearYearTables(const QString& code, const QStringList& tables) {
    for (const QString& table : tables)
        exec(QStringLiteral("DELETE FROM %1").arg(TableAnnee(code, table)));
}

void connectModule(const QString& code) {
    const ConnectionSettings s = settings();
    TAPDataModule& dm = TAPDataModule::instance();
    dm.setParameters(Connexion::Installation, s, QStringLiteral("velmis"));
    dm.setParameters(Connexion::Annee, s, NomBaseDeDonneesAnnee(code));
}

Session& openSession(const QString& code) {
    connectModule(code);
    Session& s = Session::current();
    s = Session{};
    static_cast<ConnectionSettings&>(s) = settings();
    s.Annee = code;
    s.BaseDeDonnees = NomBaseDeDonneesAnnee(code);
    s.AnneeActive = true;
    return s;
}

}  // namespace testdb
