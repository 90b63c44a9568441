/*
 * Lets the logged-in user change their own password. The constructor builds three masked fields
 * and two buttons, and Ouvrir shows the dialog modally under the application title.
 * BitBtnModifierClick checks the new password's length locally, then asks the server whether the
 * old password is right. It then refuses a wrong old password, a confirmation that differs, a
 * teacher reusing the login, or a refused character. Only then does it change the password through
 * the server, clear the fields and close the dialog.
 */
#include "admin/TModifPassUser.h"

#include "admin/ComptesUtilisateurs.h"
#include "data/ComptesServeur.h"
#include "data/MotDePasse.h"
#include "data/Session.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TModifPassUser::TModifPassUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ModifPassUser"));
    EditAncienMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditAncienMotDePasse"));
    EditNouveauMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditNouveauMotDePasse"));
    EditConfirmerMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditConfirmerMotDePasse"));
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Ancien mot de passe :"), EditAncienMotDePasse);
    champs->addRow(QStringLiteral("Nouveau mot de passe :"), EditNouveauMotDePasse);
    champs->addRow(QStringLiteral("Confirmer nouveau mot de passe :"), EditConfirmerMotDePasse);
    BitBtnModifier = CreerBouton(this, QStringLiteral("&Modifier"), QStringLiteral("BitBtnModifier"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnModifier, &QPushButton::clicked, this, &TModifPassUser::BitBtnModifierClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the last field changes the password.
    connect(EditConfirmerMotDePasse, &QLineEdit::returnPressed, this, &TModifPassUser::BitBtnModifierClick);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addLayout(LigneBoutons({}, {BitBtnModifier, BitBtnFermer}));
    setMinimumWidth(420);
}

// The dialog lives on the stack for one run of runModal, so each opening starts with empty fields.
void TModifPassUser::Ouvrir(QWidget* parent) {
    TModifPassUser fenetre(parent);
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Modifier le mot de passe"));
    runModal(fenetre);
}

void TModifPassUser::BitBtnModifierClick() {
    const Session& s = Session::current();
    const QString nouveau = EditNouveauMotDePasse->text();
    // A too-short new password is refused here, before the old password is ever sent to the server
    // for checking.
    if (Refuser({{nouveau.size() < kLongueurMinimaleMotDePasse, kMotDePasseTropCourt}}))
        return;
    // The server compares the old password: no digest ever comes back to
    // the workstation, and a wrong one counts towards the account's lockout.
    const QString ancien = EditAncienMotDePasse->text();
    bool ancienBon = false;
    // When Lire returns false the click ends and nothing is changed.
    if (!Lire([&] { ancienBon = comptes::estLeMotDePasseDe(s.Login, ancien); }))
        return;
    // Holds the refusal message for the new password's characters; an empty string means the
    // characters are accepted.
    const QString caractere = RefusMotDePasse(nouveau);
    // The matricule is every colleague's knowledge, in any case or spacing.
    const bool matricule = s.IsEnseignant && MemeLogin(nouveau.trimmed(), s.Login);
    // All four conditions are computed before Refuser runs, so the server has already judged the
    // old password even when only the confirmation differs.
    if (Refuser({{!ancienBon, QStringLiteral("L'ancien mot de passe est erronné.")},
                 {nouveau != EditConfirmerMotDePasse->text(), kConfirmationIncorrecte},
                 {matricule, QStringLiteral("BV saisir un mot de passe différent de votre matricule.")},
                 {!caractere.isEmpty(), caractere}}))
        return;
    // The server receives the old password again with the new one. When Executer fails, the dialog
    // stays open with the typed text so the user can try again.
    if (Executer([&] { comptes::changerMotDePasse(ancien, nouveau); }, {kEchecCompte})) {
        for (QLineEdit* e : {EditAncienMotDePasse, EditNouveauMotDePasse, EditConfirmerMotDePasse})
            e->clear();
        accept();
    }
}
