/*
 * Turns the week grid into an editing grid. The constructor allows a rectangular selection and a
 * custom pop-up menu, and keyPressEvent turns the editing keys into signals that the owning window
 * handles. Selection and Selectionner translate between Qt's rows, counted from 0, and the grid's
 * slot numbers, counted from 1. Every height change goes through the week grid's AjusterHauteurs.
 */
#include "ui/GrilleEdition.h"

#include "ui/Clavier.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Keys that keep their meaning on a break row.
bool ToucheLibre(int touche) {
    switch (touche) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:  // the window's: it closes
        return true;
    default:
        return false;
    }
}

}  // namespace

GrilleEdition::GrilleEdition(QWidget* parent) : GrilleSemaine(parent) {
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setColumnWidth(0, 120);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

QRect GrilleEdition::Selection() const {
    const QList<QTableWidgetSelectionRange> plages = selectedRanges();
    if (plages.isEmpty())
        return {};
    QRect rect;
    for (const QTableWidgetSelectionRange& p : plages)
        rect = rect.united(QRect(QPoint(p.leftColumn(), p.topRow() + 1), QPoint(p.rightColumn(), p.bottomRow() + 1)));
    return rect;
}

void GrilleEdition::Selectionner(int ligneHaut, int colonneGauche, int ligneBas, int colonneDroite) {
    clearSelection();
    // NoUpdate moves the current cell without selecting it, so the range set next is the whole
    // selection.
    setCurrentCell(ligneHaut - 1, colonneGauche, QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(ligneHaut - 1, colonneGauche, ligneBas - 1, colonneDroite), true);
}

void GrilleEdition::setHauteurDefaut(int hauteur) {
    m_hauteurDefaut = hauteur;
    horizontalHeader()->setFixedHeight(hauteur);
    // Course rows and break rows both prefer this height, and setHauteursPreferees shares the
    // heights again at once.
    setHauteursPreferees(hauteur, hauteur);
}

void GrilleEdition::RepartirHauteurs() {
    AjusterHauteurs();
}

void GrilleEdition::UpdateRowHeights(int ligne) {
    if (ligne >= 1 && ligne <= nombreLignes())
        AjusterHauteurs();
}

void GrilleEdition::FillCellWithText(int ligne, int colonne, const QString& texte) {
    setTexte(ligne, colonne, texte);
}

void GrilleEdition::keyPressEvent(QKeyEvent* event) {
    // On a break row, a key that does not move is refused with a beep and accepted, so the base
    // grid never sees it.
    if (EstPause(LigneCourante()) && !ToucheLibre(event->key())) {
        QApplication::beep();
        event->accept();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->matches(QKeySequence::Undo)) {
        emit annulationDemandee();
    } else if (event->matches(QKeySequence::Redo) || (ctrl && event->key() == Qt::Key_Y)) {
        emit retablissementDemande();
    } else if (event->key() == Qt::Key_Space && !ctrl) {
        emit placementDemande();
    } else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        emit effacementDemande();
    } else if (ToucheMenuContextuel(event)) {
        // The menu is requested at the centre of the current cell, in viewport coordinates, as
        // customContextMenuRequested expects.
        emit customContextMenuRequested(visualItemRect(currentItem()).center());
    } else {
        GrilleSemaine::keyPressEvent(event);
        return;
    }
    event->accept();
}

void GrilleEdition::mouseDoubleClickEvent(QMouseEvent* event) {
    GrilleSemaine::mouseDoubleClickEvent(event);
    emit placementDemande();
}
