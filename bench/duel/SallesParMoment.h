#pragma once

#include "model/PlacementProbleme.h"

#include <QList>

// Gives a room to each placed hour that has none yet (salle < 0), moment by
// moment, around the rooms the current courses hold: the usual room when it
// is free, else the smallest free room that fits the class, and where rooms
// run short the hours already given one move aside (a maximum matching), so
// every hour gets a room whenever the rooms allow it. `habituelle[i]` asks
// for pose i's usual room whatever its size. Answers the poses left without
// a room (none when the capacity counts of the model hold).
QList<int> AttribuerSalles(const PlacementProbleme& probleme, QList<PlacementPose>& poses, const QList<bool>& habituelle);
