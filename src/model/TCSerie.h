#pragma once

#include <QList>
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

    // The series of the examination that ends the level.
    static QList<TCSerie> ListeDuNiveau(const QString& Annee, const QString& CodeNiveau);
    // Every series by name.
    static QList<TCSerie> Liste(const QString& Annee);

    int Num = 0;
    QString Nom;
};
