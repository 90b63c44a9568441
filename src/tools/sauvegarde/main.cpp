// Backs up the whole server (velmis, every year, horalinea_securite) into
// one owner-only file, or restores such a file.
//
//   horalinea-sauvegarde [--dossier DOSSIER] [--jours N] [compte]
//   horalinea-sauvegarde --restaurer FICHIER [--remplacer] [--dossier DOSSIER] [compte]
//
// compte: [--serveur HOTE] [--port PORT] [--socket FICHIER] [--utilisateur NOM]
//         [--fichier-options FICHIER]
//
// It works with a server account (mariadb-dump needs to read every
// database, a restore to create accounts and procedures), not with a
// program login: whoever holds such an account can dump the server with the
// client programs anyway, and a nightly backup run by cron has nobody to
// type a program password. Its password is one line of standard input (typed without
// echo on a terminal) or comes from a client option file, owner-only (for
// cron); it never appears on a command line, in the environment or in the
// output.
//
// Exit code: 0 done, 1 failed or refused (nothing half-written), 2 bad usage.

#include "data/Errors.h"
#include "model/ClientMariaDB.h"
#include "model/FichierSauvegarde.h"
#include "model/RestaurationServeur.h"
#include "model/SauvegardeServeur.h"
#include "platform/LectureTerminal.h"
#include "platform/TraductionsQt.h"
#include "tools/commun/SortiesOutil.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

namespace {

// Shown after every usage error, before exit code 2, and at the head of the help.
const QString kUsage = QStringLiteral(
    "Usage : horalinea-sauvegarde [--dossier DOSSIER] [--jours N] [compte du serveur]\n"
    "        horalinea-sauvegarde --restaurer FICHIER [--remplacer] [--dossier DOSSIER] [compte du serveur]\n"
    "Compte du serveur : [--serveur HOTE] [--port PORT] [--socket FICHIER] [--utilisateur NOM] "
    "[--fichier-options FICHIER]\n");

// On a terminal, the step on one line rewritten in place.
void afficherAvancement(int pourcent, const QString& etape) {
    // Without a terminal on standard error, as under cron, no progress is written, so a redirected
    // log gets only the final messages.
    if (!isatty(STDERR_FILENO))
        return;
    // The carriage return and erase-line sequence bring the cursor to the start of the line and
    // clear it, and the step is cut to 70 characters so each update rewrites one line.
    erreur() << "\r\033[K" << pourcent << " % " << etape.left(70);
    erreur().flush();
}

// Clears the progress line before a result or an error is printed; both the backup and restore
// paths and the error handler call it.
void finAvancement() {
    if (isatty(STDERR_FILENO))
        erreur() << "\r\033[K";
}

// From 1 MiB up, megabytes with one decimal (1572864 bytes gives 1.5 Mo); below, kilobytes rounded
// up, so 1 byte gives 1 ko, 1025 bytes 2 ko and 0 bytes 0 ko.
QString taille(qint64 octets) {
    return octets >= 1024 * 1024 ? QStringLiteral("%1 Mo").arg(double(octets) / (1024 * 1024), 0, 'f', 1)
                                 : QStringLiteral("%1 ko").arg((octets + 1023) / 1024);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-sauvegarde"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sauvegarde tout le serveur de l'établissement (velmis, chaque année scolaire, horalinea_securite) dans un "
        "fichier lisible par son seul propriétaire, ou restaure un tel fichier."));
    // A help option of its own rather than addHelpOption: it is answered only after the checks
    // below, with the custom listing and exit code 0.
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
    const QCommandLineOption dossier(
        QStringLiteral("dossier"),
        QStringLiteral("Dossier des sauvegardes (par défaut %1).").arg(fichier_sauvegarde::dossierParDefaut()),
        QStringLiteral("DOSSIER"));
    const QCommandLineOption jours(QStringLiteral("jours"),
                                   QStringLiteral("Après une sauvegarde réussie, supprime celles du dossier qui ont "
                                                  "plus de N jours."),
                                   QStringLiteral("N"));
    const QCommandLineOption restaurer(QStringLiteral("restaurer"),
                                       QStringLiteral("Restaure le fichier de sauvegarde FICHIER."),
                                       QStringLiteral("FICHIER"));
    const QCommandLineOption remplacer(
        QStringLiteral("remplacer"),
        QStringLiteral("Remplace les bases qui existent déjà (elles sont d'abord sauvegardées dans le dossier)."));
    const QCommandLineOption serveur(QStringLiteral("serveur"), QStringLiteral("Serveur (par défaut le serveur local)."),
                                     QStringLiteral("HOTE"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port du serveur."), QStringLiteral("PORT"));
    const QCommandLineOption socket(QStringLiteral("socket"), QStringLiteral("Fichier socket du serveur local."),
                                    QStringLiteral("FICHIER"));
    const QCommandLineOption utilisateur(QStringLiteral("utilisateur"),
                                         QStringLiteral("Compte du serveur : il lit toutes les bases pour une sauvegarde, "
                                                        "il administre le serveur pour une restauration."),
                                         QStringLiteral("NOM"));
    const QCommandLineOption options(
        QStringLiteral("fichier-options"),
        QStringLiteral("Fichier d'options du client MariaDB ([client] user=, password=), lisible par son seul "
                       "propriétaire : le mot de passe n'est alors pas demandé."),
        QStringLiteral("FICHIER"));
    parser.addOptions({aide, dossier, jours, restaurer, remplacer, serveur, port, socket, utilisateur, options});

    // parse() rather than process(), so a parser error returns here and is reported with the usage
    // text and exit code 2.
    const bool lu = parser.parse(app.arguments());
    QString faute;
    bool joursLu = true;
    // Read even without --jours; nombreJours and joursLu are consulted only when --jours is set.
    const int nombreJours = parser.value(jours).toInt(&joursLu);
    // Only the first fault found is reported, and any usage fault wins over --help, which is
    // answered only for an otherwise valid command line.
    if (!lu)
        faute = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        faute = QStringLiteral("argument inattendu : ") + parser.positionalArguments().first();
    else if (parser.isSet(jours) && (!joursLu || nombreJours < 1))
        faute = QStringLiteral("--jours attend un nombre de jours, au moins 1.");
    else if (parser.isSet(remplacer) && !parser.isSet(restaurer))
        faute = QStringLiteral("--remplacer ne sert qu'avec --restaurer.");
    else if (parser.isSet(jours) && parser.isSet(restaurer))
        faute = QStringLiteral("--jours ne sert qu'à la sauvegarde.");
    if (!faute.isEmpty()) {
        erreur() << "Erreur : " << faute << "\n" << kUsage;
        return 2;
    }
    if (parser.isSet(aide)) {
        sortie() << kUsage << "\n" << parser.applicationDescription() << "\n\n";
        // Each option is printed under its last name, the long one, with its value name when it
        // takes one; the help option itself is not listed.
        for (const QCommandLineOption& o :
             {dossier, jours, restaurer, remplacer, serveur, port, socket, utilisateur, options})
            sortie() << "  --" << o.names().last() << (o.valueName().isEmpty() ? QString() : QLatin1Char(' ') + o.valueName())
                     << "\n      " << o.description() << "\n";
        sortie() << "\nLe mot de passe du compte se lit sur l'entrée standard (sans écho au terminal) sauf avec "
                    "--fichier-options.\nCode de sortie : 0 fait, 1 échec ou refus, 2 erreur d'usage.\n";
        return 0;
    }

    try {
        // The password starts empty and is filled just below only when no option file is given.
        CompteServeur compte{parser.value(serveur), parser.value(port), parser.value(socket),
                             parser.value(utilisateur), {}, parser.value(options)};
        // Without an option file the password is one line of standard input read without echo;
        // with one, the file is checked before any client is built and no password is asked.
        if (compte.fichierOptions.isEmpty())
            compte.motDePasse = platform::lireLigne(QStringLiteral("Mot de passe du compte du serveur : "), true);
        else
            ClientMariaDB::verifierFichierOptions(compte.fichierOptions);
        const ClientMariaDB client(compte);
        // Blanks the password characters held in compte once the client has been built; done
        // earlier, the client would be constructed with the blanks.
        compte.motDePasse.fill(QLatin1Char(' '));
        const QString dossierSauvegardes =
            parser.isSet(dossier) ? parser.value(dossier) : fichier_sauvegarde::dossierParDefaut();

        // A restore ends here with exit 0 and never prunes, since --jours together with
        // --restaurer was refused above.
        if (parser.isSet(restaurer)) {
            const ResultatRestauration r = RestaurerServeur(client, parser.value(restaurer), parser.isSet(remplacer),
                                                            dossierSauvegardes, afficherAvancement);
            finAvancement();
            // Printed only when the restore reports a copy of the bases it replaced.
            if (!r.copieAvant.isEmpty())
                sortie() << "Copie des bases remplacées : " << r.copieAvant << "\n";
            sortie() << "Sauvegarde du " << r.sauvegarde.date.toString(QStringLiteral("dd/MM/yyyy à HH:mm"))
                     << " restaurée : " << r.sauvegarde.bases.join(QStringLiteral(", ")) << "\n";
            if (!r.comptes.isEmpty())
                sortie() << "Droits rétablis pour : " << r.comptes.join(QStringLiteral(", ")) << "\n";
            // Warnings go to standard error and leave the exit code at 0.
            for (const QString& a : r.avertissements)
                erreur() << "Attention : " << a << "\n";
            return 0;
        }

        const ResultatSauvegarde r = SauvegarderServeur(client, dossierSauvegardes, afficherAvancement);
        finAvancement();
        sortie() << "Sauvegarde écrite : " << r.fichier << " (" << taille(r.octets)
                 << " ; bases : " << r.bases.join(QStringLiteral(", ")) << ")\n";
        for (const QString& a : r.avertissements)
            erreur() << "Attention : " << a << "\n";
        // Old backups are pruned only after SauvegarderServeur has returned; if it throws, control
        // jumps to the handler and nothing is deleted. Each removed file is named on standard
        // output.
        if (parser.isSet(jours))
            for (const QString& ancien :
                 fichier_sauvegarde::supprimerAnciennes(dossierSauvegardes, nombreJours, QDateTime::currentDateTime()))
                sortie() << "Ancienne sauvegarde supprimée : " << ancien << "\n";
        return 0;
    } catch (const AppError& e) {
        finAvancement();
        erreur() << e.message() << "\n";
        return 1;
    }
}
