/*
 * Solves the placement with Z3 as a second solver to compare. The LP text of ConstruireModeleLp,
 * built without soft goals, is parsed back into its constraints, each becoming a pseudo-Boolean
 * constraint over Boolean x and y, with the u variables dropped so every hour must be placed. A
 * plain solver looks for any such week. When one exists and time remains, an optimiser adds the
 * soft goals as weighted soft constraints, and its week replaces the first only when it seats as
 * many hours with a lower penalty. A watcher thread interrupts the context at the time limit.
 */
#include "SolveurZ3.h"

#include "ModeleLp.h"
#include "ResultatSolveur.h"

#include "model/PlacementMoteur.h"

#include <QElapsedTimer>
#include <QHash>

#include <z3++.h>

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// One constraint of the model's text: " c12: + x1 + x2 - 2 y3 <= 1",
// possibly over several lines. The unplaced hours (u<a>) are left out:
// Z3 is asked for every hour.
struct Ligne {
    // Signed coefficient and variable name, in their written order.
    QList<QPair<int, QByteArray>> termes;
    QByteArray sens;
    int droite = 0;
};

QList<Ligne> contraintes(const QByteArray& texte) {
    // 11 is the length of "Subject To\n", so the slice starts on the first constraint and stops
    // before the bounds section.
    const int debut = texte.indexOf("Subject To\n"), fin = texte.indexOf("\nBounds\n");
    QList<Ligne> lignes;
    Ligne courante;
    int signe = 1, coefficient = 1;
    bool attendSens = false;
    // simplified() joins a constraint's lines into one stream of words, so " c12: + x1 + x2 - 2 y3
    // <= 1" gives terms (1, x1), (1, x2), (-2, y3), sense "<=" and right side 1.
    for (const QByteArray& mot : texte.mid(debut + 11, fin - debut - 11).simplified().split(' ')) {
        // A label ending in ':' starts a new constraint and resets sign and coefficient.
        if (mot.endsWith(':')) {
            courante = Ligne();
            signe = coefficient = 1;
        } else if (mot == "+" || mot == "-") {
            signe = mot == "+" ? 1 : -1;
        } else if (mot == "<=" || mot == ">=" || mot == "=") {
            courante.sens = mot;
            attendSens = true;
        } else if (attendSens) {
            courante.droite = mot.toInt();
            lignes.append(courante);
            attendSens = false;
        } else if (!mot.isEmpty() && (mot.at(0) >= '0' && mot.at(0) <= '9')) {
            coefficient = mot.toInt();
        } else if (!mot.isEmpty()) {
            courante.termes.append({signe * coefficient, mot});
            signe = coefficient = 1;
        }
    }
    return lignes;
}

// The model's constraints as pseudo-Boolean ones over its x and y.
class Regles {
public:
    explicit Regles(z3::context& z) : z(z), liste(z) {}

    // Each name maps to one Boolean constant made on first use, so the same variable in several
    // constraints is the same Z3 term.
    z3::expr variable(const QByteArray& nom) {
        auto it = variables.find(nom);
        if (it == variables.end())
            it = variables.insert(nom, z.bool_const(nom.constData()));
        return *it;
    }
    bool vraie(const z3::model& m, const QByteArray& nom) const {
        const auto v = variables.constFind(nom);
        // A name absent from every constraint reads as false; completion makes eval give
        // unconstrained variables a concrete value.
        return v != variables.constEnd() && m.eval(*v, true).is_true();
    }

    void lire(const QByteArray& texte) {
        for (const Ligne& l : contraintes(texte)) {
            z3::expr_vector termes(z);
            std::vector<int> poids;
            int droite = l.droite;
            for (const auto& [coefficient, nom] : l.termes) {
                if (nom.startsWith('u') || coefficient == 0)
                    continue;  // every hour is asked for
                // Negative weights as their complement: -a x = a (not x) - a.
                if (coefficient < 0) {
                    termes.push_back(!variable(nom));
                    poids.push_back(-coefficient);
                    // Example: x1 + x2 - 2 y3 <= 1 becomes x1 + x2 + 2 (not y3) <= 3, the right
                    // side rising by 2.
                    droite -= coefficient;
                } else {
                    termes.push_back(variable(nom));
                    poids.push_back(coefficient);
                }
            }
            // A constraint whose only terms were u variables is dropped.
            if (termes.empty())
                continue;
            // A relation other than "<=" or ">=" is taken as equality.
            if (l.sens == "<=")
                liste.push_back(z3::pble(termes, poids.data(), droite));
            else if (l.sens == ">=")
                liste.push_back(z3::pbge(termes, poids.data(), droite));
            else
                liste.push_back(z3::pbeq(termes, poids.data(), droite));
        }
    }

    z3::context& z;
    z3::expr_vector liste;

private:
    QHash<QByteArray, z3::expr> variables;
};

// The soft goals as weighted soft constraints (MaxSAT): a lesson's hours of
// a day at most 1 (8) and at most 2 (20), a teacher's day free (2).
void objectifs(z3::optimize& opt, Regles& r, const PlacementProbleme& p, const ModeleLp& modele) {
    const int N = p.nbPeriodes;
    // Cells grouped by (allocation, day) and by (teacher, day); an allocation without a teacher
    // joins no teacher group.
    QHash<QPair<int, int>, QList<int>> parLecon, parEnseignant;
    for (int i = 0; i < modele.cases.size(); ++i) {
        const ModeleLp::Case& c = modele.cases.at(i);
        parLecon[{c.allocation, c.t / N}].append(i);
        if (p.allocations.at(c.allocation).enseignant >= 0)
            parEnseignant[{p.allocations.at(c.allocation).enseignant, c.t / N}].append(i);
    }
    const auto vecteur = [&](const QList<int>& cases) {
        z3::expr_vector v(r.z);
        for (int i : cases)
            v.push_back(r.variable("x" + QByteArray::number(i)));
        return v;
    };
    // A single cell can break neither goal; with three or more, a third hour breaks both, costing
    // 8 + 20 = 28.
    for (const QList<int>& cases : parLecon) {
        if (cases.size() < 2)
            continue;
        const z3::expr_vector v = vecteur(cases);
        opt.add_soft(z3::atmost(v, 1), 8);
        if (cases.size() > 2)
            opt.add_soft(z3::atmost(v, 2), 20);
    }
    // A (teacher, day) group costs 2 as soon as any of its cells is set, which counts the days the
    // teacher comes in.
    for (const QList<int>& cases : parEnseignant)
        opt.add_soft(z3::atmost(vecteur(cases), 0), 2);
}

}  // namespace

PlacementResultat PlacerParZ3(const PlacementProbleme& p, const PlacementOptions& o, bool objectifsSouples) {
    QElapsedTimer chrono;
    chrono.start();
    PlacementResultat res;
    for (const PlacementProbleme::Allocation& a : p.allocations)
        res.heuresDemandees += std::max(0, a.heures);
    OptionsModele sansObjectifs;
    sansObjectifs.objectifsSouples = false;
    const ModeleLp modele = ConstruireModeleLp(p, sansObjectifs);
    QString echec;
    // Milliseconds left of the limit, at least 1, or 0 when there is no limit, which then means no
    // timeout is set.
    const auto reste = [&]() -> unsigned {
        return o.limiteSecondes > 0 ? unsigned(std::max<qint64>(1, qint64(o.limiteSecondes) * 1000 - chrono.elapsed())) : 0;
    };
    if (res.heuresDemandees > 0) {
        z3::context z;
        // Z3 looks at its own timeout only now and then; at the limit it is
        // interrupted from beside, and the optimiser keeps its best week.
        std::atomic<bool> fini = false;
        // Polls every 50 ms until the work ends or the limit passes, and interrupts only work
        // still running.
        std::thread garde([&] {
            while (!fini && (o.limiteSecondes <= 0 || chrono.elapsed() < qint64(o.limiteSecondes) * 1000))
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!fini)
                z.interrupt();
        });
        // Declared after z, so the thread is stopped and joined on every way out, before the
        // context it touches is destroyed.
        const auto finir = qScopeGuard([&] {
            fini = true;
            garde.join();
        });
        Regles regles(z);
        regles.lire(modele.texte);
        z3::solver solveur(z);
        z3::params parametres(z);
        if (reste() > 0)
            parametres.set("timeout", reste());
        parametres.set("random_seed", unsigned(o.graine));
        solveur.set(parametres);
        solveur.add(regles.liste);
        const z3::check_result verdict = solveur.check();
        if (verdict == z3::sat) {
            const z3::model m = solveur.get_model();
            res.poses = SemaineDuModele(p, modele, [&](const QByteArray& nom) { return regles.vraie(m, nom); });
        } else if (verdict == z3::unsat) {
            echec = QStringLiteral("Z3 montre qu'aucune semaine ne place toutes les heures.");
        } else {
            res.tempsEcoule = true;
            echec = QStringLiteral("Z3 n'a trouvé aucune semaine dans le temps donné.");
        }
        // The optimiser runs only with a first week, soft goals asked for, and more than a second
        // left or no limit.
        if (verdict == z3::sat && objectifsSouples && (o.limiteSecondes <= 0 || reste() > 1000)) {
            // The optimiser keeps the best week found when its time runs out.
            z3::optimize opt(z);
            z3::params limite(z);
            if (reste() > 0)
                limite.set("timeout", reste());
            opt.set(limite);
            opt.add(regles.liste);
            objectifs(opt, regles, p, modele);
            const z3::check_result fin = opt.check();
            // Overwrites the first pass's flag with the optimiser's outcome.
            res.tempsEcoule = fin == z3::unknown;
            try {
                const z3::model m = opt.get_model();
                const QList<PlacementPose> poses =
                    SemaineDuModele(p, modele, [&](const QByteArray& nom) { return regles.vraie(m, nom); });
                // The optimised week is kept only when it seats as many poses and scores strictly
                // lower; a tie keeps the first week.
                if (poses.size() == res.poses.size() && PenaliteSemaine(p, poses) < PenaliteSemaine(p, res.poses))
                    res.poses = poses;
            } catch (const z3::exception&) {
                // no week held when the time ran out: the first one stays
            }
        }
    }
    ConclureResultat(p, res, echec);
    res.millisecondes = chrono.elapsed();
    return res;
}
