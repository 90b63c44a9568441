/*
 * Date arithmetic behind the seeded calendar: each function reads the first year from the first
 * four characters of a "YYYY/YYYY" string and builds dates from it, while congesDe and
 * pendantConge supply the holidays that dernierJourDuCahier steps over.
 */
#include "tools/seed/Calendrier.h"

#include <algorithm>

namespace semis {

namespace {

int premiereAnnee(const QString& annee) {
    // A string whose first four characters are not a number yields 0.
    return annee.left(4).toInt();
}

}  // namespace

QDate rentreeDe(const QString& annee) {
    // For "2026/2027", 1 September 2026 is a Tuesday, so the loop stops on the 7th.
    QDate d(premiereAnnee(annee), 9, 1);
    while (d.dayOfWeek() != Qt::Monday)
        d = d.addDays(1);
    return d;
}

QDate finDesCoursDe(const QString& annee) {
    return QDate(premiereAnnee(annee) + 1, 6, 30);
}

QString anneeEnCours(const QDate& jour) {
    // A day in August 2027 gives "2026/2027", one in September 2027 gives "2027/2028".
    const int debut = jour.month() >= 9 ? jour.year() : jour.year() - 1;
    return QStringLiteral("%1/%2").arg(debut).arg(debut + 1);
}

QString anneePrecedente(const QString& annee) {
    const int debut = premiereAnnee(annee) - 1;
    return QStringLiteral("%1/%2").arg(debut).arg(debut + 1);
}

QDate dernierJourDuCahier(const QString& annee, const QDate& jour) {
    const QList<Conge> conges = congesDe(annee);
    QDate dernier = std::min(jour.addDays(-1), finDesCoursDe(annee));
    // Walks back from the day before jour over Sundays and holiday days; the bound on rentreeDe
    // ends the walk when the year has not started yet, leaving a date before it.
    while (dernier >= rentreeDe(annee) && (dernier.dayOfWeek() == Qt::Sunday || pendantConge(conges, dernier)))
        dernier = dernier.addDays(-1);
    return dernier;
}

QDate paquesDe(int annee) {
    // Anonymous Gregorian computus (Meeus/Jones/Butcher).
    const int a = annee % 19, b = annee / 100, c = annee % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    const int mois = (h + l - 7 * m + 114) / 31, jour = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(annee, mois, jour);
}

QList<Conge> congesDe(const QString& annee) {
    const int premiere = premiereAnnee(annee);
    const QString vacances = QStringLiteral("Vacances"), ferie = QStringLiteral("Jour férié");
    // The Saturday on or before 20 December; below, the Sunday on or after 3 January.
    QDate debutNoel(premiere, 12, 20);
    while (debutNoel.dayOfWeek() != Qt::Saturday)
        debutNoel = debutNoel.addDays(-1);
    QDate finNoel(premiere + 1, 1, 3);
    while (finNoel.dayOfWeek() != Qt::Sunday)
        finNoel = finNoel.addDays(1);
    const QDate paques = paquesDe(premiere + 1);
    // Easter holidays run from the Saturday eight days before Easter to the Sunday a week after
    // it.
    QList<Conge> conges = {{QStringLiteral("Congés de Noël"), debutNoel, finNoel, vacances},
                           {QStringLiteral("Congés de Pâques"), paques.addDays(-8), paques.addDays(7), vacances}};
    // A day off that falls in the holidays (1 May after a late Easter) or
    // on another day off (Ascension on 1 or 20 May) is not listed twice.
    const QList<std::pair<QString, QDate>> feries = {
        {QStringLiteral("Fête de la jeunesse"), QDate(premiere + 1, 2, 11)},
        {QStringLiteral("Fête du travail"), QDate(premiere + 1, 5, 1)},
        {QStringLiteral("Ascension"), paques.addDays(39)},
        {QStringLiteral("Fête nationale"), QDate(premiere + 1, 5, 20)}};
    // conges grows inside the loop, so each day off is also tested against the days off already
    // added, and the list order decides which of two coinciding days stays.
    for (const auto& [nom, jour] : feries)
        if (!pendantConge(conges, jour))
            conges.append({nom, jour, jour, ferie});
    // Needed because the days off are appended after both holiday periods.
    std::sort(conges.begin(), conges.end(), [](const Conge& a, const Conge& b) { return a.premier < b.premier; });
    return conges;
}

bool pendantConge(const QList<Conge>& conges, const QDate& jour) {
    // Both ends are included; an empty list gives false.
    return std::any_of(conges.begin(), conges.end(),
                       [&](const Conge& c) { return jour >= c.premier && jour <= c.dernier; });
}

}  // namespace semis
