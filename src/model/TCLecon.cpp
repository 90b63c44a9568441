#include "model/TCLecon.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

void TCLecon::LoadComboboxLecon(QComboBox* Combobox, const QString& Annee) {
    VerifierComposant(Combobox);
    VerifierAnnee(Annee, kAnneePasser);
    ViderComboBox(Combobox);
    const QString sql = QStringLiteral("SELECT `L`.`code`, `L`.`intitule` FROM %1 `L`\nORDER BY `L`.`intitule` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("Lecon")));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql)) {
        const TCLecon lecon(row.text("code"), row.text("intitule"));
        AjouterElement(Combobox, lecon.GetIntitule(), lecon);
    }
    SelectionnerPremier(Combobox);
}
