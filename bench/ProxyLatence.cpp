/*
 * Runs a loopback relay in a worker thread: the constructor moves a RelaisLatence into m_thread
 * and blocks until its ecouter slot returns the listening port. Each accepted connection becomes a
 * Liaison that queues the program's data with a deadline on the relay's shared clock and writes
 * due packets to the server from a single-shot timer, while the server's data goes straight back.
 * The request counter is atomic because Liaisons increment it in the relay thread while requetes()
 * reads it from the caller's. The destructor blocks on arreter before stopping the thread.
 */
#include "ProxyLatence.h"

#include "data/Errors.h"

#include <QElapsedTimer>
#include <QQueue>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// One relayed connection: the program's socket, the server's, and the
// requests waiting for their delay to pass. Deleting it closes both.
class Liaison : public QObject {
public:
    Liaison(QTcpSocket* client, const QString& hote, quint16 port, int delaiMs, std::atomic<quint64>& requetes,
            const QElapsedTimer& horloge, QObject* parent)
        : QObject(parent), m_client(client), m_serveur(new QTcpSocket(this)), m_minuterie(new QTimer(this)),
          m_delaiMs(delaiMs), m_requetes(requetes), m_horloge(horloge) {
        // Reparenting takes the socket from the QTcpServer, so deleting the Liaison deletes this
        // socket as well.
        m_client->setParent(this);
        // No Nagle wait on top of the delay: a request sent right after one
        // that has no answer (closing a prepared statement) would otherwise
        // wait for the server's delayed acknowledgement. The option takes
        // effect on a connected socket only.
        m_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(m_serveur, &QTcpSocket::connected, this,
                [this] { m_serveur->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        m_minuterie->setSingleShot(true);
        m_minuterie->setTimerType(Qt::PreciseTimer);
        connect(m_minuterie, &QTimer::timeout, this, &Liaison::envoyerEchus);
        // envoyerEchus returns early until the server is connected, so requests that arrive first
        // stay queued and are flushed here.
        connect(m_serveur, &QTcpSocket::connected, this, &Liaison::envoyerEchus);
        connect(m_client, &QTcpSocket::readyRead, this, &Liaison::requete);
        connect(m_serveur, &QTcpSocket::readyRead, this, [this] { m_client->write(m_serveur->readAll()); });
        connect(m_client, &QTcpSocket::disconnected, this, &Liaison::fermer);
        connect(m_serveur, &QTcpSocket::disconnected, this, &Liaison::fermer);
        connect(m_serveur, &QTcpSocket::errorOccurred, this, &Liaison::fermer);
        m_serveur->connectToHost(hote, port);
    }

private:
    struct Paquet {
        qint64 echeance;
        QByteArray donnees;
    };

    void requete() {
        const QByteArray donnees = m_client->readAll();
        if (donnees.isEmpty())
            return;
        ++m_requetes;
        // A read at 1000 ms with a 30 ms delay gets deadline 1030. Each non-empty read counts as
        // one request.
        m_attente.enqueue({m_horloge.elapsed() + m_delaiMs, donnees});
        if (m_delaiMs == 0)
            envoyerEchus();
        else if (!m_minuterie->isActive())
            m_minuterie->start(m_delaiMs);
    }

    void envoyerEchus() {
        if (m_serveur->state() != QAbstractSocket::ConnectedState)
            return;
        // Every due packet leaves at once, in arrival order.
        while (!m_attente.isEmpty() && m_attente.head().echeance <= m_horloge.elapsed())
            m_serveur->write(m_attente.dequeue().donnees);
        if (!m_attente.isEmpty() && !m_minuterie->isActive())
            m_minuterie->start(int(std::max<qint64>(0, m_attente.head().echeance - m_horloge.elapsed())));
    }

    void fermer() {
        // Both disconnections and the server's error can each call this, so the flag makes the
        // teardown happen once.
        if (m_fermee)
            return;
        m_fermee = true;
        m_client->disconnectFromHost();
        m_serveur->disconnectFromHost();
        // Deferred, since this runs inside a signal emitted by a socket the Liaison owns.
        deleteLater();
    }

    QTcpSocket* m_client;
    QTcpSocket* m_serveur;
    QTimer* m_minuterie;
    int m_delaiMs;
    std::atomic<quint64>& m_requetes;
    const QElapsedTimer& m_horloge;
    QQueue<Paquet> m_attente;
    bool m_fermee = false;
};

}  // namespace

// Lives in the proxy's thread: the listening socket and the connections.
class RelaisLatence : public QObject {
    Q_OBJECT
public:
    RelaisLatence(QString hote, quint16 port, int delaiMs, std::atomic<quint64>& requetes)
        : m_hote(std::move(hote)), m_port(port), m_delaiMs(delaiMs), m_requetes(requetes) {
        // Each Liaison keeps a reference to this clock; they are children of this object and go
        // before it.
        m_horloge.start();
    }

public slots:
    quint16 ecouter() {
        m_serveur = new QTcpServer(this);
        connect(m_serveur, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection; parenting each Liaison to the relay is what arreter
            // relies on to find them.
            while (QTcpSocket* client = m_serveur->nextPendingConnection())
                new Liaison(client, m_hote, m_port, m_delaiMs, m_requetes, m_horloge, this);
        });
        // Port 0 lets the system choose; returning 0 on failure makes the constructor throw.
        return m_serveur->listen(QHostAddress::LocalHost, 0) ? m_serveur->serverPort() : 0;
    }
    void arreter() {
        delete m_serveur;
        m_serveur = nullptr;
        // The list is copied first because deleting a child removes it from children(); with the
        // server gone, those left are the Liaisons.
        const QObjectList liaisons = children();
        qDeleteAll(liaisons);
    }

private:
    QString m_hote;
    quint16 m_port;
    int m_delaiMs;
    std::atomic<quint64>& m_requetes;
    QTcpServer* m_serveur = nullptr;
    QElapsedTimer m_horloge;
};

ProxyLatence::ProxyLatence(const QString& hote, quint16 port, int delaiMs) {
    m_relais = new RelaisLatence(hote, port, delaiMs, m_requetes);
    m_relais->moveToThread(&m_thread);
    // The relay is deleted in its own thread once the event loop ends.
    QObject::connect(&m_thread, &QThread::finished, m_relais, &QObject::deleteLater);
    m_thread.start();
    // The thread must already run: the call executes ecouter there, waits, and writes its return
    // value into m_port.
    QMetaObject::invokeMethod(m_relais, &RelaisLatence::ecouter, Qt::BlockingQueuedConnection, &m_port);
    if (m_port == 0)
        throw AppError(QStringLiteral("Le relais de latence ne peut pas écouter sur 127.0.0.1."));
}

ProxyLatence::~ProxyLatence() {
    // Sockets must be closed in the thread they live in, so this runs before the loop stops.
    QMetaObject::invokeMethod(m_relais, &RelaisLatence::arreter, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

#include "ProxyLatence.moc"
