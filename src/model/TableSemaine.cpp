/*
 * Writes and parses grid keys of the form row+column.
 */
#include "model/TableSemaine.h"

#include <QRegularExpression>

QString CleGrille(int Ligne, int Colonne) {
    return QString::number(Ligne) + QLatin1Char('+') + QString::number(Colonne);
}

bool LireCleGrille(const QString& Cle, int& Ligne, int& Colonne) {
    // At most nine digits and no leading zero, so every match fits an int: "3+2" gives 3 and 2,
    // while "03+2" or "3+" fail and leave both outputs untouched.
    static const QRegularExpression forme(QStringLiteral("^(0|[1-9][0-9]{0,8})\\+(0|[1-9][0-9]{0,8})$"));
    const QRegularExpressionMatch m = forme.match(Cle);
    if (!m.hasMatch())
        return false;
    Ligne = m.captured(1).toInt();
    Colonne = m.captured(2).toInt();
    return true;
}
