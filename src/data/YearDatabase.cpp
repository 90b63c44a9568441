/*
 * Derives a school year's database name and its quoted table references from the year code. Each
 * name is checked against a plain-identifier pattern before it goes between backquotes.
 */
#include "data/YearDatabase.h"

#include "data/Errors.h"

#include <QRegularExpression>

QString NomBaseDeDonneesAnnee(const QString& codeAnnee) {
    // Every '/' becomes '_': "2019/2020" gives "bd_2019_2020".
    return QStringLiteral("bd_") + QString(codeAnnee).replace(QChar(u'/'), QChar(u'_'), Qt::CaseInsensitive);
}

QString IdentifiantBaseAnnee(const QString& codeAnnee) {
    // Anchored on the whole text: "$" alone would also match before a
    // trailing newline.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("bd_[A-Za-z0-9_]{1,61}")));
    const QString name = NomBaseDeDonneesAnnee(codeAnnee);
    // Allows only letters, digits and '_', and at most 64 characters ("bd_" plus 61). "2019-2020"
    // is rejected because of '-'.
    if (!plain.match(name).hasMatch())
        throw AppError(QStringLiteral("Le code d'année scolaire « %1 » n'est pas valide.").arg(codeAnnee));
    return name;
}

QString TableAnnee(const QString& codeAnnee, const QString& table) {
    static const QRegularExpression tableName(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,63}")));
    if (!tableName.match(table).hasMatch())
        throw AppError(QStringLiteral("Le nom de table « %1 » n'est pas valide.").arg(table));
    // Both names passed their patterns, so neither can hold a backquote that would end the
    // quoting.
    return QStringLiteral("`%1`.`%2`").arg(IdentifiantBaseAnnee(codeAnnee), table);
}
