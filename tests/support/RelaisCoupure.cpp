/*
 * A loopback TCP relay between the program and the database server. It passes bytes both ways and
 * watches the client's packets for a COMMIT query. Once the server answers that COMMIT, it closes
 * both sockets without forwarding the answer. The listener binds port 0 so the system picks a free
 * port, read back into m_port. One thread accepts clients one at a time and relays each until it
 * ends or m_fin is set. After the first cut, m_coupe stops the watching, so later connections are
 * relayed plainly.
 */
#include "support/RelaisCoupure.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in adresse(quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

bool toutEnvoyer(int fd, const char* data, qsizetype n) {
    while (n > 0) {
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the loop resends what a partial
        // send left.
        const ssize_t e = ::send(fd, data, size_t(n), MSG_NOSIGNAL);
        if (e <= 0)
            return false;
        data += e;
        n -= e;
    }
    return true;
}

// Whether the client's bytes so far end a packet that is a COM_QUERY
// "COMMIT" (3-byte length, sequence number, 0x03, the statement).
bool finitParCommit(QByteArray& paquets) {
    bool commit = false;
    while (paquets.size() >= 4) {
        // Little-endian 3-byte length: 07 00 00 then sequence 00 and 03 "COMMIT" give longueur 7.
        const int longueur = quint8(paquets[0]) | quint8(paquets[1]) << 8 | quint8(paquets[2]) << 16;
        // A partial packet stays buffered until the rest arrives.
        if (paquets.size() < 4 + longueur)
            break;
        const QByteArray charge = paquets.mid(4, longueur);
        // Only the last complete packet counts; trimmed and toUpper also accept " commit ".
        commit = charge.size() > 1 && charge[0] == 0x03 && charge.mid(1).trimmed().toUpper() == "COMMIT";
        paquets.remove(0, 4 + longueur);
    }
    return commit;
}

}  // namespace

RelaisCoupure::RelaisCoupure(quint16 portServeur) : m_portServeur(portServeur) {
    m_ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = adresse(0);
    ::bind(m_ecoute, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_ecoute, 4);
    socklen_t taille = sizeof a;
    ::getsockname(m_ecoute, reinterpret_cast<sockaddr*>(&a), &taille);
    m_port = ntohs(a.sin_port);
    m_thread = std::thread([this] {
        while (!m_fin) {
            pollfd p{m_ecoute, POLLIN, 0};
            // The 50 ms timeout lets the loop see m_fin.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_ecoute, nullptr, nullptr);
            // Relayed on this same thread, so a second client waits until the first connection
            // ends.
            if (client >= 0)
                relayer(client);
        }
    });
}

RelaisCoupure::~RelaisCoupure() {
    // The accept loop and any relay notice it within one 50 ms poll.
    m_fin = true;
    m_thread.join();
    ::close(m_ecoute);
}

void RelaisCoupure::relayer(int client) {
    const int serveur = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = adresse(m_portServeur);
    // An unreachable server closes the client at once.
    if (::connect(serveur, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(serveur);
        ::close(client);
        return;
    }
    QByteArray paquets;
    bool couper = false;
    char tampon[16384];
    pollfd p[2] = {{client, POLLIN, 0}, {serveur, POLLIN, 0}};
    while (!m_fin) {
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents) {
            const ssize_t n = ::recv(client, tampon, sizeof tampon, 0);
            if (n <= 0 || !toutEnvoyer(serveur, tampon, n))
                break;
            if (!m_coupe) {
                paquets.append(tampon, n);
                // Each read resets it, so a later packet that is not COMMIT cancels the cut.
                couper = finitParCommit(paquets);
            }
        }
        if (p[1].revents) {
            const ssize_t n = ::recv(serveur, tampon, sizeof tampon, 0);
            if (n <= 0)
                break;
            // The first bytes from the server after the COMMIT are taken as its answer.
            if (couper) {
                // The server answered the COMMIT: it is done; the program
                // never hears of it.
                m_coupe = true;
                break;
            }
            if (!toutEnvoyer(client, tampon, n))
                break;
        }
    }
    ::close(serveur);
    ::close(client);
}
