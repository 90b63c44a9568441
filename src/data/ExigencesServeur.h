#pragma once

#include "data/APDataModule.h"

#include <QString>

// What the database server must offer before the program can work with it,
// checked where a technician can still change it (the installation wizard,
// the settings tool), each with a French message that says what to change.

// The statements spell table names with varying capitals (`CONFIGURATION`,
// `Classe_Lecon_Cours`): the server must resolve them without regard to
// case. Empty when it does; otherwise the refusal. Throws DbError when the
// server cannot be asked.
QString RefusCasseDesTables(Connexion which);

// A failed connection explained for the person who set its values:
// which value to look at, followed by the server's own words.
QString ExpliquerEchecConnexion(const DbError& erreur, const ConnectionSettings& settings, const QString& base);
