// Fills a private server with a demo school (or the large school of the
// bench): the active year, an archive year and their rows of `velmis`.
// The databases and tables must exist already.
//
//   horalinea-seed --connexion FICHIER --annee 2026/2027 --archive 2025/2026
//                  --taille demo|grand --comptes FICHIER [--graine N]

#include "data/Errors.h"
#include "tools/seed/Comptes.h"
#include "tools/seed/Semis.h"
#include "platform/TraductionsQt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ChargerTraductionsQt();
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-seed"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Remplit les bases d'une école de démonstration."));
    parser.addHelpOption();
    const QCommandLineOption connexion(QStringLiteral("connexion"),
                                       QStringLiteral("Fichier de connexion au serveur (host, port, user, password)."),
                                       QStringLiteral("fichier"));
    const QCommandLineOption annee(QStringLiteral("annee"), QStringLiteral("Année scolaire active, AAAA/AAAA."),
                                   QStringLiteral("code"));
    const QCommandLineOption archive(QStringLiteral("archive"), QStringLiteral("Année d'archive, AAAA/AAAA."),
                                     QStringLiteral("code"));
    const QCommandLineOption taille(QStringLiteral("taille"), QStringLiteral("demo ou grand."), QStringLiteral("taille"),
                                    QStringLiteral("demo"));
    const QCommandLineOption comptes(QStringLiteral("comptes"),
                                     QStringLiteral("Fichier où écrire les comptes de démonstration."),
                                     QStringLiteral("fichier"));
    const QCommandLineOption graine(QStringLiteral("graine"), QStringLiteral("Graine du tirage (défaut 2026)."),
                                    QStringLiteral("N"), QStringLiteral("2026"));
    parser.addOptions({connexion, annee, archive, taille, comptes, graine});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const QCommandLineOption* requise : {&connexion, &annee, &archive, &comptes})
        if (!parser.isSet(*requise)) {
            err << "Option manquante : --" << requise->names().first() << "\n";
            return 2;
        }
    semis::OptionsSemis options;
    options.annee = parser.value(annee);
    options.archive = parser.value(archive);
    if (parser.value(taille) == QLatin1String("demo"))
        options.taille = semis::Taille::Demo;
    else if (parser.value(taille) == QLatin1String("grand"))
        options.taille = semis::Taille::Grand;
    else {
        err << "Taille inconnue : " << parser.value(taille) << " (demo ou grand)\n";
        return 2;
    }
    bool ok = false;
    options.graine = parser.value(graine).toULongLong(&ok);
    if (!ok) {
        err << "Graine invalide : " << parser.value(graine) << "\n";
        return 2;
    }

    QElapsedTimer chrono;
    chrono.start();
    try {
        // The accounts file is opened before anything is emptied: a folder
        // that cannot be written must not cost the two years their rows.
        // It replaces the previous file only once the seeding has succeeded.
        QSaveFile fichier(parser.value(comptes));
        if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text)) {
            err << "Impossible d'écrire le fichier des comptes " << parser.value(comptes) << " ("
                << fichier.errorString() << "). Aucune base n'a été modifiée.\n";
            return 1;
        }
        fichier.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const semis::RapportSemis rapport =
            semis::semer(semis::lireConnexion(parser.value(connexion), semis::Compte::Administration), options, [&](const QString& ligne) {
                out << ligne << "\n";
                out.flush();
            });
        if (fichier.write(semis::texteComptes(rapport.comptes).toUtf8()) < 0 || !fichier.commit()) {
            err << "Impossible d'écrire " << parser.value(comptes) << "\n";
            return 1;
        }
        out << "Semis terminé en " << QString::number(chrono.elapsed() / 1000.0, 'f', 1) << " s; comptes dans "
            << fichier.fileName() << ".\n";
    } catch (const AppError& e) {
        err << "Échec du semis : " << e.message() << "\n";
        return 1;
    }
    return 0;
}
