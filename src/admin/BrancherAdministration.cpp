/*
 * Connects four main-window menu entries to the openers of the password, user list, rights and
 * teacher-account windows, each passing the main window as parent.
 */
#include "admin/BrancherAdministration.h"

#include "admin/TAttributionDroitsForm.h"
#include "admin/TFormCreerCompteEnseignant.h"
#include "admin/TListeUtilisateurs.h"
#include "admin/TModifPassUser.h"
#include "app/TAccueil.h"

void BrancherAdministration(TAccueil& a) {
    // Each lambda captures `a` by reference, so the main window must outlive these connections.
    a.Brancher(a.MenuFichierModifierMotDePasse, [&a] { TModifPassUser::Ouvrir(&a); });
    a.Brancher(a.MenuAdministrationUtilisateursConsulter, [&a] { TListeUtilisateurs::Ouvrir(&a); });
    a.Brancher(a.MenuAdministrationUtilisateursDroits, [&a] { TAttributionDroitsForm::Ouvrir(&a); });
    a.Brancher(a.MenuAdministrationCreerComptesEnseignant, [&a] { TFormCreerCompteEnseignant::Ouvrir(&a); });
}
