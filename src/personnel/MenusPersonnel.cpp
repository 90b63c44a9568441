/*
 * Declares the staff menu entries in the menu registry: the "&Personnel" submenu under
 * "MenuFichier" with its two entries, and the staff-list submenu under "MenuImprimer" with four
 * entries. Each entry gives its name, label, parent, sort order and, where it opens something, a
 * callback taking the menu context. The rights are stated on the parent submenus and on
 * "&Nouveau". Children refer to their parent by the same name string, so a renamed parent must be
 * renamed in each child too.
 */
#include "personnel/MenusPersonnel.h"

#include "personnel/TConsultationEnseignantForm.h"
#include "personnel/TCriterImpressionListepersonnelForm.h"
#include "personnel/TEnregPers.h"
#include "ui/RegistreMenus.h"

void EnregistrerMenusPersonnel(RegistreMenus& menus) {
    const QString personnel = QStringLiteral("MenuFichierPersonnel");
    // The submenu's rule is stated over the two entry names listed in `entrees`, which must match
    // the `nom` of the two entries registered below.
    menus.ajouter({.nom = personnel,
                   .libelle = QStringLiteral("&Personnel"),
                   .parent = QStringLiteral("MenuFichier"),
                   .ordre = 60,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {QStringLiteral("MenuFichierEnseignantNouveau"),
                               QStringLiteral("MenuFichierEnseignantConsulter")}});
    // Needs GESTION_PERSONNEL under the DetenuAnneeActive rule, and is hidden from teacher
    // accounts. The consultation window applies the same pair of conditions to its own Nouveau,
    // Modifier and Supprimer buttons.
    menus.ajouter({.nom = QStringLiteral("MenuFichierEnseignantNouveau"),
                   .libelle = QStringLiteral("&Nouveau"),
                   .parent = personnel,
                   .ordre = 10,
                   .forme = FormeRegle::DetenuAnneeActive,
                   .droit = QStringLiteral("GESTION_PERSONNEL"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Enregistrer un nouveau personnel"),
                   .ouvrir = [](const ContexteMenu& c) { TEnregPers::OuvrirDepuisMenu(c.parent); }});
    // No rule or right is given here, so the only guard shown is the parent submenu's rule.
    menus.ajouter({.nom = QStringLiteral("MenuFichierEnseignantConsulter"),
                   .libelle = QStringLiteral("&Consulter"),
                   .parent = personnel,
                   .ordre = 20,
                   .suffixe = QStringLiteral(" - Gestion du personnel"),
                   .ouvrir = [](const ContexteMenu& c) { TConsultationEnseignantForm::Ouvrir(c.parent); }});

    // This internal name is what the four list entries below use as their parent. The whole list
    // submenu is governed by the Detenu rule on GESTION_PERSONNEL.
    const QString liste = QStringLiteral("Listedesenseignants1");
    menus.ajouter({.nom = liste,
                   .libelle = QStringLiteral("Liste du personnel"),
                   .parent = QStringLiteral("MenuImprimer"),
                   .ordre = 10,
                   .sousMenu = true,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_PERSONNEL")});
    // Criterion 0 opens the dialog on departments.
    menus.ajouter({.nom = QStringLiteral("ListePersonnelParDepartement"),
                   .libelle = QStringLiteral("Par Département"),
                   .parent = liste,
                   .ordre = 10,
                   .suffixe = QStringLiteral(" Sélectionnez un Département"),
                   .ouvrir = [](const ContexteMenu& c) { TCriterImpressionListepersonnelForm::Ouvrir(c.parent, 0); }});
    // The display order is 20, but the criterion is 2 (function). Order and criterion number are
    // independent.
    menus.ajouter({.nom = QStringLiteral("ListePersonnelParFonction"),
                   .libelle = QStringLiteral("Par Fonction"),
                   .parent = liste,
                   .ordre = 20,
                   .suffixe = QStringLiteral(" Sélectionnez une fonction"),
                   .ouvrir = [](const ContexteMenu& c) { TCriterImpressionListepersonnelForm::Ouvrir(c.parent, 2); }});
    // Shown last among the criteria (order 30), yet passes criterion 1 (grade).
    menus.ajouter({.nom = QStringLiteral("ListePersonnelParGrade"),
                   .libelle = QStringLiteral("Par Grade"),
                   .parent = liste,
                   .ordre = 30,
                   .suffixe = QStringLiteral(" Sélectionnez un grade"),
                   .ouvrir = [](const ContexteMenu& c) { TCriterImpressionListepersonnelForm::Ouvrir(c.parent, 1); }});
    // This entry has no suffix and no dialog. It asks for confirmation and then previews the whole
    // staff list.
    menus.ajouter({.nom = QStringLiteral("ListePersonnelTout"),
                   .libelle = QStringLiteral("Tout le Personnel"),
                   .parent = liste,
                   .ordre = 40,
                   .ouvrir = [](const ContexteMenu&) { ImprimerToutLePersonnel(); }});
}
