/*
 * Builds TCSection values and lists the sections of one year, each with its language, in one
 * joined query.
 */
#include "model/TCSection.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

TCSection::TCSection(int Id, const QString& Code, const QString& Libelle, std::optional<TCLangue> Langue)
    : m_id(Id), m_code(Code), m_libelle(Libelle), m_langue(std::move(Langue)) {}

TCSection::TCSection(const QString& Code, const QString& Libelle, std::optional<TCLangue> Langue)
    : m_code(Code), m_libelle(Libelle), m_langue(std::move(Langue)) {}

// The year check here uses kAnneeIndiquer. Both tables come from TableAnnee for the same year, and
// the inner join drops any section whose id_langue matches no language row. The language's columns
// are aliased so they don't clash with the section's own id, code and libelle.
QList<TCSection> TCSection::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneeIndiquer);
    const QString sql =
        QStringLiteral("SELECT `S`.`id`, `S`.`code`, `S`.`libelle`,\n"
                       "`L`.`id` AS `id_langue`, `L`.`code` AS `code_langue`, `L`.`libelle` AS `libelle_langue`\n"
                       "FROM %1 `S` INNER JOIN %2 `L` ON `L`.`id` = `S`.`id_langue` ORDER BY `S`.`code` ASC")
            .arg(TableAnnee(Annee, QStringLiteral("section")), TableAnnee(Annee, QStringLiteral("langue")));
    QList<TCSection> sections;
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql))
        sections.append(TCSection(row.integer("id"), row.text("code"), row.text("libelle"),
                                  TCLangue(row.integer("id_langue"), row.text("code_langue"), row.text("libelle_langue"))));
    return sections;
}
