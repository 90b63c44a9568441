/*
 * Computes the school days of a period. CalculerPeriodeDeClasse clips the asked dates to the
 * calendar's bounds (or the year's) and to today. It then walks the days one by one, writing '1'
 * or '0' per day and counting school days by weekday. nombreDeJours and semaines are derived from
 * those counts, and TexteConges formats holidays for display.
 */
#include "model/PeriodeDeClasse.h"

#include "data/FormatsAffichage.h"

#include <algorithm>

int PeriodeDeClasse::nombreDeJours() const {
    int n = 0;
    for (int j : parJour)
        n += j;
    return n;
}

double PeriodeDeClasse::semaines() const {
    // Five school weekdays and 23 days counted give 23 / 5 = 4.6 weeks. A calendar with no school
    // weekday gives 0 instead of a division by zero.
    return joursParSemaine > 0 ? double(nombreDeJours()) / joursParSemaine : 0.0;
}

PeriodeDeClasse CalculerPeriodeDeClasse(const TCCalendrierScolaire& calendrier, const QDate& rentree,
                                        const QDate& finAnnee, const QDate& aujourdhui, const QDate& debut,
                                        const QDate& fin) {
    PeriodeDeClasse p;
    p.debut = debut;
    p.fin = fin;
    const bool defini = calendrier.Defini();
    // Without a calendar, the year's first and last days bound the period and joursParSemaine
    // keeps its default of 7.
    p.premier = std::max(debut, defini ? calendrier.PremierJour() : rentree);
    p.dernier = std::min({fin, defini ? calendrier.DernierJour() : finAnnee, aujourdhui});
    if (defini) {
        p.joursParSemaine = 0;
        for (int j = 1; j <= 7; ++j)
            p.joursParSemaine += calendrier.JourOuvre(j) ? 1 : 0;
    }
    // When premier is after dernier, the loop never runs: joursDeClasse stays empty and parJour
    // stays all zero.
    for (QDate d = p.premier; d.isValid() && d <= p.dernier; d = d.addDays(1)) {
        const bool classe = calendrier.EstJourDeClasse(d);
        p.joursDeClasse.append(classe ? QLatin1Char('1') : QLatin1Char('0'));
        if (classe)
            ++p.parJour[d.dayOfWeek() - 1];
    }
    // Holidays are taken over the asked dates, not the clipped ones, so a holiday after today is
    // still listed.
    p.conges = calendrier.CongesEntre(debut, fin);
    return p;
}

QString TexteConges(const QList<TCConge>& conges) {
    QStringList textes;
    for (const TCConge& c : conges)
        textes.append(c.PremierJour == c.DernierJour
                          ? QStringLiteral("%1 (le %2)").arg(c.Nom, TexteDate(c.PremierJour))
                          : QStringLiteral("%1 (du %2 au %3)").arg(c.Nom, TexteDate(c.PremierJour), TexteDate(c.DernierJour)));
    return textes.isEmpty() ? QStringLiteral("aucun") : textes.join(QStringLiteral(", "));
}
