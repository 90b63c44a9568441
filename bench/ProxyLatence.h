#pragma once

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class RelaisLatence;

// A loopback TCP relay between the program and the database server, in a
// thread of its own: every request the program sends waits `delaiMs` before
// it goes on to the server, as on a school network where each round trip
// costs a few milliseconds. Answers come back at once. It also counts the
// requests it relays (a request the program waits for is one round trip).
class ProxyLatence {
public:
    // Listens on 127.0.0.1, on a port of its choice, and relays to
    // hote:port. Throws AppError when it cannot listen.
    ProxyLatence(const QString& hote, quint16 port, int delaiMs);
    ~ProxyLatence();

    ProxyLatence(const ProxyLatence&) = delete;
    ProxyLatence& operator=(const ProxyLatence&) = delete;

    quint16 port() const { return m_port; }
    quint64 requetes() const { return m_requetes.load(); }

private:
    QThread m_thread;
    RelaisLatence* m_relais = nullptr;
    quint16 m_port = 0;
    std::atomic<quint64> m_requetes{0};
};
