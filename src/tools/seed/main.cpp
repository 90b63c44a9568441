// Fills a private server with a demo school (or the large school of the
// bench) as it stands on a day: the year in progress, with its lesson log
// up to the day before, an archive year and their rows of `velmis`.
// The databases and tables must exist already.
//
//   horalinea-seed --connexion FICHIER --comptes FICHIER [--jour AAAA-MM-JJ]
//                  [--annee 2026/2027] [--archive 2025/2026]
//                  [--taille demo|grand] [--graine N]
//   horalinea-seed --plan [--jour AAAA-MM-JJ]   the years and log days it
//                  would seed, one "clé=valeur" a line, without a server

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
    const QCommandLineOption jour(QStringLiteral("jour"),
                                  QStringLiteral("Jour du semis, AAAA-MM-JJ : le cahier de texte s'arrête la veille "
                                                 "(défaut : aujourd'hui)."),
                                  QStringLiteral("date"));
    const QCommandLineOption annee(QStringLiteral("annee"),
                                   QStringLiteral("Année scolaire active, AAAA/AAAA (défaut : l'année en cours ce jour-là)."),
                                   QStringLiteral("code"));
    const QCommandLineOption archive(QStringLiteral("archive"),
                                     QStringLiteral("Année d'archive, AAAA/AAAA (défaut : l'année d'avant)."),
                                     QStringLiteral("code"));
    const QCommandLineOption plan(QStringLiteral("plan"),
                                  QStringLiteral("Écrit les années et les jours du cahier de texte, sans rien semer."));
    const QCommandLineOption taille(QStringLiteral("taille"), QStringLiteral("demo ou grand."), QStringLiteral("taille"),
                                    QStringLiteral("demo"));
    const QCommandLineOption comptes(QStringLiteral("comptes"),
                                     QStringLiteral("Fichier où écrire les comptes de démonstration."),
                                     QStringLiteral("fichier"));
    const QCommandLineOption graine(QStringLiteral("graine"), QStringLiteral("Graine du tirage (défaut 2026)."),
                                    QStringLiteral("N"), QStringLiteral("2026"));
    parser.addOptions({connexion, jour, annee, archive, taille, comptes, graine, plan});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    semis::OptionsSemis options;
    if (parser.isSet(jour)) {
        options.jour = QDate::fromString(parser.value(jour), Qt::ISODate);
        if (!options.jour.isValid()) {
            err << "Jour invalide : " << parser.value(jour) << " (attendu AAAA-MM-JJ)\n";
            return 2;
        }
    }
    options.annee = parser.value(annee);
    options.archive = parser.value(archive);
    if (parser.isSet(plan)) {
        const semis::OptionsSemis completes = semis::completer(options);
        const semis::PeriodeCahier cahier = semis::periodeCahier(options);
        out << "annee=" << completes.annee << "\narchive=" << completes.archive
            << "\npremier_jour=" << cahier.premier.toString(Qt::ISODate)
            << "\ndernier_jour=" << (cahier.vide() ? QString() : cahier.dernier.toString(Qt::ISODate)) << "\n";
        return 0;
    }
    for (const QCommandLineOption* requise : {&connexion, &comptes})
        if (!parser.isSet(*requise)) {
            err << "Option manquante : --" << requise->names().first() << "\n";
            return 2;
        }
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
