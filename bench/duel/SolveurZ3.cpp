#include "SolveurZ3.h"

#include "ModeleLp.h"
#include "ResultatSolveur.h"

#include <QElapsedTimer>
#include <QHash>

#include <z3++.h>

#include <algorithm>

namespace {

// One constraint of the model's text: " c12: + x1 + x2 - 2 y3 <= 1",
// possibly over several lines. The unplaced hours (u<a>) are left out:
// Z3 is asked for every hour.
struct Ligne {
    QList<QPair<int, QByteArray>> termes;
    QByteArray sens;
    int droite = 0;
};

QList<Ligne> contraintes(const QByteArray& texte) {
    const int debut = texte.indexOf("Subject To\n"), fin = texte.indexOf("\nBounds\n");
    QList<Ligne> lignes;
    Ligne courante;
    int signe = 1, coefficient = 1;
    bool attendSens = false;
    for (const QByteArray& mot : texte.mid(debut + 11, fin - debut - 11).simplified().split(' ')) {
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

}  // namespace

PlacementResultat PlacerParZ3(const PlacementProbleme& p, const PlacementOptions& o) {
    QElapsedTimer chrono;
    chrono.start();
    PlacementResultat res;
    for (const PlacementProbleme::Allocation& a : p.allocations)
        res.heuresDemandees += std::max(0, a.heures);
    OptionsModele regles;
    regles.objectifsSouples = false;
    const ModeleLp modele = ConstruireModeleLp(p, regles);
    QString echec;
    if (res.heuresDemandees > 0) {
        z3::context z;
        z3::solver solveur(z);
        z3::params parametres(z);
        if (o.limiteSecondes > 0)
            parametres.set("timeout", unsigned(o.limiteSecondes) * 1000u);
        parametres.set("random_seed", unsigned(o.graine));
        solveur.set(parametres);
        QHash<QByteArray, z3::expr> variables;
        const auto variable = [&](const QByteArray& nom) {
            auto it = variables.find(nom);
            if (it == variables.end())
                it = variables.insert(nom, z.bool_const(nom.constData()));
            return *it;
        };
        for (const Ligne& l : contraintes(modele.texte)) {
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
                    droite -= coefficient;
                } else {
                    termes.push_back(variable(nom));
                    poids.push_back(coefficient);
                }
            }
            if (termes.empty())
                continue;
            if (l.sens == "<=")
                solveur.add(z3::pble(termes, poids.data(), droite));
            else if (l.sens == ">=")
                solveur.add(z3::pbge(termes, poids.data(), droite));
            else
                solveur.add(z3::pbeq(termes, poids.data(), droite));
        }
        const z3::check_result verdict = solveur.check();
        if (verdict == z3::sat) {
            const z3::model m = solveur.get_model();
            res.poses = SemaineDuModele(p, modele, [&](const QByteArray& nom) {
                const auto v = variables.constFind(nom);
                return v != variables.constEnd() && m.eval(*v, true).is_true();
            });
        } else if (verdict == z3::unsat) {
            echec = QStringLiteral("Z3 montre qu'aucune semaine ne place toutes les heures.");
        } else {
            res.tempsEcoule = true;
            echec = QStringLiteral("Z3 n'a trouvé aucune semaine dans le temps donné.");
        }
    }
    ConclureResultat(p, res, echec);
    res.millisecondes = chrono.elapsed();
    return res;
}
