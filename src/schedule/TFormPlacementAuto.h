#pragma once

#include "model/PlacementDonnees.h"

#include <QDialog>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "Compléter automatiquement l'emploi du temps": runs the placement with
// its time limit and seed, shows progress with a cancel, then the proposal
// (hours placed, hours left and why). "Accepter" writes it in one step;
// "Retirer le placement" withdraws what was accepted, in one step too,
// while the window is open. "Abandonner" forgets the proposal.
class TFormPlacementAuto : public QDialog {
public:
    explicit TFormPlacementAuto(QWidget* parent);
    static void Ouvrir(QWidget* parent);

    QSpinBox* SpinLimite;
    QSpinBox* SpinGraine;
    QPushButton* ButtonLancer;
    QPushButton* ButtonAccepter;
    QPushButton* ButtonAbandonner;
    QPushButton* ButtonRetirer;
    QPlainTextEdit* MemoRapport;

    void Lancer();
    void Accepter();
    void Abandonner();
    void Retirer();

private:
    void actualiser();

    std::optional<PlacementCharge> m_charge;
    QList<TCCours> m_proposition;
    QList<TCCours> m_ecrits;
};
