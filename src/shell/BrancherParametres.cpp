/*
 * Connects the entries of the home window's parameters menu to the windows that serve them. Each
 * window opens with the application title followed by the suffix of its own menu entry.
 */
#include "shell/BrancherParametres.h"

#include "app/TAccueil.h"
#include "schedule/RecupererLeconsDepuisNotara.h"
#include "shell/TFormCalendrierScolaire.h"
#include "shell/TFormListeParametres.h"
#include "shell/TFormParamHoralinea.h"
#include "shell/TParametresEtablissementF.h"

void BrancherParametres(TAccueil& a) {
    // The title is built when the entry is chosen, not when it is wired. The lambdas keep a
    // reference to the TAccueil, so it must outlive these connections.
    auto titre = [&a](QAction* entree) { return a.session().TitreApplication + a.SuffixeTitre(entree); };
    a.Brancher(a.MenuParamtresModifier, [&a, titre] { TFormListeParametres::Ouvrir(&a, titre(a.MenuParamtresModifier)); });
    a.Brancher(a.Paramtresdeltablissement1,
               [&a, titre] { TParametresEtablissementF::Ouvrir(&a, titre(a.Paramtresdeltablissement1)); });
    a.Brancher(a.MenuParamtresCalendrier,
               [&a, titre] { TFormCalendrierScolaire::Ouvrir(&a, titre(a.MenuParamtresCalendrier)); });
    a.Brancher(a.ParamtrespropreVELMISHoralinea1,
               [&a, titre] { TFormParamHoralinea::Ouvrir(&a, titre(a.ParamtrespropreVELMISHoralinea1)); });
    // This entry opens nothing with a parent or title of its own.
    a.Brancher(a.MenuParamtresRecupererNotara, [] { MenuParamtresRecupererNotaraClick(); });
}
