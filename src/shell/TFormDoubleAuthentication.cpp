/*
 * A modal dialog that takes two passwords and sets `authenticated` only when each one is the
 * password of its own designated user. Both logins are read from the session year's parameters
 * inside `Lire`. The local helper turns down an empty login, or a password that `RefusMotDePasse`
 * refuses, before it asks `comptes::estLeMotDePasseDe`. On success the dialog closes with accept,
 * and callers read `authenticated` after it returns. A mismatch clears both fields and shows an
 * error.
 */
#include "shell/TFormDoubleAuthentication.h"

#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/MotDePasse.h"
#include "data/Session.h"
#include "data/TParametre.h"
#include "shell/ParametresAnnulation.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// True when `motDePasse` is the password of the active account `login`,
// as the server checks it.
bool estLeMotDePasseDe(const QString& login, const QString& motDePasse) {
    // An unset designated user (empty login) or a refused password counts as a mismatch and
    // returns false without calling the account check.
    if (login.isEmpty() || !RefusMotDePasse(motDePasse).isEmpty())
        return false;
    return comptes::estLeMotDePasseDe(login, motDePasse);
}

}  // namespace

TFormDoubleAuthentication::TFormDoubleAuthentication(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormDoubleAuthentication"));
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" -- Double authentification"));
    EditPassUser1 = new QLineEdit(this);
    EditPassUser1->setObjectName(QStringLiteral("EditPassUser1"));
    EditPassUser2 = new QLineEdit(this);
    EditPassUser2->setObjectName(QStringLiteral("EditPassUser2"));
    // Both fields hide what is typed and are limited to 30 characters.
    for (QLineEdit* edit : {EditPassUser1, EditPassUser2}) {
        edit->setEchoMode(QLineEdit::Password);
        LimiterSaisie(edit, 30);
    }
    ButtonValider = CreerBouton(this, QStringLiteral("Valider"), QStringLiteral("ButtonValider"));
    ButtonValider->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    // Only Valider is default, so Enter validates and never closes.
    ButtonFermer->setAutoDefault(false);
    connect(ButtonValider, &QPushButton::clicked, this, &TFormDoubleAuthentication::ButtonValiderClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Mot de passer utilisateur 1 :"), EditPassUser1);
    champs->addRow(QStringLiteral("Mot de passer utilisateur 2 :"), EditPassUser2);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addLayout(LigneBoutons({}, {ButtonValider, ButtonFermer}));
}

void TFormDoubleAuthentication::ButtonValiderClick() {
    // Emptiness is judged on the trimmed text, so a password of only spaces is refused here, while
    // the untrimmed text is what gets checked later.
    if (Refuser({{EditPassUser1->text().trimmed().isEmpty() || EditPassUser2->text().trimmed().isEmpty(),
                  QStringLiteral("Les deux mots de passe sont obligatoire"), GenreBoite::Erreur}}))
        return;
    // Each password is checked against its own user: one user typing his
    // password twice must not pass for both.
    const bool lu = Lire([&] {
        const QString annee = Session::current().Annee;
        const QString login1 = TParametre::GetParamValueText(annee, kAnnulationUtilisateur1, QString());
        const QString login2 = TParametre::GetParamValueText(annee, kAnnulationUtilisateur2, QString());
        // The case-insensitive comparison fails when both settings name the same account, for
        // example "Admin" and "admin", and when both are empty. The && chain stops at the first
        // failure, so the second password is checked only when the first matches.
        authenticated = login1.compare(login2, Qt::CaseInsensitive) != 0 &&
                        estLeMotDePasseDe(login1, EditPassUser1->text()) &&
                        estLeMotDePasseDe(login2, EditPassUser2->text());
    });
    if (authenticated) {
        accept();
        return;
    }
    // After a failed read, `Lire` is left to report the problem and the fields keep their text.
    // Only a completed read that did not match clears them and shows the mismatch.
    if (lu) {
        EditPassUser1->clear();
        EditPassUser2->clear();
        Refuser({{true, QStringLiteral("Les mots de passe saisis ne sont pas ceux des deux utilisateurs désignés."),
                  GenreBoite::Erreur}});
    }
}
