#pragma once

#include "tools/seed/Hasard.h"
#include "tools/seed/ModeleEcole.h"
#include "tools/seed/Profils.h"

namespace semis {

// The allocations that take part in one course: one, or two classes of a
// level sharing their sports lesson with one teacher on one ground.
using GroupeCours = QList<int>;

// Builds the school's structure for the year of `ecole`: languages,
// sections, examinations, levels, classes, rooms, departments, grades,
// functions, staff, lessons, the day's slots, the allocations of lessons to
// classes with their teachers, volumes and usual rooms, the pupils and the
// marks product's subjects. Returns how the allocations group into courses.
QList<GroupeCours> construireStructure(Ecole& ecole, const Profil& profil, Hasard& hasard);

}  // namespace semis
