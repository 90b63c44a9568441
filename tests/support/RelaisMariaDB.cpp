#include "support/RelaisMariaDB.h"

#include <QByteArray>
#include <QHostAddress>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One packet of the protocol, header included: 3 bytes of length (least
// significant first), a sequence number, then the payload. Empty once the
// peer is gone.
QByteArray lirePaquet(int s) {
    QByteArray paquet(4, '\0');
    const auto lire = [s, &paquet](qsizetype debut) {
        for (qsizetype lu = debut; lu < paquet.size();) {
            const ssize_t n = ::read(s, paquet.data() + lu, size_t(paquet.size() - lu));
            if (n <= 0)
                return false;
            lu += n;
        }
        return true;
    };
    if (!lire(0))
        return {};
    paquet.resize(4 + (quint8(paquet[0]) | quint8(paquet[1]) << 8 | quint8(paquet[2]) << 16));
    return lire(4) ? paquet : QByteArray();
}

bool envoyer(int s, const QByteArray& paquet) {
    return ::send(s, paquet.constData(), size_t(paquet.size()), MSG_NOSIGNAL) == paquet.size();
}

// The greeting's payload: protocol 10, the server's version ending in 0,
// the thread id (4), the scramble's first part (8), a filler, then the low
// capability flags, where CLIENT_SSL is 0x0800.
void masquerTls(QByteArray& accueil) {
    if (accueil[4] != 0x0a)
        return;  // an error, not a greeting
    const qsizetype drapeaux = accueil.indexOf('\0', 5) + 1 + 4 + 8 + 1;
    accueil[drapeaux + 1] = char(accueil[drapeaux + 1] & ~0x08);
}

// A COM_QUERY (0x03) "COMMIT".
bool estCommit(const QByteArray& paquet) {
    return paquet.size() > 5 && paquet[4] == 0x03 && paquet.mid(5).trimmed().toUpper() == "COMMIT";
}

}  // namespace

RelaisMariaDB::RelaisMariaDB(const ConnectionSettings& serveur, Options options) : m_options(options) {
    QHostAddress hote(serveur.Serveur);
    if (hote.isNull())
        hote = QHostAddress::LocalHost;  // "localhost"
    m_serveur.sin_family = AF_INET;
    m_serveur.sin_addr.s_addr = htonl(hote.toIPv4Address());
    m_serveur.sin_port = htons(quint16(serveur.Port.toUInt()));
    m_ecoute = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t taille = sizeof local;
    if (::bind(m_ecoute, reinterpret_cast<sockaddr*>(&local), taille) != 0 || ::listen(m_ecoute, 8) != 0 ||
        ::getsockname(m_ecoute, reinterpret_cast<sockaddr*>(&local), &taille) != 0)
        qFatal("le relais n'a pas pu écouter");
    m_port = ntohs(local.sin_port);
    m_accueil = std::thread([this] { accueillir(); });
}

RelaisMariaDB::~RelaisMariaDB() {
    // Shutting a socket down wakes whoever waits on it.
    ::shutdown(m_ecoute, SHUT_RDWR);
    m_accueil.join();
    for (int s : m_sockets)
        ::shutdown(s, SHUT_RDWR);
    for (std::thread& t : m_relais)
        t.join();
    for (int s : m_sockets)
        ::close(s);
    ::close(m_ecoute);
}

void RelaisMariaDB::accueillir() {
    for (;;) {
        const int client = ::accept(m_ecoute, nullptr, nullptr);
        if (client < 0)
            return;
        const int serveur = ::socket(AF_INET, SOCK_STREAM, 0);
        m_sockets.insert(m_sockets.end(), {client, serveur});
        m_relais.emplace_back([this, client, serveur] {
            relayer(client, serveur);
            // Both sides see the connection end; the sockets are closed
            // by the destructor only, so that no other connection takes their
            // numbers while the destructor may still shut them down.
            ::shutdown(client, SHUT_RDWR);
            ::shutdown(serveur, SHUT_RDWR);
        });
    }
}

void RelaisMariaDB::relayer(int client, int serveur) {
    if (::connect(serveur, reinterpret_cast<const sockaddr*>(&m_serveur), sizeof m_serveur) != 0)
        return;
    QByteArray accueil = lirePaquet(serveur);
    if (accueil.isEmpty())
        return;
    if (m_options.sansTls)
        masquerTls(accueil);
    if (!envoyer(client, accueil))
        return;
    pollfd fds[2] = {{client, POLLIN, 0}, {serveur, POLLIN, 0}};
    while (::poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (!fds[i].revents)
                continue;
            const QByteArray paquet = lirePaquet(fds[i].fd);
            if (paquet.isEmpty() || !envoyer(fds[1 - i].fd, paquet))
                return;
            if (fds[i].fd == client && m_options.coupeApresCommit && estCommit(paquet) && !m_coupe.exchange(true)) {
                // The server's answer: the change is committed, and the
                // program never hears of it.
                lirePaquet(serveur);
                return;
            }
        }
    }
}
