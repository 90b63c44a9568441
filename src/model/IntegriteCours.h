#pragma once

#include "data/SqlRow.h"

#include <QList>
#include <QString>

// What the deletes of reference rows and allocations may do to courses
// without leaving a row that points at nothing or an hour of the lesson
// log without its subject and teacher.

// The courses that `sql` selects (a column `id_cours`), rows locked until
// commit. Throws DbError.
QList<int> CoursVerrouilles(const QString& sql, const SqlParams& params);

// Deletes, with every class link, the courses among `ids` that are
// withdrawn (valide '0') and that no lesson-log entry covers: they count in
// no grid and no document. A current or logged course is left as it is.
// Throws DbError.
void SupprimerCoursRetiresSansEnseignement(const QList<int>& ids);
