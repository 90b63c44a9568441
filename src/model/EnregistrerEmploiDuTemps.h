#pragma once

#include "model/TableSemaine.h"

// Writes the difference between the week as loaded (Ancien) and as edited
// (Nouveau) over the cells of rows 1..NbLignes and columns 1..NbColonnes:
//  - a cell whose course changed lesson, teacher or room, or that was
//    emptied, withdraws its loaded course: the course stays with valide '0'
//    when a lesson-log entry covers it, otherwise it is deleted with its
//    classe_lecon_cours rows;
//  - a new or replacing course is inserted with valide '1' and its
//    classe_lecon_cours rows;
//  - a course whose classes alone changed keeps its id and only gains or
//    loses classe_lecon_cours rows.
// Everything is written in one transaction: on any failure nothing is
// written and AppError is thrown with "Une erreur est survenue :" and the
// cause on the next line. The two weeks are left as they are. An untouched
// week sends no statement.
void EnregistrerEmploiDuTemps(const TTableSemaine& Ancien, const TTableSemaine& Nouveau, int NbLignes,
                              int NbColonnes);
