/*
 * Looks up one examination of a year by its number.
 */
#include "model/TCExamen.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

std::optional<TCExamen> TCExamen::FindByID(int Id, const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT `E`.`num`, `E`.`nom` FROM %1 `E` WHERE `E`.`num` = :num")
            .arg(TableAnnee(Annee, QStringLiteral("examens"))),
        {{"num", Id}});
    // Anything but exactly one row gives none, so a duplicated number is treated as not found.
    if (rows.size() != 1)
        return std::nullopt;
    return TCExamen(rows.first().integer("num"), rows.first().text("nom"));
}
