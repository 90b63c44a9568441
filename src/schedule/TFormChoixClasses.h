#pragma once

#include "model/TCClasseLecon.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The class list of the two lesson choosers of the week grids: the
// allocations of one lesson to one teacher whose usual room is one room,
// each an unchecked item "code - label" holding its allocation (the lesson,
// teacher and room given). Throws DbError.
void RemplirClassesLecon(QListWidget* liste, const TCLecon& lecon, const TCEnseignant& enseignant,
                         const TCSalle& salle);

// The checked allocations, in list order.
QList<TCClasseLecon> ClassesCochees(const QListWidget* liste);

// What both choosers share: the lesson combo box, the class check list,
// "Tout selectionner" (checks or unchecks every item), "Sélectionner" (the
// default button) and "Fermer" (closes).
class TFormChoixClasses : public QDialog {
public:
    QComboBox* ComboBoxLecon;
    QListWidget* CheckListBoxClasseLecons;
    QCheckBox* CheckBoxClasseSelectionner;
    QPushButton* ButtonSelectionner;
    QPushButton* Button2;

protected:
    explicit TFormChoixClasses(QWidget* parent);
};

// A fixed-width font, for lists whose items are padded into columns.
QFont PoliceFixe();

// The warning of "Sélectionner" without a checked class.
inline const QString kAucuneClasseCochee = QStringLiteral("Veuiller sélectionner au moins une classe.");
