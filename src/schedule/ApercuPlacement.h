#pragma once

#include "model/Chevauchements.h"
#include "model/TCCours.h"

#include <QList>
#include <QString>

class QWidget;
class FenetreProgCours;

// A week an automatic placement's proposal changes: a room's or a
// teacher's, as the grids show them.
struct VueProposee {
    VueGrille vue = VueGrille::Salle;
    int idSalle = 0;    // room week
    QString matricule;  // teacher week
    QString libelle;    // as the placement window lists it
    QString ordre;      // the list's order: room name, teacher's surname and first names
    int heures = 0;     // proposed hours in that week
};

// The rooms (by name) then the teachers (by surname) the proposal touches.
QList<VueProposee> VuesProposees(const QList<TCCours>& proposition);

// The proposed courses that week shows.
QList<TCCours> CoursDeLaVue(const VueProposee& vue, const QList<TCCours>& proposition);

// Opens that week's grid as a read-only preview of the stored courses and
// the proposed ones, without blocking `parent` (the window is deleted when
// closed). Null when it could not be read (the error shown).
FenetreProgCours* OuvrirApercu(QWidget* parent, const VueProposee& vue, const QList<TCCours>& proposition);
