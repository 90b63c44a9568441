#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// A second workstation for the two-workstation tests: its own connection
// to the test server, in its own thread. It opens a transaction and runs
// `prise`, which takes its locks; the test then acts on its own
// connection. As soon as the server shows that connection (`attendu`, its
// CONNECTION_ID()) waiting for a lock, the workstation runs `ensuite` and
// commits, which releases the test's statement. So the order is proved,
// never guessed: `attenteVue()` tells whether the test's statement really
// waited. Tables are named with their database (the account has none).
//
// The wait is seen as the server's 'LOCK WAIT' state of that connection or,
// when `instruction` is given, as that connection running a statement that
// contains it: MariaDB shows some blocked reads as running, not waiting, and
// a statement that needs the rows held here cannot end before this commit.
class AutrePoste {
public:
    AutrePoste(const QStringList& prise, qlonglong attendu, const QStringList& ensuite = {},
               const QString& instruction = {});
    ~AutrePoste();
    AutrePoste(const AutrePoste&) = delete;
    AutrePoste& operator=(const AutrePoste&) = delete;

    // Returns once `prise` ran: true when its locks are held, false when a
    // statement failed (see `erreur` after attenteVue()).
    bool attendrePrise();
    // Joins the workstation; true when the test's connection was seen
    // waiting for a lock before `ensuite` ran. `erreur` holds a statement
    // that failed on the workstation's side.
    bool attenteVue();
    QString erreur;

private:
    std::atomic<bool> m_pris = false;
    std::atomic<bool> m_priseFaite = false;
    std::atomic<bool> m_vue = false;
    std::thread m_fil;
};

// CONNECTION_ID() of the program's year connection.
qlonglong ConnexionAnnee();
