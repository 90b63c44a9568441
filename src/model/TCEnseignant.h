#pragma once

#include "data/SqlRow.h"
#include "model/TCDepartement.h"
#include "model/TCFonctionPersonnel.h"
#include "model/TCGrade.h"
#include "model/TCPersonne.h"

#include <optional>

// A teacher: a person with a staff record (table personnel). The teacher
// owns its grade, department and function.
class TCEnseignant : public TCPersonne {
public:
    TCEnseignant() = default;
    // The person's texts are copied; no department, no function.
    TCEnseignant(const TCPersonne& CPersonne, const QString& Statut, const QString& Niveau, const QString& Specialite,
                 const QString& Cni, std::optional<TCGrade> Grade, const QString& Civilite);
    TCEnseignant(const QString& Matricule, const QString& Nom, const QString& Prenom, const QString& Nationalite,
                 const QString& Telephone, const QString& Adresse, const QString& Statut, const QString& Niveau,
                 const QString& Specialite, const QString& Cni, std::optional<TCGrade> Grade,
                 std::optional<TCDepartement> Departement, std::optional<TCFonctionPersonnel> Fonction,
                 const QString& Civilite);

    const QString& GetStatut() const { return m_statut; }
    void SetStatut(const QString& Statut) { m_statut = Statut; }
    const QString& GetNiveau() const { return m_niveau; }
    void SetNiveau(const QString& Niveau) { m_niveau = Niveau; }
    const QString& GetSpecialite() const { return m_specialite; }
    void SetSpecialite(const QString& Specialite) { m_specialite = Specialite; }
    const QString& GetCni() const { return m_cni; }
    void SetCni(const QString& Cni) { m_cni = Cni; }
    const std::optional<TCGrade>& GetGrade() const { return m_grade; }
    void SetGrade(std::optional<TCGrade> Grade) { m_grade = std::move(Grade); }
    const QString& GetCivilite() const { return m_civilite; }
    void SetCivilite(const QString& Civilite) { m_civilite = Civilite; }
    const std::optional<TCDepartement>& GetDepartement() const { return m_departement; }
    const std::optional<TCFonctionPersonnel>& GetFonction() const { return m_fonction; }

    // The staff member with this matricule, with grade, function and
    // department; none when there is no such staff member or when it has no
    // grade or no function.
    static std::optional<TCEnseignant> findByMatricule(const QString& Matricule);

    // The statement of findByMatricule without its condition: one row per
    // teacher (person, staff record, grade and function found; department
    // if any), every column name preceded by `prefixe`, tables in the year
    // database of `Annee` (in the connection's own database when empty).
    // Statements that read teachers along with other rows join it as a
    // derived table.
    static QString SelectSql(const QString& Annee = {}, const QString& prefixe = {});
    // A teacher from a row of that statement.
    static TCEnseignant DepuisLigne(const SqlRow& row, const QString& prefixe = {});

private:
    QString m_statut;
    QString m_niveau;
    QString m_specialite;
    QString m_cni;
    std::optional<TCDepartement> m_departement;
    std::optional<TCGrade> m_grade;
    std::optional<TCFonctionPersonnel> m_fonction;
    QString m_civilite;
};
