#pragma once

#include "model/PlacementProbleme.h"

#include <QList>

// Double bookings of a week, counted in memory from the problem and the
// placed hours, current courses included: every booking of a class, a
// teacher or a room beyond the first at one moment counts once. A pose
// outside the week or naming an unknown room counts too. 0 for a sound
// week; used to check any solver's result without a database.
int ConflitsEnMemoire(const PlacementProbleme& probleme, const QList<PlacementPose>& poses);
