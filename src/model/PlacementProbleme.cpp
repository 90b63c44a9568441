/*
 * Room helpers for placement: whether a room seats an allocation's pupils, and the room indices
 * ordered by capacity.
 */
#include "model/PlacementProbleme.h"

#include <algorithm>

bool SalleConvient(const PlacementProbleme& p, int salle, const PlacementProbleme::Allocation& a) {
    if (salle == a.salle)
        return true;
    int effectif = p.effectifs.value(a.classe, 0);
    for (int c : a.autresClasses) {
        const int n = p.effectifs.value(c, 0);
        // Any unknown size accepts the room: 30 and 25 pupils need 55 seats, while 30 and an
        // unknown class need none.
        if (n <= 0 || effectif <= 0)
            return true;
        effectif += n;
    }
    return effectif <= 0 || p.salles.at(salle).capacite >= effectif;
}

std::vector<int> SallesParTaille(const PlacementProbleme& p) {
    std::vector<int> salles;
    for (int r = 0; r < p.salles.size(); ++r)
        salles.push_back(r);
    // stable_sort keeps rooms of equal capacity in index order; rooms of unknown capacity (0) come
    // first.
    std::stable_sort(salles.begin(), salles.end(),
                     [&](int x, int y) { return p.salles.at(x).capacite < p.salles.at(y).capacite; });
    return salles;
}
