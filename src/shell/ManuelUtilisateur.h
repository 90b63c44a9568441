#pragma once

#include <QString>
#include <QStringList>

class QWidget;

inline const QString kFichierManuel = QStringLiteral("Horalinea manual.pdf");

// Where the help menu looks for the user manual, first found first: the
// folder the program was started from (tools/manuel.sh puts it at the root
// of the checkout, where tools/demo.sh starts the program), the program's
// data folders, then the build tree (where the `manuel` target writes it).
QStringList EmplacementsManuel();

// Shows the first of `emplacements` that exists in the manual's window
// titled `titre`. None existing, the warning names the folders searched; a
// file that is not a readable PDF is named in an error.
void OuvrirManuel(QWidget* parent, const QStringList& emplacements, const QString& titre);
