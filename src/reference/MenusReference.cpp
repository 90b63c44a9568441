/*
 * Registers the reference-data menu entries with the menu registry. Each entry gives its name,
 * label, parent menu, place, the rule that decides whether it is visible, the text added to the
 * window title and the window it opens. Every entry is hidden from teacher accounts. Each entry
 * except the departments one depends on a single named right; the departments entry has no right
 * of its own.
 */
#include "reference/MenusReference.h"

#include "reference/TFormDepartement.h"
#include "reference/TFormFonctionPersonnel.h"
#include "reference/TFormGradeEnseignant.h"
#include "reference/TFormManageClasse.h"
#include "reference/TFormManageNiveau.h"
#include "reference/TFormSalle.h"
#include "reference/TMatiereForm.h"
#include "ui/RegistreMenus.h"

void EnregistrerMenusReference(RegistreMenus& menus) {
    // These parent names are menu names in the registry. Fonction and Grade go under the staff
    // submenu, and the other entries go directly under MenuFichier.
    const QString fichier = QStringLiteral("MenuFichier");
    const QString personnel = QStringLiteral("MenuFichierPersonnel");
    // Within each parent, the ordre values step by ten: 10 to 50 under MenuFichier, and 30 and 40
    // under the staff submenu.
    menus.ajouter({.nom = QStringLiteral("MenuFichierNiveau"),
                   .libelle = QStringLiteral("&Niveau"),
                   .parent = fichier,
                   .ordre = 10,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_NIVEAUX"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Gestion des niveaux"),
                   .ouvrir = [](const ContexteMenu& c) { TFormManageNiveau::Ouvrir(c.parent); }});
    // Shown with the staff submenu.
    menus.ajouter({.nom = QStringLiteral("MenuFichierDepartement"),
                   .libelle = QStringLiteral("Départements"),
                   .parent = fichier,
                   .ordre = 20,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {personnel},
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Départements d'enseignement"),
                   .ouvrir = [](const ContexteMenu& c) { TFormDepartement::Ouvrir(c.parent); }});
    // Visible only to an account that holds the room right.
    menus.ajouter({.nom = QStringLiteral("MenuFichierSalle"),
                   .libelle = QStringLiteral("Salle"),
                   .parent = fichier,
                   .ordre = 30,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_SALLE_DE_CLASSE"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Gestion des classes"),
                   .ouvrir = [](const ContexteMenu& c) { TFormSalle::Ouvrir(c.parent); }});
    menus.ajouter({.nom = QStringLiteral("MenuFichierClasse"),
                   .libelle = QStringLiteral("&Classe"),
                   .parent = fichier,
                   .ordre = 40,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_CLASSES"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Gestion des classes"),
                   .ouvrir = [](const ContexteMenu& c) { TFormManageClasse::Ouvrir(c.parent); }});
    menus.ajouter({.nom = QStringLiteral("MenuFichierMatires"),
                   .libelle = QStringLiteral("&Leçons"),
                   .parent = fichier,
                   .ordre = 50,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_MATIERES_LECONS"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Gestion des leçons"),
                   .ouvrir = [](const ContexteMenu& c) { TMatiereForm::Ouvrir(c.parent); }});
    // Fonction and Grade depend on the same GESTION_PERSONNEL right, so that one right governs
    // both entries.
    menus.ajouter({.nom = QStringLiteral("MenuFichierPersonnelFonction"),
                   .libelle = QStringLiteral("&Fonction"),
                   .parent = personnel,
                   .ordre = 30,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_PERSONNEL"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Gestion des fonctions du personnel"),
                   .ouvrir = [](const ContexteMenu& c) { TFormFonctionPersonnel::Ouvrir(c.parent); }});
    // Like each ouvrir here, it opens the window with the parent taken from the menu context.
    menus.ajouter({.nom = QStringLiteral("MenuFichierPersonnelGrade"),
                   .libelle = QStringLiteral("&Grade"),
                   .parent = personnel,
                   .ordre = 40,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("GESTION_PERSONNEL"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Gestion des grades des enseignants"),
                   .ouvrir = [](const ContexteMenu& c) { TFormGradeEnseignant::Ouvrir(c.parent); }});
}
