#pragma once

#include "data/Session.h"

#include <functional>

enum class IssueDemarrage {
    AfficherConnexion,  // the year is known and reachable: show the login window
    Terminer,           // a message was shown; the program ends
};

// From the settings file to a reachable year database: reads and deciphers
// the settings, tests the installation database, finds the active year (or
// runs the installation wizard when there is none) and tests the year
// database. Every failure shows its message through the dialog service.
// `ouvrirAssistant` runs the wizard and tells whether it ended with success.
IssueDemarrage SequenceConnexion(Session& session, const std::function<bool()>& ouvrirAssistant);
