#pragma once

#include "model/TCClasseLecon.h"

#include <QList>

class QCheckBox;
class QListWidget;

// The class list of the two lesson choosers of the week grids: the
// allocations of one lesson to one teacher whose usual room is one room,
// each an unchecked item "code - label" holding its allocation (the lesson,
// teacher and room given). Throws DbError.
void RemplirClassesLecon(QListWidget* liste, const TCLecon& lecon, const TCEnseignant& enseignant,
                         const TCSalle& salle);

// The checked allocations, in list order.
QList<TCClasseLecon> ClassesCochees(const QListWidget* liste);

// "Tout selectionner" checks or unchecks every item.
void BrancherToutSelectionner(QCheckBox* case_, QListWidget* liste);

// The warning of "Sélectionner" without a checked class.
inline const QString kAucuneClasseCochee = QStringLiteral("Veuiller sélectionner au moins une classe.");
