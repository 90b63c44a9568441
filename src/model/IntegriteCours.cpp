/*
 * Supports deletions of reference rows that touch courses. CoursVerrouilles runs a caller's SELECT
 * with FOR UPDATE appended and returns its distinct id_cours values.
 * SupprimerCoursRetiresSansEnseignement deletes, among such ids, the withdrawn courses that no
 * lesson-log entry covers, removing their class links first.
 */
#include "model/IntegriteCours.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"

QList<int> CoursVerrouilles(const QString& sql, const SqlParams& params) {
    QList<int> ids;
    // The appended FOR UPDATE means `sql` must be a bare SELECT that accepts a locking clause. A
    // course met on several rows is listed once, in first-seen order.
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql + QStringLiteral("\nFOR UPDATE"),
                                                              params))
        if (!ids.contains(row.integer("id_cours")))
            ids.append(row.integer("id_cours"));
    return ids;
}

void SupprimerCoursRetiresSansEnseignement(const QList<int>& ids) {
    if (ids.isEmpty())
        return;
    // One condition for the links and the courses (ids are integers): a
    // link goes only with its course.
    const QString inutile =
        QStringLiteral("C.id IN %1 AND C.valide = '0' AND NOT EXISTS "
                       "(SELECT 1 FROM enseignements_cours EC WHERE EC.id_cours = C.id)")
            .arg(ListeIdsSql(ids));
    TAPDataModule& dm = TAPDataModule::instance();
    // The links go first, while the join to cours can still reach them. The same condition then
    // deletes the courses themselves.
    dm.execute(Connexion::Annee,
               QStringLiteral("DELETE CLC FROM classe_lecon_cours CLC INNER JOIN cours C ON C.id = CLC.id_cours\n"
                              "WHERE ") +
                   inutile);
    dm.execute(Connexion::Annee, QStringLiteral("DELETE C FROM cours C WHERE ") + inutile);
}
