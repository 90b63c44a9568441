#include "data/EnteteDocument.h"

#include "data/APDataModule.h"
#include "data/TParametre.h"
#include "data/YearDatabase.h"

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
    const ParametresLus parametres(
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
