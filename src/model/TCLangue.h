#pragma once

#include <QComboBox>
#include <QString>

// A language of instruction (table langue).
class TCLangue {
public:
    TCLangue() = default;
    TCLangue(const QString& Code, const QString& Libelle);
    TCLangue(int Id, const QString& Code, const QString& Libelle);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetLibelle() const { return m_libelle; }
    void SetLibelle(const QString& Libelle) { m_libelle = Libelle; }

    // Every language by label; nothing selected afterwards.
    static void LoadComboboxLangue(QComboBox* Combobox, const QString& Annee);
    static void FreeComboboxLangue(QComboBox* Combobox);

private:
    int m_id = 0;
    QString m_code;
    QString m_libelle;
};
