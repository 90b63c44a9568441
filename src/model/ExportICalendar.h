#pragma once

#include "model/DonneesEmploiDuTemps.h"
#include "model/TCCalendrierScolaire.h"

#include <QDate>
#include <QString>

// The year as a calendar export carries it: the first and last day of
// classes (the year's bounds when the calendar is not filled in), the
// calendar for the days without classes and the school's time zone.
struct CalendrierExport {
    QDate debut, fin;
    TCCalendrierScolaire calendrier;
    QString fuseau;  // IANA name, "Africa/Douala" by default
};

// Reads it in three statements. Throws AppError / DbError.
CalendrierExport ChargerCalendrierExport(const QString& annee);

// The week as a calendar that a phone can subscribe to: each course a
// weekly event from its first school day to its last, at the slot's times
// in the school's time zone (a VTIMEZONE is included), with its days
// without classes (holidays, closures) as EXDATE; the lesson as its title,
// the room as its place and the teacher and the classes in its
// description. Throws AppError for a time zone libical does not know.
QString TexteICalendar(const EmploiDuTemps& edt, const CalendrierExport& annee);
// Writes it to a file (UTF-8). Throws AppError when the file cannot be
// written; a failed write leaves any earlier file of that name untouched.
void ExporterICalendar(const EmploiDuTemps& edt, const CalendrierExport& annee, const QString& chemin);
