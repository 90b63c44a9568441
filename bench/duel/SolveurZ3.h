#pragma once

#include "model/PlacementProbleme.h"

// Automatic placement by the Z3 prover (Debian package libz3-dev), to
// measure against our own search: the hard rules of ConstruireModeleLp as
// pseudo-Boolean constraints, every allocation's hours asked for whole,
// solved within options.limiteSecondes; the rooms then picked by
// AttribuerSalles. With `objectifsSouples`, the time left goes to Z3's
// optimiser on the lessons' spread and the teachers' days, from scratch.
// When it finds no week in time (or proves there is none), every hour is
// left unplaced with that reason.
PlacementResultat PlacerParZ3(const PlacementProbleme& probleme, const PlacementOptions& options,
                              bool objectifsSouples = true);
