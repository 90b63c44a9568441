// Measures a MIP solver (CBC) and a prover (Z3) against our own search on the instances of a
// year database, both with the same time limit, and prints one line per
// instance and solver: hours placed of those asked, double bookings counted
// in memory (must be 0), the week's penalty, wall time, whether the limit
// stopped it.
//
//   horalinea-duel-solveurs --connexion var/mariadb-bench/connection.ini --annee 2026/2027
//       [--limite 60] [--instances vide,tiers] [--solveurs nous,cbc,z3]
//
// "vide": the year emptied, every allocation's hours to place; "tiers": one
// current course in three kept (the others withdrawn); "tel": the year as it
// stands. Nothing is written to the database.

#include "ConflitsMemoire.h"
#include "ModeleLp.h"
#include "SolveurCbc.h"
#include "SolveurZ3.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/PlacementDonnees.h"
#include "model/PlacementMoteur.h"
#include "tools/seed/Semis.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// The instance works on a copy, so the year's problem is shared by every instance unchanged. "tel"
// returns the copy as it is. Otherwise all locks are dropped, and "tiers" takes back those at
// positions 0, 3, 6 and so on: seven locks keep three. Any other name throws.
PlacementProbleme instance(const PlacementProbleme& annee, const QString& nom) {
    PlacementProbleme p = annee;
    if (nom == QLatin1String("tel"))
        return p;
    p.verrous.clear();
    if (nom == QLatin1String("tiers"))
        for (int i = 0; i < annee.verrous.size(); i += 3)
            p.verrous.append(annee.verrous.at(i));
    else if (nom != QLatin1String("vide"))
        throw AppError(QStringLiteral("Instance inconnue : %1 (vide, tiers ou tel).").arg(nom));
    // Every allocation starts again from all of its hours. Then each kept lock takes one hour from
    // each allocation it lists, never below zero: an allocation of 2 hours listed in 3 locks ends
    // at 0, not at -1.
    for (PlacementProbleme::Allocation& a : p.allocations)
        a.heures = a.heuresTotal;
    for (const PlacementProbleme::Verrou& v : p.verrous)
        for (int a : v.allocations)
            p.allocations[a].heures = std::max(0, p.allocations[a].heures - 1);
    return p;
}

// Z3 receives only objectifsSouples from the model options. An unknown name throws, which main
// catches, so solvers listed after it never run.
PlacementResultat resoudre(const QString& solveur, const PlacementProbleme& p, const PlacementOptions& o,
                           const OptionsModele& modele) {
    if (solveur == QLatin1String("nous"))
        return PlacerAutomatiquement(p, o);
    if (solveur == QLatin1String("cbc"))
        return PlacerParCbc(p, o, modele);
    if (solveur == QLatin1String("z3"))
        return PlacerParZ3(p, o, modele.objectifsSouples);
    throw AppError(QStringLiteral("Solveur inconnu : %1 (nous, cbc ou z3).").arg(solveur));
}

// The whole LP text must be written. A failed open or a short write throws. On success, the
// model's size is printed.
void ecrireModele(const PlacementProbleme& p, const OptionsModele& modele, const QString& chemin) {
    const ModeleLp m = ConstruireModeleLp(p, modele);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(m.texte) != m.texte.size())
        throw AppError(QStringLiteral("Impossible d'écrire %1").arg(chemin));
    QTextStream(stdout) << chemin << " : " << m.variables << " variables, " << m.contraintes << " contraintes\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    // An explicit platform is kept. Otherwise the GUI application starts on the offscreen
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Compare le placement automatique à un solveur en nombres entiers."));
    parser.addHelpOption();
    const QCommandLineOption connexion(QStringLiteral("connexion"), QStringLiteral("Fichier de connexion du serveur."),
                                       QStringLiteral("fichier"));
    const QCommandLineOption annee(QStringLiteral("annee"), QStringLiteral("Année scolaire."), QStringLiteral("code"));
    const QCommandLineOption limite(QStringLiteral("limite"), QStringLiteral("Secondes par résolution."),
                                    QStringLiteral("s"), QStringLiteral("60"));
    const QCommandLineOption instances(QStringLiteral("instances"), QStringLiteral("vide, tiers, tel."),
                                       QStringLiteral("liste"), QStringLiteral("vide,tiers"));
    const QCommandLineOption solveurs(QStringLiteral("solveurs"), QStringLiteral("nous, cbc, z3."), QStringLiteral("liste"),
                                      QStringLiteral("nous,cbc"));
    const QCommandLineOption lp(QStringLiteral("lp"),
                                QStringLiteral("Écrit le modèle de chaque instance dans DOSSIER/<instance>.lp, sans rien résoudre."),
                                QStringLiteral("dossier"));
    const QCommandLineOption trous(QStringLiteral("trous"), QStringLiteral("Le modèle compte les trous des classes."));
    const QCommandLineOption sansJours(QStringLiteral("sans-jours"),
                                       QStringLiteral("Le modèle ne compte pas les jours des enseignants."));
    const QCommandLineOption matinees(QStringLiteral("matinees"),
                                      QStringLiteral("Le modèle pousse les heures vers le début du jour."));
    const QCommandLineOption sansObjectifs(QStringLiteral("sans-objectifs"),
                                           QStringLiteral("CBC et Z3 ne cherchent qu'une semaine sans conflit."));
    parser.addOptions({connexion, annee, limite, instances, solveurs, lp, trous, sansJours, matinees, sansObjectifs});
    parser.process(app);
    QTextStream out(stdout);
    try {
        // Both are required. The error is thrown before any connection is set up.
        if (!parser.isSet(connexion) || !parser.isSet(annee))
            throw AppError(QStringLiteral("--connexion et --annee sont nécessaires."));
        const ConnectionSettings c = semis::lireConnexion(parser.value(connexion));
        const QString code = parser.value(annee);
        TAPDataModule& dm = TAPDataModule::instance();
        dm.setParameters(Connexion::Installation, c, c.BaseDeDonneesAP);
        // Both connections use the same server settings: Installation on the AP database, Annee on
        // the year's database.
        dm.setParameters(Connexion::Annee, c, NomBaseDeDonneesAnnee(code));
        Session::current().Annee = code;
        // The charge is loaded once. Every instance is derived from it in memory, so the database
        // is only read.
        const PlacementCharge charge = ChargerPlacement(code);
        OptionsModele modele;
        modele.trousClasses = parser.isSet(trous);
        modele.joursEnseignants = !parser.isSet(sansJours);
        modele.matinees = parser.isSet(matinees);
        modele.objectifsSouples = !parser.isSet(sansObjectifs);
        PlacementOptions options;
        // The limit is not checked: a value that is not a number reads as 0.
        options.limiteSecondes = parser.value(limite).toInt();
        // The tab-separated header is printed only when solving. With --lp, only the written files
        // are reported.
        if (!parser.isSet(lp))
            out << QStringLiteral("instance\tsolveur\tplacées\tconflits\tpénalité\ttemps (s)\tlimite atteinte\n");
        for (const QString& nom : parser.value(instances).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const PlacementProbleme p = instance(charge.probleme, nom);
            if (parser.isSet(lp)) {
                // With --lp, each instance's model is written to DOSSIER/<instance>.lp and no
                // solver runs for it.
                ecrireModele(p, modele, QDir(parser.value(lp)).filePath(nom + QStringLiteral(".lp")));
                continue;
            }
            for (const QString& solveur : parser.value(solveurs).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const PlacementResultat r = resoudre(solveur, p, options, modele);
                // The total asked for comes from the result's heuresDemandees. Conflicts are
                // counted against the instance p that was solved.
                out << nom << '\t' << solveur << '\t' << r.poses.size() << '/' << r.heuresDemandees << '\t'
                    << ConflitsEnMemoire(p, r.poses) << '\t' << r.penalite << '\t'
                    << QString::number(r.millisecondes / 1000.0, 'f', 1) << '\t'
                    << (r.tempsEcoule ? QStringLiteral("oui") : QStringLiteral("non")) << '\n';
                // Names the lesson of the first unplaced hour, found through its allocation index
                // in p, with the reason given.
                if (!r.manques.isEmpty())
                    out << "  premier manque : " << p.allocations.at(r.manques.first().allocation).lecon << " — "
                        << r.manques.first().raison << '\n';
                out.flush();
            }
        }
    } catch (const AppError& e) {
        QTextStream(stderr) << "Échec : " << e.message() << '\n';
        return 1;
    }
    return 0;
}
