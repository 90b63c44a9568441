#pragma once

#include <QComboBox>
#include <QString>

// An examination series, a stream such as A4 or C (table series).
class TCSerie {
public:
    TCSerie() = default;
    explicit TCSerie(const QString& Nom) : Nom(Nom) {}
    TCSerie(int Num, const QString& Nom) : Num(Num), Nom(Nom) {}

    int GetNum() const { return Num; }
    void SetNum(int num) { Num = num; }
    const QString& GetNom() const { return Nom; }
    void SetNom(const QString& nom) { Nom = nom; }

    // The series of the examination that ends the level; the selection is
    // left to the caller (nothing selected).
    static void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, const QString& CodeNiveau);
    // A code given as a literal must not fall on the yes/no form below.
    static void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, const char* CodeNiveau) {
        LoadComboboxSerie(Combobox, Annee, QString::fromUtf8(CodeNiveau));
    }
    // Every series by name, with "(Aucune)" first when asked; nothing selected.
    static void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, bool WithNoOption);
    static void FreeComboboxSerie(QComboBox* Combobox);

    int Num = 0;
    QString Nom;
};
