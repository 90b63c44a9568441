/*
 * Lists examination series for a year, either all of them or those of the examination a level
 * leads to; both queries select num and nom so that one helper maps their rows.
 */
#include "model/TCSerie.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

namespace {

// Turns each row's num and nom into a series, keeping the order the query gave.
QList<TCSerie> series(const SqlRows& rows) {
    QList<TCSerie> liste;
    for (const SqlRow& row : rows)
        liste.append(TCSerie(row.integer("num"), row.text("nom")));
    return liste;
}

}  // namespace

// Goes from the series through examens_series to the examination, then to the level with the given
// code; a level with no examination, or an unknown code, yields an empty list.
QList<TCSerie> TCSerie::ListeDuNiveau(const QString& Annee, const QString& CodeNiveau) {
    VerifierAnnee(Annee, kAnneePasser);
    const QString sql = QStringLiteral(
                            "SELECT `S`.`num`, `S`.`nom` FROM %1 `S`\n"
                            "INNER JOIN `examens_series` `ES` ON `ES`.`num_serie` = `S`.`num`\n"
                            "INNER JOIN `examens` `E` ON `E`.`num` = `ES`.`num_examen`\n"
                            "INNER JOIN `niveau` `N` ON `N`.`examen` = `E`.`num`\n"
                            "WHERE `N`.`code` = :code_niveau ORDER BY `S`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("series")));
    return series(TAPDataModule::instance().select(Connexion::Annee, sql, {{"code_niveau", CodeNiveau}}));
}

QList<TCSerie> TCSerie::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    const QString sql = QStringLiteral("SELECT `S`.`num`, `S`.`nom` FROM %1 `S`\nORDER BY `S`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("series")));
    return series(TAPDataModule::instance().select(Connexion::Annee, sql));
}
