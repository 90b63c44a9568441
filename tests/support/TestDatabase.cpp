/*
 * Works the test MariaDB server through one shared admin connection, which adminDatabase opens on
 * first use; exec, scalar and executer run statements on it and end the whole run with qFatal on
 * any error. On top of these sit helpers that rebuild the installation and year databases from the
 * schema scripts, seed users, rights and session tokens, and aim TAPDataModule and the current
 * Session at a year. RenamedTable and ScopedEnv undo their change in their destructors.
 */
#include "support/TestDatabase.h"

#include "data/APDataModule.h"
#include "data/IniFile.h"
#include "data/YearDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QtTest>

namespace testdb {

namespace {

const QString kAdminConnection = QStringLiteral("TESTADMIN");

// Returns the connection while it is open; otherwise it reuses or registers it, sets the admin
// account and opens it. Because every helper shares it, a USE issued by runScript stays in effect
// for later statements.
QSqlDatabase adminDatabase() {
    if (QSqlDatabase::contains(kAdminConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kAdminConnection);
        if (db.isOpen())
            return db;
    }
    const ConnectionSettings s = adminSettings();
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
    // Blanks whole lines whose first non-blank characters are --; a -- comment after code on the
    // same line stays.
    text.remove(QRegularExpression(QStringLiteral("^\\s*--[^\\n]*$"), QRegularExpression::MultilineOption));
    QStringList statements;
    // Splits on ; followed by blanks and a newline: "A;\nB;\n" gives A, B and an empty tail, which
    // the trim test drops.
    for (const QString& part : text.split(QRegularExpression(QStringLiteral(";\\s*\\n"))))
        if (!part.trimmed().isEmpty())
            statements.append(part.trimmed());
    return statements;
}

// USE comes first so that the script's unqualified table names land in this database.
void runScript(const QString& database, const QString& schemaFile) {
    exec(QStringLiteral("USE `%1`").arg(database));
    for (const QString& statement : statementsOf(sourcePath(schemaFile)))
        exec(statement);
}

}  // namespace

// The names go into the SQL unquoted; the destructor renames the table back, so it is hidden for
// one scope only.
RenamedTable::RenamedTable(const QString& from, const QString& to) : m_from(from), m_to(to) {
    exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(m_from, m_to));
}

RenamedTable::~RenamedTable() {
    exec(QStringLiteral("RENAME TABLE %1 TO %2").arg(m_to, m_from));
}

// Keeps whether the variable was set, so the destructor can tell one set to empty from one that
// was absent, and unsets it in the second case.
ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    qputenv(m_name, value);
}

ScopedEnv::~ScopedEnv() {
    if (m_had)
        qputenv(m_name, m_old);
    else
        qunsetenv(m_name);
}

// Unlike adminDatabase, a failed open is not fatal; the caller sees it through isOpen().
QSqlDatabase openAdminConnection(const QString& nom, const ConnectionSettings& s) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nom);
    db.setHostName(s.Serveur);
    db.setPort(s.Port.toInt());
    db.setUserName(s.Utilisateur);
    db.setPassword(s.MotDePasse);
    db.open();
    return db;
}

// Checks PROCESSLIST every 20 ms, at most 250 times, until connection `id` runs a statement
// containing `fragment`, then kills it; the caller joins the returned thread.
std::thread killWhileRunning(qlonglong id, const QString& fragment) {
    const ConnectionSettings s = adminSettings();
    return std::thread([s, id, fragment] {
        // Qt's connections belong to the thread that made them.
        const QString name = QStringLiteral("KILLER_%1").arg(id);
        {
            // Named after `id` so that killers for different connections get different Qt
            // connection names.
            QSqlDatabase db = openAdminConnection(name, s);
            if (db.isOpen()) {
                QSqlQuery query(db);
                for (int i = 0; i < 250; ++i) {
                    query.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                 "WHERE ID = :id AND INFO LIKE CONCAT('%', :fragment, '%')"));
                    query.bindValue(QStringLiteral(":id"), id);
                    query.bindValue(QStringLiteral(":fragment"), fragment);
                    if (query.exec() && query.next() && query.value(0).toInt() > 0) {
                        query.exec(QStringLiteral("KILL %1").arg(id));
                        break;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
            db.close();
        }
        // The handle's scope ends before removeDatabase, so no copy of the connection is still
        // held.
        QSqlDatabase::removeDatabase(name);
    });
}

// Row id runs from 7+id o'clock to :55 of that hour; id 3 gives (3, '10:00:00', '10:55:00', '1'),
// the only pause.
void insertTenSlots(const QString& code) {
    QStringList valeurs;
    for (int id = 1; id <= 10; ++id)
        valeurs << QStringLiteral("(%1, '%2:00:00', '%2:55:00', '%3')").arg(id).arg(7 + id).arg(id == 3 ? 1 : 0);
    exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES ").arg(TableAnnee(code, QStringLiteral("heures"))) +
         valeurs.join(QStringLiteral(", ")));
}

QString sourcePath(const QString& relative) {
    return QStringLiteral(HORALINEA_SOURCE_DIR "/") + relative;
}

namespace {
// HORALINEA_TEST_CONNECTION overrides the default file; any status other than Read stops the run.
IniFile connectionFile() {
    const QString path = qEnvironmentVariable("HORALINEA_TEST_CONNECTION",
                                              sourcePath(QStringLiteral("var/mariadb-test/connection.ini")));
    IniFile ini = IniFile::read(path);
    if (ini.status() != IniFile::Status::Read)
        qFatal("Paramètres du serveur de test introuvables (%s). Lancez tools/test.sh.", qPrintable(path));
    return ini;
}
}  // namespace

ConnectionSettings settings() {
    const IniFile ini = connectionFile();
    return ConnectionSettings{QStringLiteral("velmis"), ini.value(QString(), QStringLiteral("host")),
                              ini.value(QString(), QStringLiteral("port")), ini.value(QString(), QStringLiteral("user")),
                              ini.value(QString(), QStringLiteral("password"))};
}

// The ordinary account from settings(), replaced by admin_user and admin_password only when
// admin_user is present.
ConnectionSettings adminSettings() {
    const IniFile ini = connectionFile();
    ConnectionSettings s = settings();
    if (ini.contains(QString(), QStringLiteral("admin_user"))) {
        s.Utilisateur = ini.value(QString(), QStringLiteral("admin_user"));
        s.MotDePasse = ini.value(QString(), QStringLiteral("admin_password"));
    }
    return s;
}

void exec(const QString& sql) {
    QSqlQuery query(adminDatabase());
    if (!query.exec(sql))
        qFatal("Échec de « %s »: %s", qPrintable(sql.left(200)), qPrintable(query.lastError().text()));
}

// Binds `valeurs` to the ? placeholders in order and returns the first column of the first row; a
// query with no row is as fatal as an error.
QVariant scalar(const QString& sql, const QVariantList& valeurs) {
    QSqlQuery query(adminDatabase());
    query.prepare(sql);
    for (const QVariant& v : valeurs)
        query.addBindValue(v);
    if (!query.exec() || !query.next())
        qFatal("Échec de « %s »: %s", qPrintable(sql.left(200)), qPrintable(query.lastError().text()));
    return query.value(0);
}

// Writes what a login would: the user row, optionally its rights, and a session_ouverte row
// holding only the SHA-256 of the token. Without a database or a login, the token stays empty and
// nothing is written.
void jetonServeur(Session& s, const QStringList* droits) {
    s.Jeton.clear();
    if (s.BaseDeDonnees.isEmpty() || s.Login.isEmpty())
        return;
    const QString base = IdentifiantBaseAnnee(s.Annee);
    executer(QStringLiteral("INSERT IGNORE INTO `%1`.utilisateur (login, pass, etat, nom, is_enseignant) "
                          "VALUES (?, SHA1('banc-de-test'), '1', ?, ?)")
               .arg(base),
           {s.Login, s.Login, s.IsEnseignant ? QStringLiteral("1") : QStringLiteral("0")});
    // A null list leaves the rights alone; a list, even an empty one, replaces them all.
    if (droits) {
        executer(QStringLiteral("DELETE FROM `%1`.droits WHERE utilisateur = ?").arg(base), {s.Login});
        for (const QString& droit : *droits)
            executer(QStringLiteral("INSERT INTO `%1`.droits (utilisateur, droit) VALUES (?, ?)").arg(base),
                   {s.Login, droit});
    }
    // The random UUID's bytes as 32 hex digits.
    s.Jeton = QString::fromLatin1(QUuid::createUuid().toRfc4122().toHex());
    executer(QStringLiteral("INSERT INTO horalinea_securite.session_ouverte (jeton_hache, base, login, poste, expire) "
                          "VALUES (SHA2(?, 256), ?, ?, 'banc', '2999-12-31')"),
           {s.Jeton, base, s.Login});
}

void executer(const QString& sql, const QVariantList& valeurs) {
    QSqlQuery query(adminDatabase());
    query.prepare(sql);
    for (const QVariant& v : valeurs)
        query.addBindValue(v);
    if (!query.exec())
        qFatal("Échec de « %s »: %s", qPrintable(sql.left(200)), qPrintable(query.lastError().text()));
}

// The security database is not rebuilt, only emptied of sessions and failed logins.
void recreateVelmis() {
    exec(QStringLiteral("DROP DATABASE IF EXISTS velmis"));
    exec(QStringLiteral("CREATE DATABASE velmis CHARACTER SET utf8mb4"));
    runScript(QStringLiteral("velmis"), QStringLiteral("db/velmis.sql"));
    // A new installation: no session open, no account locked out.
    exec(QStringLiteral("DELETE FROM horalinea_securite.session_ouverte"));
    exec(QStringLiteral("DELETE FROM horalinea_securite.echec_connexion"));
}

// dropYear runs first so that the year starts empty; the grant call comes after the tables exist.
void recreateYear(const QString& code) {
    const QString name = IdentifiantBaseAnnee(code);
    dropYear(code);
    exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name));
    runScript(name, QStringLiteral("db/annee.sql"));
    // The program's account gets the year's tables as the scripts give them.
    QSqlQuery query(adminDatabase());
    query.prepare(QStringLiteral("CALL horalinea_securite.accorder_annee(?)"));
    query.addBindValue(name);
    if (!query.exec())
        qFatal("Droits de l'année %s non accordés: %s", qPrintable(name), qPrintable(query.lastError().text()));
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

// Resets the shared Session to defaults; the slice assignment then copies only its
// ConnectionSettings part before the year fields are set. The reference returned is the live
// session.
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
