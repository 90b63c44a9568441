#pragma once

#include <QStringList>

// The program's own data folders, in the order they are searched: beside the
// program file, the installed data folder (../share/horalinea from the
// program), then, for a program run from its build tree only, the source
// tree and the build tree (where the manual is written). The working folder
// is not among them: each caller says where it comes.
QStringList DossiersRessources();
