#pragma once

#include "model/PlacementProbleme.h"
#include "model/TCCours.h"
#include "model/TCHeure.h"

#include <QList>

// Automatic placement against the year database: the problem read from the
// allocations and the current courses, the proposal checked by the grids'
// clash rule, written by the grids' save and withdrawn in one step.
struct PlacementCharge {
    PlacementProbleme probleme;
    QList<TCHeure> grille;               // every slot in id order, breaks included: the rows of the grids
    QList<int> lignes;                   // grid row (from 1) of each course period
    QList<TCClasseLecon> allocations;    // in the order of probleme.allocations
    // Of each allocation, the other classes' allocations taught with it (a
    // lesson shared by several classes: the same grouping number, teacher
    // and lesson); empty for most.
    QList<QList<TCClasseLecon>> partages;
    QList<TCSalle> salles;               // in the order of probleme.salles
    QStringList avertissements;          // stored values set aside, one line each
};

// An allocation whose stored weekly volume is negative or beyond
// kVolumeHebdomadaireMax asks for no hour and is named in avertissements.
// Throws DbError.
PlacementCharge ChargerPlacement(const QString& annee);

// The proposal's courses, one allocation each, as a grid builds them.
QList<TCCours> CoursProposes(const PlacementCharge& charge, const PlacementResultat& resultat);

// The grids' clash rule on the proposal: each course against the current
// courses and against the other proposed ones. Empty when nothing
// conflicts. Throws DbError.
QString ConflitsProposition(const QList<TCCours>& cours);

// How many of the proposal's courses the same rule finds in conflict.
int CoursEnConflit(const QList<TCCours>& cours);

// Writes the courses through the grids' save (one save per room, with its
// re-check, rows locked) in one transaction with a journal row, and answers
// them with their new ids. Nothing is written on a failure; throws
// ConflitEnregistrement or AppError.
QList<TCCours> AppliquerProposition(const QList<TCCours>& cours, const QList<TCHeure>& grille, const QString& login);

// Withdraws courses written by AppliquerProposition, all or none, in one
// transaction with a journal row; refused (ConflitEnregistrement) when one
// of them changed since.
void RetirerProposition(const QList<TCCours>& ecrits, const QList<TCHeure>& grille, const QString& login);

// The lines about the volumes set aside, with their title; empty when none.
QStringList VolumesEcartes(const PlacementCharge& charge);

// The report shown before anything is written: the volumes set aside,
// hours placed, hours left and why, courses out of their usual room.
QString RapportPlacement(const PlacementCharge& charge, const PlacementResultat& resultat);
