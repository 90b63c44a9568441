#pragma once

#include "model/DonneesEmploiDuTemps.h"

#include <QString>
#include <QStringList>

#include <functional>

// One schedule into a file whose extension names the format: ".pdf" (the
// printed schedule), ".ics" (its calendar) or ".xlsx" (a one-sheet
// workbook). Throws AppError for another extension, an unknown code or a
// file that cannot be written.
void ExporterEmploiDuTemps(TypeEmploiDuTemps type, const QString& code, const QString& annee, const QString& chemin);

// Told before each step: steps done, steps in all, what comes next.
using ProgressionExport = std::function<void(int fait, int total, const QString& etape)>;

struct BilanExport {
    int emplois = 0;       // schedules written
    QStringList fichiers;  // every file written, in order
};

// Every class, teacher and room schedule of the year into `dossier`
// (created if need be): in the sub-folders "classes", "enseignants" and
// "salles" a PDF and an .ics each, named after the code (only letters,
// digits, '-' and '_'; a second code giving the same name gets a number),
// and beside them one PDF per kind holding all its schedules and one
// workbook with a sheet per schedule. Throws AppError; the files written
// before a failure stay.
BilanExport ExporterTousLesEmploisDuTemps(const QString& annee, const QString& dossier,
                                          const ProgressionExport& progression = {});
