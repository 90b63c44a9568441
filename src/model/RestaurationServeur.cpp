/*
 * Restores a server backup file. It reads the file and finds which of its databases already exist,
 * refusing unless replacement is asked; when replacing, it first writes a safety backup and then
 * drops them. It then runs mariadb with the file as input, re-runs the security script and makes
 * and declares the program accounts, and warns about school databases the backup does not name.
 * Progress is in percent: the safety copy runs from 0 to 30, the drops at 30, loading from 5 or 32
 * up to 90, accounts at 92, and the end at 100.
 */
#include "model/RestaurationServeur.h"

#include "model/SauvegardeServeur.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString kEchec = QStringLiteral("La restauration a échoué");

QString quote(const QString& valeur) {
    // Only for names and digests already checked against strict patterns.
    return QLatin1Char('\'') + valeur + QLatin1Char('\'');
}

// The statement that makes `c` again with its password digest, or empty for
// a kind of password this program does not know how to carry.
QString creationDuCompte(const CompteProgramme& c) {
    // A native digest is "*" followed by 40 uppercase hexadecimal digits.
    static const QRegularExpression natif(QStringLiteral("^\\*[0-9A-F]{40}$"));
    // An ed25519 digest is 43 base64 characters with no padding.
    static const QRegularExpression ed25519(QStringLiteral("^[A-Za-z0-9+/]{43}$"));
    const QString compte = quote(c.utilisateur) + QLatin1Char('@') + quote(c.hote);
    if (c.greffon == QLatin1String("mysql_native_password") && natif.match(c.empreinte).hasMatch())
        return QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY PASSWORD %2;\n").arg(compte, quote(c.empreinte));
    if (c.greffon == QLatin1String("ed25519") && ed25519.match(c.empreinte).hasMatch())
        return QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED VIA ed25519 USING %2;\n").arg(compte, quote(c.empreinte));
    // Another plugin or a digest that fails its pattern yields empty text, which the caller
    // reports as an account to create by hand.
    return {};
}

// The script is read from the program's Qt resources; a missing resource throws AppError.
QByteArray scriptSecurite() {
    QFile f(QStringLiteral(":/sql/securite.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Les procédures du serveur manquent à ce programme (securite.sql)."));
    return f.readAll();
}

}  // namespace

// The message lists the present databases, and `bases` keeps them for the caller.
BasesDejaPresentes::BasesDejaPresentes(const QStringList& presentes)
    : AppError(QStringLiteral("Ces bases existent déjà sur le serveur : %1.\nRien n'a été modifié. Pour les remplacer "
                              "par la sauvegarde, relancez avec --remplacer (elles seront d'abord sauvegardées).")
                   .arg(presentes.join(QStringLiteral(", ")))),
      bases(presentes) {}

QStringList BasesPresentes(const ClientMariaDB& client, const QStringList& bases) {
    QStringList presentes;
    // A single statement lists every schema; the backup's names are then compared
    // case-insensitively, and each present one is kept as the backup spells it.
    const QStringList surLeServeur = [&] {
        QStringList noms;
        for (const QStringList& l :
             client.lignes(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA"), kEchec))
            noms << l.value(0);
        return noms;
    }();
    for (const QString& b : bases)
        if (surLeServeur.contains(b, Qt::CaseInsensitive))
            presentes << b;
    return presentes;
}

void RetablirComptes(const ClientMariaDB& client, const QList<CompteProgramme>& sauvegardes,
                     ResultatRestauration& resultat) {
    // The definer account and its grants live in mysql.*, which the backup
    // does not carry; the script makes them again and brings the procedures
    // to this program's version (it keeps the tables' rows).
    client.executer(scriptSecurite());
    // Every declared account must exist before any is declared: each
    // declaration grants the years' tables to all of them.
    QByteArray creations, declarations;
    // Set when any declared account is invalid or cannot be made; then no account is declared at
    // all.
    bool manquant = false;
    const auto declares = client.lignes(QStringLiteral(
        "SELECT c.utilisateur, c.hote, u.User IS NOT NULL FROM horalinea_securite.compte_programme c "
        "LEFT JOIN mysql.user u ON u.User = c.utilisateur AND u.Host = c.hote ORDER BY c.utilisateur, c.hote"));
    for (const QStringList& l : declares) {
        CompteProgramme c{l.value(0), l.value(1), {}, {}};
        // An account whose name fails compteAdmis is neither made nor declared, and marks the
        // whole set as incomplete.
        if (!fichier_sauvegarde::compteAdmis(c)) {
            manquant = true;
            resultat.avertissements << QStringLiteral("Compte du programme ignoré (nom invalide) : %1@%2").arg(c.utilisateur, c.hote);
            continue;
        }
        const QString nom = c.utilisateur + QLatin1Char('@') + c.hote;
        // The third column is "1" when the LEFT JOIN found the account in mysql.user; otherwise it
        // must be made from the backup's digest.
        if (l.value(2) != QLatin1String("1")) {
            QString creation;
            // When the backup holds the same account more than once, the last match decides.
            for (const CompteProgramme& s : sauvegardes)
                if (s.utilisateur == c.utilisateur && s.hote == c.hote)
                    creation = creationDuCompte(s);
            if (creation.isEmpty()) {
                manquant = true;
                resultat.avertissements << QStringLiteral(
                                               "Le compte du programme %1 n'existe pas sur ce serveur : créez-le avec le "
                                               "mot de passe des postes, puis lancez tools/mettre-a-niveau-serveur.sh "
                                               "--compte %2.")
                                               .arg(nom, c.utilisateur);
                continue;
            }
            creations += creation.toUtf8();
        }
        // Declarations only accumulate here; they run at the end so that every creation comes
        // before them.
        declarations += QStringLiteral("CALL horalinea_securite.declarer_compte_programme(%1, %2);\n")
                      .arg(quote(c.utilisateur), quote(c.hote))
                      .toUtf8();
        resultat.comptes << nom;
    }
    if (declares.isEmpty())
        resultat.avertissements << QStringLiteral(
            "Aucun compte du programme n'est déclaré : lancez tools/mettre-a-niveau-serveur.sh --compte NOM avec le "
            "compte de base de données des postes.");
    // Since each declaration grants to all declared accounts, a partial set is not declared; the
    // result then lists no account.
    if (manquant) {
        declarations.clear();
        resultat.comptes.clear();
    }
    // Creations still run when declarations are cleared, and FLUSH PRIVILEGES ends every run.
    client.executer(creations + declarations + "FLUSH PRIVILEGES;\n");
}

ResultatRestauration RestaurerServeur(const ClientMariaDB& client, const QString& fichier, bool remplacer,
                                      const QString& dossierCopie, const Avancement& avancement) {
    // The progress callback is optional; an empty one is skipped.
    auto signaler = [&](int pourcent, const QString& etape) {
        if (avancement)
            avancement(pourcent, etape);
    };
    ResultatRestauration r;
    signaler(0, QStringLiteral("Vérification du fichier…"));
    r.sauvegarde = fichier_sauvegarde::lire(fichier);
    r.remplacees = BasesPresentes(client, r.sauvegarde.bases);
    if (!r.remplacees.isEmpty()) {
        // Without replacement, nothing has been written or dropped yet when this is thrown.
        if (!remplacer)
            throw BasesDejaPresentes(r.remplacees);
        // What is replaced is kept first: a failed load loses nothing.
        const ResultatSauvegarde copie = SauvegarderServeur(
            client, dossierCopie,
            [&](int p, const QString& etape) {
                // Maps the backup's 0–100 onto 0–30: p = 50 gives 15.
                signaler(p * 30 / 100, QStringLiteral("Copie de sécurité avant restauration : ") + etape);
            },
            QDateTime::currentDateTime(), fichier_sauvegarde::kPrefixeAvantRestauration);
        r.copieAvant = copie.fichier;
        QByteArray suppression;
        for (const QString& b : r.remplacees)
            suppression += QStringLiteral("DROP DATABASE `%1`;\n").arg(b).toUtf8();  // names checked by lire()
        signaler(30, QStringLiteral("Suppression des bases remplacées…"));
        // The drops run only after the safety backup has returned a file; if it throws, nothing is
        // dropped.
        client.executer(suppression, kEchec);
    }

    QFile source(fichier);
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 : le fichier %2 ne peut pas être lu.").arg(kEchec, fichier));
    // A floor of 1 keeps the division in the progress formula from dividing by zero on an empty
    // file.
    const qint64 taille = std::max<qint64>(1, source.size());
    // With no replacement, loading starts at 5; after a safety copy and drops, it starts at 32.
    const int debut = r.remplacees.isEmpty() ? 5 : 32;
    client.lancer({.programme = QStringLiteral("mariadb"),
                   .entree = &source,
                   .entreeLue =
                       [&](qint64 lus) {
                           // Example: with debut 32 and half the file read, the progress is 32 +
                           // 58 × 1/2 = 61. The megabyte counts are rounded down.
                           signaler(debut + int((90 - debut) * lus / taille),
                                    QStringLiteral("Chargement : %1 Mo sur %2 Mo")
                                        .arg(lus / (1024 * 1024))
                                        .arg(taille / (1024 * 1024)));
                       },
                   .quoi = kEchec});

    signaler(92, QStringLiteral("Rétablissement des droits des comptes…"));
    try {
        // By now the databases are loaded, so the wrapped message says so and points to the server
        // script instead of hiding the load.
        RetablirComptes(client, r.sauvegarde.comptes, r);
    } catch (const AppError& e) {
        throw AppError(QStringLiteral("Les bases ont été restaurées, mais les droits des comptes n'ont pas pu être "
                                      "rétablis. Lancez tools/mettre-a-niveau-serveur.sh avec un administrateur du "
                                      "serveur.\n") +
                       e.message());
    }
    // A year made after the backup stays on the server, but the restored
    // list of years no longer names it.
    QStringList autres;
    // These databases are reported only; they are not dropped or changed.
    for (const QString& b : BasesDeLEcole(client, kEchec))
        if (!r.sauvegarde.bases.contains(b, Qt::CaseInsensitive))
            autres << b;
    if (!autres.isEmpty())
        r.avertissements << QStringLiteral("Ces bases du serveur ne sont pas dans la sauvegarde et restent telles "
                                           "quelles : %1.")
                                .arg(autres.join(QStringLiteral(", ")));
    signaler(100, QStringLiteral("Restauration terminée."));
    return r;
}
