#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <thread>

// A second workstation with its own connection, on its own thread, to prove
// in which order two workstations' changes happen: it runs its statements
// in a transaction and keeps it open, then commits only once the connection
// `attendue` of this workstation is seen waiting for one of its locks
// (information_schema.INNODB_TRX), or after ten seconds. Use:
//   AutrePoste autre(base, {...}, idConnexion);
//   QVERIFY(autre.pret());          // its statements ran, locks held
//   ...the statement that must wait...
//   QVERIFY(autre.attenteVue());    // it did wait, then the other committed
class AutrePoste {
public:
    AutrePoste(const QString& base, const QStringList& instructions, qlonglong attendue);
    ~AutrePoste();
    AutrePoste(const AutrePoste&) = delete;
    AutrePoste& operator=(const AutrePoste&) = delete;

    // True when every statement ran; the error otherwise (see erreur()).
    bool pret();
    // Waits for the commit; true when the wait of `attendue` was seen first.
    bool attenteVue();
    QString erreur() const { return m_erreur; }

private:
    std::promise<bool> m_pret;
    std::future<bool> m_futurPret;
    std::atomic<bool> m_vue{false};
    QString m_erreur;
    std::thread m_thread;
};

// The id of the year connection of the data module (CONNECTION_ID()).
qlonglong IdConnexionAnnee();
