#pragma once

#include <QList>
#include <QString>

// Statements shared by the allocation windows.

// Whether the allocation has a current course (valide '1'). Inside a
// change, `verrouiller` holds the allocation's course links until commit,
// so no course can be placed on it meanwhile.
bool AllocationProgrammee(int idClasseLecon, bool verrouiller = false);

// Whether a lesson-log entry covers one of the allocation's courses, current
// or withdrawn. Inside a change, `verrouiller` holds those links until
// commit.
bool AllocationConsignee(int idClasseLecon, bool verrouiller = false);

// The allocations that share a current course with `idClasseLecon`, those
// that share one with them and so on, itself included, ascending: a course
// has one teacher, so they change teacher together. Withdrawn courses tie
// nothing. `verrouiller` holds their course links until commit.
QList<int> AllocationsCoursCommuns(int idClasseLecon, bool verrouiller = false);
