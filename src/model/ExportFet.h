#pragma once

#include "model/PlacementDonnees.h"

#include <QString>

class QIODevice;

// The year handed to FET, the free timetable generator, in its .fet file:
// days Lundi to Samedi, the course periods (breaks left out: FET's hours are
// the periods a course may take), teachers, lessons as subjects, one year
// of students per class, rooms, the hours the allocations still lack as
// activities (one per block of an allocation split in blocks, else one per
// hour), the current courses as permanently locked ones and
// the moments teachers and classes are not available.
// Rooms follow the placement's rule: the usual room is preferred (a soft
// constraint), any room that seats the class will do, since FET checks the
// capacity itself.

// What went into the file.
struct BilanFet {
    int enseignants = 0;
    int matieres = 0;
    int classes = 0;
    int salles = 0;
    int activites = 0;     // 1-hour activities, locked ones included
    int verrouillees = 0;  // current courses

    // What reading FET's timetable back needs: the allocation each activity
    // places (at activity id - 1; -1 for a current course) and the names of
    // the days, hours and rooms as the file gives them.
    QList<int> allocationDeActivite;
    QList<int> dureeDeActivite;  // hours of each activity (a block of its allocation)
    QStringList nomsJours;
    QStringList nomsHeures;
    QStringList nomsSalles;
};

// Writes the document to `sortie`, open for writing.
BilanFet EcrireFet(const PlacementCharge& charge, const QString& nomEtablissement, QIODevice* sortie);

// Writes the file at `chemin` whole or not at all; throws AppError naming
// the file when it cannot be written.
BilanFet ExporterFet(const PlacementCharge& charge, const QString& nomEtablissement, const QString& chemin);
