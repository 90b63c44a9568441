#include "personnel/BrancherPersonnel.h"

#include "app/TAccueil.h"
#include "personnel/TConsultationEnseignantForm.h"
#include "personnel/TEnregPers.h"

void BrancherPersonnel(TAccueil& a) {
    a.Brancher(a.MenuFichierEnseignantConsulter, [&a] { TConsultationEnseignantForm::Ouvrir(&a); });
    a.Brancher(a.MenuFichierEnseignantNouveau, [&a] { TEnregPers::OuvrirDepuisMenu(&a); });
}
