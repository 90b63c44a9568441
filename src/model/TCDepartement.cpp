/*
 * Lists the departments of a year by name, and supplies the fixed "all" item used by department
 * filters.
 */
#include "model/TCDepartement.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

// Built without the database: the number -1 and this fixed label are all it holds.
TCDepartement TCDepartement::Tous() {
    return TCDepartement(-1, QStringLiteral("Tout les départements"));
}

QList<TCDepartement> TCDepartement::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    QList<TCDepartement> departements;
    const QString sql = QStringLiteral("SELECT `D`.`num`, `D`.`nom`\nFROM %1 `D`\nORDER BY `D`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("departement")));
    // Rows come back sorted by name, and each becomes a department with its num and name.
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql))
        departements.append(TCDepartement(row.integer("num"), row.text("nom")));
    return departements;
}
