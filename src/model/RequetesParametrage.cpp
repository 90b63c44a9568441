/*
 * Checks on an allocation (classe_lecon) that the allocation windows run before changing it. Each
 * check can end its statement with a locking clause, which only has effect inside a transaction.
 * The two existence checks share trouve. AllocationsCoursCommuns widens the set of allocations by
 * repeated statements until a pass adds nothing.
 */
#include "model/RequetesParametrage.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"

#include <algorithm>

namespace {

// Whether `sql` finds a row for the allocation; `verrou` ends the statement
// inside a change.
bool trouve(const QString& sql, int idClasseLecon, bool verrouiller, const QString& verrou) {
    // The lock clause goes after the whole statement, after WHERE and LIMIT, where the server
    // expects it.
    return !TAPDataModule::instance()
                .select(Connexion::Annee, verrouiller ? sql + verrou : sql, {{QStringLiteral("id"), idClasseLecon}})
                .isEmpty();
}

}  // namespace

bool AllocationProgrammee(int idClasseLecon, bool verrouiller) {
    return trouve(QStringLiteral("SELECT CLC.id_classe_lecon FROM Classe_Lecon_Cours CLC INNER JOIN Cours C \n"
                                 " ON (C.id = CLC.id_cours AND C.valide = '1') WHERE CLC.id_classe_lecon = :id"),
                  idClasseLecon, verrouiller, QStringLiteral(" FOR UPDATE"));
}

bool AllocationConsignee(int idClasseLecon, bool verrouiller) {
    // LIMIT 1 because only existence matters; Cours is not joined, so withdrawn courses count too.
    return trouve(QStringLiteral("SELECT EC.id_cours FROM Classe_Lecon_Cours CLC INNER JOIN Enseignements_Cours EC "
                                 "ON EC.id_cours = CLC.id_cours\nWHERE CLC.id_classe_lecon = :id LIMIT 1"),
                  idClasseLecon, verrouiller, QStringLiteral(" LOCK IN SHARE MODE"));
}

// Example: 4 shares a course with 7, and 7 shares another with 9. Pass one on (4) adds 7, pass two
// on (4,7) adds 9, and pass three adds nothing and stops, returning [4,7,9].
QList<int> AllocationsCoursCommuns(int idClasseLecon, bool verrouiller) {
    QList<int> allocations{idClasseLecon};
    // One statement per step away from the allocation: one or two in a
    // school, where a course is shared by a few classes at most.
    for (;;) {
        const SqlRows lignes = TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral("SELECT DISTINCT CLC2.id_classe_lecon FROM Classe_Lecon_Cours CLC\n"
                           "INNER JOIN Cours C ON (C.id = CLC.id_cours AND C.valide = '1')\n"
                           "INNER JOIN Classe_Lecon_Cours CLC2 ON CLC2.id_cours = C.id\n"
                           "WHERE CLC.id_classe_lecon IN %1%2")
                .arg(ListeIdsSql(allocations), verrouiller ? QStringLiteral("\nLOCK IN SHARE MODE") : QString()));
        // Each pass queries the whole set again, so the loop ends once the set stops growing; the
        // rows always include the allocations already in it.
        const qsizetype avant = allocations.size();
        for (const SqlRow& row : lignes)
            if (!allocations.contains(row.integer("id_classe_lecon")))
                allocations.append(row.integer("id_classe_lecon"));
        if (allocations.size() == avant)
            break;
    }
    std::sort(allocations.begin(), allocations.end());
    return allocations;
}
