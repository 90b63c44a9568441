#include "tools/seed/Calendrier.h"

#include <algorithm>

namespace semis {

namespace {

int premiereAnnee(const QString& annee) {
    return annee.left(4).toInt();
}

}  // namespace

QDate rentreeDe(const QString& annee) {
    QDate d(premiereAnnee(annee), 9, 1);
    while (d.dayOfWeek() != Qt::Monday)
        d = d.addDays(1);
    return d;
}

QDate finDesCoursDe(const QString& annee) {
    return QDate(premiereAnnee(annee) + 1, 6, 30);
}

QString anneeEnCours(const QDate& jour) {
    const int debut = jour.month() >= 9 ? jour.year() : jour.year() - 1;
    return QStringLiteral("%1/%2").arg(debut).arg(debut + 1);
}

QString anneePrecedente(const QString& annee) {
    const int debut = premiereAnnee(annee) - 1;
    return QStringLiteral("%1/%2").arg(debut).arg(debut + 1);
}

QDate dernierJourDuCahier(const QString& annee, const QDate& jour) {
    return std::min(jour.addDays(-1), finDesCoursDe(annee));
}

}  // namespace semis
