/*
 * Makes a teacher at first login replace a password that still equals his login, then ends the
 * program whatever the outcome. The caller must set Login before the dialog is shown, because the
 * Initialiser check compares the new password with it. A click on Initialiser runs four checks in
 * turn and stops at the first failure, leaving the dialog open for another try. When the password
 * is written inside a transaction, the dialog closes, says so and ends the program. Fermer, Escape
 * and the title-bar button all go through reject(), which also ends the program.
 */
#include "app/TFormInitMotDePasse.h"

#include "data/APDataModule.h"
#include "data/MotDePasse.h"
#include "data/ComptesServeur.h"
#include "data/Utilitaires.h"
#include "platform/ApplicationExit.h"
#include "ui/DialogService.h"
#include "ui/LimiteSaisie.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFormInitMotDePasse::TFormInitMotDePasse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormInitMotDePasse"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* titre = new QLabel(QStringLiteral("Initialisation du mot de passe"), this);
    QFont police = titre->font();
    police.setPointSize(police.pointSize() + 3);
    police.setBold(true);
    titre->setFont(police);

    EditNouveauMotDePasse = new QLineEdit(this);
    EditNouveauMotDePasse->setObjectName(QStringLiteral("EditNouveauMotDePasse"));
    EditConfirmerMotDePasse = new QLineEdit(this);
    EditConfirmerMotDePasse->setObjectName(QStringLiteral("EditConfirmerMotDePasse"));
    // Both fields take at most 30 characters and show masks, so the teacher types the password
    // twice, unseen.
    for (QLineEdit* edit : {EditNouveauMotDePasse, EditConfirmerMotDePasse}) {
        LimiterSaisie(edit, 30);
        edit->setEchoMode(QLineEdit::Password);
    }
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Nouveau mot de passe :"), EditNouveauMotDePasse);
    champs->addRow(QStringLiteral("Confirmer nouveau mot de passe :"), EditConfirmerMotDePasse);

    BitBtnInitialiser = new QPushButton(QStringLiteral("&Initialiser"), this);
    BitBtnInitialiser->setObjectName(QStringLiteral("BitBtnInitialiser"));
    // Initialiser is the default button, so Enter in either field submits. Fermer is not
    // auto-default, so Enter with the focus on Fermer does not end the program by mistake.
    BitBtnInitialiser->setDefault(true);
    BitBtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    BitBtnFermer->setObjectName(QStringLiteral("BitBtnFermer"));
    BitBtnFermer->setAutoDefault(false);
    connect(BitBtnInitialiser, &QPushButton::clicked, this, &TFormInitMotDePasse::BitBtnInitialiserClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &TFormInitMotDePasse::BitBtnFermerClick);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnInitialiser);
    boutons->addWidget(BitBtnFermer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(titre);
    layout->addSpacing(8);
    layout->addLayout(champs);
    layout->addSpacing(8);
    layout->addLayout(boutons);
    setMinimumWidth(460);
}

void TFormInitMotDePasse::BitBtnInitialiserClick() {
    const QString motDePasse = EditNouveauMotDePasse->text();
    // The raw texts are compared, so "abc" and "abc " count as a mismatch.
    if (motDePasse != EditConfirmerMotDePasse->text()) {
        dialogs().warning(QStringLiteral("La confirmation du mot de passe est incorrecte."));
        return;
    }
    // The matricule is known to every colleague: typed in another case or
    // with blanks around it, it is still no password. Nor is nothing.
    if (motDePasse.trimmed().isEmpty() || motDePasse.trimmed().compare(Login.trimmed(), Qt::CaseInsensitive) == 0) {
        dialogs().warning(QStringLiteral("BV saisir un mot de passe différent de votre matricule."));
        return;
    }
    // An empty refusal means the password passed; any other text is the reason, shown as is.
    if (const QString refus = RefusMotDePasse(motDePasse); !refus.isEmpty()) {
        dialogs().warning(refus);
        return;
    }
    try {
        TransactionGuard transaction;
        comptes::initialiserMotDePasse(motDePasse);
        // commit is reached only when the write returned normally; on an AppError the dialog stays
        // open and nothing is cleared.
        transaction.commit();
    } catch (const AppError& e) {
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
        return;
    }
    // The new password is not kept: the program ends and the teacher logs in
    // again with it. Told so, or the program seems to have simply vanished.
    EditNouveauMotDePasse->clear();
    EditConfirmerMotDePasse->clear();
    PlaySuccessSound();
    // The base accept() closes the modal loop before the message box appears, so the message
    // stands alone on screen before the program ends.
    QDialog::accept();
    dialogs().information(QStringLiteral(
        "Votre mot de passe a été changé. Connectez-vous de nouveau avec le nouveau mot de passe."));
    TerminerApplication();
}

void TFormInitMotDePasse::BitBtnFermerClick() {
    reject();
}

// Clears both fields, closes the dialog, then ends the program, whichever way the dialog was left.
void TFormInitMotDePasse::reject() {
    // A teacher cannot work with the initial password.
    EditNouveauMotDePasse->clear();
    EditConfirmerMotDePasse->clear();
    QDialog::reject();
    TerminerApplication();
}
