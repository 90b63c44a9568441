/*
 * Holds one room as a plain value with id, name, description and seat count, and Liste reads the
 * rooms of a year.
 */
#pragma once

#include <QList>
#include <QString>

// A room (table salle); NombreDePlace is its capacity.
class TCSalle {
public:
    TCSalle() = default;
    // Without an Id the room keeps the default 0.
    TCSalle(const QString& Nom, const QString& Description, int NombreDePlace);
    TCSalle(int Id, const QString& Nom, const QString& Description, int NombreDePlace);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& Nom) { m_nom = Nom; }
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& Description) { m_description = Description; }
    int GetNombreDePlace() const { return m_nombreDePlace; }
    void SetNombreDePlace(int NombreDePlace) { m_nombreDePlace = NombreDePlace; }

    // Every room by name, as a list.
    static QList<TCSalle> Liste(const QString& Annee);

private:
    int m_id = 0;
    QString m_nom;
    QString m_description;
    // Seats in the room; 0 until set or read from a row.
    int m_nombreDePlace = 0;
};
