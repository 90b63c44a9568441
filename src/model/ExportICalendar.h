#pragma once

#include "model/DonneesEmploiDuTemps.h"

#include <QDate>
#include <QString>

// The week as a calendar that a phone can subscribe to: each course a
// weekly event from the year's first day to its last, at the slot's times
// (local times, without time zone), with the lesson as its title, the room
// as its place and the teacher and the classes in its description.
QString TexteICalendar(const EmploiDuTemps& edt, const QDate& debut, const QDate& fin);
// Writes it to a file (UTF-8). Throws AppError when the file cannot be
// written; a failed write leaves any earlier file of that name untouched.
void ExporterICalendar(const EmploiDuTemps& edt, const QDate& debut, const QDate& fin, const QString& chemin);

