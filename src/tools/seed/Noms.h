#pragma once

#include "tools/seed/Hasard.h"

#include <QString>

namespace semis {

// Where a name comes from: the seeder mixes the names heard in a
// Cameroonian staff room.
enum class Origine { CentreSud, Ouest, Littoral, Nord, Anglophone, Etranger };

struct NomPersonne {
    QString nom;     // surname, in capitals as school lists write it
    QString prenoms;
    bool femme;
    QString nationalite;
};

// A person of the given origin. With `apostrophe`, the surname is one of
// those written with an apostrophe (N'DONGO, M'BOUA...).
NomPersonne tirerNom(Hasard& hasard, Origine origine, bool apostrophe = false);

// The origin of a teacher of the francophone or the anglophone section.
Origine tirerOrigine(Hasard& hasard, bool anglophone);

// A district of Yaoundé, for addresses.
QString tirerQuartier(Hasard& hasard);

}  // namespace semis
