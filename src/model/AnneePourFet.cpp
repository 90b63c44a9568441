/*
 * Builds the FET export of a school year from its stored placement and the school's French name,
 * and turns the export's counts into one sentence for the user.
 */
#include "model/AnneePourFet.h"

#include "data/EnteteDocument.h"
#include "model/PlacementDonnees.h"

#include <QDir>

BilanFet ExporterAnneePourFet(const QString& annee, const QString& chemin) {
    EnteteDocument entete;
    entete.nomFr = QString();
    entete.aUnLogo = false;
    InitDocumentsHeader(entete, false, annee);
    // The title is trimmed after joining, so an empty school name leaves just the year with no
    // leading space.
    return ExporterFet(ChargerPlacement(annee), (entete.nomFr->trimmed() + QLatin1Char(' ') + annee).trimmed(), chemin);
}

QString ResumeExportFet(const BilanFet& bilan, const QString& chemin) {
    return QStringLiteral("%1 écrit : %2 enseignants, %3 leçons, %4 classes, %5 salles, "
                          "%6 heures dont %7 cours verrouillés.")
        .arg(QDir::toNativeSeparators(chemin))
        .arg(bilan.enseignants)
        .arg(bilan.matieres)
        .arg(bilan.classes)
        .arg(bilan.salles)
        .arg(bilan.activites)
        .arg(bilan.verrouillees);
}
