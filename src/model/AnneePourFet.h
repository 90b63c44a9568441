#pragma once

#include "model/ExportFet.h"

#include <QString>

// The year handed to FET as the command and the placement window do it:
// the allocations and current courses read, the file named after the
// school and the year. Throws DbError or AppError (file not written).
BilanFet ExporterAnneePourFet(const QString& annee, const QString& chemin);

// What went into the file, in one sentence for the user.
QString ResumeExportFet(const BilanFet& bilan, const QString& chemin);
