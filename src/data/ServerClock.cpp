/*
 * Reads the server's NOW() on the installation connection and derives the default school year from
 * its year.
 */
#include "data/ServerClock.h"

#include "data/APDataModule.h"

QDateTime GetServerDateTime() {
    const SqlRows rows =
        TAPDataModule::instance().select(Connexion::Installation, QStringLiteral("SELECT NOW() AS date_time_now"));
    // Zero rows and several rows are refused with different messages before the single row is
    // read.
    if (rows.isEmpty())
        throw AppError(QStringLiteral("Impossible de renvoyer l'heure du serveur."));
    if (rows.size() > 1)
        throw AppError(QStringLiteral("Impossible de renvoyer un résultat unique."));
    return rows.first().dateTime(QStringLiteral("date_time_now"));
}

QString GetDefaultAnneeScolaire() {
    const int year = GetServerDateTime().date().year();
    return QStringLiteral("%1/%2").arg(year).arg(year + 1);
}
