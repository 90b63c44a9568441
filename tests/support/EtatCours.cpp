/*
 * Reads every course with its allocation ids joined into one comma list, formats each as a
 * colon-separated line and sorts them. This lets tests compare courses they created without
 * knowing the ids the server gave them.
 */
#include "support/EtatCours.h"

#include "data/APDataModule.h"

QStringList EtatCours(int premierNouveau) {
    QStringList lignes;
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT C.id, C.idheure, C.jour, C.id_salle, C.valide, "
                       "GROUP_CONCAT(CLC.id_classe_lecon ORDER BY CLC.id_classe_lecon) AS allocations "
                       "FROM cours C LEFT JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id GROUP BY C.id"));
    for (const SqlRow& row : rows)
        lignes.append(QStringLiteral("%1:%2:%3:%4:%5:%6")
                          .arg(row.integer("id") >= premierNouveau ? QStringLiteral("new") : row.text("id"),
                               row.text("idheure"), row.text("jour"), row.text("id_salle"), row.text("valide"),
                               row.text("allocations")));
    // Sorted after ids became "new", so the order of created courses depends only on their other
    // fields.
    lignes.sort();
    return lignes;
}
