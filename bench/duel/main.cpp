// The side-by-side bench of automatic placement. Seeds the demo school and
// the large school on a private server of its own and, on each instance
// (a third of the courses kept as locked courses, then every course
// withdrawn), runs our engine and FET with the same time limit and seed.
// On request the solver libraries measured against it (CBC, a MIP solver;
// Z3, a prover) run on the same instances. Prints one table: hours placed,
// courses in conflict under the grids' own rule (must be 0, and counted
// again in memory), the week's soft-goal score (our weights on both sides,
// lower is better) and wall time.
//
//   horalinea-duel-placement [--limite 1800] [--graine 1] [--ecoles demo,grand] [--port 33321]
//                            [--cotes horalinea,fet,cbc,z3] [--modele trous,matinees,sans-jours,sans-objectifs]
//                            [--garder-fet DOSSIER]

#include "ConflitsMemoire.h"
#include "CoteFet.h"
#include "SolveurCbc.h"
#include "SolveurZ3.h"
#include "ServeurBench.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/PlacementDonnees.h"
#include "model/PlacementMoteur.h"
#include "tools/seed/Semis.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

namespace {

// kAnnee is the year database that each school is seeded into, trimmed and placed from. kArchive
// is a second database that creerBases creates next to it and that the seeder receives as
// options.archive.
const QString kAnnee = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");

// One row of the table. mesurer fills the counts and timings, the side's function adds its name
// and ending, and main adds the instance label. When mesurer writes a note into `fin`, the side
// later puts its ending in front of it, so the ending is read first.
struct Ligne {
    QString instance;
    QString cote;
    // placees counts the result's poses. demandees sums the hours of the loaded allocations, so
    // every side on one instance is measured against the same total.
    int placees = 0;
    int demandees = 0;
    int conflits = 0;
    DetailPenalite score;
    double secondes = 0;
    double secondesSemaineComplete = -1;  // when the side first had every hour placed
    QString fin;
};

// What the instance keeps of the seeded week, in the order they run: each
// withdraws more courses than the one before.
struct Variante {
    QString nom;
    QString retrait;  // the statement that withdraws the others
};

// Both statements run one after the other on the same year database, with no reseeding between
// them, so the second starts from what the first kept. With ids 1 to 6, the first keeps 3 and 6
// valid and the second withdraws those. Swapping the two would leave the second with nothing left
// to withdraw.
const QList<Variante> kVariantes = {
    {QStringLiteral("un tiers verrouillé"),
     QStringLiteral("UPDATE cours SET valide = '0' WHERE valide = '1' AND MOD(id, 3) <> 0")},
    {QStringLiteral("vidée"), QStringLiteral("UPDATE cours SET valide = '0' WHERE valide = '1'")},
};

// Placed hours, conflicts and score of a result, measured the same way
// whatever side found it.
Ligne mesurer(const PlacementCharge& charge, const PlacementResultat& r) {
    // Each call fills a fresh row. The side name, the instance and the ending are left for the
    // caller to set.
    Ligne l;
    l.placees = int(r.poses.size());
    for (const auto& a : charge.probleme.allocations)
        l.demandees += a.heures;
    // Conflicts are counted on the courses the result proposes, following the grids' rule. This is
    // the column that must read 0.
    l.conflits = CoursEnConflit(CoursProposes(charge, r));
    // The same count in memory, on another road: the two must agree.
    const int enMemoire = ConflitsEnMemoire(charge.probleme, r.poses);
    // When both counts agree, `fin` stays empty, so only the side's ending appears.
    if (enMemoire != l.conflits)
        l.fin = QStringLiteral(" (en mémoire : %1)").arg(enMemoire);
    l.score = DetaillerPenalite(charge.probleme, r.poses);
    // The time comes from r.millisecondes. placerIci overwrites that value with its own clock
    // first, while for FET it is whatever PlacerParFet recorded.
    l.secondes = double(r.millisecondes) / 1000.0;
    return l;
}

using Placer = std::function<PlacementResultat(const PlacementProbleme&, const PlacementOptions&)>;

// A side that places in this process: our engine, or a solver library.
Ligne placerIci(const QString& nom, const PlacementCharge& charge, quint32 graine, int limite, const Placer& placer) {
    // Every side gets the same seed and limit. All other options keep the defaults of a fresh
    // PlacementOptions.
    PlacementOptions options;
    options.graine = graine;
    options.limiteSecondes = limite;
    QElapsedTimer chrono;
    chrono.start();
    PlacementResultat r = placer(charge.probleme, options);
    // This replaces whatever the placer recorded, so every side placed in this process is timed
    // the same way, from the call to its return.
    r.millisecondes = chrono.elapsed();
    Ligne l = mesurer(charge, r);
    l.cote = nom;
    if (r.millisecondesSemaineComplete >= 0)
        l.secondesSemaineComplete = double(r.millisecondesSemaineComplete) / 1000.0;
    // The ending is chosen in this order: a reached limit wins even when hours are missing, then
    // "terminé" when nothing is missing, otherwise the reason of the first missing hour. It goes
    // in front of any in-memory note.
    l.fin.prepend(r.tempsEcoule ? QStringLiteral("limite atteinte")
                  : r.manques.isEmpty() ? QStringLiteral("terminé")
                                        : QStringLiteral("incomplet : ") + r.manques.first().raison);
    return l;
}

Ligne horalinea(const PlacementCharge& charge, quint32 graine, int limite) {
    // PlacerAutomatiquement already has the Placer signature, so it is passed as it is.
    return placerIci(QStringLiteral("Horalinea"), charge, graine, limite, PlacerAutomatiquement);
}

// The solver libraries measured against our engine; their model's parts
// are chosen on the command line.
OptionsModele modeleSolveurs;

// The lambda captures nothing and reads the global modeleSolveurs at call time. The parts parsed
// in main therefore apply, because they are set before any side runs.
Ligne cbc(const PlacementCharge& charge, quint32 graine, int limite) {
    return placerIci(QStringLiteral("CBC"), charge, graine, limite, [](const PlacementProbleme& p, const PlacementOptions& o) {
        return PlacerParCbc(p, o, modeleSolveurs);
    });
}

Ligne z3(const PlacementCharge& charge, quint32 graine, int limite) {
    return placerIci(QStringLiteral("Z3"), charge, graine, limite, [](const PlacementProbleme& p, const PlacementOptions& o) {
        // Z3 receives only objectifsSouples. The trous, matinees and sans-jours parts chosen on
        // the command line do not reach it.
        return PlacerParZ3(p, o, modeleSolveurs.objectifsSouples);
    });
}

// Where FET's files are kept, when asked: one folder per instance.
QString dossierFet;

// FET is not timed through placerIci: its seconds come from the result PlacerParFet returns.
// dossierFet is empty unless --garder-fet is given, and main sets it before each instance.
Ligne fet(const PlacementCharge& charge, quint32 graine, int limite) {
    const ResultatFet f = PlacerParFet(charge, graine, limite, dossierFet);
    Ligne l = mesurer(charge, f.resultat);
    l.cote = QStringLiteral("FET");
    // FET stops at its first complete timetable.
    if (f.termine && l.placees == l.demandees)
        l.secondesSemaineComplete = l.secondes;
    // The ending is chosen in this order: FET's error text first, then "terminé", otherwise the
    // limit. Any in-memory note from mesurer stays after it.
    l.fin.prepend(!f.echec.isEmpty() ? QStringLiteral("échec : ") + f.echec
                  : f.termine        ? QStringLiteral("terminé")
                                     : QStringLiteral("limite atteinte, non terminé"));
    return l;
}

using Cote = std::function<Ligne(const PlacementCharge&, quint32, int)>;

// Columns: instance, side, placed, conflicts, score and its parts, time.
const QList<int> kLargeurs = {28, 10, 11, 10, 8, 13, 8, 13, 8, 11, 11};

// The first two cells (instance, side) are left-justified and the numbers right-justified. Padding
// never truncates, so a longer cell pushes the following columns right. There can be no more cells
// than kLargeurs has widths. The ending is appended after two spaces, unpadded.
QString rangee(const QStringList& cellules, const QString& fin) {
    QString r;
    for (int i = 0; i < cellules.size(); ++i)
        r += i < 2 ? cellules.at(i).leftJustified(kLargeurs.at(i)) : cellules.at(i).rightJustified(kLargeurs.at(i));
    return r + QStringLiteral("  ") + fin;
}

// The Enseignants column adds the teachers' days and the teachers' gaps together. Score is
// d.total(). The eleven cells match the eleven widths.
QString texte(const Ligne& l) {
    const DetailPenalite& d = l.score;
    return rangee({l.instance, l.cote, QStringLiteral("%1/%2").arg(l.placees).arg(l.demandees),
                   QString::number(l.conflits), QString::number(d.total()), QString::number(d.repartition),
                   QString::number(d.trousClasses), QString::number(d.joursEnseignants + d.trousEnseignants),
                   QString::number(d.autresSalles), QString::number(l.secondes, 'f', 2),
                   l.secondesSemaineComplete < 0 ? QStringLiteral("-") : QString::number(l.secondesSemaineComplete, 'f', 2)},
                  l.fin);
}

// Built with the same rangee so the titles line up over texte's cells. "Fin" takes the unpadded
// ending's place.
QString entete() {
    return rangee({QStringLiteral("Instance"), QStringLiteral("Côté"), QStringLiteral("Placées"),
                   QStringLiteral("Conflits"), QStringLiteral("Score"), QStringLiteral("Répartition"),
                   QStringLiteral("Trous"), QStringLiteral("Enseignants"), QStringLiteral("Salles"),
                   QStringLiteral("Temps (s)"), QStringLiteral("Complète")},
                  QStringLiteral("Fin"));
}

// The program's connections on the bench's server, year `kAnnee`.
void connecter(const ConnectionSettings& direct) {
    // The cast assigns only the ConnectionSettings part of the session, leaving its other fields
    // alone. The year fields are then set by hand. Both data-module connections use the same
    // server: Installation on BaseDeDonneesAP, Annee on the year's database.
    Session& session = Session::current();
    static_cast<ConnectionSettings&>(session) = direct;
    session.Annee = kAnnee;
    session.BaseDeDonnees = NomBaseDeDonneesAnnee(kAnnee);
    session.AnneeActive = true;
    TAPDataModule& dm = TAPDataModule::instance();
    dm.setParameters(Connexion::Installation, direct, direct.BaseDeDonneesAP);
    dm.setParameters(Connexion::Annee, direct, session.BaseDeDonnees);
}

// Closes the year connection, then the installation one. It is called before each school's
// databases are created and once after every instance has run.
void fermer() {
    TAPDataModule::instance().close(Connexion::Annee);
    TAPDataModule::instance().close(Connexion::Installation);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("horalinea-duel-placement"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Compare le placement automatique d'Horalinea et FET sur les mêmes écoles."));
    parser.addHelpOption();
    const QCommandLineOption limite(QStringLiteral("limite"), QStringLiteral("Limite de temps de chaque côté, en secondes."),
                                    QStringLiteral("S"), QStringLiteral("1800"));
    const QCommandLineOption graine(QStringLiteral("graine"), QStringLiteral("Graine des deux côtés."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption ecoles(QStringLiteral("ecoles"), QStringLiteral("Écoles à semer : demo, grand."),
                                    QStringLiteral("liste"), QStringLiteral("demo,grand"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port du serveur du banc."),
                                  QStringLiteral("port"), QStringLiteral("33321"));
    const QCommandLineOption garder(QStringLiteral("garder-fet"),
                                    QStringLiteral("Garde les fichiers de FET dans DOSSIER/<instance>."),
                                    QStringLiteral("DOSSIER"));
    const QCommandLineOption cotesChoisis(QStringLiteral("cotes"),
                                          QStringLiteral("Côtés à mesurer : horalinea, fet, cbc, z3."),
                                          QStringLiteral("liste"), QStringLiteral("horalinea,fet"));
    const QCommandLineOption modele(
        QStringLiteral("modele"),
        QStringLiteral("Parties du modèle de CBC et Z3 : trous (des classes), matinees (heures tôt), sans-jours "
                       "(des enseignants), sans-objectifs (les règles seules)."),
        QStringLiteral("liste"));
    parser.addOptions({limite, graine, ecoles, port, garder, cotesChoisis, modele});
    parser.process(app);

    bool ok = false;
    // A value that is not a number, or is below 1, stops the program with exit code 2 before any
    // server starts.
    const int secondes = parser.value(limite).toInt(&ok);
    if (!ok || secondes < 1) {
        QTextStream(stderr) << "--limite attend un nombre de secondes.\n";
        return 2;
    }
    // The seed is not checked: a value that is not a number reads as 0.
    const quint32 laGraine = parser.value(graine).toUInt();
    // Empty parts are skipped, so "demo,,grand" or a trailing comma is accepted. A name given
    // twice seeds and runs that school twice. An empty list runs nothing and prints only the
    // legend and header.
    const QStringList lesEcoles = parser.value(ecoles).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& e : lesEcoles)
        if (e != QLatin1String("demo") && e != QLatin1String("grand")) {
            QTextStream(stderr) << "École inconnue : " << e << "\n";
            return 2;
        }
    // The names accepted by --cotes, each mapped to the function that runs and measures that side.
    const QList<std::pair<QString, Cote>> tous = {{QStringLiteral("horalinea"), horalinea},
                                                  {QStringLiteral("fet"), fet},
                                                  {QStringLiteral("cbc"), cbc},
                                                  {QStringLiteral("z3"), z3}};
    // Each part changes one flag of the global modeleSolveurs, so the order of the parts does not
    // matter. An unknown part exits with code 2.
    for (const QString& partie : parser.value(modele).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (partie == QLatin1String("trous"))
            modeleSolveurs.trousClasses = true;
        else if (partie == QLatin1String("matinees"))
            modeleSolveurs.matinees = true;
        else if (partie == QLatin1String("sans-jours"))
            modeleSolveurs.joursEnseignants = false;
        else if (partie == QLatin1String("sans-objectifs"))
            modeleSolveurs.objectifsSouples = false;
        else {
            QTextStream(stderr) << "Partie du modèle inconnue : " << partie << "\n";
            return 2;
        }
    }
    // Sides run in the order given on the command line. Duplicates are kept and run twice.
    QList<std::pair<QString, Cote>> cotes;
    for (const QString& nom : parser.value(cotesChoisis).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto it = std::find_if(tous.cbegin(), tous.cend(), [&](const auto& c) { return c.first == nom; });
        if (it == tous.cend()) {
            QTextStream(stderr) << "Côté inconnu : " << nom << "\n";
            return 2;
        }
        cotes.append(*it);
    }

    QTextStream out(stdout);
    QList<Ligne> lignes;
    try {
        // The server is built inside the try, so an AppError from starting, seeding or loading
        // ends in the catch below with exit code 1.
        ServeurBench serveur(QStringLiteral("duel"), quint16(parser.value(port).toUInt()));
        serveur.demarrer();
        // The direct connection settings are read once and reused for every school.
        const ConnectionSettings direct = semis::lireConnexion(serveur.fichierConnexion());
        for (const QString& ecole : lesEcoles) {
            // The connections that connecter opened for the previous school are closed before
            // creerBases runs on the same two databases.
            fermer();
            serveur.creerBases({kAnnee, kArchive});
            semis::OptionsSemis options;
            options.annee = kAnnee;
            options.archive = kArchive;
            options.taille = ecole == QLatin1String("demo") ? semis::Taille::Demo : semis::Taille::Grand;
            // Seeding goes through the Administration account with a progress callback that does
            // nothing. The program itself then connects with the direct settings.
            semis::semer(semis::lireConnexion(serveur.fichierConnexion(), semis::Compte::Administration), options,
                         [](const QString&) {});
            connecter(direct);
            for (int n = 0; n < kVariantes.size(); ++n) {
                const Variante& v = kVariantes.at(n);
                // The withdrawals add up: the second variant runs on the database the first one
                // left.
                TAPDataModule::instance().execute(Connexion::Annee, v.retrait);
                // The charge is loaded once, after the withdrawal, and every side reads the same
                // one, so all sides solve the same instance.
                const PlacementCharge charge = ChargerPlacement(kAnnee);
                // With --garder-fet DOSSIER, the large school's second variant keeps its files in
                // DOSSIER/grand-2.
                if (parser.isSet(garder))
                    dossierFet = parser.value(garder) + QLatin1Char('/') + ecole + QLatin1Char('-') +
                                 QString::number(n + 1);
                for (const auto& [nom, cote] : cotes) {
                    Ligne l = cote(charge, laGraine, secondes);
                    l.instance = (ecole == QLatin1String("demo") ? QStringLiteral("démo, ") : QStringLiteral("grande, ")) +
                                 v.nom;
                    // Each row is printed and flushed as soon as it is measured, so a long run
                    // shows its progress. It is also kept so it can be printed again under the
                    // header at the end.
                    out << texte(l) << "\n";
                    out.flush();
                    lignes.append(l);
                }
            }
        }
    } catch (const AppError& e) {
        // Rows printed before the failure stay on screen, but the final table is not printed.
        QTextStream(stderr) << "Échec du banc : " << e.message() << "\n";
        return 1;
    }
    fermer();
    // The legend, the header, a 120-dash rule and then every collected row, in the order they ran.
    out << "\nLimite de temps : " << secondes << " s de chaque côté ; graine " << laGraine
        << ".\nConflits : cours en conflit selon la règle des grilles (doit être 0).\n"
           "Score : objectifs souples pondérés, plus bas est meilleur ; dont Répartition (heures d'une leçon le "
           "même jour), Trous (des classes), Enseignants (jours de présence et trous), Salles (hors salle "
           "habituelle).\nTemps : du début à la fin de la recherche ; Complète : quand toutes les heures furent placées "
           "pour la première fois, sans conflit.\n\n"
        << entete() << "\n"
        << QString(120, QLatin1Char('-')) << "\n";
    for (const Ligne& l : lignes)
        out << texte(l) << "\n";
    return 0;
}
