#pragma once

#include "model/Chevauchements.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// The statements behind the clash rule, each one set-based whatever the
// number of cells and classes.

// The current courses (valide '1') on the given days and slots that hold
// one of the classes, one of the teachers or one of the rooms: one row per
// class of each course, by course id. `verrouiller` reads the committed
// rows and keeps them share-locked to the end of the transaction (the
// save's re-check). Throws DbError.
QList<OccupationCours> LireOccupations(const QStringList& jours, const QList<int>& idsHeures,
                                       const QStringList& classes, const QStringList& matricules,
                                       const QList<int>& salles, bool verrouiller = false);

// Locks the slots' rows to the end of the transaction: two workstations
// saving courses on the same slots take turns, so the second sees what the
// first wrote. Answers those of them that still take a course: a slot
// deleted or turned into a break since a grid was loaded is missing.
QSet<int> VerrouillerCreneaux(const QList<int>& idsHeures);

// A stored course as the save finds it.
struct EtatCours {
    int idHeure = 0;
    QString jour;
    int idSalle = 0;
    QString valide;
    QSet<int> allocations;
};
// The stored courses among `ids`, rows locked; a course that no longer
// exists has no entry.
QHash<int, EtatCours> LireEtatCours(const QList<int>& ids);
