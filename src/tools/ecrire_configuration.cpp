// Writes the suite's connection settings file for a given server, as the
// suite's installation tool does. The password is read from the standard
// input (first line), never from the command line where other users of the
// machine could see it.

#include "data/Cipher.h"
#include "data/ConnectionSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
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
    if (!parser.isSet(user)) {
        err << "Indiquez le compte avec --utilisateur.\n";
        return 2;
    }
    QTextStream in(stdin);
    const QString password = in.readLine();

    const QString path = parser.isSet(output) ? parser.value(output) : GetConfigFilePath();
    const ConnectionSettings settings{parser.value(base), parser.value(server), parser.value(port), parser.value(user),
                                      password};
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteConnectionSettings(path, settings, ProgramPassPhrase())) {
        err << "Impossible d'écrire " << path << "\n";
        return 1;
    }
    QTextStream(stdout) << path << "\n";
    return 0;
}
