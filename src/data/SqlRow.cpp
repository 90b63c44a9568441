/*
 * Finds a column by its lower-cased name, so the shared index must hold lower-case keys.
 */
#include "data/SqlRow.h"

#include "data/Errors.h"

const QVariant& SqlRow::value(const QString& column) const {
    const auto it = m_index->constFind(column.toLower());
    if (it == m_index->constEnd())
        throw DbError(QStringLiteral("La colonne « %1 » est absente du résultat.").arg(column));
    return m_values.at(*it);
}
