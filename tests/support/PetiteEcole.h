#pragma once

#include <QString>
#include <QStringList>

// A small school for the schedule windows' tests, in the year database of
// `annee` (which must exist):
//   levels 6E (order 1) and 5E (order 2); classes 6A "Sixième A" (head T1),
//   6B "Sixième B" (head T2), 6_X "Sixième spéciale" and 5A "Cinquième A"
//   (head T1);
//   departments 1 "Sciences" (headed by T1) and 2 "Lettres";
//   staff T1 Madame N'DIAYE Awa (Sciences), T2 Monsieur O'BRIEN Seán
//   (Lettres), T3 Monsieur ÉBODÉ Jean (Sciences), T4 Monsieur MBARGA
//   without first name (Lettres), TT100 Monsieur TALLA Paul (Lettres);
//   rooms 1 "Salle A1", 2 "Labo Chimie", 3 "salle b2";
//   lessons MATH, PHYS (Sciences), FRAN, HIST (Lettres);
//   allocations 1 6A-MATH-T1 (4 h, room 1), 2 6A-FRAN-T2 (5 h, room 1),
//   3 6B-MATH-T3 (4 h, room 2), 4 5A-HIST-T2 (2 h, room 3);
//   slots 1 07:30-08:30, 2 08:30-09:30, 3 09:30-09:45 (break),
//   4 09:45-10:45; no course.
namespace petiteecole {

// Empties the tables it fills (and the courses, lesson log and journal)
// and seeds them again.
void semer(const QString& annee);

// "`bd_...`.`table`" for statements of the test.
QString T(const QString& annee, const char* table);

// Places a course: its id, slot, day, room, valide flag and allocations.
void placerCours(const QString& annee, int id, int idHeure, const QString& jour, int idSalle, bool valide,
                 const QList<int>& allocations);

// Makes every insert into `table` fail with the server message "refus"
// (a trigger), to see a change roll back; `accepterInsertions` removes it.
void refuserInsertions(const QString& annee, const char* table);
void accepterInsertions(const QString& annee, const char* table);

}  // namespace petiteecole
