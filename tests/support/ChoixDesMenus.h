#pragma once

#include "ui/ChoixLigne.h"

#include <QString>

#include <functional>

// What the menus give the choosers they open. A chooser no longer knows the
// windows it leads to; these helpers catch the chooser an action opens
// before it shows (class, teacher or lessons of a class) and keep its
// `Choix`, so that a test drives a chooser built by hand with what the
// program gives it. The failing modal handler is back afterwards.
ChoixLigne ChoixOuvert(const std::function<void()>& action);
// The `Choix` of the chooser that the main window's entry `entree` opens.
ChoixLigne ChoixDeLEntree(const QString& entree);
// The `Choix` of the lessons chooser that the class chooser of `entree`
// opens for the class `codeClasse`.
ChoixLigne ChoixDesLecons(const QString& entree, const QString& codeClasse);
