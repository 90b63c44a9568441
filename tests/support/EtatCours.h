#pragma once

#include <QStringList>

// Every course row of the year connection's database as
// "id:slot:day:room:valide:allocations" (allocation ids in order), sorted;
// the ids from `premierNouveau` on, courses the test created, read "new".
QStringList EtatCours(int premierNouveau);
