#pragma once

#include "model/TCClasseLecon.h"
#include "model/TCSalle.h"

#include <QList>
#include <QSet>
#include <QString>

// The clash rule of the week grids, without widgets or statements: the
// stored courses around a placement go in, the cells that may take the
// course and the conflict lines come out. The grids call it when a course
// is placed and the save calls it again, rows locked, before writing.

// One class of one current stored course at one moment.
struct OccupationCours {
    int idCours = 0;
    QString jour;  // as stored
    int idHeure = 0;
    int idSalle = 0;
    QString nomSalle;
    QString codeClasse;
    QString intituleLecon;
    QString matricule;
    QString nom;
    QString pnom;
};

// A cell of a placement: its grid row and column, its day, its slot and the
// slot's start "HH:mm" as the messages show it.
struct CelluleControlee {
    int ligne = 0;
    int colonne = 0;
    QString jour;
    int idHeure = 0;
    QString debut;
};

// Which window places: the room grid checks the room against the courses it
// still shows; the teacher grid against every course of another teacher.
enum class VueGrille { Salle, Enseignant };

struct DemandePlacement {
    VueGrille vue = VueGrille::Salle;
    QList<CelluleControlee> cellules;  // columns left to right, rows top to bottom, no break
    QList<TCClasseLecon> allocations;  // the chosen classes, in list order
    TCSalle salle;                     // where the course goes
    QString matricule;                 // teacher of the first allocation
    QString nomEnseignant;             // civility, surname and first names for the message
    QString matriculeFenetre;          // teacher grid: the window's teacher
    QSet<int> coursConserves;          // room grid: stored courses still in the edited week
};

struct ResultatPlacement {
    QList<CelluleControlee> placees;
    QString message;  // empty when nothing conflicts
};

// A class taken elsewhere at any moment of the selection blocks every cell;
// the teacher taken elsewhere or the room taken by another teacher blocks
// its own cell. The message lists the teacher's conflicts, then the room's,
// then the classes', each cell in the order of the selection.
ResultatPlacement ControlerPlacement(const DemandePlacement& demande, const QList<OccupationCours>& occupations);

// A course about to be written, for the save's re-check.
struct CoursAEcrire {
    int idCours = -1;                  // -1 for a new course; else the course gaining classes
    CelluleControlee cellule;
    TCSalle salle;
    QList<TCClasseLecon> allocations;  // the classes to check
    QString nomEnseignant;
};

// The save's re-check: each course conflicts with every other current
// course at its moment (those the save withdraws excepted) that shares a
// class, its teacher or its room. Lines as ControlerPlacement gives them,
// one block per course in conflict; empty when none.
QString ConflitsAEcrire(const QList<CoursAEcrire>& cours, const QSet<int>& retires,
                        const QList<OccupationCours>& occupations);
// The same blocks, one per course in conflict.
QStringList BlocsConflitsAEcrire(const QList<CoursAEcrire>& cours, const QSet<int>& retires,
                                 const QList<OccupationCours>& occupations);

// "civility surname first names" of an allocation's teacher.
QString NomCompletEnseignant(const TCClasseLecon& allocation);
