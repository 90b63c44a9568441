/*
 * Registers the administration menu entries with the menu registry: password change under Fichier,
 * and an Administration submenu holding a Utilisateurs submenu, backup and restore, and the two
 * school-year steps. Each leaf pairs FormeRegle::Detenu with a right code in .droit and an opener
 * that takes the menu context, passing c.parent as the window's parent. The two submenus use
 * FormeRegle::UneEntreeVisible and list, in .entrees, the child entries that rule looks at.
 * Entries refer to their parents and children by name strings, so those names must match across
 * the calls.
 */
#include "admin/MenusAdministration.h"

#include "admin/TAttributionDroitsForm.h"
#include "admin/TFormAnneeSuivante.h"
#include "admin/TFormCreerCompteEnseignant.h"
#include "admin/TListeUtilisateurs.h"
#include "admin/TFormSauvegarde.h"
#include "admin/TModifPassUser.h"
#include "ui/RegistreMenus.h"

void EnregistrerMenusAdministration(RegistreMenus& menus) {
    // Sets no .forme or .droit, unlike the other leaves here. separateurAvant asks for a separator
    // above it, and ordre 70 gives its position key under Fichier.
    menus.ajouter({.nom = QStringLiteral("MenuFichierModifierMotDePasse"),
                   .libelle = QStringLiteral("Modifier le mot de passe"),
                   .parent = QStringLiteral("MenuFichier"),
                   .ordre = 70,
                   .separateurAvant = true,
                   .suffixe = QStringLiteral(" - Modifier le mot de passe"),
                   .ouvrir = [](const ContexteMenu& c) { TModifPassUser::Ouvrir(c.parent); }});

    // These names are kept in locals because each serves as one entry's .nom and as its children's
    // .parent, so the two cannot drift apart.
    const QString administration = QStringLiteral("MenuAdministration");
    const QString utilisateurs = QStringLiteral("MenuAdministrationUtilisateurs");
    // entrees names the submenu's four direct children, not the Utilisateurs leaves.
    // cacheePourEnseignant is set on this entry only.
    menus.ajouter({.nom = administration,
                   .libelle = QStringLiteral("Administration"),
                   .ordre = 50,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {utilisateurs, QStringLiteral("MenuAdministrationSauvegarde"),
                               QStringLiteral("MenuAdministrationPreparerAnnee"),
                               QStringLiteral("MenuAdministrationActiverAnnee")},
                   .cacheePourEnseignant = true});
    // Teacher account creation does not show "Utilisateurs" by itself.
    menus.ajouter({.nom = utilisateurs,
                   .libelle = QStringLiteral("Utilisateurs"),
                   .parent = administration,
                   .ordre = 10,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {QStringLiteral("MenuAdministrationUtilisateursConsulter"),
                               QStringLiteral("MenuAdministrationUtilisateursDroits")}});
    // Listing users requires the right coded USR_IMPRESSION, not a separate consultation code.
    menus.ajouter({.nom = QStringLiteral("MenuAdministrationUtilisateursConsulter"),
                   .libelle = QStringLiteral("Consulter"),
                   .parent = utilisateurs,
                   .ordre = 10,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("USR_IMPRESSION"),
                   .suffixe = QStringLiteral(" - Gestion des utilisateurs"),
                   .ouvrir = [](const ContexteMenu& c) { TListeUtilisateurs::Ouvrir(c.parent); }});
    menus.ajouter({.nom = QStringLiteral("MenuAdministrationUtilisateursDroits"),
                   .libelle = QStringLiteral("Droits"),
                   .parent = utilisateurs,
                   .ordre = 20,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES"),
                   .suffixe = QStringLiteral(" - Gestion des droits des utilisateurs"),
                   .ouvrir = [](const ContexteMenu& c) { TAttributionDroitsForm::Ouvrir(c.parent); }});
    // Its parent is Utilisateurs at ordre 30, but it is absent from that submenu's entrees list,
    // so only the two entries before it feed the submenu's rule.
    menus.ajouter({.nom = QStringLiteral("MenuAdministrationCreerComptesEnseignant"),
                   .libelle = QStringLiteral("Créer des comptes pour enseignant"),
                   .parent = utilisateurs,
                   .ordre = 30,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("USR_CREATION"),
                   .suffixe = QStringLiteral(" -- Créer des enseignant comme utilisateur"),
                   .ouvrir = [](const ContexteMenu& c) { TFormCreerCompteEnseignant::Ouvrir(c.parent); }});
    // Unlike the user windows, this opener and both year openers also receive c.titre.
    menus.ajouter({.nom = QStringLiteral("MenuAdministrationSauvegarde"),
                   .libelle = QStringLiteral("&Sauvegarde et restauration"),
                   .parent = administration,
                   .ordre = 20,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("SAUVEGARDE_RESTAURATION"),
                   .suffixe = QStringLiteral(" - Sauvegarde et restauration de la base de données"),
                   .ouvrir = [](const ContexteMenu& c) { TFormSauvegarde::Ouvrir(c.parent, c.titre); }});

    // The next school year: prepared, then made active.
    menus.ajouter({.nom = QStringLiteral("MenuAdministrationPreparerAnnee"),
                   .libelle = QStringLiteral("&Préparer l'année suivante"),
                   .parent = administration,
                   .ordre = 40,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("ACTIVER_ANNEE_SCOLAIRE"),
                   .suffixe = QStringLiteral(" - Préparer l'année suivante"),
                   .ouvrir = [](const ContexteMenu& c) {
                       // Preparation and activation share the right ACTIVER_ANNEE_SCOLAIRE and the
                       // same window. Only the Partie value passed here tells them apart.
                       TFormAnneeSuivante::Ouvrir(c.parent, c.titre, TFormAnneeSuivante::Partie::Preparation);
                   }});
    menus.ajouter({.nom = QStringLiteral("MenuAdministrationActiverAnnee"),
                   .libelle = QStringLiteral("A&ctiver l'année"),
                   .parent = administration,
                   .ordre = 50,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("ACTIVER_ANNEE_SCOLAIRE"),
                   .suffixe = QStringLiteral(" - Activer l'année"),
                   .ouvrir = [](const ContexteMenu& c) {
                       // Same call as preparation, with Partie::Activation. Its ordre 50 places it
                       // after preparation's 40.
                       TFormAnneeSuivante::Ouvrir(c.parent, c.titre, TFormAnneeSuivante::Partie::Activation);
                   }});
}
