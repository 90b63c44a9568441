#include "model/TCSerie.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

namespace {

void ajouterLignes(QComboBox* combo, const SqlRows& rows) {
    for (const SqlRow& row : rows) {
        TCSerie serie(row.integer("num"), row.text("nom"));
        AjouterElement(combo, serie.GetNom(), serie);
    }
}

}  // namespace

void TCSerie::LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, const QString& CodeNiveau) {
    VerifierComposant(Combobox);
    VerifierAnnee(Annee, kAnneePasser);
    ViderComboBox(Combobox);
    const QString sql = QStringLiteral(
                            "SELECT `S`.`num`, `S`.`nom` FROM %1 `S`\n"
                            "INNER JOIN `examens_series` `ES` ON `ES`.`num_serie` = `S`.`num`\n"
                            "INNER JOIN `examens` `E` ON `E`.`num` = `ES`.`num_examen`\n"
                            "INNER JOIN `niveau` `N` ON `N`.`examen` = `E`.`num`\n"
                            "WHERE `N`.`code` = :code_niveau ORDER BY `S`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("series")));
    ajouterLignes(Combobox, TAPDataModule::instance().select(Connexion::Annee, sql, {{"code_niveau", CodeNiveau}}));
    // The old entries went with the old list: nothing stays selected.
    SelectionnerAucun(Combobox);
}

void TCSerie::LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, bool WithNoOption) {
    VerifierComposant(Combobox);
    VerifierAnnee(Annee, kAnneePasser);
    ViderComboBox(Combobox);
    if (WithNoOption) {
        const TCSerie aucune(-1, QStringLiteral("(Aucune)"));
        AjouterElement(Combobox, aucune.GetNom(), aucune);
    }
    const QString sql = QStringLiteral("SELECT `S`.`num`, `S`.`nom` FROM %1 `S`\nORDER BY `S`.`nom` ASC")
                            .arg(TableAnnee(Annee, QStringLiteral("series")));
    ajouterLignes(Combobox, TAPDataModule::instance().select(Connexion::Annee, sql));
    SelectionnerAucun(Combobox);
}

void TCSerie::FreeComboboxSerie(QComboBox* Combobox) {
    ViderComboBox(Combobox);
}
