#include "model/TCFonctionPersonnel.h"

#include "data/APDataModule.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

TCFonctionPersonnel::TCFonctionPersonnel(int Id, const QString& Code, const QString& Nom, const QString& Description)
    : m_id(Id), m_code(Code), m_nom(Nom), m_description(Description) {}

TCFonctionPersonnel::TCFonctionPersonnel(int Id, const QString& Code, const QString& Nom)
    : m_id(Id), m_code(Code), m_nom(Nom) {}

TCFonctionPersonnel::TCFonctionPersonnel(const QString& Code, const QString& Nom, const QString& Description)
    : m_code(Code), m_nom(Nom), m_description(Description) {}

TCFonctionPersonnel::TCFonctionPersonnel(const QString& Code, const QString& Nom) : m_code(Code), m_nom(Nom) {}

void TCFonctionPersonnel::LoadComboboxFonctionPersonnel(QComboBox* Combobox, bool WithAllOption,
                                                        bool WithEmptyOption) {
    VerifierComposant(Combobox);
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT F.id, F.code, F.nom, F.description FROM fonction F ORDER BY F.nom ASC, F.code ASC"));
    FreeComboboxFonctionPersonnel(Combobox);
    if (WithAllOption) {
        const TCFonctionPersonnel tout(-1, QStringLiteral("Tout"), QStringLiteral("Tout"));
        AjouterElement(Combobox, tout.GetNom(), tout);
    } else if (WithEmptyOption) {
        const TCFonctionPersonnel vide(-1, QString(), QString());
        AjouterElement(Combobox, vide.GetNom(), vide);
    }
    for (const SqlRow& row : rows) {
        const TCFonctionPersonnel fonction(row.integer("id"), row.text("code"), row.text("nom"),
                                           row.text("description"));
        AjouterElement(Combobox, fonction.GetNom(), fonction);
    }
    // Emptying the list took its selection away; filling it selects nothing.
    SelectionnerAucun(Combobox);
}

void TCFonctionPersonnel::FreeComboboxFonctionPersonnel(QComboBox* Combobox) {
    ViderComboBox(Combobox);
}
