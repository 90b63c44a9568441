/*
 * Simulates a second workstation on its own thread, with a connection to the year database and an
 * admin watch connection. It runs the given statements in one transaction and reports through a
 * promise whether they all succeeded. While holding its locks, it polls InnoDB's transaction table
 * until the expected connection shows up in a lock wait or ten seconds pass, then commits. The
 * destructor or attenteVue joins the thread.
 */
#include "support/AutrePoste.h"

#include "data/APDataModule.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <chrono>

namespace {

QSqlDatabase ouvrir(const QString& nom, const ConnectionSettings& s, const QString& base) {
    // Open failures are not reported here; the caller checks isOpen.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nom);
    db.setHostName(s.Serveur);
    db.setPort(s.Port.toInt());
    db.setUserName(s.Utilisateur);
    db.setPassword(s.MotDePasse);
    if (!base.isEmpty())
        db.setDatabaseName(base);
    db.open();
    return db;
}

}  // namespace

AutrePoste::AutrePoste(const QString& base, const QStringList& instructions, qlonglong attendue)
    : m_futurPret(m_pret.get_future()) {
    const ConnectionSettings poste = testdb::settings();
    const ConnectionSettings admin = testdb::adminSettings();
    // The settings and arguments are captured by value, so the thread does not depend on the
    // constructor's locals after it returns.
    m_thread = std::thread([=, this] {
        // Qt's connections belong to the thread that made them.
        const QString suffixe = QUuid::createUuid().toString(QUuid::Id128);
        // A random suffix makes the connection names unique, so several instances do not clash in
        // Qt's connection registry.
        const QString nomPoste = QStringLiteral("AUTRE_POSTE_") + suffixe;
        const QString nomGuet = QStringLiteral("GUET_") + suffixe;
        {
            QSqlDatabase db = ouvrir(nomPoste, poste, base);
            QSqlDatabase guet = ouvrir(nomGuet, admin, QString());
            bool ok = db.isOpen() && guet.isOpen() && db.transaction();
            QSqlQuery q(db);
            for (const QString& sql : instructions) {
                if (!ok)
                    break;
                ok = q.exec(sql);
                if (!ok)
                    m_erreur = sql + QStringLiteral(" : ") + q.lastError().text();
            }
            if (!ok && m_erreur.isEmpty())
                m_erreur = db.lastError().text() + guet.lastError().text();
            // The promise is set before the wait, so pret() returns as soon as the statements have
            // run, while the locks are still held.
            m_pret.set_value(ok);
            if (ok) {
                QSqlQuery attente(guet);
                attente.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX "
                                               "WHERE trx_mysql_thread_id = :id AND trx_state = 'LOCK WAIT'"));
                attente.bindValue(QStringLiteral(":id"), attendue);
                // The server refreshes INNODB_TRX only when it was last read
                // more than 100 ms ago: polling faster sees it frozen.
                const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                // With 150 ms pauses, the loop polls roughly 66 times before the ten-second limit;
                // the commit follows either way.
                while (!m_vue && std::chrono::steady_clock::now() < limite) {
                    if (attente.exec() && attente.next() && attente.value(0).toInt() > 0)
                        m_vue = true;
                    else
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                }
                db.commit();
            } else {
                db.rollback();
            }
            db.close();
            guet.close();
        }
        // The connections are removed only after the inner scope has ended, once no QSqlDatabase
        // handle still refers to them.
        QSqlDatabase::removeDatabase(nomPoste);
        QSqlDatabase::removeDatabase(nomGuet);
    });
}

AutrePoste::~AutrePoste() {
    if (m_thread.joinable())
        m_thread.join();
}

bool AutrePoste::pret() {
    return m_futurPret.get();
}

bool AutrePoste::attenteVue() {
    if (m_thread.joinable())
        m_thread.join();
    return m_vue;
}

qlonglong IdConnexionAnnee() {
    return TAPDataModule::instance()
        .select(Connexion::Annee, QStringLiteral("SELECT CONNECTION_ID() AS id"))
        .first()
        .id("id");
}
