#pragma once

#include "data/SqlRow.h"
#include "model/TCEnseignant.h"
#include "model/TCLangue.h"
#include "model/TCNiveau.h"
#include "model/TCSalle.h"
#include "model/TCSerie.h"

#include <QHash>
#include <QStringList>
#include <optional>

// A class of pupils (table classe), identified by its code. It owns its
// level, class teacher, series, language and home room.
class TCClasse {
public:
    TCClasse() = default;
    TCClasse(int Id, const QString& Code, const QString& Libelle, double MinCoefficient);
    TCClasse(int Id, std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle,
             double MinCoefficient);
    TCClasse(const QString& Code, const QString& Libelle);
    TCClasse(std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle);
    TCClasse(std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle, double MinCoefficient);
    TCClasse(int Id, std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle,
             double MinCoefficient, std::optional<TCEnseignant> Titulaire, std::optional<TCSerie> Serie,
             int Effectif, std::optional<TCLangue> Langue, std::optional<TCSalle> Salle = std::nullopt);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const std::optional<TCNiveau>& GetCNiveau() const { return m_niveau; }
    void SetCNiveau(std::optional<TCNiveau> CNiveau) { m_niveau = std::move(CNiveau); }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetLibelle() const { return m_libelle; }
    void SetLibele(const QString& Libelle) { m_libelle = Libelle; }
    double GetMinCoefficient() const { return m_minCoefficient; }
    void SeMinCoefficient(double MinCoefficient) { m_minCoefficient = MinCoefficient; }
    const std::optional<TCEnseignant>& GetTitulaire() const { return m_titulaire; }
    const std::optional<TCSerie>& GetSerie() const { return m_serie; }
    void SetSerie(std::optional<TCSerie> Serie) { m_serie = std::move(Serie); }
    int GetEffectif() const { return m_effectif; }
    void SetEffectif(int Effectif) { m_effectif = Effectif; }
    const std::optional<TCLangue>& GetLangue() const { return m_langue; }
    void SetLangue(std::optional<TCLangue> Langue) { m_langue = std::move(Langue); }
    const std::optional<TCSalle>& GetSalle() const { return m_salle; }
    void SetSalle(std::optional<TCSalle> Salle) { m_salle = std::move(Salle); }

    // The classes of a level (every class for a blank CodeNiveau) in level
    // order.
    static QList<TCClasse> Liste(const QString& Annee, const QString& CodeNiveau);

    // The class with its level (without section), language, series and
    // room; none when no class has this code or its level or language is
    // missing.
    static std::optional<TCClasse> FindByCode(const QString& Code);
    // The same for many codes in one statement, keyed by the code as stored.
    static QHash<QString, TCClasse> FindByCodes(const QStringList& Codes);

    // The statement of FindByCode without its condition: one row per class
    // (level and language found; series and room if any), every column name
    // preceded by `prefixe`, tables in the year database of `Annee` (in the
    // connection's own database when empty). Statements that read classes
    // along with other rows join it as a derived table.
    static QString SelectSql(const QString& Annee = {}, const QString& prefixe = {});
    // A class from a row of that statement: level without section, no
    // class teacher.
    static TCClasse DepuisLigne(const SqlRow& row, const QString& prefixe = {});

private:
    int m_id = 0;
    std::optional<TCNiveau> m_niveau;
    QString m_code;
    QString m_libelle;
    double m_minCoefficient = 0.0;
    std::optional<TCEnseignant> m_titulaire;
    std::optional<TCSerie> m_serie;
    int m_effectif = 0;
    std::optional<TCLangue> m_langue;
    std::optional<TCSalle> m_salle;
};
