/*
 * Connects each reference-data entry of the main window to the static Ouvrir of its window, with
 * the main window as the parent.
 */
#include "reference/BrancherReference.h"

#include "app/TAccueil.h"
#include "reference/TFormDepartement.h"
#include "reference/TFormFonctionPersonnel.h"
#include "reference/TFormGradeEnseignant.h"
#include "reference/TFormManageClasse.h"
#include "reference/TFormManageNiveau.h"
#include "reference/TFormSalle.h"
#include "reference/TMatiereForm.h"

void BrancherReference(TAccueil& a) {
    // Each lambda captures the main window by reference, so the main window must outlive the
    // handlers it stores.
    a.Brancher(a.MenuFichierNiveau, [&a] { TFormManageNiveau::Ouvrir(&a); });
    a.Brancher(a.MenuFichierDepartement, [&a] { TFormDepartement::Ouvrir(&a); });
    a.Brancher(a.MenuFichierSalle, [&a] { TFormSalle::Ouvrir(&a); });
    a.Brancher(a.MenuFichierClasse, [&a] { TFormManageClasse::Ouvrir(&a); });
    a.Brancher(a.MenuFichierMatires, [&a] { TMatiereForm::Ouvrir(&a); });
    a.Brancher(a.MenuFichierPersonnelFonction, [&a] { TFormFonctionPersonnel::Ouvrir(&a); });
    a.Brancher(a.MenuFichierPersonnelGrade, [&a] { TFormGradeEnseignant::Ouvrir(&a); });
}
