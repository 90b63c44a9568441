#include "model/PlacementProbleme.h"

#include <algorithm>

bool SalleConvient(const PlacementProbleme& p, int salle, const PlacementProbleme::Allocation& a) {
    if (salle == a.salle)
        return true;
    const int effectif = p.effectifs.value(a.classe, 0);
    return effectif <= 0 || p.salles.at(salle).capacite >= effectif;
}

std::vector<int> SallesParTaille(const PlacementProbleme& p) {
    std::vector<int> salles;
    for (int r = 0; r < p.salles.size(); ++r)
        salles.push_back(r);
    std::stable_sort(salles.begin(), salles.end(),
                     [&](int x, int y) { return p.salles.at(x).capacite < p.salles.at(y).capacite; });
    return salles;
}
