/*
 * Holds a language as a plain value of id, code and label, with Liste reading those of a given
 * year.
 */
#pragma once

#include <QList>
#include <QString>

// A language of instruction (table langue).
class TCLangue {
public:
    TCLangue() = default;
    // Without an Id the language keeps the default 0.
    TCLangue(const QString& Code, const QString& Libelle);
    TCLangue(int Id, const QString& Code, const QString& Libelle);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetLibelle() const { return m_libelle; }
    void SetLibelle(const QString& Libelle) { m_libelle = Libelle; }

    // Every language by label.
    static QList<TCLangue> Liste(const QString& Annee);


private:
    int m_id = 0;
    QString m_code;
    QString m_libelle;
};
