/*
 * Seats the placed hours one moment at a time. Poses without a room are grouped by day * periods +
 * period. For each non-empty moment an Appariement marks the rooms held by locks or by poses
 * seated beforehand, and gives each pose its usual room when it is free. That room is fixed for
 * good when habituelle asks for it, else it may still move. The remaining poses go through Kuhn's
 * augmenting paths over the rooms that fit, and the indices of those finding no path are returned.
 */
#include "SallesParMoment.h"

#include <algorithm>
#include <vector>

namespace {

// One moment: the hours to seat and the free rooms.
class Appariement {
public:
    Appariement(const PlacementProbleme& p, QList<PlacementPose>& poses, const std::vector<int>& sallesParTaille)
        : p(p), poses(poses), sallesParTaille(sallesParTaille), occupant(size_t(p.salles.size()), -1) {}

    // A held room is never reassigned by augmenter, unlike a room given with donner.
    void tenir(int salle) { occupant[size_t(salle)] = kTenue; }
    bool libre(int salle) const { return occupant[size_t(salle)] == -1; }
    void donner(int pose, int salle) {
        occupant[size_t(salle)] = pose;
        poses[pose].salle = salle;
    }

    // The rooms a pose may take, the preferred first.
    std::vector<int> candidates(int pose) const {
        const PlacementProbleme::Allocation& a = p.allocations.at(poses.at(pose).allocation);
        std::vector<int> liste;
        if (a.salle >= 0)
            liste.push_back(a.salle);
        for (int r : sallesParTaille)
            if (r != a.salle && SalleConvient(p, r, a))
                liste.push_back(r);
        return liste;
    }

    // Kuhn's augmenting path from a pose without room.
    bool augmenter(int pose, std::vector<char>& vue) {
        for (int r : candidates(pose)) {
            // vue marks each room once per search, so each recursive call marks a new room and the
            // depth stays within the room count.
            if (occupant[size_t(r)] == kTenue || occupant[size_t(r)] == kImposee || vue[size_t(r)])
                continue;
            vue[size_t(r)] = 1;
            const int autre = occupant[size_t(r)];
            // A free room is taken directly; an occupied one only if its current pose can move to
            // another candidate, recursively, which may shift a pose off its usual room.
            if (autre < 0 || augmenter(autre, vue)) {
                donner(pose, r);
                return true;
            }
        }
        return false;
    }
    void imposer(int pose, int salle) {
        donner(pose, salle);
        occupant[size_t(salle)] = kImposee;
    }

private:
    static constexpr int kTenue = -2;
    static constexpr int kImposee = -3;
    const PlacementProbleme& p;
    QList<PlacementPose>& poses;
    const std::vector<int>& sallesParTaille;
    std::vector<int> occupant;
};

}  // namespace

QList<int> AttribuerSalles(const PlacementProbleme& p, QList<PlacementPose>& poses, const QList<bool>& habituelle) {
    const std::vector<int> sallesParTaille = SallesParTaille(p);
    const int N = p.nbPeriodes;
    // max(0, …) keeps the size from going negative when days or periods are.
    std::vector<std::vector<int>> parMoment(size_t(std::max(0, p.nbJours * N)));
    for (int i = 0; i < poses.size(); ++i)
        if (poses.at(i).salle < 0)
            parMoment[size_t(poses.at(i).jour * N + poses.at(i).periode)].push_back(i);
    QList<int> sansSalle;
    for (size_t t = 0; t < parMoment.size(); ++t) {
        if (parMoment[t].empty())
            continue;
        Appariement moment(p, poses, sallesParTaille);
        for (const PlacementProbleme::Verrou& v : p.verrous)
            if (v.salle >= 0 && size_t(v.jour * N + v.periode) == t)
                moment.tenir(v.salle);
        // At this point none of this moment's grouped poses has a room yet, so only rooms seated
        // before the call are marked.
        for (const PlacementPose& x : poses)
            if (x.salle >= 0 && size_t(x.jour * N + x.periode) == t)
                moment.tenir(x.salle);
        std::vector<int> reste;
        for (int i : parMoment[t]) {
            const int usuelle = p.allocations.at(poses.at(i).allocation).salle;
            if (usuelle >= 0 && moment.libre(usuelle) && habituelle.value(i, false))
                moment.imposer(i, usuelle);
            else if (usuelle >= 0 && moment.libre(usuelle))
                moment.donner(i, usuelle);
            else
                reste.push_back(i);
        }
        for (int i : reste) {
            // Each pose starts a fresh search; marks left from the previous pose would hide rooms
            // it may still reach.
            std::vector<char> vue(size_t(p.salles.size()), 0);
            if (!moment.augmenter(i, vue))
                sansSalle.append(i);
        }
    }
    return sansSalle;
}
