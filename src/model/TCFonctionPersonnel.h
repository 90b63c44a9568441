/*
 * Holds one staff function as a plain value of id, code, name and description, each read and
 * replaced through its own getter and setter, with Liste giving every function in name order.
 */
#pragma once

#include <QList>
#include <QString>

// A staff function such as teacher or bursar (table fonction).
class TCFonctionPersonnel {
public:
    TCFonctionPersonnel() = default;
    TCFonctionPersonnel(int Id, const QString& Code, const QString& Nom, const QString& Description);
    // The constructors without an Id keep the default 0, and those without a Description keep it
    // empty.
    TCFonctionPersonnel(int Id, const QString& Code, const QString& Nom);
    TCFonctionPersonnel(const QString& Code, const QString& Nom, const QString& Description);
    TCFonctionPersonnel(const QString& Code, const QString& Nom);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& Nom) { m_nom = Nom; }
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& Description) { m_description = Description; }

    // Every function by name.
    static QList<TCFonctionPersonnel> Liste();

private:
    int m_id = 0;
    QString m_code;
    QString m_nom;
    QString m_description;
};
