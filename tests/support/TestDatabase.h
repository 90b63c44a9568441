#pragma once

#include "data/ConnectionSettings.h"
#include "data/Session.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <thread>

// The private test server (tools/db-server.sh start test) and the databases
// the tests build on it from the project's own SQL in db/.
namespace testdb {

// Connection to the test server with the application account; the
// installation database is "velmis". Skips nothing: a missing server makes
// the calling test fail with a clear message.
ConnectionSettings settings();
// The account that creates and drops the test databases (the application
// account may only read and change rows).
ConnectionSettings adminSettings();

// Runs a statement on an administrative connection (no database selected).
// Fails the test on error.
void exec(const QString& sql);

// The first column of the first row of `sql` (positional "?" bound to
// `valeurs`) on an administrative connection: what the program's own
// account may not read, such as the password digests. Fails the test on
// error.
QVariant scalar(const QString& sql, const QVariantList& valeurs = {});
// The same for a statement that returns no row.
void executer(const QString& sql, const QVariantList& valeurs = {});

// Gives the session `s` (its year, its login) a token of the server, as a
// login would, for the windows that call the server's account procedures.
// The account is created when missing (a teacher's if `s` is one); with
// `droits`, its rights on the server become exactly those.
void jetonServeur(Session& s, const QStringList* droits = nullptr);

// Drops and creates `velmis` with its tables, empty.
void recreateVelmis();
// Drops and creates the year database of `code` with every table, empty.
void recreateYear(const QString& code);
void dropYear(const QString& code);

// Empties tables of a year database (DELETE, fast on small fixtures).
void clearYearTables(const QString& code, const QStringList& tables);

// Points both connections of the data module at the test server: the
// installation one at velmis, the year one at the year database of `code`.
void connectModule(const QString& code);

// A fresh session for the year `code` (active), with the test server's
// connection settings, and the data module pointed at that year.
Session& openSession(const QString& code);

// Renames a table (qualified names) for the life of the object: the name
// comes back even when an assertion fails first.
class RenamedTable {
public:
    RenamedTable(const QString& from, const QString& to);
    ~RenamedTable();
    RenamedTable(const RenamedTable&) = delete;
    RenamedTable& operator=(const RenamedTable&) = delete;

private:
    QString m_from, m_to;
};

// Sets an environment variable for the life of the object, then puts back
// what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// A new connection named `nom` with `s` (adminSettings(), read beforehand
// on the test's thread), opened or not: check isOpen(). For another
// thread, which must make its own; remove it with
// QSqlDatabase::removeDatabase once every copy is gone.
QSqlDatabase openAdminConnection(const QString& nom, const ConnectionSettings& s);

// Kills the server connection `id` from another thread as soon as it runs
// a statement that contains `fragment` (within five seconds). Join the
// thread after the statement returned.
std::thread killWhileRunning(qlonglong id, const QString& fragment);

// Ten slots of 55 minutes from 8:00 (ids 1 to 10), the third a break.
void insertTenSlots(const QString& code);

// Path of a file of the source tree (db/annee.sql...).
QString sourcePath(const QString& relative);

}  // namespace testdb
