#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

// A backup file of the whole server: SQL that the MariaDB client replays,
// framed by a header of comment lines that names it (first line), its date,
// the databases it holds and the program's server accounts, and by an end
// line written only once the dump finished. A file without both is not
// restored.

// The program's database account as the server knows it, so that a restore
// on a new server can make it again with the same password (its digest).
struct CompteProgramme {
    QString utilisateur, hote, greffon, empreinte;
    bool operator==(const CompteProgramme&) const = default;
};

struct EnteteSauvegarde {
    QDateTime date;
    QStringList bases;
    QList<CompteProgramme> comptes;
};

namespace fichier_sauvegarde {

// The header's text, ending with a newline.
QByteArray entete(const EnteteSauvegarde& e);
inline const QByteArray kFin = QByteArrayLiteral("\n-- Fin de la sauvegarde Horalinea\n");

// The header of `chemin`; throws AppError when the file is not a complete
// Horalinea backup (nothing is dropped before this check).
EnteteSauvegarde lire(const QString& chemin);

// Whether `nom` is a database a backup may hold (velmis, a year's,
// horalinea_securite): restored names are checked before they reach SQL.
bool baseAdmise(const QString& nom);
// The same check for an account and a host name read back from a file.
bool compteAdmis(const CompteProgramme& c);

// "horalinea-2026-12-13-220500.sql" for a backup made at that time; the
// copy taken before a restore replaces databases is "horalinea-avant-
// restauration-...".
inline const QString kPrefixeAvantRestauration = QStringLiteral("horalinea-avant-restauration-");
QString nomPour(const QDateTime& moment, const QString& prefixe = QStringLiteral("horalinea-"));
// The backups of `dossier` (both kinds), newest first.
QList<QFileInfo> dansLeDossier(const QString& dossier);
// Removes the backups of `dossier` older than `jours` days (only files
// named as backups); returns the names removed.
QStringList supprimerAnciennes(const QString& dossier, int jours, const QDateTime& maintenant);

// Where backups go unless told: /var/backups/horalinea for root (cron),
// a folder of the user's home otherwise.
QString dossierParDefaut();

}  // namespace fichier_sauvegarde
