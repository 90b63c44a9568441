/*
 * Sets a new password for one account. The dialog shows the login as a read-only label and has two
 * masked entries. Validating checks the two entries with NouveauMotDePasseRefuse, then calls
 * comptes::reinitialiserMotDePasse inside Executer. Only on success are the entries cleared and
 * the dialog accepted. A refusal or a failure leaves it open with what was typed.
 */
#include "admin/TFormResetPwd.h"

#include "admin/ComptesUtilisateurs.h"
#include "data/ComptesServeur.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TFormResetPwd::TFormResetPwd(const QString& login, QWidget* parent) : QDialog(parent), Login(login) {
    setObjectName(QStringLiteral("FormResetPwd"));
    setWindowTitle(QStringLiteral("Réinitialisation du mot de passe"));
    EditNouveauMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditNouveauMotDePasse"));
    EditConfirmerMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditConfirmerMotDePasse"));
    auto* champs = new QFormLayout;
    auto* compte = new QLabel(login, this);
    compte->setObjectName(QStringLiteral("LabelLogin"));
    champs->addRow(QStringLiteral("Login :"), compte);
    champs->addRow(QStringLiteral("Nouveau mot de passe :"), EditNouveauMotDePasse);
    champs->addRow(QStringLiteral("Confirmer nouveau mot de passe :"), EditConfirmerMotDePasse);
    BitBtnValider = CreerBouton(this, QStringLiteral("&Valider"), QStringLiteral("BitBtnValider"));
    // Default button, so Enter in either entry validates.
    BitBtnValider->setDefault(true);
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnValider, &QPushButton::clicked, this, &TFormResetPwd::BitBtnValiderClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addLayout(LigneBoutons({}, {BitBtnValider, BitBtnFermer}));
    setMinimumWidth(420);
}

void TFormResetPwd::BitBtnValiderClick() {
    const QString motDePasse = EditNouveauMotDePasse->text();
    // The same check the other password forms use; on refusal nothing reaches the server.
    if (NouveauMotDePasseRefuse(motDePasse, EditConfirmerMotDePasse->text()))
        return;
    if (Executer([&] { comptes::reinitialiserMotDePasse(Login, motDePasse); }, {kEchecCompte})) {
        // Cleared before accept, so the typed password does not stay in the widgets of the closed
        // dialog.
        EditNouveauMotDePasse->clear();
        EditConfirmerMotDePasse->clear();
        accept();
    }
}
