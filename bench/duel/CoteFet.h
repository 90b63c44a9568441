#pragma once

#include "model/PlacementDonnees.h"

#include <QString>

// FET's side of the bench: the year exported to its file, `fet-cl` run on
// it with the same time limit and seed, its timetable read back. When FET
// stops at the limit it writes its current and its highest-stage
// timetables: the one that places the most hours is kept.
struct ResultatFet {
    PlacementResultat resultat;
    bool termine = false;  // FET said it completed the timetable
    QString echec;         // why FET gave nothing, empty when it did
};

// `dossier`, when given, keeps FET's file and timetables there (emptied
// first); otherwise they go to a temporary folder.
ResultatFet PlacerParFet(const PlacementCharge& charge, quint32 graine, int limiteSecondes, const QString& dossier = {});
