/*
 * Fills a printed document's school header. The factories mark which labels a document has by
 * giving them an empty string instead of no value. InitDocumentsHeader then reads the year's
 * configuration row and a set of parameters, and fills only the marked labels. It fills the logo
 * when the header has one. A header must be built, by a factory or by setting fields, before it is
 * filled.
 */
#include "data/EnteteDocument.h"

#include "data/APDataModule.h"
#include "data/TParametre.h"
#include "data/YearDatabase.h"

EnteteDocument EnteteDocument::complet() {
    EnteteDocument entete;
    // An empty QString, not nullopt, is what marks a label as present.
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

void InitDocumentsHeader(EnteteDocument& entete, bool logoMasquable, const QString& anneeScolaire) {
    // Checked before any statement, since the year names the tables and parameters read.
    if (anneeScolaire.trimmed().isEmpty())
        throw AppError(QStringLiteral("Vous devez passer l'annéée scolaire."));

    const SqlRows configuration = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT nom_fr\nFROM %1").arg(TableAnnee(anneeScolaire, QStringLiteral("configuration"))));
    // All the needed parameters are read together here, which is the second of the two statements.
    const ParametresLus parametres(
        anneeScolaire, {TParametre::NomEtablissementEn, TParametre::DeviseFr, TParametre::DeviseEn,
                        TParametre::BoitePostale, TParametre::Telephone, TParametre::Ville, TParametre::AfficherLogo,
                        TParametre::LogoEtablissement});

    // When the configuration table has no row, the French name stays empty but present.
    if (entete.nomFr && !configuration.isEmpty())
        entete.nomFr = configuration.first().text(QStringLiteral("nom_fr"));
    if (entete.nomEn)
        entete.nomEn = parametres.texte(TParametre::NomEtablissementEn);
    if (entete.deviseFr)
        entete.deviseFr = parametres.texte(TParametre::DeviseFr);
    if (entete.deviseEn)
        entete.deviseEn = parametres.texte(TParametre::DeviseEn);
    const QString boitePostale = parametres.texte(TParametre::BoitePostale);
    const QString telephone = parametres.texte(TParametre::Telephone);
    const QString ville = parametres.texte(TParametre::Ville);
    // The pieces are joined as they stand. With box "12", phone "34 56" and town "Ville", this
    // gives "B.P. 12 Tél. 34 56 Ville". Empty parameters leave doubled spaces.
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

    // A header without a logo keeps its visibility flag and bytes unchanged.
    if (!entete.aUnLogo)
        return;
    // Hidden only when logoMasquable is set and the parameter is exactly "0". A missing parameter
    // defaults to "1", so the logo shows. When hidden, the logo bytes are left as they were.
    entete.logoVisible =
        !(logoMasquable && parametres.texte(TParametre::AfficherLogo, QStringLiteral("1")) == QLatin1String("0"));
    if (entete.logoVisible)
        entete.logo = parametres.image(TParametre::LogoEtablissement);
}
