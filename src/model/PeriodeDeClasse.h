#pragma once

#include "model/TCCalendrierScolaire.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// The days of a period that count for hours: the school days of the
// calendar between the asked dates, within the year's classes and never
// after today (the server's date). Every hours figure over a period (due,
// programmed, taught, lost) counts these days and no others.
struct PeriodeDeClasse {
    QDate debut, fin;                 // as asked
    QDate premier, dernier;           // the days counted; premier > dernier when there are none
    std::array<int, 7> parJour{};     // school days counted, by weekday (Monday first)
    int joursParSemaine = 7;          // school weekdays of the calendar (7 without a calendar)
    QList<TCConge> conges;            // holidays and closures sharing a day with [debut, fin]
    QString joursDeClasse;            // one '1' (school day) or '0' per day from premier to dernier

    bool vide() const { return premier > dernier; }
    int nombreDeJours() const;        // school days counted
    // Teaching weeks: school days counted over school days per week.
    double semaines() const;
};

// The year's first and last days stand for the classes when the calendar
// is not filled in (then every day of them is a school day).
PeriodeDeClasse CalculerPeriodeDeClasse(const TCCalendrierScolaire& calendrier, const QDate& rentree,
                                        const QDate& finAnnee, const QDate& aujourdhui, const QDate& debut,
                                        const QDate& fin);

// "Congés de Noël (du 19/12/2026 au 03/01/2027), Fête nationale (le
// 20/05/2027)", or "aucun".
QString TexteConges(const QList<TCConge>& conges);
