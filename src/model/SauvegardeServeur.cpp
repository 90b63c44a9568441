/*
 * Writes one backup file of the school's databases. BasesDeLEcole lists them in backup order;
 * SauvegarderServeur counts their tables for the progress, reads the program's accounts when
 * horalinea_securite exists, writes the header, lets mariadb-dump write into the same open file
 * and ends it with the closing marker. FichierProvisoire keeps the file under a hidden ".partiel"
 * name and removes it when an exception leaves before garderSous, so a final name only ever holds
 * a complete file. Every failure is an AppError whose message starts with kEchec.
 */
#include "model/SauvegardeServeur.h"

#include "data/Errors.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

// Start of every failure message here; also passed to the client's calls as the `quoi` of their
// errors.
const QString kEchec = QStringLiteral("La sauvegarde a échoué");

// Builds "'a','b'" for an SQL IN list; the names are put between quotes as they are, without
// escaping.
QString listeSql(const QStringList& bases) {
    // Names checked by baseAdmise: letters, digits and "_" only.
    QStringList quotees;
    for (const QString& b : bases)
        quotees << QLatin1Char('\'') + b + QLatin1Char('\'');
    return quotees.join(QLatin1Char(','));
}

// The program's accounts with their password digests, for a restore on a
// new server. An account that may not read them still gets a backup; the
// warning says what a restore elsewhere will ask.
QList<CompteProgramme> comptesProgramme(const ClientMariaDB& client, QStringList& avertissements) {
    QList<CompteProgramme> comptes;
    try {
        const auto lignes = client.lignes(QStringLiteral(
            "SELECT u.User, u.Host, u.plugin, u.authentication_string FROM mysql.user u "
            "JOIN horalinea_securite.compte_programme c ON c.utilisateur = u.User AND c.hote = u.Host"));
        for (const QStringList& l : lignes) {
            const CompteProgramme c{l.value(0), l.value(1), l.value(2), l.value(3)};
            if (fichier_sauvegarde::compteAdmis(c))
                comptes.append(c);
        }
    } catch (const AppError& e) {
        avertissements << QStringLiteral("Les comptes du programme n'ont pas pu être lus : une restauration sur un "
                                         "nouveau serveur demandera de les recréer.\n") +
                              e.message();
    }
    return comptes;
}

// The file under its temporary name, removed unless it was given its final
// one.
class FichierProvisoire {
public:
    // NewOnly makes the open fail when the temporary name already exists, instead of writing into
    // a leftover file.
    explicit FichierProvisoire(const QString& chemin) : m_fichier(chemin) {
        // Owner-only from its creation: it holds every account's digest.
        if (!m_fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw AppError(QStringLiteral("%1 : le fichier %2 ne peut pas être créé (%3).")
                               .arg(kEchec, chemin, m_fichier.errorString()));
    }
    // Runs on every exit, exceptions included; only a file garderSous renamed is kept.
    ~FichierProvisoire() {
        if (!m_garde) {
            m_fichier.close();
            QFile::remove(m_fichier.fileName());
        }
    }
    // Copying is deleted: two copies would each remove the same file.
    FichierProvisoire(const FichierProvisoire&) = delete;
    FichierProvisoire& operator=(const FichierProvisoire&) = delete;

    QFile& fichier() { return m_fichier; }

    // Written to the disk, then renamed in one step.
    void garderSous(const QString& final) {
        // flush hands Qt's buffer to the system and fsync forces it to disk before the rename, so
        // the final name never points at data still in cache. The file is closed before renaming;
        // on any failure m_garde stays false and the destructor removes the temporary name.
        const bool ecrit = m_fichier.flush() && ::fsync(m_fichier.handle()) == 0;
        m_fichier.close();
        if (!ecrit || std::rename(QFile::encodeName(m_fichier.fileName()).constData(),
                                  QFile::encodeName(final).constData()) != 0)
            throw AppError(QStringLiteral("%1 : le fichier %2 n'a pas pu être écrit.").arg(kEchec, final));
        m_garde = true;
    }

private:
    QFile m_fichier;
    bool m_garde = false;
};

// A folder that exists keeps its permissions; only a created one is set owner-only, and of the
// folders mkpath creates only the last gets them.
void preparerDossier(const QString& dossier) {
    QDir d(dossier);
    if (d.exists())
        return;
    if (!QDir().mkpath(d.absolutePath()) ||
        !QFile::setPermissions(d.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw AppError(QStringLiteral("%1 : le dossier %2 ne peut pas être créé.").arg(kEchec, dossier));
}

}  // namespace

// The query sorts by name; velmis and horalinea_securite are taken out and put at the two ends,
// giving velmis, the years in name order, horalinea_securite. Year names must pass baseAdmise
// besides the REGEXP.
QStringList BasesDeLEcole(const ClientMariaDB& client, const QString& quoi) {
    QStringList annees;
    bool velmis = false, securite = false;
    const auto lignes = client.lignes(QStringLiteral(
        "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN ('velmis', 'horalinea_securite') "
        "OR SCHEMA_NAME REGEXP '^bd_[0-9]{4}_[0-9]{4}$' ORDER BY SCHEMA_NAME"),
        quoi);
    for (const QStringList& l : lignes) {
        const QString nom = l.value(0);
        if (nom == QLatin1String("velmis"))
            velmis = true;
        else if (nom == QLatin1String("horalinea_securite"))
            securite = true;
        else if (fichier_sauvegarde::baseAdmise(nom))
            annees << nom;
    }
    QStringList bases;
    if (velmis)
        bases << QStringLiteral("velmis");
    bases << annees;
    if (securite)
        bases << QStringLiteral("horalinea_securite");
    return bases;
}

ResultatSauvegarde SauvegarderServeur(const ClientMariaDB& client, const QString& dossier,
                                      const Avancement& avancement, const QDateTime& moment,
                                      const QString& prefixe) {
    auto signaler = [&](int pourcent, const QString& etape) {
        if (avancement)
            avancement(pourcent, etape);
    };
    signaler(0, QStringLiteral("Connexion au serveur…"));
    ResultatSauvegarde r;
    // A server with no velmis base is refused before any file is made.
    r.bases = BasesDeLEcole(client, kEchec);
    if (!r.bases.contains(QLatin1String("velmis")))
        throw AppError(QStringLiteral("%1 : le serveur n'a pas de base velmis, il n'y a rien à sauvegarder.").arg(kEchec));
    // The table count only drives the progress; std::max(1, …) keeps the division below from
    // dividing by zero when the count is 0.
    const int tables = std::max(1, client.lignes(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES "
                                                                "WHERE TABLE_SCHEMA IN (%1)")
                                                     .arg(listeSql(r.bases)),
                                                 kEchec)
                                       .value(0)
                                       .value(0)
                                       .toInt());
    // The accounts are only read when horalinea_securite is being backed up, since the query joins
    // its table.
    EnteteSauvegarde entete{moment, r.bases, {}};
    if (r.bases.contains(QLatin1String("horalinea_securite")))
        entete.comptes = comptesProgramme(client, r.avertissements);

    preparerDossier(dossier);
    const QString nom = fichier_sauvegarde::nomPour(moment, prefixe);
    const QString final = QDir(dossier).filePath(nom);
    // Checked before the temporary file exists, so a backup of the same name is never replaced by
    // the rename.
    if (QFile::exists(final))
        throw AppError(QStringLiteral("%1 : le fichier %2 existe déjà.").arg(kEchec, final));
    // The temporary file sits in the target folder, so the later std::rename stays within one file
    // system.
    FichierProvisoire provisoire(QDir(dossier).filePath(QLatin1Char('.') + nom + QStringLiteral(".partiel")));
    QFile& f = provisoire.fichier();
    if (f.write(fichier_sauvegarde::entete(entete)) < 0)
        throw AppError(QStringLiteral("%1 : %2").arg(kEchec, f.errorString()));

    int faites = 0;
    static const QString kTable = QStringLiteral("Retrieving table structure for table ");
    client.lancer({.programme = QStringLiteral("mariadb-dump"),
                   .arguments = QStringList{QStringLiteral("--single-transaction"), QStringLiteral("--routines"),
                                            QStringLiteral("--triggers"), QStringLiteral("--hex-blob"),
                                            QStringLiteral("--verbose"), QStringLiteral("--databases")}
                                + r.bases,
                   .sortie = &f,
                   .erreurLue =
                       [&](const QString& ligne) {
                           // With --verbose mariadb-dump writes progress lines on its standard
                           // error; each table's structure line counts one table. With 40 tables,
                           // after 10: 5 + 90 * 10 / 40 = 27 percent; the cap of 95 leaves the end
                           // for the final step.
                           const qsizetype i = ligne.indexOf(kTable);
                           if (i < 0)
                               return;
                           ++faites;
                           // Backquotes and the trailing "..." are stripped to show the bare table
                           // name.
                           const QString table = ligne.mid(i + kTable.size()).remove(QLatin1Char('`')).remove(QStringLiteral("..."));
                           signaler(std::min(95, 5 + 90 * faites / tables), QStringLiteral("Table %1").arg(table));
                       },
                   .quoi = kEchec});
    if (f.write(fichier_sauvegarde::kFin) < 0)
        throw AppError(QStringLiteral("%1 : %2").arg(kEchec, f.errorString()));
    // The size is read while the file is still open, before garderSous closes and renames it.
    r.octets = f.size();
    provisoire.garderSous(final);
    r.fichier = final;
    signaler(100, QStringLiteral("Sauvegarde terminée."));
    return r;
}
