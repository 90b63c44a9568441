#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The integrity check of a year database: every row that points at nothing
// or that the windows cannot show, kind by kind, with its count and its
// rows. Databases changed by hand, by the suite's other products or before
// the program guarded its deletes hold such rows. No widget here: the
// command-line checker prints this list and a window can show the same.
//
// A course that is neither current nor covered by a lesson-log entry is
// read by nothing; the checks on courses and on their links leave those
// out, so that a course withdrawn by the repair stops counting.

// What the repair may do to a kind's rows: nothing (a human must decide),
// withdraw current courses from the schedule (valide '0', the course and
// its links stay for the lesson log), or suspend accounts (etat '0').
// Nothing is ever deleted.
enum class ReparationIntegrite { Aucune, RetirerCours, SuspendreComptes };

struct ControleIntegrite {
    QString sorte;      // short key, stable for scripts and tests
    QString libelle;    // French label of the kind
    QString table;      // "table alias" (or a derived table) the rows come from
    QString condition;  // the rows at fault
    QString detail;     // SQL expression: one line of text per row at fault
    QString cle;        // the row's key, for the order and the journal
    ReparationIntegrite reparation = ReparationIntegrite::Aucune;
    QString aLaMain;  // what is left for a human, in French

    // SELECT COUNT(*) AS n ...
    QString requeteNombre() const;
    // SELECT <detail> AS detail ... ORDER BY <cle> LIMIT :limite
    QString requeteListe() const;
    // The rows the repair changes, locked: SELECT <cle> AS cle ... FOR UPDATE.
    // Empty when the kind has no repair.
    QString requeteCles() const;
    // The repair itself, set-based; empty when the kind has no repair.
    QString requeteReparation() const;
};

// Every check, in the order they are reported.
const QList<ControleIntegrite>& ControlesIntegrite();

struct ConstatIntegrite {
    ControleIntegrite controle;
    qlonglong nombre = 0;
    QStringList lignes;  // the first rows at fault, `lignesMax` at most
};

// Every count in one statement on the year connection, then the rows of
// each kind found. Only the kinds with rows at fault come back, in the
// order of ControlesIntegrite(). Throws DbError.
QList<ConstatIntegrite> VerifierIntegrite(int lignesMax);

struct ReparationFaite {
    ControleIntegrite controle;
    int nombre = 0;    // rows changed
    QStringList cles;  // their keys (course ids, logins)
};

// Withdraws the current courses and suspends the accounts that the checks
// find at fault, in one transaction, and writes one journal row by `login`
// naming what changed (`precision` is added to its text). The conditions
// are evaluated inside the transaction, rows locked: what another
// workstation mended in the meantime is left alone. Nothing is written when
// nothing is at fault. Throws AppError; the transaction is then rolled back.
QList<ReparationFaite> ReparerIntegrite(const QString& login, const QString& precision = {});

// "12 cours retirés de l'emploi du temps", "1 compte suspendu".
QString EffetReparation(const ReparationFaite& faite);
// The journal text of a repair.
QString LibelleJournalReparation(const QList<ReparationFaite>& faites, const QString& precision);
