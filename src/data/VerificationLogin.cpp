#include "data/VerificationLogin.h"

#include "data/APDataModule.h"
#include "data/MotDePasse.h"
#include "data/TJournal.h"

namespace {

ResultatLogin refus(IssueLogin issue, const QString& message) {
    ResultatLogin r;
    r.issue = issue;
    r.message = message;
    return r;
}

}  // namespace

ResultatLogin VerifierLogin(const QString& annee, bool anneeActive, const QString& login, const QString& motDePasse) {
    // Such a password cannot have been stored: no statement is needed to
    // refuse it.
    if (const QString message = RefusMotDePasse(motDePasse); !message.isEmpty())
        return refus(IssueLogin::MotDePasseInvalide, message);
    TAPDataModule& dm = TAPDataModule::instance();
    const SqlRows rows = dm.select(Connexion::Annee,
                                   QStringLiteral("SELECT nom, login, etat, is_enseignant  FROM utilisateur "
                                                  "WHERE login = :login\nAND pass = ") +
                                       HachageMotDePasse(QStringLiteral(":pas")),
                                   {{QStringLiteral("login"), login}, {QStringLiteral("pas"), motDePasse}});
    if (rows.isEmpty())
        return refus(IssueLogin::Incorrecte, kLoginIncorrect);
    const SqlRow& utilisateur = rows.first();
    if (utilisateur.text(QStringLiteral("etat")) == QLatin1String("0"))
        return refus(IssueLogin::CompteSuspendu, kCompteSuspendu);
    if (!TJournal::VerifierDateServeur())
        return refus(IssueLogin::DateServeur, kDateServeurIncorrecte);

    ResultatLogin r;
    r.login = utilisateur.text(QStringLiteral("login"));
    for (const SqlRow& row : dm.select(Connexion::Annee,
                                       QStringLiteral("SELECT droit from droits WHERE utilisateur = :login"),
                                       {{QStringLiteral("login"), r.login}}))
        r.droits.append(row.text(QStringLiteral("droit")));
    if (!anneeActive && !r.droits.contains(QStringLiteral("CONSULTER_LES_ARCHIVES")))
        return refus(IssueLogin::AnneeRefusee,
                     QStringLiteral("Vous n'êtes pas autorisé à vous connecter pour  l'année scolaire ") + annee);
    r.issue = IssueLogin::Acceptee;
    r.nom = utilisateur.text(QStringLiteral("nom"));
    r.enseignant = utilisateur.text(QStringLiteral("is_enseignant")) == QLatin1String("1");
    return r;
}
