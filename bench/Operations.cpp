/*
 * Builds the benchmark's operation list in the order of the printed table. The login, chooser and
 * allocation rows come first, then the week grids from operationsGrilles, then printing, lesson
 * log, hours and verification. Entries are filled positionally as name, measured run, preparation
 * and per-cell count. A `{}` preparation means nothing runs before each run.
 * libererFenetresGardees frees the windows that some operations keep between runs.
 */
#include "Operations.h"

QList<OperationBench> operationsBench() {
    // Fields left out keep their defaults: no preparation and no per-cell count.
    QList<OperationBench> operations{
        {QStringLiteral("Connexion (login)"), connexion, preparerConnexion},
        {QStringLiteral("Choix d'une classe (recherche d'une lettre)"), choixClasse, preparerChoixClasse},
        {QStringLiteral("Choix d'un enseignant (recherche d'une lettre)"), choixEnseignant, preparerChoixEnseignant},
        {QStringLiteral("Choix d'une salle (recherche d'une lettre)"), choixSalle, preparerChoixSalle},
        {QStringLiteral("Paramètres par classe (ouverture)"), parametresParClasse},
    };
    // Splicing the grids here fixes where they appear in the table.
    operations += operationsGrilles();
    operations += QList<OperationBench>{
        {QStringLiteral("Impression de l'emploi du temps d'une classe"), impressionClasse, {},
         impressionClasseParCellule},
        {QStringLiteral("Impression de l'emploi du temps d'un enseignant"), impressionEnseignant, {},
         impressionEnseignantParCellule},
        {QStringLiteral("Impression de l'emploi du temps d'une salle"), impressionSalle, {}, impressionSalleParCellule},
        {QStringLiteral("Export de tous les emplois du temps"), exportTousLesEmploisDuTemps, {}, exportTousParCellule},
        {QStringLiteral("Revue du cahier de texte d'une classe sur un trimestre"), revueCahierDeTexte,
         preparerRevueCahierDeTexte, revueCahierDeTexteParLigne},
        {QStringLiteral("Horaires détaillés d'un enseignant sur un trimestre"), horairesDetailles, {},
         horairesDetaillesParLigne},
        {QStringLiteral("Récapitulatif des heures sur un trimestre"), horairesResumes, {}, horairesResumesParLigne},
        {QStringLiteral("Heures dues et heures perdues sur un trimestre"), heuresDuesPerdues, {},
         heuresDuesPerduesParLigne},
        {QStringLiteral("Vérification de l'année (horalinea-verifier)"), verificationAnnee},
    };
    return operations;
}

void libererFenetresGardees() {
    // This must run while the application and the relay still exist.
    libererOperationsGrilles();
    // After this, the review runs again only once preparerRevueCahierDeTexte has rebuilt its
    // window.
    libererRevueCahierDeTexte();
}
