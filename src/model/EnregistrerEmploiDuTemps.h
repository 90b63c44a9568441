#pragma once

#include "data/Errors.h"
#include "model/TCHeure.h"
#include "model/TableSemaine.h"

#include <QList>

// Writes the difference between the week as loaded (Ancien) and as edited
// (Nouveau) over the cells of rows 1..NbLignes and columns 1..NbColonnes:
//  - a cell whose course changed lesson, teacher or room, or that was
//    emptied, withdraws its loaded course: the course stays with valide '0'
//    when a lesson-log entry covers it, otherwise it is deleted with its
//    classe_lecon_cours rows;
//  - a new or replacing course is inserted with valide '1' and its
//    classe_lecon_cours rows, on the day of its cell's column and, when the
//    grid's slots are given (Creneaux, row 1 first), on its row's slot;
//  - a course whose classes alone changed keeps its id and only gains or
//    loses classe_lecon_cours rows, unless the lesson log covers it: then
//    it is withdrawn and a new course takes the new classes, so the logged
//    lessons keep the classes they were given to.
// Before writing, with the rows locked, the save checks that the loaded
// courses are still stored as they were loaded and that no course written
// meets a class, its teacher or its room elsewhere at its moment (another
// workstation may have saved since the grid opened): if not, nothing is
// written and ConflitEnregistrement is thrown.
// Everything is written in one transaction: on any other failure nothing is
// written and AppError is thrown with "Une erreur est survenue :" and the
// cause on the next line. The two weeks are left as they are. An untouched
// week sends no statement.
void EnregistrerEmploiDuTemps(const TTableSemaine& Ancien, const TTableSemaine& Nouveau, int NbLignes,
                              int NbColonnes, const QList<TCHeure>& Creneaux = {});

// The week changed on the server since it was loaded; the message lists
// what conflicts and asks the user to reopen the grid.
class ConflitEnregistrement : public AppError {
public:
    using AppError::AppError;
};
