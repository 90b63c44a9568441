/*
 * Writes and checks the header of a SQL backup file, and manages the backup files kept in a
 * folder. The header is a marker line, then a date line, a databases line and one line per program
 * account; lire reads it back in that order. lire then requires the end line at the file's tail,
 * which proves the dump ran to completion. Backup names carry their creation time, which
 * dansLeDossier uses to sort the files and supprimerAnciennes uses to pick the old ones to delete.
 */
#include "model/FichierSauvegarde.h"

#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace fichier_sauvegarde {

namespace {

const QByteArray kMarque = QByteArrayLiteral("-- Sauvegarde Horalinea (format 1)");
const QString kDate = QStringLiteral("-- Date : ");
const QString kBases = QStringLiteral("-- Bases : ");
const QString kCompte = QStringLiteral("-- Compte du programme : ");
// Matches plain backups and those taken before a restore alike. Group 1 captures the
// yyyy-MM-dd-HHmmss stamp that nomPour writes.
const QRegularExpression kNom(QStringLiteral("^horalinea-(?:avant-restauration-)?(\\d{4}-\\d{2}-\\d{2}-\\d{6})\\.sql$"));

AppError pasUneSauvegarde(const QString& chemin, const QString& raison) {
    return AppError(QStringLiteral("Le fichier %1 %2 : rien n'a été modifié sur le serveur.").arg(chemin, raison));
}

}  // namespace

// An account's four fields are joined by spaces. A field that itself contains a space reads back
// as more than four fields, and lire then drops that account.
QByteArray entete(const EnteteSauvegarde& e) {
    QByteArray texte = kMarque + '\n';
    texte += (kDate + e.date.toString(Qt::ISODate) + QLatin1Char('\n')).toUtf8();
    texte += (kBases + e.bases.join(QLatin1Char(' ')) + QLatin1Char('\n')).toUtf8();
    for (const CompteProgramme& c : e.comptes)
        texte += (kCompte + QStringList{c.utilisateur, c.hote, c.greffon, c.empreinte}.join(QLatin1Char(' ')) +
                  QLatin1Char('\n'))
                     .toUtf8();
    return texte;
}

bool baseAdmise(const QString& nom) {
    static const QRegularExpression annee(QStringLiteral("^bd_[0-9]{4}_[0-9]{4}$"));
    return nom == QLatin1String("velmis") || nom == QLatin1String("horalinea_securite") || annee.match(nom).hasMatch();
}

bool compteAdmis(const CompteProgramme& c) {
    static const QRegularExpression utilisateur(QStringLiteral("^[A-Za-z0-9_.-]{1,80}$"));
    static const QRegularExpression hote(QStringLiteral("^[A-Za-z0-9._%:-]{1,255}$"));
    return utilisateur.match(c.utilisateur).hasMatch() && hote.match(c.hote).hasMatch();
}

EnteteSauvegarde lire(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Le fichier %1 ne peut pas être lu : %2").arg(chemin, f.errorString()));
    // A missing or different first line rejects the file before anything else is read.
    if (f.readLine().trimmed() != kMarque)
        throw pasUneSauvegarde(chemin, QStringLiteral("n'est pas une sauvegarde Horalinea"));
    EnteteSauvegarde e;
    // Header lines are read until the first line of any other kind, such as a blank line or the
    // SQL, so the header must come as one unbroken block.
    while (!f.atEnd()) {
        const QString ligne = QString::fromUtf8(f.readLine()).trimmed();
        if (ligne.startsWith(kDate)) {
            e.date = QDateTime::fromString(ligne.mid(kDate.size()), Qt::ISODate);
        } else if (ligne.startsWith(kBases)) {
            e.bases = ligne.mid(kBases.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        } else if (ligne.startsWith(kCompte)) {
            const QStringList champs = ligne.mid(kCompte.size()).split(QLatin1Char(' '));
            CompteProgramme c{champs.value(0), champs.value(1), champs.value(2), champs.value(3)};
            // A malformed account line is dropped without failing. This happens when it does not
            // have exactly four fields or when its user or host falls outside the allowed
            // patterns.
            if (champs.size() == 4 && compteAdmis(c))
                e.comptes.append(c);
        } else {
            break;
        }
    }
    // velmis must be among the databases, and every name must be velmis, horalinea_securite or a
    // bd_YYYY_YYYY year. A single unknown name rejects the whole file.
    const bool basesValides =
        e.bases.contains(QLatin1String("velmis")) && std::all_of(e.bases.cbegin(), e.bases.cend(), baseAdmise);
    if (!e.date.isValid() || !basesValides)
        throw pasUneSauvegarde(chemin, QStringLiteral("a un en-tête de sauvegarde Horalinea illisible"));
    // The end line is written last: without it the dump stopped midway.
    f.seek(std::max<qint64>(0, f.size() - kFin.size()));
    if (f.read(kFin.size()) != kFin)
        throw pasUneSauvegarde(chemin, QStringLiteral("est incomplet (la sauvegarde s'est arrêtée avant la fin)"));
    return e;
}

QString nomPour(const QDateTime& moment, const QString& prefixe) {
    return prefixe + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + QStringLiteral(".sql");
}

QList<QFileInfo> dansLeDossier(const QString& dossier) {
    QList<QFileInfo> trouves;
    const QFileInfoList fichiers = QDir(dossier).entryInfoList({QStringLiteral("horalinea-*.sql")}, QDir::Files);
    for (const QFileInfo& f : fichiers)
        if (kNom.match(f.fileName()).hasMatch())
            trouves.append(f);
    // The name holds the time: newest first.
    auto moment = [](const QFileInfo& f) { return kNom.match(f.fileName()).captured(1); };
    // The stamps are fixed-width and zero-padded, so comparing them as strings orders the files by
    // time. Both kinds of backup are sorted together.
    std::sort(trouves.begin(), trouves.end(),
              [&](const QFileInfo& a, const QFileInfo& b) { return moment(a) > moment(b); });
    return trouves;
}

QStringList supprimerAnciennes(const QString& dossier, int jours, const QDateTime& maintenant) {
    QStringList supprimes;
    // For example, with jours = 30, any file stamped more than 30 days before `maintenant` is
    // removed. A stamp that does not parse, or a removal that fails, leaves the file in place and
    // out of the returned list.
    const QDateTime limite = maintenant.addDays(-jours);
    for (const QFileInfo& f : dansLeDossier(dossier)) {
        const QDateTime date = QDateTime::fromString(kNom.match(f.fileName()).captured(1),
                                                     QStringLiteral("yyyy-MM-dd-HHmmss"));
        if (date.isValid() && date < limite && QFile::remove(f.absoluteFilePath()))
            supprimes.append(f.fileName());
    }
    return supprimes;
}

QString dossierParDefaut() {
    // Only the root user gets the system-wide folder; any other user gets a folder in their home
    // directory.
    if (::geteuid() == 0)
        return QStringLiteral("/var/backups/horalinea");
    return QDir::home().filePath(QStringLiteral("Sauvegardes Horalinea"));
}

}  // namespace fichier_sauvegarde
