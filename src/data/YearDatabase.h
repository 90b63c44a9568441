#pragma once

#include <QString>

// Name of a school year's database: "bd_" + the year code with every "/"
// replaced by "_" (2011/2012 -> bd_2011_2012).
QString NomBaseDeDonneesAnnee(const QString& codeAnnee);

// The year database name, checked to be a plain identifier so that it can be
// written into a statement. Throws AppError for a code holding anything but
// letters, digits, "/" and "_" (a quote or a semicolon never reaches SQL).
QString IdentifiantBaseAnnee(const QString& codeAnnee);

// `bd_xxxx_yyyy`.`table`, with the same check; the table name must be a
// plain identifier too (AppError otherwise).
QString TableAnnee(const QString& codeAnnee, const QString& table);
