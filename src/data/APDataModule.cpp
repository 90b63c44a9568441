#include "data/APDataModule.h"

#include "data/CertificatServeur.h"

#include <QSqlError>
#include <QStringList>
#include <QSqlRecord>
#include <QUuid>
#include <optional>

namespace {

const QString kDriver = QStringLiteral("QMYSQL");
// A server that does not answer must not freeze the window for minutes.
const QString kConnectOptions = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10");
// The server allows 16,382 prepared statements in all, shared by every
// workstation; a window never needs more than a few dozen distinct ones.
constexpr int kMaxPreparedStatements = 64;

QString serverMessage(const QSqlError& error) {
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

DbError dbError(const QSqlError& error) {
    return DbError(serverMessage(error), error.nativeErrorCode().toInt());
}

// Errors after which the connection is gone and a fresh one may succeed.
bool connectionLost(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt();
    return code == 2006 || code == 2013;
}

QString connectOptions(const TlsSettings& tls) {
    QStringList options{kConnectOptions};
    if (tls.requis()) {
        options << QStringLiteral("SSL_CA=") + tls.Ca;
        if (!tls.Certificat.isEmpty())
            options << QStringLiteral("SSL_CERT=") + tls.Certificat;
        if (!tls.Cle.isEmpty())
            options << QStringLiteral("SSL_KEY=") + tls.Cle;
    }
    return options.join(QLatin1Char(';'));
}

void applyParameters(QSqlDatabase& db, const ConnectionSettings& settings, const QString& database,
                     const TlsSettings& tls) {
    db.setHostName(settings.Serveur);
    db.setDatabaseName(database);
    db.setUserName(settings.Utilisateur);
    db.setPort(settings.Port.trimmed().toInt());
    db.setPassword(settings.MotDePasse);
    db.setConnectOptions(connectOptions(tls));
}

// The client library may fall back to a plain connection when the server
// offers no TLS: asked for, encryption is checked on the open connection.
bool chiffree(QSqlDatabase& db) {
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SHOW SESSION STATUS LIKE 'Ssl_cipher'")) && query.next() &&
           !query.value(1).toString().isEmpty();
}

const QString kConnexionNonChiffree = QStringLiteral(
    "Le serveur n'a pas accepté de connexion chiffrée (TLS), alors que le poste l'exige (section [tls] de "
    "horalinea.ini). La connexion est refusée.");

void bindAll(QSqlQuery& query, const SqlParams& params) {
    for (const auto& [name, value] : params)
        query.bindValue(QLatin1Char(':') + name, value);
}

SqlRows fetchAll(QSqlQuery& query) {
    SqlRows rows;
    if (!query.isSelect())
        return rows;
    const QSqlRecord record = query.record();
    auto index = std::make_shared<SqlRow::ColumnIndex>();
    for (int i = 0; i < record.count(); ++i)
        index->insert(record.fieldName(i).toLower(), i);
    const int size = query.size();
    if (size > 0)
        rows.reserve(size);
    while (query.next()) {
        QList<QVariant> values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values.append(query.value(i));
        rows.append(SqlRow(index, std::move(values)));
    }
    return rows;
}

}  // namespace

TAPDataModule& TAPDataModule::instance() {
    static TAPDataModule module;
    return module;
}

TAPDataModule::TAPDataModule() {
    QSqlDatabase::addDatabase(kDriver, connectionName(Connexion::Annee));
    QSqlDatabase::addDatabase(kDriver, connectionName(Connexion::Installation));
}

TAPDataModule::~TAPDataModule() = default;

QString TAPDataModule::connectionName(Connexion which) const {
    return which == Connexion::Annee ? QStringLiteral("APCONNECTION") : QStringLiteral("APACADEMIAPILOTCONNECTION");
}

void TAPDataModule::setParameters(Connexion which, const ConnectionSettings& settings, const QString& database) {
    if (which == Connexion::Annee)
        abandonTransaction();
    closeDatabase(which);
    QSqlDatabase db = QSqlDatabase::database(connectionName(which), false);
    applyParameters(db, settings, database, m_tls);
}

void TAPDataModule::setTls(const TlsSettings& tls) {
    m_tls = tls;
    m_serveursVerifies.clear();
    for (Connexion which : {Connexion::Annee, Connexion::Installation}) {
        if (which == Connexion::Annee)
            abandonTransaction();
        closeDatabase(which);
        QSqlDatabase db = QSqlDatabase::database(connectionName(which), false);
        db.setConnectOptions(connectOptions(m_tls));
    }
}

QString TAPDataModule::databaseName(Connexion which) const {
    return QSqlDatabase::database(connectionName(which), false).databaseName();
}

void TAPDataModule::close(Connexion which) {
    if (which == Connexion::Annee)
        abandonTransaction();
    closeDatabase(which);
}

void TAPDataModule::connectAndDisconnect(Connexion which) {
    close(which);
    openDatabase(which);
    close(which);
}

QSqlDatabase TAPDataModule::openDatabase(Connexion which) {
    QSqlDatabase db = QSqlDatabase::database(connectionName(which), false);
    if (db.isOpen())
        return db;
    verifierServeur(db);
    if (!db.open())
        throw dbError(db.lastError());
    if (m_tls.requis() && !chiffree(db)) {
        db.close();
        throw DbError(kConnexionNonChiffree);
    }
    return db;
}

void TAPDataModule::verifierServeur(const QSqlDatabase& db) {
    if (!m_tls.requis())
        return;
    const QString serveur = db.hostName() + QLatin1Char(':') + QString::number(db.port());
    if (m_serveursVerifies.contains(serveur))
        return;
    const ConnectionSettings compte{{}, db.hostName(), QString::number(db.port()), db.userName(), db.password()};
    if (const std::optional<DbError> erreur = VerifierCertificatServeur(compte, m_tls))
        throw *erreur;
    m_serveursVerifies.insert(serveur);
}

std::shared_ptr<QSqlQuery> TAPDataModule::preparedQuery(Connexion which, QSqlDatabase& db, const QString& sql,
                                                        bool& ok) {
    // A bound statement costs the server a prepare and an execute, each a
    // round trip over the school network. Keeping the prepared statement
    // makes every later run of the same text a single round trip.
    QHash<QString, std::shared_ptr<QSqlQuery>>& cache = m_prepared[int(which)];
    if (const auto it = cache.constFind(sql); it != cache.constEnd()) {
        ok = true;
        return *it;
    }
    auto query = std::make_shared<QSqlQuery>(db);
    query->setForwardOnly(true);
    ok = query->prepare(sql);
    if (ok) {
        if (cache.size() >= kMaxPreparedStatements)
            cache.clear();
        cache.insert(sql, query);
    }
    return query;
}

void TAPDataModule::closeDatabase(Connexion which) {
    // Prepared statements die with their connection: drop them first.
    m_prepared[int(which)].clear();
    QSqlDatabase::database(connectionName(which), false).close();
}

bool MayRunAgain(int errorCode, StatementKind kind, bool prepareFailed, bool insideTransaction) {
    // Inside a transaction the work done so far is gone with the connection:
    // the caller must know, so nothing is run again.
    if (insideTransaction)
        return false;
    // 2006: the server was gone before the statement reached it.
    if (errorCode == 2006)
        return true;
    // 2013: the connection broke while the server was answering. The server
    // may already have run the statement: only a read, or a statement that
    // was only being prepared, can safely be sent again.
    if (errorCode == 2013)
        return kind == StatementKind::Read || prepareFailed;
    return false;
}

std::shared_ptr<QSqlQuery> TAPDataModule::run(Connexion which, const QString& sql, const SqlParams& params,
                                              StatementKind kind) {
    // A connection dropped by the server (idle timeout, restart) is reopened
    // once, where running the statement again cannot do its work twice.
    for (int attempt = 0;; ++attempt) {
        QSqlDatabase db = openDatabase(which);
        ++m_statementCount;
        bool ok = false;
        bool prepareFailed = false;
        std::shared_ptr<QSqlQuery> query;
        if (params.isEmpty()) {
            query = std::make_shared<QSqlQuery>(db);
            query->setForwardOnly(true);
            ok = query->exec(sql);
        } else {
            query = preparedQuery(which, db, sql, ok);
            prepareFailed = !ok;
            if (ok) {
                bindAll(*query, params);
                ok = query->exec();
            }
        }
        if (ok)
            return query;
        const QSqlError error = query->lastError();
        const bool insideTransaction = which == Connexion::Annee && inTransaction();
        if (!connectionLost(error)) {
            // A deadlock's victim lost its whole transaction on the server:
            // whatever the caller does next, the change cannot commit.
            if (insideTransaction && error.nativeErrorCode().toInt() == kErreurInterblocage)
                m_rollbackOnly = true;
            throw dbError(error);
        }
        if (insideTransaction) {
            // Keep the dead connection until the rollback: reopening here
            // would let the change's later statements run outside it.
            m_rollbackOnly = true;
            m_prepared[int(which)].clear();
            throw dbError(error);
        }
        closeDatabase(which);
        if (attempt > 0 || !MayRunAgain(error.nativeErrorCode().toInt(), kind, prepareFailed, insideTransaction))
            throw dbError(error);
    }
}

SqlRows TAPDataModule::select(Connexion which, const QString& sql, const SqlParams& params) {
    const std::shared_ptr<QSqlQuery> query = run(which, sql, params, StatementKind::Read);
    SqlRows rows = fetchAll(*query);
    query->finish();
    return rows;
}

int TAPDataModule::execute(Connexion which, const QString& sql, const SqlParams& params) {
    return run(which, sql, params, StatementKind::Write)->numRowsAffected();
}

qlonglong TAPDataModule::insert(Connexion which, const QString& sql, const SqlParams& params) {
    const QVariant id = run(which, sql, params, StatementKind::Write)->lastInsertId();
    if (!id.isValid())
        throw DbError(QStringLiteral("Le serveur n'a pas donné l'identifiant de la ligne ajoutée."));
    return id.toLongLong();
}

void TAPDataModule::startTransaction() {
    if (m_transactionDepth == 0) {
        QSqlDatabase db = openDatabase(Connexion::Annee);
        if (!db.transaction()) {
            // A connection dropped while idle fails here first. Nothing has
            // been written yet, so a fresh connection may start the change.
            const QSqlError error = db.lastError();
            if (!connectionLost(error))
                throw dbError(error);
            closeDatabase(Connexion::Annee);
            db = openDatabase(Connexion::Annee);
            if (!db.transaction()) {
                const QSqlError again = db.lastError();
                closeDatabase(Connexion::Annee);
                throw dbError(again);
            }
        }
        m_rollbackOnly = false;
    }
    ++m_transactionDepth;
}

void TAPDataModule::commitTransaction() {
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("Aucune transaction n'est ouverte."));
    if (m_rollbackOnly) {
        rollbackTransaction();
        throw DbError(QStringLiteral("La transaction a été annulée."));
    }
    if (--m_transactionDepth > 0)
        return;
    QSqlDatabase db = QSqlDatabase::database(connectionName(Connexion::Annee), false);
    if (!db.commit()) {
        const QSqlError error = db.lastError();
        db.rollback();
        throw dbError(error);
    }
}

void TAPDataModule::rollbackTransaction() {
    if (m_transactionDepth == 0)
        return;
    // An inner rollback dooms the whole change; the outermost level undoes it.
    if (--m_transactionDepth > 0) {
        m_rollbackOnly = true;
        return;
    }
    QSqlDatabase::database(connectionName(Connexion::Annee), false).rollback();
    m_rollbackOnly = false;
}

void TAPDataModule::abandonTransaction() {
    if (m_transactionDepth == 0)
        return;
    m_transactionDepth = 1;
    rollbackTransaction();
}

bool TestDatabaseConnection(const QString& database, const QString& user, const QString& password,
                            const QString& port, const QString& server) {
    const QString name = QStringLiteral("TEST_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
        const TlsSettings& tls = TAPDataModule::instance().tls();
        applyParameters(db, ConnectionSettings{database, server, port, user, password}, database, tls);
        try {
            TAPDataModule::instance().verifierServeur(db);
            opened = db.open() && (!tls.requis() || chiffree(db));
        } catch (const DbError&) {
            opened = false;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

QSqlDatabase OuvrirConnexionDistincte(const QString& nom, const ConnectionSettings& settings) {
    std::optional<DbError> erreur;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, nom);
        const TlsSettings& tls = TAPDataModule::instance().tls();
        applyParameters(db, settings, QString(), tls);
        try {
            TAPDataModule::instance().verifierServeur(db);
            if (!db.open())
                throw dbError(db.lastError());
            if (tls.requis() && !chiffree(db))
                throw DbError(kConnexionNonChiffree);
            return db;
        } catch (const DbError& e) {
            erreur = e;
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nom);
    throw *erreur;
}
