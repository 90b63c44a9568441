#pragma once

#include "model/PlacementProbleme.h"

// Places the hours the allocations still lack: a greedy construction, then
// a repair that moves placed hours aside to make room for the unplaced
// ones, then an improvement of the soft goals (simulated annealing). The
// current courses never move. No class, teacher or room ever holds two
// courses at one moment in the result.
//
// The search is anytime: it improves the week round after round until the
// time limit, and stops before only when the week cannot get better. The
// work is counted in steps, not seconds, and the clock only says when to
// stop: the same problem, seed and number of steps (PlacementOptions::pas,
// PlacementResultat::iterations) give the same week. On a cancel the result
// is marked and holds the best week found so far.
PlacementResultat PlacerAutomatiquement(const PlacementProbleme& probleme, const PlacementOptions& options);

// The weighted soft goals of a week (current courses and placed hours):
// a lesson's hours on the same day (2 not adjacent, or more than 2), gaps
// in a class's day, a teacher's days and gaps, courses out of their usual
// room. Lower is better.
int PenaliteSemaine(const PlacementProbleme& probleme, const QList<PlacementPose>& poses);

// The same score, goal by goal.
struct DetailPenalite {
    int repartition = 0;       // a lesson's hours on one day
    int trousClasses = 0;
    int joursEnseignants = 0;  // days a teacher comes in
    int trousEnseignants = 0;
    int autresSalles = 0;      // courses out of their usual room
    int total() const { return repartition + trousClasses + joursEnseignants + trousEnseignants + autresSalles; }
};
DetailPenalite DetaillerPenalite(const PlacementProbleme& probleme, const QList<PlacementPose>& poses);

// Why hours of an allocation could not be placed, from the counts of the
// week: the teacher's or the class's hours against their free periods,
// their common free periods, or rooms too small.
QString RaisonNonPlace(const PlacementProbleme& probleme, int allocation);
