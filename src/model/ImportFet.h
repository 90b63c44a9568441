#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A timetable of FET, the free timetable generator (its .fet file), brought
// into a school year for a school that moves from FET:
// - days → the days of the week (Lundi onwards, at most seven), hours → the
//   slots in their order, an hour that is a break every day → a break slot;
// - teachers → staff with a teaching function, subjects → lessons, rooms →
//   rooms with their capacity;
// - years → levels; the classes are, year by year, the finest students sets
//   its activities name (the year itself, its groups, or its subgroups);
// - each FET lesson (an activity and its sub-activities) → one allocation
//   per class it reaches, its weekly hours and their split into blocks;
//   a lesson reaching several classes is one course shared by them (the
//   allocations carry the same grouping number);
// - "not available" times of teachers and students → the year's
//   unavailability, a fixed starting time → locked course hours, the room
//   an activity, a subject, a students set or a teacher prefers → the
//   lesson's usual room.
// What the schema cannot hold (a second teacher, a constraint this
// program does not model) is left out and listed, per activity where the
// constraint names activities, per kind otherwise.

struct RapportImportFet {
    int jours = 0;
    int heures = 0;  // slots, breaks included
    int pauses = 0;
    int enseignants = 0;
    int lecons = 0;
    int salles = 0;
    int niveaux = 0;
    int classes = 0;
    int activites = 0;          // active FET activities read
    int inactives = 0;          // inactive ones, left out
    int allocations = 0;        // allocations written (one per class and lesson)
    int leconsPartagees = 0;    // lessons shared by several classes
    int heuresHebdomadaires = 0;  // weekly hours of the lessons, each lesson once
    int blocs = 0;              // blocks of more than one hour
    int indisponibilites = 0;
    int heuresVerrouillees = 0;  // course hours at a fixed moment
    QStringList remarques;             // what was adapted on the way
    QStringList contraintesEcartees;   // kinds of constraints left out, with their count
    QStringList ecartesParActivite;    // "Activité 12 (Maths ; 10a) : ..."
    bool ecrit = false;
    qint64 millisecondes = 0;

    // The report as the user reads it.
    QString texte(const QString& chemin, const QString& annee) const;
};

struct OptionsImportFet {
    // Writes the year (in one transaction, with its journal row, under
    // `login`); otherwise only reads the file and checks the year.
    bool appliquer = false;
    QString login;
    // Accepts a year that already holds slots, rooms, classes, lessons,
    // allocations, courses or staff: the import adds beside them (slots
    // reused when they are as many as FET's hours).
    bool anneeNonVide = false;
    // Called with the share done (0 to 100); false cancels (nothing written).
    std::function<bool(int pourcent)> progression;
};

// Imports `chemin` into the year of the year connection. Throws AppError,
// in French, when the file cannot be read or is no FET file, when its week
// does not fit (no day, more than seven days, no hour), when the year is
// not empty and the options do not allow it, or when cancelled; DbError
// from the server. Nothing is written on any error.
RapportImportFet ImporterFet(const QString& chemin, const OptionsImportFet& options);
