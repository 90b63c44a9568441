#include "model/TCDepartement.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

void TCDepartement::LoadCombobox(QComboBox* ComboBox, const QString& Annee, bool WithAllOption) {
    VerifierComposant(ComboBox);
    VerifierAnnee(Annee, kAnneePasser);
    std::optional<TCDepartement> tous;
    if (WithAllOption)
        tous = Tous();
    Remplir(ComboBox, Liste(Annee), [](const TCDepartement& d) { return d.GetNom(); }, tous);
}

TCDepartement TCDepartement::Tous() {
    return TCDepartement(-1, QStringLiteral("Tout les départements"));
}

QList<TCDepartement> TCDepartement::Liste(const QString& Annee) {
    VerifierAnnee(Annee, kAnneePasser);
    QList<TCDepartement> departements;
    const QString sql = QStringLiteral("SELECT `D`.`num`, `D`.`nom`\nFROM %1 `D`\nORDER BY `D`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("departement")));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql))
        departements.append(TCDepartement(row.integer("num"), row.text("nom")));
    return departements;
}

void TCDepartement::FreeCombobox(QComboBox* ComboBox) {
    ViderComboBox(ComboBox);
}
