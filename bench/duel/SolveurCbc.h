#pragma once

#include "ModeleLp.h"

#include "model/PlacementProbleme.h"

// Automatic placement by a MIP solver, to measure against our own search:
// the problem as written by ConstruireModeleLp, solved by the `cbc` command
// (COIN-OR CBC, Debian package coinor-cbc) within options.limiteSecondes
// (wall time, the model's writing included), its rooms then picked by
// AttribuerSalles. Fills the result as PlacerAutomatiquement does; when the
// command is missing, fails or finds no week, every hour is left unplaced
// with that reason. Cancels through options.progression. At the limit CBC
// is interrupted as from the keyboard, so it still writes the best week it
// holds.
PlacementResultat PlacerParCbc(const PlacementProbleme& probleme, const PlacementOptions& options,
                               const OptionsModele& modele = {});
