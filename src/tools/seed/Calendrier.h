#pragma once

#include <QDate>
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

// The last day of the log of a year seeded on `jour`: the day before, but
// never after the year's last day of lessons. Before the first day of
// lessons, the log is empty (the result is before rentreeDe).
QDate dernierJourDuCahier(const QString& annee, const QDate& jour);

}  // namespace semis
