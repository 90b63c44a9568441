#pragma once

#include "model/TCClasseLecon.h"
#include "schedule/TFormChoixClasses.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

// The teacher grid's chooser: a room, a lesson, and the classes to which
// the window's teacher gives that lesson with that room as usual room.
// "Sélectionner" hands the checked allocations and the room to the grid.
class TFormSelectSalleLeconClasse : public TFormChoixClasses {
    Q_OBJECT
public:
    // Receives the checked allocations and the room; false keeps the
    // chooser open.
    using Choix = std::function<bool(const QList<TCClasseLecon>&, const TCSalle&)>;

    explicit TFormSelectSalleLeconClasse(QWidget* parent = nullptr);

    // Fills the rooms, the lessons and the classes; false when a reading failed.
    bool Initialiser(const TCEnseignant& enseignant, Choix choix);

    TCEnseignant UnEnseignant;

    QComboBox* ComboBoxSalle;

public slots:
    void RemplirClasses();
    void ButtonSelectionnerClick();

private:
    Choix m_choix;
    bool m_pret = false;
};
