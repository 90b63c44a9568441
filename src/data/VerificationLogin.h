#pragma once

#include <QString>
#include <QStringList>

// The check every way into a school year makes of a login: the login
// window and the command-line tools that write or print. The server checks
// the password (SHA1 digest), the account's state, its lockout after
// repeated refusals and, for a year that is not the active one, the right
// CONSULTER_LES_ARCHIVES; it opens a session and answers with its token and
// the rights. The server's clock is checked as the login window does.
// Nothing of the workstation's session is changed here.

enum class IssueLogin {
    Acceptee,
    MotDePasseInvalide,  // a character no stored password can hold
    Incorrecte,          // no such login with that password
    CompteSuspendu,
    CompteBloque,        // too many refusals lately, from any workstation
    DateServeur,         // the server's clock went back: the login window ends the program
    AnneeRefusee,        // an archive year, without the right to open archives
};

struct ResultatLogin {
    IssueLogin issue = IssueLogin::Incorrecte;
    QString message;  // the French refusal, empty when accepted
    QString login;    // as stored: the server matches regardless of case and trailing blanks
    QString nom;
    bool enseignant = false;
    QStringList droits;
    QString jeton;                  // the server's session token
    bool premiereConnexion = false;  // the password is still the initial one
};

inline const QString kLoginIncorrect = QStringLiteral("Nom d'utilisateur ou mot de passe incorrect...");
inline const QString kCompteSuspendu = QStringLiteral("Votre compte n'est pas actif.");
inline const QString kDateServeurIncorrecte = QStringLiteral("Veuillez vouz assurer que la date du serveur est correcte.");

// Checks `login` / `motDePasse` in the year `annee` (the Annee connection
// points at it); the server knows which year is active. Throws DbError when
// the server cannot answer, AppError when it was not upgraded.
ResultatLogin VerifierLogin(const QString& annee, const QString& login, const QString& motDePasse);
