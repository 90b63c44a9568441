/*
 * Writes the operations journal and the login check log, both dated by the server's clock.
 * UpdateJournal inserts into the year database's journal. VerifierDateServeur reads the newest
 * accepted check through GetDerniereDateServeur, reads the clock again, and records the outcome
 * through EcrireLogger.
 */
#include "data/TJournal.h"

#include "data/APDataModule.h"
#include "data/ServerClock.h"
#include "data/Utilitaires.h"


QString PosteJournal() {
    return GetNomPoste() + QStringLiteral("-") + GetLocalIPAddress();
}

void TJournal::UpdateJournal(const QString& login, const QString& libelleOperation, const QString& domaine,
                             const QString& operation) {
    // With no login there is no row, and nothing is read from the server either.
    if (login.isEmpty())
        return;
    try {
        // One reading of the clock for both columns, so that a row written
        // at midnight cannot pair one day's date with the next day's time.
        const QDateTime maintenant = GetServerDateTime();
        TAPDataModule::instance().execute(
            Connexion::Annee,
            QStringLiteral("INSERT INTO journal (utilisateur,libelle,poste,operation,domaine,date,heure)\n"
                           "VALUES (:utilisateur, :libelle, :machine, :operation, :domaine, :date, :heure)"),
            {
                {QStringLiteral("utilisateur"), login},
                {QStringLiteral("libelle"), libelleOperation},
                {QStringLiteral("machine"), PosteJournal()},
                {QStringLiteral("operation"), operation},
                {QStringLiteral("domaine"), domaine},
                {QStringLiteral("date"), maintenant.toString(QStringLiteral("yyyy/MM/dd"))},
                {QStringLiteral("heure"), maintenant.toString(QStringLiteral("hh:mm"))},
            });
    } catch (const DbError& e) {
        // DbError is caught before AppError, its base class: in the other order the server code
        // would be dropped when the error is rethrown.
        throw DbError(kJournalNonEcrit + e.message(), e.serverCode());
    } catch (const AppError& e) {
        throw AppError(kJournalNonEcrit + e.message());
    }
}

QDateTime TJournal::GetDerniereDateServeur() {
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Installation,
        QStringLiteral("SELECT `id`, `remote_date_time`, `server_date_time`,\n"
                       "`remote_address`, `remote_name`, `remote_user`, `is_ok`\n"
                       "FROM `logger` WHERE is_ok = '1' \nORDER BY `id` DESC LIMIT 1"));
    // With no accepted check yet, this reading comes before the one in VerifierDateServeur, so the
    // first check compares the clock with itself and passes.
    if (rows.isEmpty())
        return GetServerDateTime();
    return rows.first().dateTime(QStringLiteral("server_date_time"));
}

void TJournal::EcrireLogger(const QString& remoteAddress, const QString& remoteName, const QString& remoteUser,
                            bool isOk, const QDateTime& remoteDateTime) {
    // Both dates are written as the day only, in the form yyyy/MM/dd.
    const QString dateServeur = GetServerDateTime().toString(QStringLiteral("yyyy/MM/dd"));
    TAPDataModule::instance().execute(
        Connexion::Installation,
        QStringLiteral("INSERT INTO `logger`(`remote_date_time`, `server_date_time`, `remote_address`, "
                       "`remote_name`, `remote_user`, `is_ok`) VALUES (\n"
                       ":remote_date_time, :server_date_time, :remote_address,\n"
                       ":remote_name, :remote_user, :is_ok)"),
        {{QStringLiteral("remote_date_time"), remoteDateTime.toString(QStringLiteral("yyyy/MM/dd"))},
         {QStringLiteral("server_date_time"), dateServeur},
         {QStringLiteral("remote_address"), remoteAddress},
         {QStringLiteral("remote_name"), remoteName},
         {QStringLiteral("remote_user"), remoteUser},
         {QStringLiteral("is_ok"), isOk ? QStringLiteral("1") : QStringLiteral("0")}});
}

bool TJournal::VerifierDateServeur() {
    // The last accepted date is read before the clock. msecsTo gives derniere minus maintenant:
    // with last 10:00:05 and now 10:00:00 it gives +5000 and refuses; with now 10:00:09 it gives
    // -4000 and passes.
    const QDateTime derniere = GetDerniereDateServeur();
    const QDateTime maintenant = GetServerDateTime();
    // Below a millisecond the two readings count as equal.
    const bool ok = maintenant.msecsTo(derniere) < 1;
    // The row is written whether or not the check passed; only rows with is_ok '1' are read back
    // by GetDerniereDateServeur.
    EcrireLogger(GetLocalIPAddress(), GetNomPoste(), GetNomUtilisateurSysteme(), ok, QDateTime::currentDateTime());
    return ok;
}
