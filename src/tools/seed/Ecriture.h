#pragma once

#include "tools/seed/ModeleEcole.h"

namespace semis {

// Checks that a year database exists with its tables and returns their
// names. Throws AppError otherwise: the seeder never creates them.
QStringList verifierBaseAnnee(const QString& annee);

// Empties every table of a year database (TRUNCATE, so that the ids the
// seeder gives start again from 1). Throws AppError when the database or
// its tables do not exist: the seeder never creates them.
void viderBaseAnnee(const QString& annee);

// Writes a school into its year database, one transaction per table, rows
// sent in multi-row statements with every value bound.
void ecrireEcole(const Ecole& ecole);

// The two years in `velmis`.`annee_scolaire`: the current one active, the
// archive closed on the day the current one was opened. Any other year
// marked active is made inactive: one active year only.
void ecrireAnneesScolaires(const Ecole& courante, const Ecole& archive);

}  // namespace semis
