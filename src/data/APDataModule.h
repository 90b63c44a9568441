#pragma once

#include "data/ConnectionSettings.h"
#include "data/Errors.h"
#include "data/SqlRow.h"

#include <QSqlDatabase>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <array>
#include <memory>
#include <QString>

// The two connections of a workstation: the chosen school year's database
// and the installation-wide one (school years, check log).
enum class Connexion { Annee, Installation };

// Whether sending a statement again can do its work twice.
enum class StatementKind { Read, Write };

// After a lost connection (error 2006 or 2013): true when the statement may
// be sent once more on a fresh connection without risk of running twice.
bool MayRunAgain(int errorCode, StatementKind kind, bool prepareFailed, bool insideTransaction);

// Owner of both connections and of the year connection's transaction. Every
// statement of the program goes through select/execute/insert, which bind
// every value and throw DbError with the server's message on failure.
class TAPDataModule {
public:
    static TAPDataModule& instance();

    TAPDataModule(const TAPDataModule&) = delete;
    TAPDataModule& operator=(const TAPDataModule&) = delete;

    // Replaces a connection's parameters (host, database, user, port,
    // password). The connection is closed; it reopens on the next statement.
    void setParameters(Connexion which, const ConnectionSettings& settings, const QString& database);
    QString databaseName(Connexion which) const;

    // Encryption of both connections from their next opening on (none by
    // default). With a CA file, a connection the server does not encrypt is
    // closed at once and refused.
    void setTls(const TlsSettings& tls);
    const TlsSettings& tls() const { return m_tls; }
    // With a CA file, checks before Qt connects that the server encrypts
    // with a certificate made out to its host name (VerifierCertificatServeur):
    // once per server and port until the TLS settings change, so a login
    // costs no extra connection. Throws DbError with the reason.
    void verifierServeur(const QSqlDatabase& db);

    // Opens and closes the connection at once, as a test. Throws DbError.
    void connectAndDisconnect(Connexion which);
    void close(Connexion which);

    SqlRows select(Connexion which, const QString& sql, const SqlParams& params = {});
    // Returns the number of rows the statement changed.
    int execute(Connexion which, const QString& sql, const SqlParams& params = {});
    // Runs an INSERT and returns the id the server gave the new row, read on
    // the same connection (never MAX(id): another workstation may insert too).
    qlonglong insert(Connexion which, const QString& sql, const SqlParams& params = {});

    // Transactions of the year connection. They nest: only the outermost
    // commit commits, and a rollback at any depth undoes the whole change.
    void startTransaction();
    void commitTransaction();
    // Does nothing when no transaction is open.
    void rollbackTransaction();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Statements sent since start-up (the bench reads it).
    quint64 statementCount() const { return m_statementCount; }

private:
    TAPDataModule();
    ~TAPDataModule();

    QString connectionName(Connexion which) const;
    QSqlDatabase openDatabase(Connexion which);
    std::shared_ptr<QSqlQuery> run(Connexion which, const QString& sql, const SqlParams& params, StatementKind kind);
    std::shared_ptr<QSqlQuery> preparedQuery(Connexion which, QSqlDatabase& db, const QString& sql, bool& ok);
    void closeDatabase(Connexion which);
    // Rolls back an open transaction whatever its depth.
    void abandonTransaction();

    TlsSettings m_tls;
    QSet<QString> m_serveursVerifies;  // "host:port" whose certificate passed
    int m_transactionDepth = 0;
    bool m_rollbackOnly = false;
    quint64 m_statementCount = 0;
    std::array<QHash<QString, std::shared_ptr<QSqlQuery>>, 2> m_prepared;  // by connection
};

// A change made of several statements: rolls back unless commit() was called.
class TransactionGuard {
public:
    TransactionGuard() { TAPDataModule::instance().startTransaction(); }
    ~TransactionGuard() {
        if (!m_done)
            TAPDataModule::instance().rollbackTransaction();
    }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void commit() {
        m_done = true;
        TAPDataModule::instance().commitTransaction();
    }

private:
    bool m_done = false;
};

// Opens a throw-away connection with these parameters; true when it opens.
bool TestDatabaseConnection(const QString& database, const QString& user, const QString& password,
                            const QString& port, const QString& server);

// A connection of its own named `nom`, outside the data module, with the
// workstation's TLS settings (for an account the program does not keep,
// such as the one that creates a year's database). No database selected.
// Throws DbError; the caller closes it and removes `nom`.
QSqlDatabase OuvrirConnexionDistincte(const QString& nom, const ConnectionSettings& settings);
