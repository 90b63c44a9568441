#pragma once

#include "model/DonneesEmploiDuTemps.h"

#include <QList>
#include <QString>

// One workbook with a sheet per schedule: the title lines, then "Horaires"
// and the days, one row per slot with the cells of the printed schedule
// (breaks in gray), and the hours of each day. Sheet names are made unique
// and fit the spreadsheet's rules. Throws AppError when the file cannot be
// written.
void ExporterClasseur(const QList<const EmploiDuTemps*>& emplois, const QString& chemin);

// The sheet name of a schedule before it is made unique: at most 31
// characters, none of []:*?/\ .
QString NomDeFeuille(const EmploiDuTemps& edt);
