#pragma once

#include <QString>
#include <QStringList>

namespace testdb {

// Runs the build's seeder program (src/horalinea-seed) on the test server
// (its connection file comes first, then `arguments`) and returns its exit
// code, -1 when it crashed or did not end within two minutes. Its standard
// output, then its errors, go to `sortie`.
int lancerSemeur(const QStringList& arguments, QString* sortie = nullptr);

}  // namespace testdb
