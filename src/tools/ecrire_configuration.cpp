// Writes the suite's connection settings file for a given server, as the
// suite's installation tool does. The password is read from the standard
// input (first line), never from the command line where other users of the
// machine could see it.

#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "platform/TraductionsQt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-config"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Écrit le fichier de paramètres de connexion config_velmis.ini (mot de passe lu sur l'entrée standard)."));
    parser.addHelpOption();
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("fichier")},
                                    QStringLiteral("Fichier à écrire (par défaut celui du répertoire système)."),
                                    QStringLiteral("chemin"));
    const QCommandLineOption server(QStringLiteral("serveur"), QStringLiteral("Nom ou adresse du serveur."),
                                    QStringLiteral("hôte"), QStringLiteral("localhost"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port du serveur."), QStringLiteral("port"),
                                  QStringLiteral("3306"));
    const QCommandLineOption user(QStringLiteral("utilisateur"), QStringLiteral("Compte du serveur."),
                                  QStringLiteral("nom"));
    const QCommandLineOption base(QStringLiteral("base"), QStringLiteral("Base de données de l'installation."),
                                  QStringLiteral("nom"), QStringLiteral("velmis"));
    parser.addOptions({output, server, port, user, base});
    parser.process(app);

    QTextStream err(stderr);
    // A file the program could not connect with is worse than none: it
    // would be found and trusted. Nothing is written unless every value
    // can be used.
    auto refuser = [&err](const QString& message) {
        err << message << "\n";
        return 2;
    };
    ConnectionSettings settings{parser.value(base).trimmed(), parser.value(server).trimmed(),
                                parser.value(port).trimmed(), parser.value(user).trimmed(), QString()};
    bool portValide = false;
    const int numeroPort = settings.Port.toInt(&portValide);
    const QList<std::pair<bool, QString>> refus = {
        {settings.Serveur.isEmpty(), QStringLiteral("Indiquez le serveur avec --serveur.")},
        {!portValide || numeroPort < 1 || numeroPort > 65535,
         QStringLiteral("Le port « %1 » n'est pas valide : indiquez un nombre de 1 à 65535 avec --port.")
             .arg(settings.Port)},
        {settings.Utilisateur.isEmpty(), QStringLiteral("Indiquez le compte avec --utilisateur.")},
        {settings.BaseDeDonneesAP.isEmpty(), QStringLiteral("Indiquez la base de données de l'installation avec --base.")},
    };
    for (const auto& [refuse, message] : refus)
        if (refuse)
            return refuser(message);
    settings.MotDePasse = QTextStream(stdin).readLine();
    if (settings.MotDePasse.isEmpty())
        return refuser(QStringLiteral("Le mot de passe du compte est vide : écrivez-le sur l'entrée standard."));

    const QString path = parser.isSet(output) ? parser.value(output) : GetConfigFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteConnectionSettings(path, settings, ProgramPassPhrase())) {
        err << "Impossible d'écrire " << path << "\n";
        return 1;
    }
    QTextStream(stdout) << path << "\n";
    return 0;
}
