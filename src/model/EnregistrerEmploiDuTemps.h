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
// Before writing, with the slots and the loaded courses locked, the save
// checks each changed cell again (another workstation may have saved since
// the grid opened): a cell whose loaded course is no longer stored as it was
// loaded (day, slot, room, classes, teacher, still current, still there),
// whose slot was deleted or turned into a break, whose course names an
// allocation or a room deleted meanwhile, or whose course would meet
// a class, its teacher or its room elsewhere at its moment, is refused; the
// other cells are written. Cells the user did not change are not checked:
// nothing is written for them. When a cell is refused, ConflitEnregistrement
// names each one, after the rest was committed (ecrit() then says so).
// The lesson log's cover of the withdrawn courses is read with those courses
// locked, so an entry added meanwhile keeps its course.
// Everything is written in one transaction: on any other failure nothing is
// written and EchecEnregistrement is thrown; when the connection is lost
// while the server commits, EnregistrementIncertain is thrown instead, since
// the week may have been saved. The two weeks are left as they are. An
// untouched week sends no statement.
void EnregistrerEmploiDuTemps(const TTableSemaine& Ancien, const TTableSemaine& Nouveau, int NbLignes,
                              int NbColonnes, const QList<TCHeure>& Creneaux = {});

// The week changed on the server since it was loaded; the message lists
// the cells refused. With ecrit(), the other cells were saved: the grid must
// be loaded again before anything else is saved from it.
class ConflitEnregistrement : public AppError {
public:
    explicit ConflitEnregistrement(const QString& message, bool ecrit = false) : AppError(message), m_ecrit(ecrit) {}
    bool ecrit() const { return m_ecrit; }

private:
    bool m_ecrit;
};

// Any other failure: nothing was written. The message is "Une erreur est
// survenue :" and the cause on the next line; a window that tells the
// failure in its own sentence shows the cause alone.
class EchecEnregistrement : public AppError {
public:
    explicit EchecEnregistrement(const QString& cause)
        : AppError(QStringLiteral("Une erreur est survenue :\r\n") + cause), m_cause(cause) {}
    const QString& cause() const { return m_cause; }

private:
    QString m_cause;
};

// The connection broke while the server was committing the save: the week
// may or may not have been written. Load it again before any retry.
class EnregistrementIncertain : public AppError {
public:
    using AppError::AppError;
};
