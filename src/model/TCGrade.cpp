/*
 * Builds TCGrade values and reads every grade of the year connection into a list, one value per
 * row.
 */
#include "model/TCGrade.h"

#include "data/APDataModule.h"
#include "model/ControlesModele.h"

TCGrade::TCGrade(const QString& Code, const QString& Intitule, int VolumeHoraireHebdomadaire)
    : m_code(Code), m_intitule(Intitule), m_volumeHoraireHebdomadaire(VolumeHoraireHebdomadaire) {}

TCGrade::TCGrade(int Id, const QString& Code, const QString& Intitule, int VolumeHoraireHebdomadaire)
    : m_id(Id), m_code(Code), m_intitule(Intitule), m_volumeHoraireHebdomadaire(VolumeHoraireHebdomadaire) {}

// Runs one query on the year connection and maps each row's id, code, title and weekly hours
// straight into a TCGrade; no rows give an empty list.
QList<TCGrade> ListeGrades() {
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT id, code, intitule, volume_horaire_hebdomadaire FROM grade ORDER BY code ASC, intitule ASC"));
    QList<TCGrade> grades;
    for (const SqlRow& row : rows)
        grades.append(TCGrade(row.integer("id"), row.text("code"), row.text("intitule"),
                              row.integer("volume_horaire_hebdomadaire")));
    return grades;
}
