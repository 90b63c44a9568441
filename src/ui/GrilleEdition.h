#pragma once

#include "ui/GrilleSemaine.h"

#include <QRect>

// The week grid of the windows that place courses: a rectangle of cells is
// selected with the mouse or Shift and the arrows; Space and a double click
// ask for a course, Delete and Backspace for emptying, Ctrl+Z and Ctrl+Y
// (or Ctrl+Shift+Z) for undoing and redoing, Shift+F10 for the pop-up menu.
// On a break row only the keys that move leave it, and Escape still closes
// the window; any other key beeps. Tab leaves the grid for the window's next
// field. Row heights: the header and the break rows keep the default
// height, the course rows share the rest as the week grid does (grown to
// their texts while all rows fit, brought down when they do not).
class GrilleEdition : public GrilleSemaine {
    Q_OBJECT
public:
    explicit GrilleEdition(QWidget* parent = nullptr);

    // The selected rectangle in grid numbering: x the columns (days), y the
    // rows (slots from 1); empty when nothing is selected.
    QRect Selection() const;
    void Selectionner(int ligneHaut, int colonneGauche, int ligneBas, int colonneDroite);
    int LigneCourante() const { return currentRow() + 1; }

    void setHauteurDefaut(int hauteur);
    int hauteurDefaut() const { return m_hauteurDefaut; }
    // Shares the height among the rows (AjusterHauteurs).
    void RepartirHauteurs();
    // After a change of a row's texts: the heights are shared again.
    void UpdateRowHeights(int ligne);
    void FillCellWithText(int ligne, int colonne, const QString& texte);

signals:
    void placementDemande();
    void effacementDemande();
    void annulationDemandee();
    void retablissementDemande();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_hauteurDefaut = 30;
};
