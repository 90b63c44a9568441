/*
 * Forwards to the schedule's class chooser, teacher chooser and lesson teacher-change windows, so
 * callers need only this header. The choice callback is moved into the window it opens.
 */
#include "schedule/Choix.h"

#include "schedule/TListeEnseignantsForm.h"
#include "schedule/TModifieEnseignantMatiereForm.h"
#include "schedule/TSelectCls.h"

void ChoisirClasse(QWidget* parent, int appel, ChoixLigne choix, bool focusable) {
    TSelectCls::Ouvrir(parent, appel, std::move(choix), focusable);
}

void ChoisirEnseignant(QWidget* parent, int n, ChoixLigne choix) {
    TListeEnseignantsForm::Ouvrir(parent, n, std::move(choix));
}

// The five columns are read from the row by name and passed in the order the form takes them.
void ModifierResponsableCours(QWidget* parent, const SqlRow& lecon) {
    TModifieEnseignantMatiereForm::Ouvrir(parent, lecon.integer(QStringLiteral("id_classe_lecon")),
                                          lecon.text(QStringLiteral("code_classe")),
                                          lecon.text(QStringLiteral("code_lecon")),
                                          lecon.text(QStringLiteral("intitule_lecon")),
                                          lecon.text(QStringLiteral("matricule_enseignant")));
}
