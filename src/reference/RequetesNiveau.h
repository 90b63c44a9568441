#pragma once

#include "data/SqlRow.h"

#include <QString>

#include <optional>

// Statements that both level windows run: the levels window and the small
// dialog that adds a level from the classes window.

// The highest level of a section (code, nom, ordre); none for an empty
// section. Throws DbError.
std::optional<SqlRow> DernierNiveau(int idSection);

// Every level, for the duplicate walks (code, nom, ordre, id_section).
inline const QString kTousLesNiveaux = QStringLiteral("SELECT code, nom, ordre, id_section FROM niveau");

// Appends a level after the last one of its section and journals it; to
// be run inside the caller's transaction, which the order is computed in
// so that two workstations cannot give the same number. Returns the order
// given. Throws DbError.
int InsererNiveau(const QString& code, const QString& nom, int idSection);

// The order a new level of the section would take. Throws DbError.
int OrdreSuivant(int idSection);
