#include "Operations.h"

QList<OperationBench> operationsBench() {
    return {
        {QStringLiteral("Connexion (login)"), connexion, preparerConnexion},
        {QStringLiteral("Choix d'une classe (recherche d'une lettre)"), choixClasse, preparerChoixClasse},
        {QStringLiteral("Choix d'un enseignant (recherche d'une lettre)"), choixEnseignant, preparerChoixEnseignant},
        {QStringLiteral("Choix d'une salle (recherche d'une lettre)"), choixSalle, preparerChoixSalle},
        {QStringLiteral("Paramètres par classe (ouverture)"), parametresParClasse},
        {QStringLiteral("Grille de la salle la plus occupée (ouverture)"), nullptr},
        {QStringLiteral("Grille de l'enseignant le plus occupé (ouverture)"), nullptr},
        {QStringLiteral("Contrôles du placement d'une sélection 3x2"), nullptr},
        {QStringLiteral("Enregistrement d'une semaine avec dix changements"), nullptr},
        {QStringLiteral("Impression de l'emploi du temps d'une classe"), impressionClasse, {},
         impressionClasseParCellule},
        {QStringLiteral("Impression de l'emploi du temps d'un enseignant"), impressionEnseignant, {},
         impressionEnseignantParCellule},
        {QStringLiteral("Impression de l'emploi du temps d'une salle"), impressionSalle, {}, impressionSalleParCellule},
        {QStringLiteral("Export de tous les emplois du temps"), exportTousLesEmploisDuTemps, {}, exportTousParCellule},
        {QStringLiteral("Recherche des chevauchements"), nullptr},
        {QStringLiteral("Revue du cahier de texte d'une classe sur un trimestre"), revueCahierDeTexte,
         preparerRevueCahierDeTexte, revueCahierDeTexteParLigne},
        {QStringLiteral("Horaires détaillés d'un enseignant sur un trimestre"), horairesDetailles, {},
         horairesDetaillesParLigne},
        {QStringLiteral("Récapitulatif des heures sur un trimestre"), horairesResumes, {}, horairesResumesParLigne},
        {QStringLiteral("Heures dues et heures perdues sur un trimestre"), heuresDuesPerdues},
    };
}
