#pragma once

#include "tools/seed/Hasard.h"
#include "tools/seed/ModeleEcole.h"

namespace semis {

// Fills the lesson log from the first day of lessons to `dernierJour`
// included: each teacher logs most of the courses of each day (a two-slot
// block in one entry when `regrouperBlocs`), with a short summary; about
// one course in twelve is not logged. Most entries are validated, but only
// about half of the last week's, which the censor has not gone through yet.
void construireCahier(Ecole& ecole, const QDate& dernierJour, bool regrouperBlocs, Hasard& hasard);

}  // namespace semis
