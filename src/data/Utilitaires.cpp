#include "data/Utilitaires.h"

#include "data/APDataModule.h"
#include "data/DossiersRessources.h"
#include "platform/SoundService.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

void PlaySuccessSound() {
    sounds().play(kSonSucces);
}

void PlayFailureSound() {
    sounds().play(kSonEchec);
}

void PlayOpeningSound() {
    sounds().play(kSonOuverture);
}

QString GetNomPoste() {
    return platform::computerName();
}

QString GetNomUtilisateurSysteme() {
    return platform::operatingSystemUserName();
}

QString GetLocalIPAddress() {
    return platform::localIpAddress();
}

QString GetAbreviationCivilite(const QString& civilite) {
    if (civilite == QLatin1String("Monsieur"))
        return QStringLiteral("M.");
    if (civilite == QLatin1String("Madame"))
        return QStringLiteral("Mme");
    if (civilite == QLatin1String("Mademoiselle"))
        return QStringLiteral("Mlle");
    if (civilite == QStringLiteral("Sœur"))
        return QStringLiteral("Sr.");
    return civilite;
}

QString GetAbreviationCiviliteCourte(const QString& civilite) {
    // Only the three usual titles have a short form.
    if (civilite == QStringLiteral("Sœur"))
        return QString();
    const QString abreviation = GetAbreviationCivilite(civilite);
    return abreviation == civilite ? QString() : abreviation;
}

QString GetDateLongueFr() {
    return GetDateLongueFr(QDate::currentDate());
}

QString GetDateLongueFr(const QDate& date) {
    // Qt numbers the days Monday = 1 to Sunday = 7.
    static const QString jours[] = {
        QStringLiteral("Lundi le, "),    QStringLiteral("Mardi le, "),  QStringLiteral("Mercredi le, "),
        QStringLiteral("Jeudi le, "),    QStringLiteral("Vendredi le, "), QStringLiteral("Samedi le, "),
        QStringLiteral("Dimanche le, "),
    };
    static const QString mois[] = {
        QStringLiteral(" Janvier "), QStringLiteral(" Février "),  QStringLiteral(" Mars "),
        QStringLiteral(" Avril "),   QStringLiteral(" Mai "),      QStringLiteral(" Juin "),
        QStringLiteral(" Juillet "), QStringLiteral(" Août "),     QStringLiteral(" Septembre "),
        QStringLiteral(" Octobre "), QStringLiteral(" Novembre "), QStringLiteral(" Décembre "),
    };
    if (!date.isValid())
        return QString();
    return jours[date.dayOfWeek() - 1] + QString::number(date.day()) + mois[date.month() - 1] +
           QString::number(date.year());
}

QString CopierJusqua(const QString& texte, QChar caractere) {
    const qsizetype position = texte.indexOf(caractere);
    return position < 0 ? texte : texte.left(position);
}

QString GenererMatricule(const QString& codeAnnee) {
    return GenererMatricule(codeAnnee, [] { return int(QRandomGenerator::global()->bounded(26)); });
}

namespace {

// Every column of the year that holds a staff registration number.
const QList<std::pair<const char*, const char*>> kColonnesMatricule = {
    {"personne", "mat"},
    {"personnel", "mat"},
    {"utilisateur", "login"},
    {"droits", "utilisateur"},
    {"enseignements", "matricule_enseignant"},
    {"classe_lecon", "matricule_enseignant"},
    {"classe_matiere", "enseignant"},
    {"departement", "animateur_pedagogique"},
    {"classe", "prof_titulaire"},
    {"photos", "matricule"}};

}  // namespace

bool VerrouillerConfiguration() {
    return !TAPDataModule::instance()
                .select(Connexion::Annee, QStringLiteral("SELECT id FROM configuration FOR UPDATE"))
                .isEmpty();
}

QSet<QString> MatriculesPris(const QString& motif) {
    // One statement; the server compares as it compares any matricule (its
    // collation), so a number stored in another case is still taken.
    QStringList parties;
    SqlParams params;
    for (int i = 0; i < kColonnesMatricule.size(); ++i) {
        parties << QStringLiteral("SELECT %1 AS mat FROM %2 WHERE %1 LIKE :motif%3")
                       .arg(QLatin1String(kColonnesMatricule.at(i).second), QLatin1String(kColonnesMatricule.at(i).first))
                       .arg(i);
        params.append({QStringLiteral("motif%1").arg(i), motif});
    }
    QSet<QString> pris;
    for (const SqlRow& row :
         TAPDataModule::instance().select(Connexion::Annee, parties.join(QStringLiteral("\nUNION ")), params))
        pris.insert(row.text(QStringLiteral("mat")).trimmed().toUpper());
    return pris;
}

QString GenererMatricule(const QString& codeAnnee, const std::function<int()>& tirerLettre, const QSet<QString>& exclus) {
    const QString prefixe = codeAnnee.mid(7, 2);
    if (prefixe.size() != 2)
        throw AppError(QStringLiteral("Vous devez passer l'annéée scolaire."));

    // A number stays taken as long as any row still names it: a login and
    // its rights, logged hours, an allocation, a department or a class it
    // heads, a portrait, a subject of the marks product. Handing it out
    // again would give the newcomer what those rows carry.
    QSet<int> lettresPleines;
    while (lettresPleines.size() < 26) {
        // A letter already found full gives way to the next one that is not,
        // so every draw asks the server about a new letter.
        int lettre = ((tirerLettre() % 26) + 26) % 26;
        while (lettresPleines.contains(lettre))
            lettre = (lettre + 1) % 26;
        const QString debut = prefixe + QChar(u'A' + lettre);
        const QSet<QString> pris = MatriculesPris(debut + QStringLiteral("__"));
        for (int n = 1; n <= 99; ++n) {
            const QString candidat = debut + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            if (!pris.contains(candidat) && !exclus.contains(candidat))
                return candidat;
        }
        lettresPleines.insert(lettre);
    }
    throw AppError(QStringLiteral("Aucun matricule n'est plus disponible pour l'année scolaire ") + codeAnnee + ".");
}

QStringList DossiersRessources() {
    const QDir programme(QCoreApplication::applicationDirPath());
    QStringList dossiers{programme.path(), QDir::cleanPath(programme.filePath(QStringLiteral("../share/horalinea")))};
#if defined(HORALINEA_SOURCE_DIR) && defined(HORALINEA_BUILD_DIR)
    // Only a program run from the build tree it was made in looks there: an
    // installed copy must find its own data, not a checkout that happens to
    // lie on the machine it was built on.
    const QString arbre = QDir(QStringLiteral(HORALINEA_BUILD_DIR)).canonicalPath();
    const QString ici = QDir(programme.path()).canonicalPath();
    if (!arbre.isEmpty() && (ici == arbre || ici.startsWith(arbre + QLatin1Char('/'))))
        dossiers << QStringLiteral(HORALINEA_SOURCE_DIR) << QStringLiteral(HORALINEA_BUILD_DIR);
#endif
    return dossiers;
}

QString CheminRessource(const QString& relatif) {
    const QStringList dossiers = DossiersRessources();
    for (const QString& dossier : dossiers) {
        const QString chemin = QDir(dossier).filePath(relatif);
        if (QFileInfo::exists(chemin))
            return QDir::cleanPath(chemin);
    }
    return QDir(dossiers.first()).filePath(relatif);
}

QString CheminImage(const QString& nomFichier) {
    return CheminRessource(QStringLiteral("images/") + nomFichier);
}
