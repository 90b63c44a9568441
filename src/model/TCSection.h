/*
 * Holds one section as a plain value with id, code, label and an optional language, and Liste
 * reads those of a year.
 */
#pragma once

#include "model/TCLangue.h"

#include <optional>

// A section of the school: a language stream (table section).
class TCSection {
public:
    TCSection() = default;
    TCSection(int Id, const QString& Code, const QString& Libelle, std::optional<TCLangue> Langue);
    // Without an Id the section keeps the default 0.
    TCSection(const QString& Code, const QString& Libelle, std::optional<TCLangue> Langue);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetLibelle() const { return m_libelle; }
    void SetLibelle(const QString& Libelle) { m_libelle = Libelle; }
    const std::optional<TCLangue>& GetLangue() const { return m_langue; }
    void SetLangue(std::optional<TCLangue> Langue) { m_langue = std::move(Langue); }

    // Every section by code, with its language.
    static QList<TCSection> Liste(const QString& Annee);


private:
    int m_id = 0;
    QString m_code;
    QString m_libelle;
    // Empty when built without a language; Liste always sets it.
    std::optional<TCLangue> m_langue;
};
