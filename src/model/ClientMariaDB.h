#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The server account that backs up or restores the whole server (not the
// program's account, which may only read and change rows). Its password is
// handed to the MariaDB client programs through a pipe read as an option
// file: never on their command line, never in their environment.
struct CompteServeur {
    QString serveur;         // host name or address; empty: the local socket
    QString port;            // empty: the client's default
    QString socket;          // a socket file of the local server
    QString utilisateur;     // empty: the option file's or the system user's
    QString motDePasse;      // empty: none (socket authentication) or the option file's
    QString fichierOptions;  // a client option file, owner-only, read first
};

// Progress of long work: a percentage and what is being done, in French.
using Avancement = std::function<void(int pourcent, const QString& etape)>;

// Runs the MariaDB client programs (mariadb, mariadb-dump) with a server
// account, arguments passed as a list. Failures throw AppError with a
// French sentence naming the cause (refused account, unreachable server,
// missing program) and the server's own message.
class ClientMariaDB {
public:
    explicit ClientMariaDB(CompteServeur compte);

    // The rows of `sql` (tab-separated columns, no header); `quoi` starts
    // the message of a failure.
    QList<QStringList> lignes(const QString& sql,
                              const QString& quoi = QStringLiteral("La lecture du serveur a échoué")) const;
    // Runs the statements `script` (client syntax: DELIMITER allowed).
    void executer(const QByteArray& script,
                  const QString& quoi = QStringLiteral("La mise à jour du serveur a échoué")) const;

    // Runs `programme` with the account's arguments then `arguments`.
    // `entree` (may be null) is fed to its standard input and `sortie` (may
    // be null) gets its standard output as it comes; `erreurLue` sees each
    // line of its error output. `quoi` starts the French message of a failure
    // ("La sauvegarde a échoué").
    struct Execution {
        QString programme{};
        QStringList arguments{};
        QIODevice* entree = nullptr;
        QIODevice* sortie = nullptr;
        std::function<void(const QString&)> erreurLue{};
        std::function<void(qint64 lus)> entreeLue{};
        QString quoi = QStringLiteral("L'opération a échoué");
    };
    void lancer(const Execution& e) const;

    // The option file `chemin` must be a regular file of the current user
    // readable by nobody else; throws AppError otherwise.
    static void verifierFichierOptions(const QString& chemin);

    const CompteServeur& compte() const { return m_compte; }

private:
    CompteServeur m_compte;
};

// The French sentence for a client program's error output (its last
// error line), such as "Accès refusé ..." for error 1045.
QString MessageErreurClient(const QString& quoi, const QString& erreurs, const QString& utilisateur);
