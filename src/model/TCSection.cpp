#include "model/TCSection.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

TCSection::TCSection(int Id, const QString& Code, const QString& Libelle, std::optional<TCLangue> Langue)
    : m_id(Id), m_code(Code), m_libelle(Libelle), m_langue(std::move(Langue)) {}

TCSection::TCSection(const QString& Code, const QString& Libelle, std::optional<TCLangue> Langue)
    : m_code(Code), m_libelle(Libelle), m_langue(std::move(Langue)) {}

void TCSection::LoadCombobox(QComboBox* Combobox, const QString& Annee, bool WithAllOption) {
    VerifierComposant(Combobox, kComposantNullSansPoint);
    VerifierAnnee(Annee, kAnneeIndiquer);
    ViderComboBox(Combobox);
    if (WithAllOption) {
        const TCSection toutes(0, QStringLiteral("Toutes"), QStringLiteral("Toutes les sections"), std::nullopt);
        AjouterElement(Combobox, toutes.GetLibelle(), toutes);
    }
    const QString sql =
        QStringLiteral("SELECT `S`.`id`, `S`.`code`, `S`.`libelle`,\n"
                       "`L`.`id` AS `id_langue`, `L`.`code` AS `code_langue`, `L`.`libelle` AS `libelle_langue`\n"
                       "FROM %1 `S` INNER JOIN %2 `L` ON `L`.`id` = `S`.`id_langue` ORDER BY `S`.`code` ASC")
            .arg(TableAnnee(Annee, QStringLiteral("section")), TableAnnee(Annee, QStringLiteral("langue")));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql)) {
        TCSection section(row.integer("id"), row.text("code"), row.text("libelle"),
                          TCLangue(row.integer("id_langue"), row.text("code_langue"), row.text("libelle_langue")));
        AjouterElement(Combobox, section.GetLibelle(), section);
    }
    SelectionnerAucun(Combobox);
}

void TCSection::FreeCombobox(QComboBox* Combobox) {
    ViderComboBox(Combobox);
}
