#pragma once

#include <QString>

// Statements shared by the allocation windows.

// Whether the allocation has a current course (valide '1'). Inside a
// change, `verrouiller` holds the allocation's course links until commit,
// so no course can be placed on it meanwhile.
bool AllocationProgrammee(int idClasseLecon, bool verrouiller = false);
