#pragma once

#include "model/DonneesEmploiDuTemps.h"
#include "model/PeriodeDeClasse.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// Where lessons are lost over a period, per teacher and per class, on the school days of the calendar up to today (PeriodeDeClasse):
//  - programmées: the current timetable's hours on those days, one per
//    distinct (day, slot), so two clashing courses of one slot count once,
//    as the printed schedule counts them; a grouped course counts once for
//    its teacher and once for each of its classes;
//  - dues: the weekly hours owed, spread over the days the timetable uses
//    (the share of the week's hours that falls on the period's days), so a
//    teacher programmed for all that is owed owes what is programmed on any
//    period; with nothing programmed, weeks of the period times the hours;
//  - saisies, validées: the lesson log's hours on those days;
//  - perdues: programmed hours not held, by cause. "Non saisies" are
//    programmed (day, slot) with no log entry; other causes (absences) have
//    their own column, 0 until they are recorded. A slot counts at most
//    once a day however many entries cover it.

// The hours lost, by cause.
struct HeuresPerdues {
    int nonSaisies = 0;    // held on a school day, no log entry
    int autresCauses = 0;  // recorded causes (absences); none yet
    int total() const { return nonSaisies + autresCauses; }
};

struct HeuresEnseignant {
    QString matricule;
    QString nom;            // civility, surname, first names
    int duesParSemaine = 0; // NombreHeuresDues of the grade
    double dues = 0;        // over the period's school days
    int programmees = 0;
    int saisies = 0;
    int validees = 0;
    HeuresPerdues perdues;
    double ecart() const { return dues - saisies; }
};

struct HeuresClasse {
    QString classe;
    QString libelle;
    int duesParSemaine = 0;  // the weekly volumes of its allocations
    double dues = 0;
    int programmees = 0;
    int saisies = 0;         // logged courses of the class
    HeuresPerdues perdues;
    double ecart() const { return dues - saisies; }
};

struct HeuresDuesPerdues {
    QString annee;
    PeriodeDeClasse periode;
    std::optional<EtablissementEDT> etablissement;
    QList<HeuresEnseignant> enseignants;        // by name
    QList<HeuresClasse> classes;                // by code

    const QDate& debut() const { return periode.debut; }
    const QDate& fin() const { return periode.fin; }
    double semaines() const { return periode.semaines(); }
};

// Reads the period in five statements whatever the size of the school: the
// year's bounds with the server's date, the calendar, the school's lines,
// the teachers, classes and courses, and the lesson log's totals grouped
// by the server (per teacher, and per teacher, course and weekday). A period with no school day counts nothing. Throws
// AppError / DbError.
HeuresDuesPerdues ChargerHeuresDuesPerdues(const QString& annee, const QDate& debut, const QDate& fin);
