#include "ConflitsMemoire.h"

#include <algorithm>
#include <vector>

namespace {

// Bookings per entity and moment; each one beyond the first is a conflict.
class Compteur {
public:
    Compteur(int entites, int moments) : m_moments(moments), m_n(size_t(std::max(entites, 0)) * size_t(moments), 0) {}

    int reserver(int entite, int t) {
        if (entite < 0 || size_t(entite) * size_t(m_moments) >= m_n.size())
            return 1;
        return m_n[size_t(entite) * size_t(m_moments) + size_t(t)]++ > 0 ? 1 : 0;
    }

private:
    int m_moments;
    std::vector<int> m_n;
};

}  // namespace

int ConflitsEnMemoire(const PlacementProbleme& p, const QList<PlacementPose>& poses) {
    const int T = p.nbJours * p.nbPeriodes;
    Compteur classes(int(p.classes.size()), T), enseignants(int(p.enseignants.size()), T), salles(int(p.salles.size()), T);
    const auto dansLaSemaine = [&](int jour, int periode) {
        return jour >= 0 && jour < p.nbJours && periode >= 0 && periode < p.nbPeriodes;
    };
    int conflits = 0;
    for (const PlacementProbleme::Verrou& v : p.verrous) {
        if (!dansLaSemaine(v.jour, v.periode))
            continue;  // the engines leave such courses aside too
        const int t = v.jour * p.nbPeriodes + v.periode;
        // One course holding the same class twice (a group split) is still
        // one booking of that class.
        QList<int> vues;
        for (int c : v.classes)
            if (!vues.contains(c)) {
                vues.append(c);
                conflits += classes.reserver(c, t);
            }
        vues.clear();
        for (int e : v.enseignants)
            if (!vues.contains(e)) {
                vues.append(e);
                conflits += enseignants.reserver(e, t);
            }
        if (v.salle >= 0)
            conflits += salles.reserver(v.salle, t);
    }
    for (const PlacementPose& x : poses) {
        if (!dansLaSemaine(x.jour, x.periode) || x.allocation < 0 || x.allocation >= p.allocations.size()) {
            ++conflits;
            continue;
        }
        const int t = x.jour * p.nbPeriodes + x.periode;
        const PlacementProbleme::Allocation& a = p.allocations.at(x.allocation);
        conflits += classes.reserver(a.classe, t);
        for (int c : a.autresClasses)
            conflits += classes.reserver(c, t);
        if (a.enseignant >= 0)  // an hour with no teacher holds none
            conflits += enseignants.reserver(a.enseignant, t);
        conflits += salles.reserver(x.salle, t);
    }
    return conflits;
}
