/*
 * Builds TCLangue values and lists the languages of one school year from that year's language
 * table.
 */
#include "model/TCLangue.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

TCLangue::TCLangue(const QString& Code, const QString& Libelle) : m_code(Code), m_libelle(Libelle) {}

TCLangue::TCLangue(int Id, const QString& Code, const QString& Libelle)
    : m_id(Id), m_code(Code), m_libelle(Libelle) {}

// Checks the year first, then selects from the table TableAnnee names for that year, ordering by
// label; each row becomes a language that carries its id.
QList<TCLangue> TCLangue::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee, QStringLiteral("SELECT `L`.`id`, `L`.`code`, `L`.`libelle` FROM %1 `L` ORDER BY `L`.`Libelle` ASC")
                              .arg(TableAnnee(Annee, QStringLiteral("langue"))));
    QList<TCLangue> langues;
    for (const SqlRow& row : rows)
        langues.append(TCLangue(row.integer("id"), row.text("code"), row.text("libelle")));
    return langues;
}
