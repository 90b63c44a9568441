#pragma once

#include <QList>
#include <QString>

// A department grouping teachers (table departement).
class TCDepartement {
public:
    TCDepartement() = default;
    TCDepartement(int Num, const QString& Nom) : m_num(Num), m_nom(Nom) {}
    explicit TCDepartement(const QString& Nom) : m_nom(Nom) {}

    int GetNum() const { return m_num; }
    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& Nom) { m_nom = Nom; }

    // Every department by name, as a list.
    static QList<TCDepartement> Liste(const QString& Annee);
    // The "all" item of the department filters: number -1.
    static TCDepartement Tous();

private:
    int m_num = 0;
    QString m_nom;
};
