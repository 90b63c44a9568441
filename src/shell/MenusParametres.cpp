/*
 * Registers the settings submenu and its four entries in the menu registry, each one a record of
 * designated fields. The submenu is hidden for teachers, and its rule is tied to the three names
 * in `entrees`. Each entry points back to the submenu through `.parent` and takes its place by
 * `ordre`. It opens its window through a lambda that hands the menu context's parent widget and
 * title to that window's static `Ouvrir`.
 */
#include "shell/MenusParametres.h"

#include "shell/TFormCalendrierScolaire.h"
#include "shell/TFormListeParametres.h"
#include "shell/TFormParamHoralinea.h"
#include "shell/TParametresEtablissementF.h"
#include "ui/RegistreMenus.h"

void EnregistrerMenusParametres(RegistreMenus& menus) {
    // Reused as the `.parent` of all four entries, so it must match the submenu's `.nom` exactly.
    const QString parametres = QStringLiteral("MenuParamtres");
    // The program's own settings entry is not among those that show the
    // submenu: holding only its right shows nothing.
    menus.ajouter({.nom = parametres,
                   .libelle = QStringLiteral("&Paramètres"),
                   .ordre = 40,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {QStringLiteral("Paramtresdeltablissement1"), QStringLiteral("Paramtredesclasses1"),
                               QStringLiteral("Paramtredesplageshoraires1")},
                   .cacheePourEnseignant = true});
    // Unlike the three entries after it, this one sets no `forme` and no `droit`.
    menus.ajouter({.nom = QStringLiteral("MenuParamtresModifier"),
                   .libelle = QStringLiteral("Modifier les paramètres"),
                   .parent = parametres,
                   .ordre = 10,
                   .suffixe = QStringLiteral(" - Gestion des paramètres"),
                   .ouvrir = [](const ContexteMenu& c) { TFormListeParametres::Ouvrir(c.parent, c.titre); }});
    // Of the three names in the submenu's `entrees`, this is the only one registered here; it and
    // the calendar entry both need PARAM_GLOBAUX.
    menus.ajouter({.nom = QStringLiteral("Paramtresdeltablissement1"),
                   .libelle = QStringLiteral("Paramètres de l'établissement"),
                   .parent = parametres,
                   .ordre = 20,
                   .forme = FormeRegle::DetenuAnneeActive,
                   .droit = QStringLiteral("PARAM_GLOBAUX"),
                   .suffixe = QStringLiteral(" - Modification des paramètres globaux."),
                   .ouvrir = [](const ContexteMenu& c) { TParametresEtablissementF::Ouvrir(c.parent, c.titre); }});
    menus.ajouter({.nom = QStringLiteral("MenuParamtresCalendrier"),
                   .libelle = QStringLiteral("Calendrier scolaire"),
                   .parent = parametres,
                   .ordre = 30,
                   .forme = FormeRegle::DetenuAnneeActive,
                   .droit = QStringLiteral("PARAM_GLOBAUX"),
                   .suffixe = QStringLiteral(" - Calendrier scolaire"),
                   .ouvrir = [](const ContexteMenu& c) { TFormCalendrierScolaire::Ouvrir(c.parent, c.titre); }});
    // Guarded by its own right string rather than PARAM_GLOBAUX, so the two groups of settings can
    // be granted apart.
    menus.ajouter({.nom = QStringLiteral("ParamtrespropreVELMISHoralinea1"),
                   .libelle = QStringLiteral("Paramétres propre à VELMIS Horalinea"),
                   .parent = parametres,
                   .ordre = 40,
                   .forme = FormeRegle::DetenuAnneeActive,
                   .droit = QStringLiteral("PARAMETRES_HORALINEA"),
                   .suffixe = QStringLiteral(" - Modification des paramètres de VELMIS Horalinea."),
                   .ouvrir = [](const ContexteMenu& c) { TFormParamHoralinea::Ouvrir(c.parent, c.titre); }});
}
