#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <future>
#include <thread>

// A second workstation for the tests of two workstations at once, with its
// own connection in its own thread: it opens a transaction, runs
// `verrouiller` (statements that lock rows), then waits until the server
// connection `attendu` is seen running a statement that contains
// `instruction` (one that needs those rows, so cannot end before this
// commit), and only then commits. So the order is proven, not hoped for:
// `attendu` came after these statements and waited for them.
//
//   PosteQuiVerrouille autre({"SELECT ... FOR UPDATE", "UPDATE ..."}, testdb::connexionAnnee(),
//                            "FROM configuration FOR UPDATE");
//   autre.attendreVerrous();
//   ... the statement that must wait ...
//   autre.joindre();
//   QVERIFY(autre.attenteVue());
//
// Without a wait seen within ten seconds it commits all the same, and
// attenteVue() says so.
class PosteQuiVerrouille {
public:
    PosteQuiVerrouille(const QStringList& verrouiller, qlonglong attendu, const QString& instruction);
    ~PosteQuiVerrouille();
    PosteQuiVerrouille(const PosteQuiVerrouille&) = delete;
    PosteQuiVerrouille& operator=(const PosteQuiVerrouille&) = delete;

    // Blocks until the statements ran; false when one failed.
    bool attendreVerrous();
    void joindre();
    bool attenteVue() const { return m_vue; }

private:
    std::promise<bool> m_tenus;
    std::future<bool> m_tenusLu;
    std::atomic<bool> m_vue = false;
    std::thread m_fil;
};

namespace testdb {
// The server's id of the data module's year connection (opened if need be).
qlonglong connexionAnnee();
}  // namespace testdb
