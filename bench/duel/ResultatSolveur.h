#pragma once

#include "ModeleLp.h"

#include "model/PlacementProbleme.h"

#include <QByteArray>
#include <functional>

// What the solvers of the comparison share once a solver has answered.

// The week of a solution of the model: the cells whose x is set, with
// their rooms picked by AttribuerSalles (y set: the usual room). An hour the
// rooms cannot take is dropped, never kept double-booked.
QList<PlacementPose> SemaineDuModele(const PlacementProbleme& probleme, const ModeleLp& modele,
                                     const std::function<bool(const QByteArray& variable)>& vraie);

// Fills the hours left per allocation (with `echec` as their reason when
// the solver failed, else the reason the week's counts give) and the
// week's penalty.
void ConclureResultat(const PlacementProbleme& probleme, PlacementResultat& resultat, const QString& echec);
