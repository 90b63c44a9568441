#pragma once

#include "data/SqlRow.h"
#include "schedule/FenetreProgCours.h"

#include <QPointer>

class TDisponobiliteEnseignantForm;

// The week of one room, where courses are programmed: the teacher, lesson
// and classes come from the lesson chooser, among the allocations whose
// usual room is this room. Beside it, the availability window shows any
// teacher's week without blocking the grid.
class TFormProgCoursParSalle : public FenetreProgCours {
    Q_OBJECT
public:
    explicit TFormProgCoursParSalle(const TCSalle& salle, QWidget* parent = nullptr);
    ~TFormProgCoursParSalle() override;

    // Opens the grid of the room of a row of the room chooser (id, nom,
    // description, capacite).
    static void Ouvrir(QWidget* parent, const SqlRow& salle);

    TCSalle LaSalle;
    bool DisponobiliteEnseignantVisible = false;
    QPushButton* ButtonEDTSalle;
    QPointer<TDisponobiliteEnseignantForm> Disponibilite;

public slots:
    void ButtonEDTSalleClick();

protected:
    QList<TCCours> LireCours() override;
    QString TexteCellule(const TCCours& cours) const override;
    void OuvrirChoix() override;
    void done(int resultat) override;
};
