#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What automatic placement works on, without statements or widgets: the
// course periods of a day (breaks left out), the rooms, the allocations with
// the hours they still lack, and the current courses, which stay where they
// are. Classes, teachers and rooms are numbered by their index in the lists.
struct PlacementProbleme {
    struct Salle {
        int id = 0;
        QString nom;
        int capacite = 0;  // 0 when not known
    };
    struct Allocation {
        int id = 0;
        int classe = 0;
        int enseignant = 0;   // -1 when no teacher is named: no teacher's week holds it
        QString lecon;        // its title, for the messages
        int heures = 0;       // hours still to place
        int heuresTotal = 0;  // weekly hours allocated
        int salle = -1;       // usual room, -1 when none
        // A lesson shared with other classes: taught to all at once, each
        // hour needing every one of them free.
        QList<int> autresClasses;
        // Its weekly hours taught in blocks of consecutive hours (their
        // lengths, adding up to heuresTotal); empty: hour by hour. Used
        // while none of its hours is placed yet.
        QList<int> blocs;
    };
    // A current course at one moment: what it holds there.
    struct Verrou {
        int jour = 0;     // 0 = Monday
        int periode = 0;  // index among the course periods
        QList<int> classes;
        QList<int> enseignants;
        int salle = -1;
        QList<int> allocations;  // indices of the allocations it counts for
    };

    // A moment a class or a teacher (the other -1) cannot have a course.
    struct Indisponibilite {
        int jour = 0;
        int periode = 0;
        int classe = -1;
        int enseignant = -1;
    };

    int nbJours = 6;                 // Monday to Saturday unless the year names its days
    int nbPeriodes = 0;              // course periods of a day
    QList<bool> suiviDeLaSuivante;   // period p and p + 1 follow with no break between
    QStringList classes;             // codes
    QList<int> effectifs;            // pupils of each class, 0 when not known
    QStringList enseignants;         // names as the messages show them
    QList<Salle> salles;
    QList<Allocation> allocations;
    QList<Verrou> verrous;
    QList<Indisponibilite> indisponibilites;
};

struct PlacementOptions {
    quint32 graine = 1;
    // The search improves the week until this limit (0: no limit), unless
    // the week cannot get better (every hour placed, the score at its
    // lowest bound) or `pas` ends it first.
    int limiteSecondes = 60;
    // A fixed number of steps (0: none). The steps, not the clock, lead the
    // search: a run cut by the limit after N steps gives the same week as
    // a run of `pas` = N with the same seed. With neither a limit nor a
    // number, the search takes a budget of steps of the problem's size.
    quint64 pas = 0;
    // Called now and then with the share of the work done (0 to 100) and
    // the hours placed so far; answering false cancels the search.
    std::function<bool(int pourcent, int placees, int total)> progression;
    // Called when the best week gets better, at most about once a second
    // (and at once for the first complete week): the time since the start,
    // the hours it places and its score.
    std::function<void(qint64 millisecondes, int placees, int total, int penalite)> meilleure;
};

struct PlacementPose {
    int allocation = 0;
    int jour = 0;
    int periode = 0;
    int salle = 0;  // index in salles
};

struct PlacementManque {
    int allocation = 0;
    int heures = 0;
    QString raison;
};

struct PlacementResultat {
    QList<PlacementPose> poses;
    QList<PlacementManque> manques;
    QStringList changementsDeSalle;  // one line per course not in its usual room
    int heuresDemandees = 0;
    int penalite = 0;  // weighted soft goals of the week, lower is better
    bool annule = false;
    bool tempsEcoule = false;
    qint64 millisecondes = 0;
    qint64 millisecondesSemaineComplete = -1;  // when every hour was first placed, -1 if never
    quint64 iterations = 0;
};

// Whether a room seats an allocation's classes: its usual room always (the
// school put it there), another when its capacity holds their pupils or a
// class size is not known.
bool SalleConvient(const PlacementProbleme& probleme, int salle, const PlacementProbleme::Allocation& allocation);

// The rooms from the smallest: other rooms are tried in this order, so that
// large rooms stay free for large classes.
std::vector<int> SallesParTaille(const PlacementProbleme& probleme);
