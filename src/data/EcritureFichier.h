#pragma once

#include <QString>

#include <functional>

// Documents (PDF, workbooks, calendars) are written beside the file they
// replace and put in its place in one step once complete: a failed export
// leaves the previous file as it was, never a cut or empty one.

// "Impossible d'écrire le fichier « chemin »."
QString MessageEcritureImpossible(const QString& chemin);

// Writes `chemin` in one step from a library that writes to a path of its
// own: `ecrire` fills the fresh file it is given (a private temporary one),
// whose bytes then replace `chemin`. Throws AppError when `chemin` cannot
// be written; an exception from `ecrire` passes through. Either way
// `chemin` keeps what it held unless everything succeeded.
void EcrireFichierEnUneFois(const QString& chemin, const std::function<void(const QString& provisoire)>& ecrire);
