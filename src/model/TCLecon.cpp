/*
 * Lists the lessons of one school year, by title, as pairs of code and title.
 */
#include "model/TCLecon.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

// The year is checked before the query; TableAnnee names the year's lesson table, and the rows
// carry no id.
QList<TCLecon> TCLecon::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    const QString sql = QStringLiteral("SELECT `L`.`code`, `L`.`intitule` FROM %1 `L`\nORDER BY `L`.`intitule` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("Lecon")));
    QList<TCLecon> lecons;
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql))
        lecons.append(TCLecon(row.text("code"), row.text("intitule")));
    return lecons;
}
