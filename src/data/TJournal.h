#pragma once

#include <QDateTime>
#include <QString>

// The two records the program writes and never shows: the operations journal
// of the year database (`journal`) and the installation-wide check log of
// logins (`logger`).
// What the workstation calls itself in the journal: name-address.
QString PosteJournal();

inline const QString kJournalNonEcrit = QStringLiteral("Le journal des opérations n'a pas pu être écrit.\r\n");

class TJournal {
public:
    // Domains and operations written by the program's callers.
    static inline const QString DomaineAdministration = QStringLiteral("Administration de la Base de donnees");
    static inline const QString DomaineElementsDeBase = QStringLiteral("Gestion des elements de base");
    static inline const QString DomaineCahierDeTexte = QStringLiteral("Gestion du cahier de texte");
    static inline const QString OperationDeconnexion = QStringLiteral("Déconnexion");
    static inline const QString OperationArret = QStringLiteral("Arrêt");
    static inline const QString OperationAjout = QStringLiteral("Ajout");
    static inline const QString OperationModification = QStringLiteral("Modification");
    static inline const QString OperationSuppression = QStringLiteral("Suppression");

    // Writes one journal row (who, which workstation, the server's date and
    // time, what). Nothing is written for an empty login. Inside the
    // caller's transaction the row is committed or rolled back with the
    // change. A row that cannot be written throws (kJournalNonEcrit and the
    // reason): a change is never kept without its row, so the caller's
    // transaction is rolled back; outside a transaction the caller shows it.
    static void UpdateJournal(const QString& login, const QString& libelleOperation, const QString& domaine,
                              const QString& operation);

    // The server date of the last accepted check, or the server's current
    // date and time when none was accepted yet. Throws DbError.
    static QDateTime GetDerniereDateServeur();

    // Writes one check-log row: the workstation's date, the server's date,
    // the workstation's address, name and user, and whether the check passed.
    // Throws DbError.
    static void EcrireLogger(const QString& remoteAddress, const QString& remoteName, const QString& remoteUser,
                             bool isOk, const QDateTime& remoteDateTime);

    // True when the server's clock is not earlier than the last accepted
    // check (a clock set back refuses the login); writes one check-log row
    // either way. Throws DbError.
    static bool VerifierDateServeur();
};
