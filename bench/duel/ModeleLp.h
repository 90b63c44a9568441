#pragma once

#include "model/PlacementProbleme.h"

#include <QByteArray>
#include <QList>

// The placement problem as a mixed integer program, written in the LP text
// format that MIP solvers read (CBC among them).
//
// Variables: x<i> = 1 when cell i (an allocation at a moment where neither
// its class nor its teacher holds a current course) gets an hour; y<i> = 1
// when that hour goes to the allocation's usual room although the room is
// smaller than the class (the one room outside the capacity rule);
// u<a> = hours of allocation a left unplaced, each costing far more than
// any soft goal, so an impossible week still gets the most hours.
//
// Rooms are not variables: the rooms that fit a class are those of at least
// its size, a nested family, so at each moment a room can be given to every
// placed hour exactly when, for each size k, the hours of classes of size at
// least k are no more than the free rooms of capacity at least k (Hall's
// condition; the usual rooms taken through y<i> are counted out first).
// SallesParMoment then picks the rooms.
//
// Soft goals in the objective, with the weights of PenaliteSemaine: a
// lesson's second hour of a day (8, or 1 when both are adjacent), each
// further one (20), each day a teacher comes in (2), each gap in a class's
// day (3, off by default: on the large school those variables make the
// relaxation too slow for CBC to find any week within minutes).
// Teachers' gaps and rooms are left to the weekly penalty that judges the
// result.
struct OptionsModele {
    bool objectifsSouples = true;  // false: the hard rules and the unplaced hours only
    bool joursEnseignants = true;
    bool trousClasses = false;
    // Each hour costs its period's rank in the day, which packs days
    // together; off by default: the relaxation then takes a minute alone.
    bool matinees = false;
};

struct ModeleLp {
    struct Case {
        int allocation = 0;
        int t = 0;  // day * periods + period
        bool salleHabituelleExceptee = false;  // has its y variable
    };
    OptionsModele options;
    QByteArray texte;
    QList<Case> cases;  // x<i> is cases[i]
    int variables = 0;
    int contraintes = 0;
};

ModeleLp ConstruireModeleLp(const PlacementProbleme& probleme, const OptionsModele& options = {});

// Whether room r may hold a class of `effectif` pupils outside the usual
// room rule: a class of unknown size fits anywhere, a room of unknown
// capacity holds only such classes.
bool SalleAssezGrande(const PlacementProbleme& probleme, int salle, int effectif);
