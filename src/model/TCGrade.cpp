#include "model/TCGrade.h"

#include "data/APDataModule.h"
#include "model/ControlesModele.h"
#include "ui/EntityItems.h"

TCGrade::TCGrade(const QString& Code, const QString& Intitule, int VolumeHoraireHebdomadaire)
    : m_code(Code), m_intitule(Intitule), m_volumeHoraireHebdomadaire(VolumeHoraireHebdomadaire) {}

TCGrade::TCGrade(int Id, const QString& Code, const QString& Intitule, int VolumeHoraireHebdomadaire)
    : m_id(Id), m_code(Code), m_intitule(Intitule), m_volumeHoraireHebdomadaire(VolumeHoraireHebdomadaire) {}

void LoadComboboxGrade(QComboBox* ComboBox, bool WithAllOption) {
    VerifierComposant(ComboBox);
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT id, code, intitule, volume_horaire_hebdomadaire FROM grade ORDER BY code ASC, intitule ASC"));
    ViderComboBox(ComboBox);
    if (WithAllOption) {
        const TCGrade tous(-1, QString(), QString(), -1);
        AjouterElement(ComboBox, tous.GetIntitule(), tous);
    }
    for (const SqlRow& row : rows) {
        const TCGrade grade(row.integer("id"), row.text("code"), row.text("intitule"),
                            row.integer("volume_horaire_hebdomadaire"));
        AjouterElement(ComboBox, grade.GetIntitule(), grade);
    }
    SelectionnerPremier(ComboBox);
}
