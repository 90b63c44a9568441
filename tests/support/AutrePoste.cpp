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

}  // namespace

AutrePoste::AutrePoste(const QStringList& prise, qlonglong attendu, const QStringList& ensuite) {
    const ConnectionSettings s = testdb::adminSettings();
    m_fil = std::thread([this, s, prise, attendu, ensuite] {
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
                m_pris = true;
                const auto fin = std::chrono::steady_clock::now() + kAttenteMax;
                while (!m_vue && std::chrono::steady_clock::now() < fin) {
                    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                             "WHERE trx_mysql_thread_id = :id AND trx_state = 'LOCK WAIT'"));
                    q.bindValue(QStringLiteral(":id"), attendu);
                    if (!q.exec()) {
                        erreur += q.lastError().text();
                        break;
                    }
                    if (q.next() && q.value(0).toInt() > 0)
                        m_vue = true;
                    else
                        std::this_thread::sleep_for(kPasTransactions);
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

void AutrePoste::attendrePrise() {
    while (!m_pris)
        std::this_thread::sleep_for(kPas);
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
