/*
 * Plays a second workstation on a connection in its own thread. It opens a transaction, runs the
 * locking statements and reports through a promise whether all succeeded. It then polls
 * PROCESSLIST every 5 ms, up to ten seconds, for the awaited connection running the instruction,
 * and commits. connexionAnnee gives the id to wait for.
 */
#include "support/PosteQuiVerrouille.h"

#include "data/APDataModule.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>

PosteQuiVerrouille::PosteQuiVerrouille(const QStringList& verrouiller, qlonglong attendu, const QString& instruction)
    : m_tenusLu(m_tenus.get_future()) {
    // Copied into the thread by value; only this and m_vue are shared.
    const ConnectionSettings s = testdb::adminSettings();
    m_fil = std::thread([this, s, verrouiller, attendu, instruction] {
        // Qt's connections belong to the thread that made them.
        const QString nom = QStringLiteral("POSTE_QUI_VERROUILLE");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nom);
            db.setHostName(s.Serveur);
            db.setPort(s.Port.toInt());
            db.setUserName(s.Utilisateur);
            db.setPassword(s.MotDePasse);
            bool tenus = db.open();
            QSqlQuery q(db);
            // Short-circuit: after the first failure no further statement runs.
            tenus = tenus && q.exec(QStringLiteral("START TRANSACTION"));
            for (const QString& sql : verrouiller)
                tenus = tenus && q.exec(sql);
            // Reported before the wait, so attendreVerrous returns while the locks are still held.
            m_tenus.set_value(tenus);
            // On failure there is no COMMIT; the connection is just closed.
            if (tenus) {
                const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!m_vue && std::chrono::steady_clock::now() < fin) {
                    // The server reports a row lock wait as the statement
                    // running ("Sending data"), not always as 'LOCK WAIT' in
                    // INNODB_TRX: the statement that needs the rows held
                    // here, seen running, is waiting for them.
                    q.prepare(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                             "WHERE ID = :id AND INFO LIKE CONCAT('%', :instruction, '%')"));
                    q.bindValue(QStringLiteral(":id"), attendu);
                    q.bindValue(QStringLiteral(":instruction"), instruction);
                    m_vue = q.exec() && q.next() && q.value(0).toInt() > 0;
                    if (!m_vue)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                // Commits after the wait is seen or after ten seconds, whichever comes first.
                q.exec(QStringLiteral("COMMIT"));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(nom);
    });
}

PosteQuiVerrouille::~PosteQuiVerrouille() {
    joindre();
}

bool PosteQuiVerrouille::attendreVerrous() {
    // A future yields once: a second call finds it invalid and returns false.
    return m_tenusLu.valid() ? m_tenusLu.get() : false;
}

void PosteQuiVerrouille::joindre() {
    // The joinable check lets joindre run before the destructor without a second join.
    if (m_fil.joinable())
        m_fil.join();
}

namespace testdb {
qlonglong connexionAnnee() {
    return TAPDataModule::instance()
        .select(Connexion::Annee, QStringLiteral("SELECT CONNECTION_ID() AS id"))
        .first()
        .id(QStringLiteral("id"));
}
}  // namespace testdb
