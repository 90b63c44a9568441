#pragma once

#include "tools/seed/Hasard.h"
#include "tools/seed/ModeleEcole.h"
#include "tools/seed/Structure.h"

namespace semis {

// Lays out the week of every class from its allocations, Monday to
// Saturday, so that no class, teacher or room is in two courses at the same
// day and slot, and no course falls on a break. A lesson of several hours
// comes in blocks of one or two slots on different days; a course takes
// place in its allocation's usual room, or in another free classroom when a
// class shares its room. Hours that find no place are counted in
// `ecole.heuresNonPlacees`.
void construireEmploi(Ecole& ecole, const QList<GroupeCours>& groupes, Hasard& hasard);

}  // namespace semis
