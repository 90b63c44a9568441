#pragma once

#include <QList>
#include <QString>

// One account of table `utilisateur`, as texts. `MotDePasse` only ever
// holds a clear password on its way into a statement (a teacher account's
// initial password, its registration number); accounts read back from the
// server carry no password at all.
class TCUtilisateur {
public:
    TCUtilisateur() = default;
    TCUtilisateur(const QString& Login, const QString& MotDePasse, const QString& Etat, const QString& Nom,
                  const QString& IsEnseignant)
        : m_login(Login), m_motDePasse(MotDePasse), m_etat(Etat), m_nom(Nom), m_isEnseignant(IsEnseignant) {}

    const QString& GetLogin() const { return m_login; }
    void SetLogin(const QString& v) { m_login = v; }
    const QString& GetMotDePasse() const { return m_motDePasse; }
    void SetMotDePasse(const QString& v) { m_motDePasse = v; }
    const QString& GetEtat() const { return m_etat; }
    void SetEtat(const QString& v) { m_etat = v; }
    const QString& GetNom() const { return m_nom; }
    void SetNom(const QString& v) { m_nom = v; }
    const QString& GetIsEnseignant() const { return m_isEnseignant; }
    void SetIsEnseignant(const QString& v) { m_isEnseignant = v; }

    // The accounts of the year by name (only the active ones with
    // `OnlyActif`), "Tout" first with `WithAllOption`. The digest column is
    // not read: nothing on screen needs it.
    static QList<TCUtilisateur> Liste(const QString& Annee, bool OnlyActif);

private:
    QString m_login;
    QString m_motDePasse;
    QString m_etat;
    QString m_nom;
    QString m_isEnseignant;
};
