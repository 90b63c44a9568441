#include "support/AutrePoste.h"

#include "data/APDataModule.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <chrono>

namespace {

constexpr auto kAttenteMax = std::chrono::seconds(10);
constexpr auto kPas = std::chrono::milliseconds(10);
// The server refreshes its view of the transactions only when it has not
// been read for 100 ms: asked more often, it keeps showing the first answer.
constexpr auto kPasTransactions = std::chrono::milliseconds(150);

// Whether the server shows the connection `attendu` waiting, by the means
// the constructor's comment gives. False with `erreur` set when it cannot say.
bool attenteEnCours(QSqlQuery& q, qlonglong attendu, const QString& instruction, QString& erreur) {
    if (instruction.isEmpty()) {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                 "WHERE trx_mysql_thread_id = :id AND trx_state = 'LOCK WAIT'"));
    } else {
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                 "WHERE ID = :id AND INFO LIKE CONCAT('%', :instruction, '%')"));
        q.bindValue(QStringLiteral(":instruction"), instruction);
    }
    q.bindValue(QStringLiteral(":id"), attendu);
    if (!q.exec()) {
        erreur += q.lastError().text();
        return false;
    }
    return q.next() && q.value(0).toInt() > 0;
}

}  // namespace

AutrePoste::AutrePoste(const QStringList& prise, qlonglong attendu, const QStringList& ensuite,
                       const QString& instruction) {
    const ConnectionSettings s = testdb::adminSettings();
    m_fil = std::thread([this, s, prise, attendu, ensuite, instruction] {
        // Qt's connections belong to the thread that made them.
        const QString nom = QStringLiteral("AUTRE_POSTE_%1").arg(attendu);
        {
            QSqlDatabase db = testdb::openAdminConnection(nom, s);
            if (!db.isOpen()) {
                erreur = db.lastError().text();
                m_pris = true;
            } else {
                QSqlQuery q(db);
                const auto executer = [&](const QString& sql) {
                    if (!q.exec(sql) && erreur.isEmpty())
                        erreur = sql + QStringLiteral(": ") + q.lastError().text();
                };
                executer(QStringLiteral("START TRANSACTION"));
                for (const QString& sql : prise)
                    executer(sql);
                m_priseFaite = erreur.isEmpty();
                m_pris = true;
                const auto fin = std::chrono::steady_clock::now() + kAttenteMax;
                while (!m_vue && erreur.isEmpty() && std::chrono::steady_clock::now() < fin) {
                    m_vue = attenteEnCours(q, attendu, instruction, erreur);
                    if (!m_vue)
                        std::this_thread::sleep_for(instruction.isEmpty() ? kPasTransactions : kPas);
                }
                for (const QString& sql : ensuite)
                    executer(sql);
                executer(QStringLiteral("COMMIT"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nom);
    });
}

AutrePoste::~AutrePoste() {
    if (m_fil.joinable())
        m_fil.join();
}

bool AutrePoste::attendrePrise() {
    while (!m_pris)
        std::this_thread::sleep_for(kPas);
    return m_priseFaite;
}

bool AutrePoste::attenteVue() {
    if (m_fil.joinable())
        m_fil.join();
    return m_vue;
}

qlonglong ConnexionAnnee() {
    return TAPDataModule::instance()
        .select(Connexion::Annee, QStringLiteral("SELECT CONNECTION_ID() AS id"))
        .first()
        .id(QStringLiteral("id"));
}
