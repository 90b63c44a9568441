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

// The slots of the courses a save writes, rows locked to the end of the
// transaction: two workstations saving courses on the same slots take turns,
// so the second sees what the first wrote. `deCours` holds those that still
// take a course: a slot deleted or turned into a break since a grid was
// loaded is missing. The same statement tells how the server numbers the
// rows of one multi-row INSERT.
// In the same statement, after the slots, the classes, then the allocations,
// then the rooms the save names are share-locked: a class, allocation or
// room deletion that started first is waited for and seen (the rows missing
// from `allocations` and `salles`), and one that starts later waits for the
// save. The deletions lock their class, allocation or room row before they
// look at the courses, and the save takes these before any course: neither
// can then hold what the other waits for.
struct VerrouCreneaux {
    QSet<int> deCours;
    QSet<int> allocations;  // those of `idsAllocations` still stored
    QSet<int> salles;       // those of `idsSalles` still stored
    // True when the rows of one multi-row INSERT get ids first, first + pas,
    // first + 2 pas... (innodb_autoinc_lock_mode 0 or 1); with 2
    // (interleaved, as a Galera cluster needs) they may not.
    bool idsConsecutifs = false;
    int pas = 1;  // auto_increment_increment
};
VerrouCreneaux VerrouillerCreneaux(const QList<int>& idsHeures, const QStringList& classes = {},
                                   const QList<int>& idsAllocations = {}, const QList<int>& idsSalles = {});

// A stored course as the save finds it.
struct EtatCours {
    int idHeure = 0;
    QString jour;
    int idSalle = 0;
    QString valide;
    // Its classes' allocations, each with "teacher|lesson" as stored now.
    QHash<int, QString> allocations;
};
struct EtatCoursCharges {
    QHash<int, EtatCours> cours;  // a course that no longer exists has no entry
    QSet<int> suivis;             // those a lesson-log entry covers
};
// The stored courses among `ids`, their rows locked first; then, share-locked
// so that no entry of the lesson log can be added for them meanwhile, their
// allocations and the lesson-log entries that cover them, in the year
// database of `annee` (refused when empty). One statement.
EtatCoursCharges LireEtatCours(const QList<int>& ids, const QString& annee);

// The key LireEtatCours gives an allocation's teacher and lesson.
QString EnseignantEtLecon(const QString& matricule, const QString& codeLecon);
