/*
 * Holds a person as six plain texts: matricule, name, first name, nationality, telephone and
 * address, each with a getter and a setter and with no database access here.
 */
#pragma once

#include <QString>

// A person known to the school (table personne), keyed by matricule.
class TCPersonne {
public:
    // A default person has every text empty.
    TCPersonne() = default;
    TCPersonne(const QString& Matricule, const QString& Nom, const QString& Prenom, const QString& Nationalite,
               const QString& Telephone, const QString& Adresse);

    const QString& GetMatricule() const { return m_matricule; }
    // SetMatrivule replaces the matricule, the key the other texts belong to.
    void SetMatrivule(const QString& Matrcule) { m_matricule = Matrcule; }
    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& Nom) { m_nom = Nom; }
    const QString& GetPrenom() const { return m_prenom; }
    void SetPrenom(const QString& Prenom) { m_prenom = Prenom; }
    const QString& GetNationalite() const { return m_nationalite; }
    void SetNationalite(const QString& Nationalite) { m_nationalite = Nationalite; }
    const QString& GetTelephone() const { return m_telephone; }
    void SetTelephone(const QString& Telephone) { m_telephone = Telephone; }
    const QString& GetAdresse() const { return m_adresse; }
    void SetAdresse(const QString& Adresse) { m_adresse = Adresse; }

private:
    // Nothing in this class keeps the matricule unique or non-empty.
    QString m_matricule;
    QString m_nom;
    QString m_prenom;
    QString m_nationalite;
    QString m_telephone;
    QString m_adresse;
};
