#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The dates of a school year as the seeder lays them out. A year runs from
// its first Monday of September to the end of June; July and August are the
// holidays of the year just ended, which stays the year in progress until
// September (its log is complete and its schedule still the school's).
namespace semis {

// Day of the first lessons of a year "YYYY/YYYY": the first Monday of
// September of its first year.
QDate rentreeDe(const QString& annee);

// The last day of lessons of a year: 30 June of its second year.
QDate finDesCoursDe(const QString& annee);

// The year in progress on `jour`: from September on, the year that starts
// that September; before, the one that started the September before.
QString anneeEnCours(const QDate& jour);

// "2025/2026" for "2026/2027".
QString anneePrecedente(const QString& annee);

// The last day of the log of a year seeded on `jour`: the last school day
// (Monday to Saturday, out of the holidays of congesDe) before it, but
// never after the year's last day of lessons. Before the first day of
// lessons, the log is empty (the result is before rentreeDe).
QDate dernierJourDuCahier(const QString& annee, const QDate& jour);

// A holiday or closure of the seeded calendar, both days included.
struct Conge {
    QString nom;
    QDate premier;
    QDate dernier;
    QString nature;  // "Vacances" or "Jour férié"
};

// Easter Sunday of a year (Gregorian).
QDate paquesDe(int annee);

// The holidays of a year as a Cameroonian secondary school has them, in
// order and never overlapping: three terms separated by the Christmas
// holidays (from the Saturday before 20 December to the first Sunday after
// 2 January, New Year's Day included) and the Easter holidays (the two
// weeks around Easter, Good Friday and Easter Monday included), and the
// national days off that fall in term time: Fête de la jeunesse (11
// February), Fête du travail (1 May), Ascension and Fête nationale (20 May).
QList<Conge> congesDe(const QString& annee);

// Whether the day falls in one of the holidays.
bool pendantConge(const QList<Conge>& conges, const QDate& jour);

}  // namespace semis
