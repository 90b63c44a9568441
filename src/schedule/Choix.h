#pragma once

#include "ui/ChoixLigne.h"

class QWidget;

// The schedule's choosers and its teacher change, for the folders whose
// windows are reached through them: what a choice leads to is theirs to say.

// The class chooser in mode `appel` (see TSelectCls).
void ChoisirClasse(QWidget* parent, int appel, ChoixLigne choix, bool focusable = true);
// The teacher chooser in mode `n` (see TListeEnseignantsForm).
void ChoisirEnseignant(QWidget* parent, int n, ChoixLigne choix);
// The teacher change of a class's lesson, from a row of the lessons of a
// class (id_classe_lecon, code_classe, code_lecon, intitule_lecon,
// matricule_enseignant).
void ModifierResponsableCours(QWidget* parent, const SqlRow& lecon);
