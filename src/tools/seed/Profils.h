#pragma once

#include <QList>
#include <QString>

namespace semis {

enum class Taille { Demo, Grand };

// How many classes of a level (and series) the school opens.
struct GroupeClasses {
    QString niveau;
    QString serie;  // empty, or "A", "C", "D", "Arts", "Science"
    int nombre;
};

// What changes between the demo school and the large one.
struct Profil {
    QList<GroupeClasses> classes;
    int enseignants;       // teachers, spread over the specialities by hours taught
    int salles;            // 0: one classroom per class plus the special rooms
    int creneauxParJour;   // course slots a day, breaks not counted
    int semainesArchive;   // weeks of lesson log of the archive year (the current one's runs to the seeding day)
    bool regrouperBlocs;   // a two-hour block logged as one entry
    int pairesEpsParNiveau;  // pairs of classes of a level sharing their sports course
    int elevesMin, elevesMax;
    int censeurs, surveillants, secretaires;
};

Profil profilDe(Taille taille);

}  // namespace semis
