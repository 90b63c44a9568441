#pragma once

#include "data/SqlRow.h"

#include <functional>

class QWidget;

// What a chooser does with the row the user chose (a class, a teacher, a
// lesson): given by whoever opens the chooser, so that a chooser knows
// nothing of the windows it leads to. `fenetre` is the chooser, the parent
// of what opens.
using ChoixLigne = std::function<void(QWidget* fenetre, const SqlRow& ligne)>;
