#pragma once

#include "tools/seed/ModeleEcole.h"

namespace semis {

// The school's identity (the configuration row), its logo and the shared
// parameters that documents and the main window read.
void construireIdentite(Ecole& ecole);

}  // namespace semis
