#pragma once

#include <QString>

// Argument checks and list endings shared by the entity finders and loaders.
// Every check throws AppError with the French message the user will read;
// they all run before anything is read from the database.

inline const QString kComposantNull = QStringLiteral("Impossible de charger un composant null.");
// The room and section loaders word it without the full stop.
inline const QString kComposantNullSansPoint = QStringLiteral("Impossible de charger un composant null");
// The two wordings of the school-year check.
inline const QString kAnneePasser = QStringLiteral("Vous devez passer l'annéée scolaire.");
inline const QString kAnneeIndiquer = QStringLiteral("Vous devez indiquer l'année scolaire.");
// The course finders and the course save word it with a capital.
inline const QString kAnneeCours = QStringLiteral("Vous devez Indiquer l'annéée scolaire.");

// True when nothing is left once blanks and control characters are removed
// from both ends.
bool EstVide(const QString& texte);

void VerifierComposant(const QObject* composant, const QString& message = kComposantNull);
void VerifierAnnee(const QString& annee, const QString& message);

