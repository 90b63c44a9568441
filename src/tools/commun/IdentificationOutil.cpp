/*
 * Logs a tool's user in. It reads the login and password, checks them with VerifierLogin against
 * the session's year, copies the accepted identity and rights into the session, then enforces the
 * write and rights requirements. The session's Annee must already be set, as ConnecterOutil does.
 */
#include "tools/commun/IdentificationOutil.h"

#include "data/CatalogueDroits.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/VerificationLogin.h"
#include "platform/LectureTerminal.h"

void IdentifierOutil(const QString& loginDonne, const ExigenceOutil& exigence) {
    QString login = loginDonne;
    if (login.isEmpty()) {
        // Without a terminal the login cannot be prompted, so it must come from --login.
        if (!platform::entreeEstUnTerminal())
            throw AppError(QStringLiteral("Indiquez le login avec --login ; le mot de passe se lit sur l'entrée "
                                          "standard."));
        login = platform::lireLigne(QStringLiteral("Login : "), false);
    }
    QString motDePasse = platform::lireLigne(QStringLiteral("Mot de passe : "), true);
    Session& session = Session::current();
    const ResultatLogin resultat = VerifierLogin(session.Annee, login, motDePasse);
    // Overwrites the password's characters in place once it has been checked.
    motDePasse.fill(QLatin1Char(' '));
    if (resultat.issue != IssueLogin::Acceptee)
        throw AppError(resultat.message);
    session.Login = resultat.login;
    session.Name = resultat.nom;
    session.IsEnseignant = resultat.enseignant;
    session.Droits = resultat.droits;
    session.Jeton = resultat.jeton;
    // A writing tool is refused when the session cannot modify its year.
    if (exigence.ecrit && !session.PeutModifier())
        throw AppError(QStringLiteral("L'année scolaire %1 n'est pas l'année active : rien n'y est enregistré.")
                           .arg(session.Annee));
    // Rights are checked in list order and the first one missing throws. For example, lacking
    // kDroitImprimerEmplois gives "Vous n'êtes pas autorisé à imprimer les emplois du temps."
    for (const DroitOutil& d : exigence.droits)
        if (!DroitDetenu(session, d.droit))
            throw AppError(QStringLiteral("Vous n'êtes pas autorisé à %1.").arg(d.action));
}

QCommandLineOption OptionLoginOutil() {
    return QCommandLineOption(
        QStringLiteral("login"),
        QStringLiteral("Login du compte (demandé au terminal sinon) ; le mot de passe se lit sur l'entrée standard."),
        QStringLiteral("LOGIN"));
}
