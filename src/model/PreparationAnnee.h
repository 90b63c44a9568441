#pragma once

#include "data/ConnectionSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Prepares the next school year: creates its database with the account
// that may create databases (asked for each time, never kept), gives it the
// tables of db/annee.sql (built into the program) and the program account's
// grants, copies from the source year what a school keeps from one year to
// the next, and registers the year, not active, in `annee_scolaire`.
//
// Copied: the school's identity and settings, parameters, accounts and
// rights, languages, sections, examinations and series, levels, classes,
// rooms, departments, functions, grades, staff (persons of the staff, their
// records and photos), subjects, time slots, the school week's days, the
// unavailable times, and on request the allocations of lessons to classes.
// The school calendar and its holidays are moved to the new year's dates.
// Never copied: courses, the lesson log, the journal, and the tables kept by
// the suite's other products (pupils, marks subjects, matricule counters).
//
// The new year's tables are filled in one transaction, then the year is
// registered with a journal row in the source year in a second one; a
// journal row in the new year tells where it came from. On any failure the
// database made here is dropped again, so that nothing half-made stays.

struct DemandePreparation {
    QString source;    // the year copied, such as 2026/2027
    QString nouvelle;  // the year made, such as 2027/2028
    bool avecRepartition = false;  // also the allocations of lessons
    QString login;     // who asks, for the journal rows
    QString poste;     // the workstation, for the journal rows
};

struct LigneRapport {
    QString table;
    qlonglong lignes = 0;
};

struct RapportPreparation {
    QList<LigneRapport> copies;  // in copy order
    QStringList remarques;       // what was adapted or left out, in French
    // "table : lignes", one per line, then the remarks.
    QString texte() const;
};

// What the windows and the command show while the work goes on: the step
// (a table's name or a phase), how many are done, how many in all.
using ProgressionPreparation = std::function<void(const QString& etape, int fait, int total)>;

// The French refusal for a request whose codes cannot work, or an empty
// text: each code "AAAA/AAAA" with following years, the new year after the
// active one `codeActif` and different from the source.
QString RefusDemandePreparation(const DemandePreparation& demande, const QString& codeActif);

// Does the whole preparation on the server of `compteCreation` (the
// workstation's server and port, with the account that may create
// databases). Throws AppError with a French message: the year exists
// (database or row), the source year is missing, the account may not
// connect or create databases, or the server's error.
RapportPreparation PreparerAnnee(const DemandePreparation& demande, const ConnectionSettings& compteCreation,
                                 const ProgressionPreparation& progression = {});

// The statements of db/annee.sql, as built into the program.
QStringList InstructionsSchemaAnnee();
