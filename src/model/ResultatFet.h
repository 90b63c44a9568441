#pragma once

#include "model/ExportFet.h"
#include "model/PlacementProbleme.h"

#include <QString>

// FET's timetable of the activities (the `<nom>_activities.xml` it writes
// beside its other timetables) read back as a placement: each activity of
// an hour to place at its day, hour and room. An activity FET left without
// a day or an hour (a timetable it could not finish) is an hour missing
// from its allocation. An hour FET left without a room (it does so when
// the usual room it was asked to prefer is taken) takes a room as the
// placement gives one: the usual room if free, else the smallest free room
// that seats the class; missing when there is none. Throws AppError, in French, when the file cannot be
// read or names a day, hour or room the export did not write.
PlacementResultat LireResultatFet(const PlacementProbleme& probleme, const BilanFet& bilan, const QString& chemin);
