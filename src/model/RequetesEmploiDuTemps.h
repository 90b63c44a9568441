#pragma once

#include "model/TCEnseignant.h"
#include "model/TCSalle.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

// Look-ups of the current schedule (courses whose valide is '1') used by the
// printed schedules, the choosers and the lesson log. They run on the year
// connection.

// Name of a room where the teacher has a current course at that day and
// slot; empty when none.
QString SalleEnseignantAuCreneau(const QString& Matricule, const QString& Jour, int IdHeure);
// The teacher having a current course in that room at that day and slot, as
// civility abbreviation, surname and first names; empty when none.
QString EnseignantSalleAuCreneau(int IdSalle, const QString& Jour, int IdHeure);

// The rooms where the teacher has a valid course on that day, by name.
QList<TCSalle> SallesEnseignantJour(const TCEnseignant& Enseignant, const QString& Jour);

// A moment of the week: day name (as NomJour writes it) and slot id.
using TCreneau = QPair<QString, int>;
// The two look-ups above for a whole week in one statement each, for a
// schedule that fills every cell: the answer of each moment that has one.
QHash<TCreneau, QString> SallesEnseignantSemaine(const QString& Matricule);
QHash<TCreneau, QString> EnseignantsSalleSemaine(int IdSalle);

// Numbers of the departments this person heads, joined by ", "; empty when
// none. Made of integers only, so it may stand inside "IN (...)".
QString DepartementsAnimateurPedagogique(const QString& Matricule);
QList<int> NumerosDepartementsAnimateurPedagogique(const QString& Matricule);

// Makes the room the usual room of every allocation of the class.
void AffecterSalleClasse(const QString& CodeClasse, int IdSalle);
