/*
 * Registers the schedule windows' menu entries with a RegistreMenus: each entry gives a name, a
 * label, its parent's name, an order among its siblings and, for leaves, a callback that opens a
 * window from the menu's context. Submenus carry a rule kind with either a right or a list of
 * entry names, and the leaves under them name them as parent by the same string. Only "Par Salle"
 * runs a check before opening, ParSalleAutorise, which can stop it. Several leaves open a chooser
 * window and hand it a callback that receives the chosen row and opens the grid or the printout.
 */
#include "schedule/MenusEmploiDuTemps.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "schedule/ApercuEmploiDuTemps.h"
#include "schedule/RecupererLeconsDepuisNotara.h"
#include "schedule/TFormListeSalles.h"
#include "schedule/TFormPlacementAuto.h"
#include "schedule/TFormRechercheChevauchementCours.h"
#include "schedule/TFormReconduireParametrageClasse.h"
#include "schedule/TListeEnseignantsForm.h"
#include "schedule/TParametresHeuresForm.h"
#include "schedule/TParametresParClasseForm.h"
#include "schedule/TProgCoursEnseignantForm.h"
#include "schedule/TSelectCls.h"
#include "ui/DialogService.h"
#include "ui/RegistreMenus.h"

namespace {

// "Par Salle": once a course is placed in a class, the class's settings are
// fixed, so the user is asked first; the grid needs the time slots.
bool ParSalleAutorise(const ContexteMenu&) {
    // The question comes before any database access, so declining returns false without reading
    // anything.
    if (!dialogs().confirmYesNo(
            QStringLiteral("Une fois un cours programmé dans une classe donnée, vous ne pourrez plus modifier le "
                           "parametrage de cette classe.\r\nVoulez-vous continuer?")))
        return false;
    TAPDataModule& dm = TAPDataModule::instance();
    // autorise stays false on every path but the one where a slot row is found, so a failed query
    // also refuses the opening.
    bool autorise = false;
    try {
        // LIMIT 1 is enough because only whether the slot table has any row matters: the room grid
        // is built from the slots.
        if (dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM heures LIMIT 1")).isEmpty())
            dialogs().warning(QStringLiteral("Veuillez parametrer les plages horaires à partir du menu Paramètres -> "
                                             "Parametre des plages horaires."));
        else
            autorise = true;
    } catch (const AppError& e) {
        // Database errors are shown and swallowed here, so the menu only ever sees false from a
        // failure.
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
    return autorise;
}

}  // namespace

void EnregistrerMenusEmploiDuTemps(RegistreMenus& menus) {
    // The submenu names sit in variables because the child entries give their parent by this exact
    // string.
    const QString edt = QStringLiteral("MenuEmploiDuTemps");
    const QString programmer = QStringLiteral("MenuEDTProgrammerEtModifier");
    const QString consulter = QStringLiteral("MenuEDTCOnsulterImprimer");
    // The UneEntreeVisible rule is given four entry names; two of them are not registered in this
    // function.
    menus.ajouter({.nom = edt,
                   .libelle = QStringLiteral("&Emplois de temps"),
                   .ordre = 20,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {programmer, QStringLiteral("MenuEDTCahierDeTexte"),
                               QStringLiteral("MenuEDTModifierleresopnsableduncours1"), consulter}});

    // Besides its right, this submenu is flagged hidden for teachers, which the consult submenu is
    // not.
    menus.ajouter({.nom = programmer,
                   .libelle = QStringLiteral("&Programmer et Modifier"),
                   .parent = edt,
                   .ordre = 10,
                   .sousMenu = true,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_PROGRAMMER_COURS"),
                   .cacheePourEnseignant = true});
    // The same room list is opened with 1 under "Consulter et Imprimer"; that argument is the only
    // difference between the two calls.
    menus.ajouter({.nom = QStringLiteral("MenuEDTParSalle"),
                   .libelle = QStringLiteral("Par Salle"),
                   .parent = programmer,
                   .ordre = 10,
                   .suffixe = QStringLiteral(" -- Selectionnez une salle"),
                   .avant = ParSalleAutorise,
                   .ouvrir = [](const ContexteMenu& c) { TFormListeSalles::Ouvrir(c.parent, 0); }});
    menus.ajouter({.nom = QStringLiteral("MenuEDTParEnseignant"),
                   .libelle = QStringLiteral("Par Enseignant"),
                   .parent = programmer,
                   .ordre = 20,
                   .suffixe = QStringLiteral(" - Emploi de temps par enseignant - Sélectionner un enseignant"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // The chooser passes its own window and the chosen row, so the teacher
                           // grid opens over the chooser, keyed by the row's "mat" column.
                           TListeEnseignantsForm::Ouvrir(c.parent, 1, [](QWidget* fenetre, const SqlRow& enseignant) {
                               TProgCoursEnseignantForm::Ouvrir(fenetre, enseignant.text(QStringLiteral("mat")));
                           });
                       }});
    menus.ajouter({.nom = QStringLiteral("MenuEDTRechercherDoublons"),
                   .libelle = QStringLiteral("Rechercher les doublons"),
                   .parent = programmer,
                   .ordre = 30,
                   .suffixe = QStringLiteral(" - Rechercher et éliminer les doublons dans les emplois de temps"),
                   .ouvrir = [](const ContexteMenu& c) { TFormRechercheChevauchementCours::Ouvrir(c.parent); }});
    menus.ajouter({.nom = QStringLiteral("MenuEDTCompleterAutomatiquement"),
                   .libelle = QStringLiteral("Compléter automatiquement l'emploi du temps"),
                   .parent = programmer,
                   .ordre = 40,
                   .suffixe = QStringLiteral(" - Compléter automatiquement l'emploi du temps"),
                   .ouvrir = [](const ContexteMenu& c) { TFormPlacementAuto::Ouvrir(c.parent); }});

    // No cacheePourEnseignant here, unlike the programming submenu; only the printing right
    // applies.
    menus.ajouter({.nom = consulter,
                   .libelle = QStringLiteral("&Consulter et Imprimer"),
                   .parent = edt,
                   .ordre = 40,
                   .sousMenu = true,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS")});
    menus.ajouter({.nom = QStringLiteral("MenuEDTImprimerParClasse"),
                   .libelle = QStringLiteral("Emploi de temps par &Classe"),
                   .parent = consulter,
                   .ordre = 10,
                   .suffixe = QStringLiteral(" - Emploi de temps par classe - Sélectionner une classe"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // The callback ignores the chooser window, so the class printout is
                           // opened without it as parent, from the chosen row's "code" column.
                           TSelectCls::Ouvrir(
                               c.parent, 2,
                               [](QWidget*, const SqlRow& classe) {
                                   OuvrirEmploiDuTempsClasse(classe.text(QStringLiteral("code")));
                               },
                               false);
                       }});
    menus.ajouter({.nom = QStringLiteral("MenuEDTImprimerParEnseignant"),
                   .libelle = QStringLiteral("Emploi de temps par &Enseignant"),
                   .parent = consulter,
                   .ordre = 20,
                   .suffixe = QStringLiteral(" - Emploi de temps par enseignant - Sélectionner un enseignant"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // The teacher list is opened with 2 here and with 1 for programming;
                           // the callback ignores the chooser window and opens the printout from
                           // the row's "mat".
                           TListeEnseignantsForm::Ouvrir(c.parent, 2, [](QWidget*, const SqlRow& enseignant) {
                               OuvrirEmploiDuTempsEnseignant(enseignant.text(QStringLiteral("mat")));
                           });
                       }});
    menus.ajouter({.nom = QStringLiteral("MenuEDTImprimerParSalle"),
                   .libelle = QStringLiteral("Emploi de temps par &Salle"),
                   .parent = consulter,
                   .ordre = 30,
                   .suffixe = QStringLiteral(" -- Selectionnez une salle"),
                   .ouvrir = [](const ContexteMenu& c) { TFormListeSalles::Ouvrir(c.parent, 1); }});

    // The schedule's settings, in "&Paramètres".
    const QString parametres = QStringLiteral("MenuParamtres");
    // These entries hang under "MenuParamtres", a parent not registered in this function; their
    // ordre values from 50 up place them among that menu's entries.
    menus.ajouter({.nom = QStringLiteral("MenuParamtresRecupererNotara"),
                   .libelle = QStringLiteral(
                       "Récupérer les matières et la répartition des matières par enseignant depuis Notara"),
                   .parent = parametres,
                   .ordre = 50,
                   .ouvrir = [](const ContexteMenu&) { MenuParamtresRecupererNotaraClick(); }});
    menus.ajouter({.nom = QStringLiteral("Paramtredesclasses1"),
                   .libelle = QStringLiteral("Paramètrer les leçons par  classe et par enseignant"),
                   .parent = parametres,
                   .ordre = 60,
                   .forme = FormeRegle::DetenuAnneeActive,
                   .droit = QStringLiteral("HORA_LINEA_PARAMETRER_LECON_COURS"),
                   .suffixe = QStringLiteral(" - Paramètrage des classes"),
                   .ouvrir = [](const ContexteMenu& c) { TParametresParClasseForm::Ouvrir(c.parent); }});
    // This entry carries no right of its own; its UneEntreeVisible rule names the settings entry
    // registered just above.
    menus.ajouter({.nom = QStringLiteral("Reconduireleparamtragedesleonsparclasseduneclasseversuneautre1"),
                   .libelle =
                       QStringLiteral("Reconduire le paramètrage des leçons par  classe d'une classe vers une autre"),
                   .parent = parametres,
                   .ordre = 70,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {QStringLiteral("Paramtredesclasses1")},
                   .suffixe = QStringLiteral(
                       "  -- Reconduire le paramétrage des classes lecons d'une classe vers une autre"),
                   .ouvrir = [](const ContexteMenu& c) { TFormReconduireParametrageClasse::Ouvrir(c.parent); }});
    menus.ajouter({.nom = QStringLiteral("Paramtredesplageshoraires1"),
                   .libelle = QStringLiteral("Paramètre des plages horaires"),
                   .parent = parametres,
                   .ordre = 80,
                   .forme = FormeRegle::DetenuAnneeActive,
                   .droit = QStringLiteral("PARAMETRES_HORAIRES"),
                   .suffixe = QStringLiteral(" - Paramètrer les différentes plages horaires."),
                   .ouvrir = [](const ContexteMenu& c) { TParametresHeuresForm::Ouvrir(c.parent); }});
}
