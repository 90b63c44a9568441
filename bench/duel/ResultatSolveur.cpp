/*
 * Turns a solver's answer into a placement result. SemaineDuModele asks the caller's predicate
 * which x and y variables are set, builds one pose per set cell and lets AttribuerSalles seat
 * them, dropping any hour left without a room. ConclureResultat then compares each allocation's
 * placed hours with those asked and records the shortfalls and the week's penalty.
 */
#include "ResultatSolveur.h"

#include "SallesParMoment.h"

#include "model/PlacementMoteur.h"

#include <algorithm>

QList<PlacementPose> SemaineDuModele(const PlacementProbleme& p, const ModeleLp& modele,
                                     const std::function<bool(const QByteArray&)>& vraie) {
    QList<PlacementPose> poses;
    QList<bool> habituelle;
    for (int i = 0; i < modele.cases.size(); ++i) {
        if (!vraie("x" + QByteArray::number(i)))
            continue;
        const ModeleLp::Case& c = modele.cases.at(i);
        // t packs day and period, so with 5 periods a day t = 13 gives day 2, period 3; -1 leaves
        // the room for AttribuerSalles.
        poses.append({c.allocation, c.t / p.nbPeriodes, c.t % p.nbPeriodes, -1});
        habituelle.append(c.salleHabituelleExceptee && vraie("y" + QByteArray::number(i)));
    }
    QList<int> sansSalle = AttribuerSalles(p, poses, habituelle);
    // Removing from the highest index down keeps the lower indices still to remove pointing at the
    // same poses.
    std::sort(sansSalle.begin(), sansSalle.end(), std::greater<int>());
    for (int i : sansSalle)
        poses.removeAt(i);
    return poses;
}

void ConclureResultat(const PlacementProbleme& p, PlacementResultat& res, const QString& echec) {
    QList<int> placees(p.allocations.size(), 0);
    for (const PlacementPose& x : res.poses)
        ++placees[x.allocation];
    for (int a = 0; a < p.allocations.size(); ++a) {
        const int manque = p.allocations.at(a).heures - placees.at(a);
        if (manque > 0)
            res.manques.append({a, manque, echec.isEmpty() ? RaisonNonPlace(p, a) : echec});
    }
    res.penalite = PenaliteSemaine(p, res.poses);
}
