/*
 * Holds one grade as a plain value whose weekly hour volume is an int, with the free function
 * ListeGrades reading them all rather than a static member.
 */
#pragma once

#include <QList>
#include <QString>

// A staff grade with the weekly teaching hours it owes (table grade).
class TCGrade {
public:
    TCGrade() = default;
    // Without an Id the grade keeps the default 0.
    TCGrade(const QString& Code, const QString& Intitule, int VolumeHoraireHebdomadaire);
    TCGrade(int Id, const QString& Code, const QString& Intitule, int VolumeHoraireHebdomadaire);

    int GetId() const { return m_id; }
    void SetId(int Id) { m_id = Id; }
    const QString& GetCode() const { return m_code; }
    void SetCode(const QString& Code) { m_code = Code; }
    const QString& GetIntitule() const { return m_intitule; }
    void SetIntitule(const QString& Intitule) { m_intitule = Intitule; }
    int GetVolumeHoraireHebdomadaire() const { return m_volumeHoraireHebdomadaire; }
    void SetVolumeHoraireHebdomadaire(int Volume) { m_volumeHoraireHebdomadaire = Volume; }

private:
    int m_id = 0;
    QString m_code;
    QString m_intitule;
    // Weekly hours owed by the grade; 0 until set or read from a row.
    int m_volumeHoraireHebdomadaire = 0;
};

// Every grade by code and title.
QList<TCGrade> ListeGrades();
