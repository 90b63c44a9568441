#pragma once

#include "model/TCExamen.h"
#include "model/TCSection.h"

#include <QList>
#include <optional>

// A level of study, ordered within its section (table niveau).
class TCNiveau {
public:
    TCNiveau() = default;
    TCNiveau(const QString& Code, const QString& Nom, int Ordre);
    TCNiveau(const QString& Code, const QString& Nom, int Ordre, std::optional<TCSection> Section);

    int GetOrdre() const { return m_ordre; }
    void SetOrdre(int Ordre) { m_ordre = Ordre; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& Nom) { m_nom = Nom; }
    const std::optional<TCSection>& GetSection() const { return m_section; }
    void SetSection(std::optional<TCSection> Section) { m_section = std::move(Section); }
    const std::optional<TCExamen>& GetExamen() const { return m_examen; }
    void SetExamen(std::optional<TCExamen> Examen) { m_examen = std::move(Examen); }

    // The levels of a section (every section for IdSection -1) in ascending
    // order, each with its section, language and examination.
    static QList<TCNiveau> Liste(const QString& Annee, int IdSection = -1);
    // The levels of one section, without their examination; refused for a
    // missing section.
    static QList<TCNiveau> ListeDeLaSection(const QString& Annee, int IdSection);

private:
    int m_ordre = 0;
    QString m_code;
    QString m_nom;
    std::optional<TCSection> m_section;
    std::optional<TCExamen> m_examen;
};
