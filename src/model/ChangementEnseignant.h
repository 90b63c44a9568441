#pragma once

#include <QList>
#include <QString>

// The rule a teacher change follows on allocations that already have
// current courses, without statements or widgets: the new teacher must not
// then be in two places at once, and a course shared by several classes
// must keep one teacher. Withdrawn courses block nothing, so only current
// courses are given.

// One allocation of one current course.
struct CoursAllocation {
    int idCours = 0;
    int idAllocation = 0;
    QString jour;  // as stored
    int idHeure = 0;
    QString debut;  // "HH:mm", for the messages
    QString codeClasse;
    QString intituleLecon;
    QString matricule;  // the allocation's teacher now, empty when none
};

struct ChangementEnseignant {
    int idAllocation = 0;
    QString matricule;  // the new teacher
};

struct ChangementRefuse {
    int idAllocation = 0;
    QString raison;  // why, in French, naming the day, time and class
};

// The changes to give up, in the order of `changements`. `cours` holds
// every link of the current courses of the changed allocations and of the
// courses their new teachers hold now. Changes are judged together: a
// teacher given two allocations at the same moment keeps the first only,
// and a change given up is taken back before the others are judged again.
QList<ChangementRefuse> ChangementsRefuses(const QList<ChangementEnseignant>& changements,
                                          const QList<CoursAllocation>& cours);
