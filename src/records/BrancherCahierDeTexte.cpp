/*
 * Ties two main-window actions to the windows they open; the lambdas capture the window by
 * reference, so it must outlive its actions.
 */
#include "records/BrancherCahierDeTexte.h"

#include "app/TAccueil.h"
#include "records/TListeEnseignements.h"
#include "records/TSelectPeriode.h"

void BrancherCahierDeTexte(TAccueil& a) {
    a.Brancher(a.MenuEDTCahierDeTexteCOnsulter, [&a] { TListeEnseignements::Ouvrir(&a); });
    a.Brancher(a.Horairesrsumsdesenseignementseffectussurunepriodepourlensembledesenseignants1,
               [&a] { TSelectPeriode::OuvrirResume(&a); });
}
