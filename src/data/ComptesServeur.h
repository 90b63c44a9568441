#pragma once

#include "data/Errors.h"
#include "data/SqlRow.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Logins, passwords, accounts and rights are changed by the server itself:
// the program's database account may read the accounts (never their
// password digests) and the rights, but not write them. Each change is a
// stored procedure of the database `horalinea_securite` that checks the
// password, or the session token and the caller's rights, and writes the
// journal row (db/securite.sql).

inline const QString kBaseSecurite = QStringLiteral("horalinea_securite");

// A refusal the server gave, in French, meant to be shown as it stands.
class RefusServeur : public AppError {
public:
    using AppError::AppError;
};

// Calls the procedure `nom` of horalinea_securite with `valeurs` bound in
// order, then reads its refusal and the outputs `sorties` (the procedure's
// @horalinea_<sortie> variables), on the year connection. Throws
// RefusServeur on a refusal; AppError naming what is missing when the
// server was not upgraded; DbError otherwise.
SqlRow AppelerProcedure(const QString& nom, const QVariantList& valeurs, const QStringList& sorties = {});
// The same without throwing on a refusal: the row's "refus" column holds it
// (NULL when the work was done).
SqlRow AppelerProcedureSansRefus(const QString& nom, const QVariantList& valeurs, const QStringList& sorties);

// Refuses (AppError) when the program's database account may do on the
// year database `base` more than it should: read the password digests,
// write the accounts or the rights. Once per base and run.
void VerifierDroitsDuCompte(const QString& base);

// The privileged changes, each with its journal row written by the server.
namespace comptes {
void changerMotDePasse(const QString& ancien, const QString& nouveau);
void initialiserMotDePasse(const QString& nouveau);
void reinitialiserMotDePasse(const QString& login, const QString& nouveau);
// `motDePasse` empty: a teacher's account, the registration number as
// initial password. `journal`: the journal row's text when several accounts
// are made at once (empty: none for this one); by default the row
// "Ajout de l'utilisateur: " + login.
void creerUtilisateur(const QString& login, const QString& motDePasse, const QString& nom, bool enseignant,
                      const std::optional<QString>& journal = std::nullopt);
void modifierUtilisateur(const QString& login, const QString& nom);
void changerEtat(const QString& login, bool actif);
struct DroitsModifies {
    QString avant, apres;  // ", "-joined, as the journal row shows them
};
DroitsModifies modifierDroits(const QString& login, const QStringList& ajouts, const QStringList& retraits);
void supprimerCompteEnseignant(const QString& matricule);
// Whether `motDePasse` is that of the active account `login` of the year.
bool estLeMotDePasseDe(const QString& login, const QString& motDePasse);
void installerAdministrateur(const QString& annee, const QString& login, const QString& motDePasse,
                             const QString& nom, const QStringList& droits);
// Ends the session's token on the server (logout); never throws.
void fermerSession() noexcept;
}  // namespace comptes
