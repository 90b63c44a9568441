/*
 * Binds each staff menu action of the home window to the window that serves it. The three
 * staff-list entries open one criterion dialog with the criterion number (0 department, 1 grade, 2
 * function), and "all staff" prints with no dialog.
 */
#include "personnel/BrancherPersonnel.h"

#include "app/TAccueil.h"
#include "personnel/TConsultationEnseignantForm.h"
#include "personnel/TCriterImpressionListepersonnelForm.h"
#include "personnel/TEnregPers.h"

void BrancherPersonnel(TAccueil& a) {
    a.Brancher(a.MenuFichierEnseignantConsulter, [&a] { TConsultationEnseignantForm::Ouvrir(&a); });
    a.Brancher(a.MenuFichierEnseignantNouveau, [&a] { TEnregPers::OuvrirDepuisMenu(&a); });
    // The grade entry passes 1 and the function entry passes 2, the indices of kFormes in the
    // criterion dialog.
    a.Brancher(a.ListePersonnelParDepartement, [&a] { TCriterImpressionListepersonnelForm::Ouvrir(&a, 0); });
    a.Brancher(a.ListePersonnelParGrade, [&a] { TCriterImpressionListepersonnelForm::Ouvrir(&a, 1); });
    a.Brancher(a.ListePersonnelParFonction, [&a] { TCriterImpressionListepersonnelForm::Ouvrir(&a, 2); });
    a.Brancher(a.ListePersonnelTout, [] { ImprimerToutLePersonnel(); });
}
