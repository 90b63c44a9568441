/*
 * Connects each schedule entry of the main window's menus to the call that opens its window, with
 * the main window as parent. The lambdas capture the main window by reference, so it must outlive
 * these connections. Several entries open the same chooser form and differ only in the mode number
 * they pass.
 */
#include "schedule/BrancherEmploiDuTemps.h"

#include "app/TAccueil.h"
#include "records/TSaisirCahierDeTexte.h"
#include "schedule/TFormListeSalles.h"
#include "schedule/TFormPlacementAuto.h"
#include "schedule/TFormRechercheChevauchementCours.h"
#include "schedule/TFormReconduireParametrageClasse.h"
#include "schedule/TListeEnseignantsForm.h"
#include "schedule/TParametresHeuresForm.h"
#include "schedule/TParametresParClasseForm.h"
#include "schedule/TSelectCls.h"
#include "ui/FenetreAVenir.h"

void BrancherEmploiDuTemps(TAccueil& a) {
    a.Brancher(a.Paramtredesplageshoraires1, [&a] { TParametresHeuresForm::Ouvrir(&a); });
    a.Brancher(a.Paramtredesclasses1, [&a] { TParametresParClasseForm::Ouvrir(&a); });
    a.Brancher(a.Reconduireleparamtragedesleonsparclasseduneclasseversuneautre1,
               [&a] { TFormReconduireParametrageClasse::Ouvrir(&a); });

    // Choosers: the mode decides what a double click opens.
    a.Brancher(a.MenuEDTModifierleresopnsableduncours1, [&a] { TSelectCls::Ouvrir(&a, 1); });
    // The same class chooser as the entries around it, in mode 2, with an extra false argument.
    a.Brancher(a.MenuEDTImprimerParClasse, [&a] { TSelectCls::Ouvrir(&a, 2, false); });
    a.Brancher(a.Progressiondanslesenseignements1, [&a] { TSelectCls::Ouvrir(&a, 3); });

    a.Brancher(a.MenuEDTRechercherDoublons, [&a] { TFormRechercheChevauchementCours::Ouvrir(&a); });
    // The five teacher-list entries differ only in their mode number, from 1 to 5.
    a.Brancher(a.MenuEDTParEnseignant, [&a] { TListeEnseignantsForm::Ouvrir(&a, 1); });
    a.Brancher(a.MenuEDTImprimerParEnseignant, [&a] { TListeEnseignantsForm::Ouvrir(&a, 2); });
    // Whether the user is a teacher is checked at each click, not when the entry is wired.
    a.Brancher(a.MenuEDTCahierDeTexteRemplir, [&a] {
        // A teacher fills its own lesson log; others choose the teacher.
        if (a.session().IsEnseignant)
            TSaisirCahierDeTexte::Ouvrir(&a, a.session().Login);
        else
            TListeEnseignantsForm::Ouvrir(&a, 3);
    });
    a.Brancher(a.Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1,
               [&a] { TListeEnseignantsForm::Ouvrir(&a, 4); });
    a.Brancher(a.MenuImprimerPresenceEffective, [&a] { TListeEnseignantsForm::Ouvrir(&a, 5); });

    // "Par Salle" asks and checks the slots first (TAccueil::ParSalleClick).
    a.Brancher(a.MenuEDTParSalle, [&a] { TFormListeSalles::Ouvrir(&a, 0); });
    // The room list opens in mode 1 for printing and in mode 0 for the entry above.
    a.Brancher(a.MenuEDTImprimerParSalle, [&a] { TFormListeSalles::Ouvrir(&a, 1); });

    a.Brancher(a.MenuEDTCompleterAutomatiquement, [&a] { TFormPlacementAuto::Ouvrir(&a); });
}
