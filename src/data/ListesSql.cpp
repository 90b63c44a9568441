/*
 * Builds the bracketed lists written after IN. Integers are formatted straight into the text,
 * while texts become numbered placeholders whose values are appended to the caller's parameters.
 */
#include "data/ListesSql.h"

QString JoindreIds(const QList<int>& ids, const QString& separateur) {
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts.append(QString::number(id));
    return parts.join(separateur);
}

QString ListeIdsSql(const QList<int>& ids) {
    if (ids.isEmpty())
        return QStringLiteral("(NULL)");
    return QLatin1Char('(') + JoindreIds(ids) + QLatin1Char(')');
}

QString ListeTextesSql(const QStringList& textes, const QString& prefixe, SqlParams& params) {
    if (textes.isEmpty())
        return QStringLiteral("(NULL)");
    QStringList marques;
    marques.reserve(textes.size());
    // With prefix c and ["x", "y"] this gives "(:c0, :c1)" and appends c0 and c1. The prefix must
    // differ from the statement's other placeholders.
    for (qsizetype i = 0; i < textes.size(); ++i) {
        const QString nom = prefixe + QString::number(i);
        marques.append(QLatin1Char(':') + nom);
        params.append({nom, textes.at(i)});
    }
    return QLatin1Char('(') + marques.join(QStringLiteral(", ")) + QLatin1Char(')');
}
