#pragma once

#include <QString>

#include <optional>

// An examination that ends a level (table examens).
class TCExamen {
public:
    TCExamen() = default;
    TCExamen(int Id, const QString& Nom) : Id(Id), Nom(Nom) {}

    int GetId() const { return Id; }
    void SetId(int id) { Id = id; }
    const QString& GetNom() const { return Nom; }
    void SetNom(const QString& nom) { Nom = nom; }

    // None when no examination has this number.
    static std::optional<TCExamen> FindByID(int Id, const QString& Annee);

    int Id = 0;
    QString Nom;
};
