#include "model/TCLangue.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

TCLangue::TCLangue(const QString& Code, const QString& Libelle) : m_code(Code), m_libelle(Libelle) {}

TCLangue::TCLangue(int Id, const QString& Code, const QString& Libelle)
    : m_id(Id), m_code(Code), m_libelle(Libelle) {}

void TCLangue::LoadComboboxLangue(QComboBox* Combobox, const QString& Annee) {
    VerifierComposant(Combobox);
    VerifierAnnee(Annee, kAnneePasser);
    ViderComboBox(Combobox);
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee, QStringLiteral("SELECT `L`.`id`, `L`.`code`, `L`.`libelle` FROM %1 `L` ORDER BY `L`.`Libelle` ASC")
                              .arg(TableAnnee(Annee, QStringLiteral("langue"))));
    for (const SqlRow& row : rows) {
        TCLangue langue(row.integer("id"), row.text("code"), row.text("libelle"));
        AjouterElement(Combobox, langue.GetLibelle(), langue);
    }
    SelectionnerAucun(Combobox);
}

void TCLangue::FreeComboboxLangue(QComboBox* Combobox) {
    ViderComboBox(Combobox);
}
