#pragma once

#include <QTextStream>

// What a command-line tool prints: its report on standard output, its
// progress and refusals on the error output.
QTextStream& SortieOutil();
QTextStream& ErreursOutil();
