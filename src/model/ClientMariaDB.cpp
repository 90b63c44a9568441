/*
 * Runs the MariaDB client programs as child processes, with the server account's connection
 * options placed before the caller's arguments. lancer builds those options: it checks the option
 * file, or passes the password through a pipe. It then starts the program and feeds its input in
 * chunks, passing standard output to the caller's device and error lines to a callback. A crash or
 * a nonzero exit becomes an AppError worded by MessageErreurClient. lignes and executer wrap
 * lancer for a query and for a script. The pipe's descriptors are closed right after the start,
 * leaving the child as the only reader.
 */
#include "model/ClientMariaDB.h"

#include "data/Errors.h"

#include <QBuffer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Input goes in 256 KiB chunks, so output and errors are read between chunks and entreeLue is
// called after each one.
constexpr qint64 kMorceau = 256 * 1024;

// The password as a client option file read from a pipe (/dev/fd/N): it
// reaches the client program without touching the disk, its command line or
// its environment. The read end is inherited by the program started next;
// the write end is closed once written.
class MotDePasseParTube {
public:
    explicit MotDePasseParTube(const QString& motDePasse) {
        // A line break would end the option line early, so it is refused before any pipe is
        // created.
        if (motDePasse.contains(QLatin1Char('\n')) || motDePasse.contains(QLatin1Char('\r')))
            throw AppError(QStringLiteral("Le mot de passe du compte du serveur ne peut pas contenir de retour à la ligne."));
        // Both ends start close-on-exec. The next call clears the flag on the read end only, so
        // the child inherits the read end but never the write end.
        if (::pipe2(m_tube, O_CLOEXEC) != 0)
            throw AppError(QStringLiteral("Impossible de transmettre le mot de passe au programme du serveur."));
        ::fcntl(m_tube[0], F_SETFD, 0);
        QString echappe = motDePasse;
        echappe.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        QByteArray contenu = "[client]\npassword=\"" + echappe.toUtf8() + "\"\n";
        // The content goes in a single write; a short write counts as a failure, after the copies
        // are wiped and the write end is closed.
        const bool ecrit = ::write(m_tube[1], contenu.constData(), size_t(contenu.size())) == contenu.size();
        contenu.fill('\0');
        echappe.fill(QLatin1Char(' '));
        ::close(m_tube[1]);
        m_tube[1] = -1;
        if (!ecrit)
            throw AppError(QStringLiteral("Impossible de transmettre le mot de passe au programme du serveur."));
    }
    ~MotDePasseParTube() { fermer(); }
    MotDePasseParTube(const MotDePasseParTube&) = delete;
    MotDePasseParTube& operator=(const MotDePasseParTube&) = delete;

    // An inherited descriptor keeps its number across exec, so the child opens the same pipe
    // through /dev/fd.
    QString argument() const { return QStringLiteral("--defaults-extra-file=/dev/fd/%1").arg(m_tube[0]); }
    // Once the program has started (it holds its own copy).
    void fermer() {
        // Each closed end is set to -1, so calling fermer again, or the destructor after it,
        // closes nothing twice.
        for (int& fd : m_tube)
            if (fd >= 0) {
                ::close(fd);
                fd = -1;
            }
    }

private:
    int m_tube[2] = {-1, -1};
};

// Passes a chunk of the program's output to the caller's device. On a short write the program is
// killed and waited for up to 5 s before AppError is thrown.
void ecrireTout(QIODevice* sortie, const QByteArray& donnees, QProcess& p) {
    if (!sortie || donnees.isEmpty())
        return;
    if (sortie->write(donnees) != donnees.size()) {
        p.kill();
        p.waitForFinished(5000);
        throw AppError(QStringLiteral("L'écriture du fichier a échoué (%1) : rien n'a été gardé.")
                           .arg(sortie->errorString()));
    }
}

}  // namespace

ClientMariaDB::ClientMariaDB(CompteServeur compte) : m_compte(std::move(compte)) {}

void ClientMariaDB::verifierFichierOptions(const QString& chemin) {
    struct stat etat {};
    // stat follows links. The target must be a regular file owned by the effective user with no
    // group or other permission bits: mode 0600 or 0400 passes, 0640 fails.
    if (::stat(QFile::encodeName(chemin).constData(), &etat) != 0 || !S_ISREG(etat.st_mode))
        throw AppError(QStringLiteral("Le fichier d'options %1 est introuvable.").arg(chemin));
    if (etat.st_uid != ::geteuid() || (etat.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw AppError(QStringLiteral("Le fichier d'options %1 contient un mot de passe : il doit appartenir à "
                                      "l'utilisateur qui lance la sauvegarde et n'être lisible que par lui "
                                      "(chmod 600 %1).")
                           .arg(chemin));
}

void ClientMariaDB::lancer(const Execution& e) const {
    std::unique_ptr<MotDePasseParTube> tube;
    QStringList arguments;
    // The option file comes first: the client programs read it only there.
    if (!m_compte.fichierOptions.isEmpty()) {
        // When an option file is set, the password is never sent, even if one is given.
        verifierFichierOptions(m_compte.fichierOptions);
        arguments << QStringLiteral("--defaults-extra-file=") + m_compte.fichierOptions;
    } else if (!m_compte.motDePasse.isEmpty()) {
        tube = std::make_unique<MotDePasseParTube>(m_compte.motDePasse);
        arguments << tube->argument();
    }
    // A socket takes precedence over a host, and the port is passed only when no socket is used.
    if (!m_compte.socket.isEmpty())
        arguments << QStringLiteral("--protocol=SOCKET") << QStringLiteral("--socket=") + m_compte.socket;
    else if (!m_compte.serveur.isEmpty())
        arguments << QStringLiteral("--host=") + m_compte.serveur;
    if (!m_compte.port.isEmpty() && m_compte.socket.isEmpty())
        arguments << QStringLiteral("--port=") + m_compte.port;
    if (!m_compte.utilisateur.isEmpty())
        arguments << QStringLiteral("--user=") + m_compte.utilisateur;
    arguments << QStringLiteral("--default-character-set=utf8mb4") << e.arguments;

    QProcess p;
    p.start(e.programme, arguments);
    const bool demarre = p.waitForStarted(30000);
    // The pipe is closed whether or not the program started, so no end of it stays open in this
    // process.
    if (tube)
        tube->fermer();
    if (!demarre)
        throw AppError(QStringLiteral("%1 : le programme %2 est introuvable ou ne démarre pas (paquet mariadb-client).")
                           .arg(e.quoi, e.programme));

    // `erreurs` collects every error line for the final message. `reste` holds a partial line
    // until its newline arrives, so erreurLue only ever sees whole lines.
    QString erreurs;
    QByteArray reste;
    auto lireErreurs = [&] {
        reste += p.readAllStandardError();
        qsizetype fin;
        while ((fin = reste.indexOf('\n')) >= 0) {
            const QString ligne = QString::fromUtf8(reste.left(fin));
            reste.remove(0, fin + 1);
            erreurs += ligne + QLatin1Char('\n');
            if (e.erreurLue)
                e.erreurLue(ligne);
        }
    };
    auto vider = [&] {
        ecrireTout(e.sortie, p.readAllStandardOutput(), p);
        lireErreurs();
    };
    if (e.entree) {
        qint64 lus = 0;
        // Input is sent only while the program runs. After each chunk the loop waits in 100 ms
        // steps until the chunk is written, reading output at each step. If the program exits
        // early, the rest of the input is dropped and the exit status decides.
        while (!e.entree->atEnd() && p.state() == QProcess::Running) {
            const QByteArray morceau = e.entree->read(kMorceau);
            lus += morceau.size();
            p.write(morceau);
            while (p.bytesToWrite() > 0 && p.state() == QProcess::Running) {
                p.waitForBytesWritten(100);
                vider();
            }
            if (e.entreeLue)
                e.entreeLue(lus);
        }
    }
    // Closing standard input marks the end of the input; output is then read until the program
    // exits.
    p.closeWriteChannel();
    while (p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(100);
        vider();
    }
    // A last read collects output that came between the final wait and the exit. Trailing error
    // text without a newline goes into the message but never to erreurLue.
    vider();
    if (!reste.isEmpty())
        erreurs += QString::fromUtf8(reste);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw AppError(MessageErreurClient(e.quoi, erreurs, m_compte.utilisateur));
}

QList<QStringList> ClientMariaDB::lignes(const QString& sql, const QString& quoi) const {
    QBuffer sortie;
    sortie.open(QIODevice::WriteOnly);
    // With --batch and --skip-column-names, each output line is one row with its columns separated
    // by tabs.
    lancer({.programme = QStringLiteral("mariadb"),
            .arguments = {QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("--execute=") + sql},
            .sortie = &sortie,
            .quoi = quoi});
    QList<QStringList> lignes;
    // Empty lines are skipped; each other line is split on tabs into one row.
    for (const QByteArray& ligne : sortie.data().split('\n'))
        if (!ligne.isEmpty())
            lignes.append(QString::fromUtf8(ligne).split(QLatin1Char('\t')));
    return lignes;
}

void ClientMariaDB::executer(const QByteArray& script, const QString& quoi) const {
    QBuffer entree;
    entree.setData(script);
    entree.open(QIODevice::ReadOnly);
    // The script goes through standard input in lancer's chunks, as a file given to the client
    // would.
    lancer({.programme = QStringLiteral("mariadb"), .entree = &entree, .quoi = quoi});
}

QString MessageErreurClient(const QString& quoi, const QString& erreurs, const QString& utilisateur) {
    // The verbose lines ("-- ...") are progress, not the cause.
    QString cause;
    // The cause is the last non-empty line that does not start with "--".
    for (const QString& ligne : erreurs.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!ligne.startsWith(QLatin1String("--")))
            cause = ligne.trimmed();
    // Takes the four digits after "ERROR" or "error", with or without a colon, as in "ERROR 1045
    // (28000)". No match gives 0, which picks no sentence.
    static const QRegularExpression code(QStringLiteral("(?:ERROR|[Ee]rror:?) ?:? ?(\\d{4})"));
    int numero = code.match(cause).captured(1).toInt();
    // This text joins the missing-rights group, whatever number the line carries.
    if (cause.contains(QLatin1String("insufficient privileges")))
        numero = 1227;
    const QString compte = utilisateur.isEmpty() ? QStringLiteral("indiqué") : QStringLiteral("« %1 »").arg(utilisateur);
    QString phrase;
    switch (numero) {
    case 1045:
    case 1698:
        phrase = QStringLiteral("le serveur a refusé le compte %1 : vérifiez le login et le mot de passe").arg(compte);
        break;
    case 2002:
    case 2003:
    case 2005:
    case 2006:
    case 2013:
        phrase = QStringLiteral("le serveur de base de données est injoignable");
        break;
    case 1044:
    case 1142:
    case 1227:
    case 1370:
        phrase = QStringLiteral("le compte %1 n'a pas les droits nécessaires").arg(compte);
        break;
    default:
        break;
    }
    // Example: quoi "La sauvegarde a échoué" with a cause numbered 2002 gives "La sauvegarde a
    // échoué : le serveur de base de données est injoignable.", then a line with the server's
    // message.
    QString message = quoi;
    if (!phrase.isEmpty())
        message += QStringLiteral(" : ") + phrase;
    message += QLatin1Char('.');
    if (!cause.isEmpty())
        message += QStringLiteral("\nMessage du serveur : ") + cause;
    return message;
}
