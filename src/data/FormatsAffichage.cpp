#include "data/FormatsAffichage.h"

#include <QRegularExpression>

QString TexteDate(const QDate& date) {
    return date.toString(kFormatDateAffichee);
}

QString TexteHeure(const QTime& heure) {
    return heure.toString(kFormatHeureAffichee);
}

QString TexteDateHeure(const QDateTime& moment) {
    if (!moment.isValid())
        return QString();
    return TexteDate(moment.date()) + QStringLiteral(" à ") + TexteHeure(moment.time());
}

QString TextePlage(const QTime& debut, const QTime& fin, const QString& separateur) {
    return TexteHeure(debut) + separateur + TexteHeure(fin);
}

QString TexteValeur(const QVariant& valeur) {
    if (valeur.isNull())
        return QString();
    switch (valeur.typeId()) {
    case QMetaType::QDate: return TexteDate(valeur.toDate());
    case QMetaType::QTime: return TexteHeure(valeur.toTime());
    case QMetaType::QDateTime: return TexteDateHeure(valeur.toDateTime());
    default: break;
    }
    const QString texte = valeur.toString();
    // The MySQL driver gives a TIME column as text ("07:30:00"), its range
    // passing a day: a time of day in that form is shown as a time. Every
    // text cell of every list passes here when drawn: the length rules out
    // nearly all of them before the pattern runs.
    static const QRegularExpression heureSql(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$"));
    if (valeur.typeId() == QMetaType::QString && texte.size() == 8 && heureSql.match(texte).hasMatch())
        return TexteHeure(QTime::fromString(texte, Qt::ISODate));
    return texte;
}
