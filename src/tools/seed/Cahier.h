#pragma once

#include "tools/seed/Hasard.h"
#include "tools/seed/ModeleEcole.h"

namespace semis {

// Fills the lesson log from the first week of the year on: each teacher
// logs most of the courses of each day (a two-slot block in one entry when
// `regrouperBlocs`), with a short summary. Entries older than the last two
// weeks are mostly validated, the recent ones not yet. Stops after
// `semaines` weeks, or as soon as `cible` entries exist when it is above 0.
void construireCahier(Ecole& ecole, int semaines, int cible, bool regrouperBlocs, Hasard& hasard);

}  // namespace semis
