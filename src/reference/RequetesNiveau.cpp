/*
 * Runs the level statements on the year connection: DernierNiveau reads the section's top level,
 * OrdreSuivant computes the next order, and InsererNiveau uses that order to insert and journal a
 * level. The next order and the insert must share the caller's transaction, because the FOR UPDATE
 * lock taken by OrdreSuivant lasts only until that transaction ends.
 */
#include "reference/RequetesNiveau.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TJournal.h"

std::optional<SqlRow> DernierNiveau(int idSection) {
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT code, nom, ordre FROM niveau WHERE id_section = :id_section ORDER BY ordre DESC LIMIT 1"),
        {{QStringLiteral("id_section"), idSection}});
    if (lignes.isEmpty())
        return std::nullopt;
    return lignes.first();
}

int OrdreSuivant(int idSection) {
    // FOR UPDATE holds the section's levels until the end of the change.
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT COALESCE(MAX(ordre), 0) + 1 AS ordre FROM niveau WHERE id_section = :id_section "
                       "FOR UPDATE"),
        {{QStringLiteral("id_section"), idSection}});
    // The aggregate query returns one row even for an empty section. No levels gives
    // COALESCE(NULL, 0) + 1 = 1, and orders 1, 2 and 5 give 6.
    return lignes.first().integer(QStringLiteral("ordre"));
}

int InsererNiveau(const QString& code, const QString& nom, int idSection) {
    const int ordre = OrdreSuivant(idSection);
    TAPDataModule::instance().execute(
        Connexion::Annee,
        QStringLiteral("INSERT INTO niveau (code, nom, ordre, id_section) VALUES(:code, :nom, :ordre, :id_section)"),
        {{QStringLiteral("code"), code},
         {QStringLiteral("nom"), nom},
         {QStringLiteral("ordre"), ordre},
         {QStringLiteral("id_section"), idSection}});
    TJournal::UpdateJournal(Session::current().Login,
                            QStringLiteral("Ajout du niveau d'étude: ") + code + QStringLiteral("--") + nom +
                                QStringLiteral("-- Ordre : ") + QString::number(ordre),
                            TJournal::DomaineElementsDeBase, TJournal::OperationAjout);
    return ordre;
}
