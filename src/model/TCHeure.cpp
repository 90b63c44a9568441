/*
 * Reads the time slots of the year connection, in id order, into TCHeure values.
 */
#include "model/TCHeure.h"

#include "data/APDataModule.h"

QList<TCHeure> TCHeure::Liste() {
    QList<TCHeure> heures;
    // Only a pause text of exactly "1" marks a break; any other text gives false.
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee, QStringLiteral("SELECT id, debut, fin, pause FROM heures ORDER BY id ASC")))
        heures.append(TCHeure(row.integer("id"), row.time("debut"), row.time("fin"),
                              row.text("pause") == QStringLiteral("1")));
    return heures;
}
