#pragma once

#include "model/TCCours.h"

#include <QMap>
#include <QString>

// A week grid's cells are named "row+column": row 1 is the first slot of
// `heures` in id order (breaks included), column 1 is Monday (3+2: third
// slot on Tuesday). Row 0 and column 0 are the headers.
QString CleGrille(int Ligne, int Colonne);
// The row and column of a key; false when the text is not a key.
bool LireCleGrille(const QString& Cle, int& Ligne, int& Colonne);

// A week: the course held by each occupied cell, by grid key. A grid keeps
// the week as loaded and the week as edited (deep copies of the loaded
// courses at first, so an untouched cell holds a course equal to the loaded
// one with the same id) and hands both to EnregistrerEmploiDuTemps.
using TTableSemaine = QMap<QString, TCCours>;
