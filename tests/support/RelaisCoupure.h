#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

// A relay on 127.0.0.1 between the program and the test server that loses
// the connection at the worst moment of a change: it passes the first
// COMMIT on, waits for the server's answer (the change is then committed)
// and closes the connection without passing the answer back, so the program
// sees the connection lost (2013) during COMMIT. Later connections are
// relayed untouched.
class RelaisCoupure {
public:
    explicit RelaisCoupure(quint16 portServeur);
    ~RelaisCoupure();
    RelaisCoupure(const RelaisCoupure&) = delete;
    RelaisCoupure& operator=(const RelaisCoupure&) = delete;

    quint16 port() const { return m_port; }
    // Whether a COMMIT was cut.
    bool coupe() const { return m_coupe; }

private:
    void relayer(int client);

    quint16 m_portServeur;
    quint16 m_port = 0;
    int m_ecoute = -1;
    std::atomic<bool> m_fin{false};
    std::atomic<bool> m_coupe{false};
    std::thread m_thread;
};
