/*
 * Builds the three demo accounts of a year from the generated staff, and prints them as text.
 * construireComptes must run after the school's functions and staff exist, because it picks the
 * teacher and the secretary from them. The administrator gets the whole catalogue, while the other
 * rights are checked by code before they are granted.
 */
#include "tools/seed/Comptes.h"

#include "data/CatalogueDroits.h"
#include "data/Errors.h"

namespace semis {

namespace {

// Returns the list unchanged so it can sit inline in an initializer; the first unknown code aborts
// the whole build.
QStringList droitsVerifies(const QStringList& codes) {
    for (const QString& code : codes)
        if (!DefinitionDuDroit(code))
            throw AppError(QStringLiteral("Le droit %1 n'est pas dans le catalogue.").arg(code));
    return codes;
}

}  // namespace

void construireComptes(Ecole& e) {
    const QStringList tous = CodesDuCatalogue();

    // The teacher: one whose name carries an apostrophe when there is one,
    // so that the demo shows such a name in every window.
    const Membre* enseignant = nullptr;
    const Membre* secretaire = nullptr;
    // Stays 0 when no function has code SEC; then only a member whose idFonction is also 0 can
    // match.
    int fonctionSecretaire = 0;
    for (const Fonction& f : e.fonctions)
        if (f.code == "SEC")
            fonctionSecretaire = f.id;
    for (const Membre& m : e.personnel) {
        // A teacher with a positive load replaces the current pick only when none is held yet, or
        // when it has an apostrophe the current pick lacks; so the first such name wins, and
        // otherwise the first eligible teacher stays.
        if (m.enseignant && m.charge > 0 && (!enseignant || (m.nom.contains('\'') && !enseignant->nom.contains('\''))))
            enseignant = &m;
        if (!secretaire && m.idFonction == fonctionSecretaire)
            secretaire = &m;
    }
    if (!enseignant || !secretaire)
        throw AppError(QStringLiteral("L'école générée n'a ni enseignant ni secrétaire."));

    e.utilisateurs = {
        {"admin", "demo-admin", "Administrateur de la démonstration", false, tous,
         "administrateur : tous les droits"},
        {enseignant->mat, "demo-prof", enseignant->nom + ' ' + enseignant->pnom, true,
         droitsVerifies({"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE", "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE"}),
         "enseignant : " + enseignant->civilite + ' ' + enseignant->nom + ' ' + enseignant->pnom},
        {"secretariat", "demo-secretariat", secretaire->nom + ' ' + secretaire->pnom, false,
         droitsVerifies({"GESTION_PERSONNEL", "USR_IMPRESSION", "HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS",
                         "HORA_LINEA_IMPRIMER_PROGRESSION", "HORA_LINEA_IMPRIMER_HORAIRES_COURS"}),
         "secrétariat : personnel et impressions"},
    };
}

QString texteComptes(const QList<Utilisateur>& comptes) {
    QString texte;
    for (const Utilisateur& u : comptes)
        texte += QStringLiteral("%1 / %2  (%3)\n").arg(u.login, u.motDePasse, u.role);
    return texte;
}

}  // namespace semis
