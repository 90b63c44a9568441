#pragma once

#include "model/DonneesEmploiDuTemps.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// Where lessons are lost over a period: for each teacher the hours owed,
// the hours the current timetable programs on those days and the hours the
// lesson log records (and validates); for each class and subject the hours
// programmed against the hours recorded.

struct HeuresEnseignant {
    QString matricule;
    QString nom;            // civility, surname, first names
    int duesParSemaine = 0; // the grade's weekly hours, else the schedule's rule
    double dues = 0;        // over the period's teaching weeks
    int programmees = 0;
    int saisies = 0;
    int validees = 0;
    double ecart() const { return dues - saisies; }
};

struct HeuresClasseMatiere {
    QString classe;
    QString codeLecon;
    QString intitule;
    int programmees = 0;
    int saisies = 0;
    int ecart() const { return programmees - saisies; }
};

struct HeuresDuesPerdues {
    QString annee;
    QDate debut, fin;                           // the period, clipped to the school year
    std::array<int, 7> joursParJourSemaine{};   // Mondays ... Sundays in the period
    double semaines = 0;                        // days of the period / 7
    std::optional<EtablissementEDT> etablissement;
    QList<HeuresEnseignant> enseignants;        // by name
    QList<HeuresClasseMatiere> classes;         // by class, then subject
};

// Reads the period in five statements whatever the size of the school: the
// year's bounds, the school's lines, the teachers, the current courses (one
// row per course and class) and the lesson log's totals per teacher and per
// class and subject. A period that
// starts after it ends, or outside the year, counts nothing. Throws
// AppError / DbError.
HeuresDuesPerdues ChargerHeuresDuesPerdues(const QString& annee, const QDate& debut, const QDate& fin);
