#include "data/TJournal.h"

#include "data/APDataModule.h"
#include "data/ServerClock.h"
#include "data/Utilitaires.h"

#include <QDebug>

namespace {

const QString kPointJournal = QStringLiteral("horalinea_journal");

void insererJournal(const SqlParams& params) {
    TAPDataModule::instance().execute(
        Connexion::Annee,
        QStringLiteral("INSERT INTO journal (utilisateur,libelle,poste,operation,domaine,date,heure)\n"
                       "VALUES (:utilisateur, :libelle, :machine, :operation, :domaine, :date, :heure)"),
        params);
}

}  // namespace

void TJournal::UpdateJournal(const QString& login, const QString& libelleOperation, const QString& domaine,
                             const QString& operation) noexcept {
    if (login.isEmpty())
        return;
    TAPDataModule& dm = TAPDataModule::instance();
    try {
        // One reading of the clock for both columns, so that a row written
        // at midnight cannot pair one day's date with the next day's time.
        const QDateTime maintenant = GetServerDateTime();
        const SqlParams params = {
            {QStringLiteral("utilisateur"), login},
            {QStringLiteral("libelle"), libelleOperation},
            {QStringLiteral("machine"), GetNomPoste() + QStringLiteral("-") + GetLocalIPAddress()},
            {QStringLiteral("operation"), operation},
            {QStringLiteral("domaine"), domaine},
            {QStringLiteral("date"), maintenant.toString(QStringLiteral("yyyy/MM/dd"))},
            {QStringLiteral("heure"), maintenant.toString(QStringLiteral("hh:mm"))},
        };
        if (!dm.inTransaction()) {
            insererJournal(params);
            return;
        }
        // Inside the caller's change: a savepoint lets a failed insert be
        // undone alone, whatever the server did with the failed statement.
        dm.execute(Connexion::Annee, QStringLiteral("SAVEPOINT ") + kPointJournal);
        try {
            insererJournal(params);
        } catch (const AppError& e) {
            qWarning().noquote() << "Journal non écrit:" << e.message();
            try {
                dm.execute(Connexion::Annee, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kPointJournal);
            } catch (const AppError&) {
                // The savepoint is gone: the server ended the whole
                // transaction (deadlock, lost connection). The caller's
                // change is lost; an inner rollback makes its commit fail
                // instead of reporting success.
                dm.startTransaction();
                dm.rollbackTransaction();
            }
            return;
        }
        dm.execute(Connexion::Annee, QStringLiteral("RELEASE SAVEPOINT ") + kPointJournal);
    } catch (const std::exception& e) {
        qWarning() << "Journal non écrit:" << e.what();
    } catch (...) {
        qWarning() << "Journal non écrit.";
    }
}

QDateTime TJournal::GetDerniereDateServeur() {
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Installation,
        QStringLiteral("SELECT `id`, `remote_date_time`, `server_date_time`,\n"
                       "`remote_address`, `remote_name`, `remote_user`, `is_ok`\n"
                       "FROM `logger` WHERE is_ok = '1' \nORDER BY `id` DESC LIMIT 1"));
    if (rows.isEmpty())
        return GetServerDateTime();
    return rows.first().dateTime(QStringLiteral("server_date_time"));
}

void TJournal::EcrireLogger(const QString& remoteAddress, const QString& remoteName, const QString& remoteUser,
                            bool isOk, const QDateTime& remoteDateTime) {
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
    const QDateTime derniere = GetDerniereDateServeur();
    const QDateTime maintenant = GetServerDateTime();
    // Below a millisecond the two readings count as equal.
    const bool ok = maintenant.msecsTo(derniere) < 1;
    EcrireLogger(GetLocalIPAddress(), GetNomPoste(), GetNomUtilisateurSysteme(), ok, QDateTime::currentDateTime());
    return ok;
}
