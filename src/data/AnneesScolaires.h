#pragma once

#include <QList>
#include <QString>

struct Session;

// The school years of the installation and their state. `velmis.annee_scolaire`
// keeps its meaning (exactly one row active, which sibling programs read):
// the state of the other years is derived from the active year's code. A year
// whose code comes after it is being prepared (its data may change, it is no
// archive); an earlier one is an archive.
enum class EtatAnnee { Active, EnPreparation, Archive };

EtatAnnee EtatDeLAnnee(const QString& code, const QString& codeActif);
// "active", "en préparation", "archive".
QString LibelleEtatAnnee(EtatAnnee etat);

// Whether `code` reads "AAAA/AAAA" with the second year following the first.
bool CodeAnneeValide(const QString& code);
// The year after `code` ("2026/2027" -> "2027/2028"); empty for an invalid code.
QString AnneeSuivante(const QString& code);

struct AnneeScolaire {
    QString code;
    EtatAnnee etat = EtatAnnee::Archive;
};
// Every year of the installation, in code order (installation connection).
QList<AnneeScolaire> ListerAnnees();
// The active year's code, empty when there is not exactly one.
QString CodeAnneeActive();
// The same, from a list already read.
QString CodeAnneeActive(const QList<AnneeScolaire>& annees);

// Sets the session's year `code` and its state against the active year.
void DefinirAnneeSession(Session& session, const QString& code, const QString& codeActif);

// What becomes of the active year `ancienne` when `nouvelle` is made active:
// "devient une archive", or "redevient une année en préparation" when an
// earlier year is made active again; with `futur`, "deviendra"/"redeviendra"
// (the confirmation asked before).
QString DevenirAncienneAnnee(const QString& ancienne, const QString& nouvelle, bool futur = false);

// Makes `code` the active year through the server, which checks the
// session's right (ACTIVER_ANNEE_SCOLAIRE) and writes the journal rows; the
// former active year becomes an archive. Returns the former active year.
// Throws RefusServeur with the server's refusal, AppError for a code that
// is not "AAAA/AAAA", DbError otherwise.
QString ActiverAnnee(const QString& code);
