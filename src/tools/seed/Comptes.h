#pragma once

#include "tools/seed/ModeleEcole.h"

#include <QStringList>

namespace semis {

// The demo accounts of a year: an administrator holding every right of the
// catalogue, a teacher (login = matricule) and the secretary with a few
// rights. The passwords are demo data, printed for whoever runs the demo.
// Throws AppError when a right the seeder grants is not in the catalogue.
void construireComptes(Ecole& ecole);

// The accounts as the demo prints them: "login / password  (role)", one a line.
QString texteComptes(const QList<Utilisateur>& comptes);

}  // namespace semis
