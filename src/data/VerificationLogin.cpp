/*
 * Turns a login attempt into a ResultatLogin. The password's characters are checked locally, then
 * one call to the server procedure ouvrir_session answers with an "issue" that decides refusal or
 * acceptance. Refusal messages come from fixed constants or from the server's own refusal text. An
 * accepted result copies the session's outputs.
 */
#include "data/VerificationLogin.h"

#include "data/ComptesServeur.h"
#include "data/MotDePasse.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "data/YearDatabase.h"

namespace {

// Only issue and message are set; every other field keeps its default: not a teacher, no rights,
// no token.
ResultatLogin refus(IssueLogin issue, const QString& message) {
    ResultatLogin r;
    r.issue = issue;
    r.message = message;
    return r;
}

}  // namespace

ResultatLogin VerifierLogin(const QString& annee, const QString& login, const QString& motDePasse) {
    // Such a password cannot have been stored: no statement is needed to
    // refuse it.
    if (const QString message = RefusMotDePasse(motDePasse); !message.isEmpty())
        return refus(IssueLogin::MotDePasseInvalide, message);
    VerifierDroitsDuCompte(NomBaseDeDonneesAnnee(annee));
    const QStringList sorties{QStringLiteral("issue"),  QStringLiteral("jeton"),      QStringLiteral("login"),
                              QStringLiteral("nom"),    QStringLiteral("enseignant"), QStringLiteral("droits"),
                              QStringLiteral("initial")};
    // Passes the year, the login, the password and the workstation as the journal records it.
    const SqlRow reponse = AppelerProcedureSansRefus(QStringLiteral("ouvrir_session"),
                                                     {annee, login, motDePasse, PosteJournal()}, sorties);
    const QString refusServeur = reponse.text(QStringLiteral("refus"));
    const QString issue = reponse.text(QStringLiteral("issue"));
    if (issue == QLatin1String("suspendu"))
        return refus(IssueLogin::CompteSuspendu, kCompteSuspendu);
    if (issue == QLatin1String("bloque"))
        return refus(IssueLogin::CompteBloque, refusServeur);
    // Any other answer, including an empty one, gets the same message, which never says whether
    // the login or the password was wrong.
    if (issue != QLatin1String("acceptee") && issue != QLatin1String("archive"))
        return refus(IssueLogin::Incorrecte, kLoginIncorrect);
    // The clock is checked once the password is known right, as before the
    // archive rule.
    if (!TJournal::VerifierDateServeur()) {
        // Closes the session whose token ouvrir_session returned, so a login refused for the clock
        // leaves no session open.
        if (issue == QLatin1String("acceptee"))
            AppelerProcedure(QStringLiteral("fermer_session"), {reponse.text(QStringLiteral("jeton"))});
        return refus(IssueLogin::DateServeur, kDateServeurIncorrecte);
    }
    // Checked after the clock, so on an archive year a wrong server date is reported first.
    if (issue == QLatin1String("archive"))
        return refus(IssueLogin::AnneeRefusee, refusServeur);

    ResultatLogin r;
    r.issue = IssueLogin::Acceptee;
    r.login = reponse.text(QStringLiteral("login"));
    r.nom = reponse.text(QStringLiteral("nom"));
    // Only the exact text "1" marks a teacher.
    r.enseignant = reponse.text(QStringLiteral("enseignant")) == QLatin1String("1");
    // A comma-separated list: "A,,B" gives [A, B], and an empty text gives no rights.
    r.droits = reponse.text(QStringLiteral("droits")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    r.jeton = reponse.text(QStringLiteral("jeton"));
    r.premiereConnexion = reponse.integer(QStringLiteral("initial")) == 1;
    return r;
}
