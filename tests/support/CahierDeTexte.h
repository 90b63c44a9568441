#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The small school (PetiteEcole) with a week of courses and a lesson log,
// for the lesson log's windows and documents:
//   allocation 5 5A-MATH-T1 (room 2) besides the school's four;
//   courses (valide '1' unless said): Monday 10 slot 4 room 1 {1},
//   11 slot 1 room 1 {1}, 12 slot 2 room 1 {1}, 13 slot 1 room 2 {5},
//   16 slot 2 room 1 {1} not valid; Tuesday 15 slot 1 room 1 {1, 5}
//   (6A and 5A together), 17 slot 4 room 1 {2}; Wednesday 18 slot 1
//   room 2 {3};
//   no lesson-log entry until ecrireJournal().
namespace cahier {

// Monday 17 March 2031, the server's "today" in these tests.
inline const QDate kLundi(2031, 3, 17);

void semer(const QString& annee);

// Entries: 1 T1 on kLundi, courses 11 and 10, '0', "Fonctions affines";
// 2 T1 a week before, course 12, '1'; 3 T2 on kLundi (Tuesday's course
// 17), '0'; 4 T3 on kLundi (6B, course 18), '0'; 5 T1 the day after
// kLundi - 6 (Tuesday), grouped course 15, '1'.
void ecrireJournal(const QString& annee);

// Writes one entry with its course links, as another workstation would.
void ajouterEntree(const QString& annee, int id, const QDate& date, const QString& matricule, int nbHeures,
                   bool valide, const QList<int>& cours, const QString& debut = QStringLiteral("07:30"),
                   const QString& fin = QStringLiteral("08:30"), const QString& resume = {});

// Moves the server's clock (installation connection, which gives "today")
// to that day at 10:00; an invalid date puts the real clock back.
void fixerAujourdhui(const QDate& jour);

}  // namespace cahier
