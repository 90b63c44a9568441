/*
 * Answers whether an allocation is tied to a current course, optionally locking the matching link
 * rows.
 */
#include "schedule/RequetesParametrage.h"

#include "data/APDataModule.h"

bool AllocationProgrammee(int idClasseLecon, bool verrouiller) {
    QString sql = QStringLiteral(
        "SELECT CLC.id_classe_lecon FROM Classe_Lecon_Cours CLC INNER JOIN Cours C \n"
        " ON (C.id = CLC.id_cours AND C.valide = '1') WHERE CLC.id_classe_lecon = :id");
    // The lock must close the statement, after the WHERE clause.
    if (verrouiller)
        sql += QStringLiteral(" FOR UPDATE");
    return !TAPDataModule::instance().select(Connexion::Annee, sql, {{QStringLiteral("id"), idClasseLecon}}).isEmpty();
}
