#include "model/TCDepartement.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

void TCDepartement::LoadCombobox(QComboBox* ComboBox, const QString& Annee, bool WithAllOption) {
    VerifierComposant(ComboBox);
    VerifierAnnee(Annee, kAnneePasser);
    FreeCombobox(ComboBox);
    if (WithAllOption) {
        const TCDepartement tous(-1, QStringLiteral("Tout les départements"));
        AjouterElement(ComboBox, tous.GetNom(), tous);
    }
    const QString sql = QStringLiteral("SELECT `D`.`num`, `D`.`nom`\nFROM %1 `D`\nORDER BY `D`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("departement")));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql)) {
        const TCDepartement departement(row.integer("num"), row.text("nom"));
        AjouterElement(ComboBox, departement.GetNom(), departement);
    }
    SelectionnerPremier(ComboBox);
}

void TCDepartement::FreeCombobox(QComboBox* ComboBox) {
    ViderComboBox(ComboBox);
}
