// Writes the suite's connection settings file for a given server, as the
// suite's installation tool does. The password is read from the standard
// input (first line; typed without echo on a terminal), never from the
// command line where other users of the machine could see it. With
// --verifier the values are tried on the server first, and nothing is
// written unless they work.

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "data/ExigencesServeur.h"
#include "platform/LectureTerminal.h"
#include "platform/TraductionsQt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace {

// Empty when the program could work with these values: the connection
// opens, the server ignores the case of table names and the installation
// database holds its list of years. Otherwise what failed, in French.
QString verifierConnexion(const ConnectionSettings& settings) {
    TAPDataModule& dm = TAPDataModule::instance();
    try {
        dm.setTls(ReadTlsSettings());
        dm.setParameters(Connexion::Installation, settings, kBaseInstallation);
        dm.connectAndDisconnect(Connexion::Installation);
    } catch (const DbError& e) {
        return ExpliquerEchecConnexion(e, settings, kBaseInstallation);
    } catch (const AppError& e) {
        return e.message();
    }
    try {
        if (const QString refus = RefusCasseDesTables(Connexion::Installation); !refus.isEmpty())
            return refus;
        dm.select(Connexion::Installation, QStringLiteral("SELECT COUNT(*) AS annees FROM annee_scolaire"));
    } catch (const DbError& e) {
        return QStringLiteral("La connexion s'ouvre, mais le compte « %1 » ne peut pas lire la liste des années "
                              "(%2.annee_scolaire) : créez ses tables (db/velmis.sql) et accordez-lui ses droits "
                              "(tools/mettre-a-niveau-serveur.sh).\r\n(Réponse du serveur : %3)")
            .arg(settings.Utilisateur, kBaseInstallation, e.message().trimmed());
    }
    dm.close(Connexion::Installation);
    return {};
}

}  // namespace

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
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("Base de données de l'installation (toujours « velmis »)."),
                                  QStringLiteral("nom"), kBaseInstallation);
    const QCommandLineOption verifier(
        QStringLiteral("verifier"),
        QStringLiteral("Essaie d'abord la connexion au serveur ; n'écrit rien si elle échoue."));
    parser.addOptions({output, server, port, user, base, verifier});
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
    const QString refusBase = RefusBaseInstallation(settings.BaseDeDonneesAP);
    const QList<std::pair<bool, QString>> refus = {
        {settings.Serveur.isEmpty(), QStringLiteral("Indiquez le serveur avec --serveur.")},
        {!portValide || numeroPort < 1 || numeroPort > 65535,
         QStringLiteral("Le port « %1 » n'est pas valide : indiquez un nombre de 1 à 65535 avec --port.")
             .arg(settings.Port)},
        {settings.Utilisateur.isEmpty(), QStringLiteral("Indiquez le compte avec --utilisateur.")},
        {settings.BaseDeDonneesAP.isEmpty(), QStringLiteral("Indiquez la base de données de l'installation avec --base.")},
        {!refusBase.isEmpty(),
         refusBase + QStringLiteral(" Créez-la sous ce nom sur le serveur et indiquez --base %1 (ou omettez --base).")
                         .arg(kBaseInstallation)},
    };
    for (const auto& [refuse, message] : refus)
        if (refuse)
            return refuser(message);
    settings.MotDePasse =
        platform::lireLigne(QStringLiteral("Mot de passe du compte %1 : ").arg(settings.Utilisateur), true);
    if (settings.MotDePasse.isEmpty())
        return refuser(QStringLiteral("Le mot de passe du compte est vide : écrivez-le sur l'entrée standard."));

    if (parser.isSet(verifier)) {
        if (const QString echec = verifierConnexion(settings); !echec.isEmpty()) {
            err << QString(echec).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << "\n"
                << "Rien n'a été écrit.\n";
            return 1;
        }
        QTextStream(stdout) << QStringLiteral("Connexion vérifiée : %1@%2, port %3, base %4.\n")
                                   .arg(settings.Utilisateur, settings.Serveur, settings.Port, kBaseInstallation);
    }

    const QString path = parser.isSet(output) ? parser.value(output) : GetConfigFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!WriteConnectionSettings(path, settings, ProgramPassPhrase())) {
        err << "Impossible d'écrire " << path << "\n";
        return 1;
    }
    QTextStream(stdout) << path << "\n";
    return 0;
}
