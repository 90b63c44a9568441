#pragma once

#include "data/ConnectionSettings.h"

#include <QString>

#include <netinet/in.h>

#include <atomic>
#include <thread>
#include <vector>

// A relay on a free 127.0.0.1 port between the program and the test server,
// one thread per connection, that reads the protocol packet by packet and
// can bend it:
// - `sansTls`: clears the TLS flag of the server's greeting, so clients see
//   a server that offers no TLS, whether or not the test server offers it;
// - `coupeApresCommit`: passes the first COMMIT on, waits for the server's
//   answer (the change is then committed) and closes the connection without
//   passing the answer back, so the program sees the connection lost (2013)
//   during COMMIT. Later COMMITs are relayed untouched.
// Plain connections only: the packets are read as they travel.
class RelaisMariaDB {
public:
    struct Options {
        bool sansTls = false;
        bool coupeApresCommit = false;
    };

    RelaisMariaDB(const ConnectionSettings& serveur, Options options);
    ~RelaisMariaDB();
    RelaisMariaDB(const RelaisMariaDB&) = delete;
    RelaisMariaDB& operator=(const RelaisMariaDB&) = delete;

    QString port() const { return QString::number(m_port); }
    // Whether a COMMIT was cut.
    bool coupe() const { return m_coupe; }

private:
    void accueillir();
    void relayer(int client, int serveur);

    sockaddr_in m_serveur{};
    Options m_options;
    int m_ecoute = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_coupe{false};
    std::thread m_accueil;
    // Written by the accepting thread only, read once it has ended.
    std::vector<int> m_sockets;
    std::vector<std::thread> m_relais;
};
