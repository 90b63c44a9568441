#include "data/EnteteDocument.h"

#include "data/APDataModule.h"
#include "data/TParametre.h"
#include "data/YearDatabase.h"

#include <QMap>

EnteteDocument EnteteDocument::complet() {
    EnteteDocument entete;
    for (std::optional<QString>* libelle : {&entete.nomFr, &entete.nomEn, &entete.deviseFr, &entete.deviseEn,
                                            &entete.adresseFr, &entete.adresseEn, &entete.anneeFr, &entete.anneeEn})
        *libelle = QString();
    return entete;
}

EnteteDocument EnteteDocument::francais() {
    EnteteDocument entete;
    for (std::optional<QString>* libelle : {&entete.nomFr, &entete.deviseFr, &entete.adresseFr, &entete.anneeFr})
        *libelle = QString();
    return entete;
}

namespace {

// The header's parameters, read in one statement. A parameter read as text
// gives its text (empty for an image parameter); read as a picture, its
// picture (empty for a text parameter), as TParametre reads them.
class ParametresEntete {
public:
    ParametresEntete(const QString& anneeScolaire, const QStringList& noms) {
        SqlParams params;
        QStringList marques;
        for (int i = 0; i < noms.size(); ++i) {
            marques << QStringLiteral(":n%1").arg(i);
            params.append({QStringLiteral("n%1").arg(i), noms[i]});
        }
        const SqlRows rows = TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral("SELECT `nom`, `valeur_text`, `valeur_blob`, `type_param` FROM %1 WHERE `nom` IN (%2)")
                .arg(TableAnnee(anneeScolaire, QStringLiteral("parametres")), marques.join(QStringLiteral(", "))),
            params);
        for (const SqlRow& row : rows)
            m_lignes.insert(row.text(QStringLiteral("nom")), row);
    }

    QString texte(const QString& nom, const QString& defaut = QString()) const {
        const auto ligne = trouver(nom);
        if (!ligne)
            return defaut;
        return ligne->text(QStringLiteral("type_param")) == TParametre::TypeImage
                   ? QString()
                   : ligne->text(QStringLiteral("valeur_text"));
    }

    QByteArray image(const QString& nom) const {
        const auto ligne = trouver(nom);
        if (!ligne || ligne->text(QStringLiteral("type_param")) != TParametre::TypeImage)
            return QByteArray();
        return ligne->bytes(QStringLiteral("valeur_blob"));
    }

private:
    // Names compare as the server compares them (without regard to case).
    std::optional<SqlRow> trouver(const QString& nom) const {
        for (auto it = m_lignes.cbegin(); it != m_lignes.cend(); ++it)
            if (it.key().compare(nom, Qt::CaseInsensitive) == 0)
                return it.value();
        return std::nullopt;
    }

    QMap<QString, SqlRow> m_lignes;
};

const QString kNomEn = QStringLiteral("VELMIS_SCHOOL_NAME_EN");
const QString kDeviseFr = QStringLiteral("VELMIS_SCHOOL_DEVISE_FR");
const QString kDeviseEn = QStringLiteral("VELMIS_SCHOOL_DEVISE_EN");
const QString kBoitePostale = QStringLiteral("VELMIS_SCHOOL_POBOX");
const QString kTelephone = QStringLiteral("VELMIS_SCHOOL_PHONE_NUMBER");
const QString kVille = QStringLiteral("VELMIS_SCHOOL_CITY");
const QString kAfficherLogo = QStringLiteral("NOTARA_DISPLAY_LOGO_ON_REPORT");
const QString kLogo = QStringLiteral("VELMIS_LOGO_ETABLISSEMENT");

}  // namespace

void InitDocumentsHeader(EnteteDocument& entete, bool logoMasquable, const QString& anneeScolaire) {
    if (anneeScolaire.trimmed().isEmpty())
        throw AppError(QStringLiteral("Vous devez passer l'annéée scolaire."));

    const SqlRows configuration = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT nom_fr\nFROM %1").arg(TableAnnee(anneeScolaire, QStringLiteral("configuration"))));
    const ParametresEntete parametres(
        anneeScolaire, {kNomEn, kDeviseFr, kDeviseEn, kBoitePostale, kTelephone, kVille, kAfficherLogo, kLogo});

    if (entete.nomFr && !configuration.isEmpty())
        entete.nomFr = configuration.first().text(QStringLiteral("nom_fr"));
    if (entete.nomEn)
        entete.nomEn = parametres.texte(kNomEn);
    if (entete.deviseFr)
        entete.deviseFr = parametres.texte(kDeviseFr);
    if (entete.deviseEn)
        entete.deviseEn = parametres.texte(kDeviseEn);
    const QString boitePostale = parametres.texte(kBoitePostale);
    const QString telephone = parametres.texte(kTelephone);
    const QString ville = parametres.texte(kVille);
    if (entete.adresseFr)
        entete.adresseFr = QStringLiteral("B.P. ") + boitePostale + QStringLiteral(" Tél. ") + telephone +
                           QStringLiteral(" ") + ville;
    if (entete.adresseEn)
        entete.adresseEn = QStringLiteral("P.O. Box ") + boitePostale + QStringLiteral(" Phone ") + telephone +
                           QStringLiteral(" ") + ville;
    if (entete.anneeFr)
        entete.anneeFr = QStringLiteral("Année scolaire: ") + anneeScolaire;
    if (entete.anneeEn)
        entete.anneeEn = QStringLiteral("Academic year: ") + anneeScolaire;

    if (!entete.aUnLogo)
        return;
    entete.logoVisible = !(logoMasquable && parametres.texte(kAfficherLogo, QStringLiteral("1")) == QLatin1String("0"));
    if (entete.logoVisible)
        entete.logo = parametres.image(kLogo);
}
