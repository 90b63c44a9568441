#pragma once

#include <QHash>
#include <QList>
#include <QString>

// Look-ups of the lesson log shared by its windows and documents.

// The codes of the classes an entry concerns, ascending, without repetition,
// joined by ", "; empty text when none. Throws DbError.
QString GetListeClassesEnseignement(int IdEnseignement);

// The same for many entries in one statement, keyed by entry id; an entry
// without class has no key. A document reads the classes of all its lines
// at once instead of one statement per line.
QHash<int, QString> ListesClassesEnseignements(const QList<int>& IdsEnseignements);

// The journal's text for a teacher: "matricule -- civilité nom prénom".
QString DesignationEnseignant(const QString& Matricule, const QString& Civilite, const QString& Nom,
                              const QString& Prenom);
