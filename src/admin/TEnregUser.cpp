/*
 * Creates an account with a password, or changes an existing account's name; PasserEnModification
 * sets the mode before the dialog is shown. Saving first checks the typed fields, then reads the
 * database for a teacher's registration number and a duplicate login, and then calls
 * comptes::creerUtilisateur or comptes::modifierUtilisateur. The dialog closes only when that last
 * call succeeds.
 */
#include "admin/TEnregUser.h"

#include "admin/ComptesUtilisateurs.h"
#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/Session.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TEnregUser::TEnregUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EnregUser"));
    EditLogin = new QLineEdit(this);
    EditLogin->setObjectName(QStringLiteral("EditLogin"));
    // The login is limited to 30 characters and the name to 100.
    LimiterSaisie(EditLogin, 30);
    EditNom = new QLineEdit(this);
    EditNom->setObjectName(QStringLiteral("EditNom"));
    LimiterSaisie(EditNom, 100);
    EditMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditMotDePasse"));
    EditConfirmerMotDePasse = SaisieMotDePasse(this, QStringLiteral("EditConfirmerMotDePasse"));
    CheckBoxEnseignant = new QCheckBox(QStringLiteral("Est un enseignant?"), this);
    CheckBoxEnseignant->setObjectName(QStringLiteral("CheckBoxEnseignant"));
    // Kept so that PasserEnModification can hide the two password rows.
    m_champs = new QFormLayout;
    m_champs->addRow(QStringLiteral("Login :"), EditLogin);
    m_champs->addRow(QStringLiteral("Nom :"), EditNom);
    m_champs->addRow(QStringLiteral("Mot de passe :"), EditMotDePasse);
    m_champs->addRow(QStringLiteral("Confirmer mot de passe :"), EditConfirmerMotDePasse);
    m_champs->addRow(QString(), CheckBoxEnseignant);
    BitBtnEnregistrer = CreerBouton(this, QStringLiteral("&Enregistrer"), QStringLiteral("BitBtnEnregistrer"));
    BitBtnEnregistrer->setDefault(true);
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnEnregistrer, &QPushButton::clicked, this, &TEnregUser::BitBtnEnregistrerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(m_champs);
    colonne->addStretch(1);
    colonne->addLayout(LigneBoutons({}, {BitBtnEnregistrer, BitBtnFermer}));
    resize(440, 230);
}

void TEnregUser::OuvrirCreation(QWidget* parent) {
    TEnregUser fenetre(parent);
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Enregistrement d'un nouvel utilisateur"));
    runModal(fenetre);
}

void TEnregUser::OuvrirModification(QWidget* parent, const QString& login, const QString& nom) {
    TEnregUser fenetre(parent);
    fenetre.PasserEnModification(login, nom);
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Modification d'un utilisateur"));
    runModal(fenetre);
}

void TEnregUser::PasserEnModification(const QString& login, const QString& nom) {
    // In modification mode the password check and the duplicate-login check are skipped, and a
    // teacher's login is not replaced.
    Edit = true;
    EditLogin->setText(login);
    EditLogin->setReadOnly(true);
    // The read-only field takes the tooltip background as its base colour so it looks fixed.
    EditLogin->setBackgroundRole(QPalette::ToolTipBase);
    QPalette palette = EditLogin->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    EditLogin->setPalette(palette);
    EditNom->setText(nom);
    m_champs->setRowVisible(EditMotDePasse, false);
    m_champs->setRowVisible(EditConfirmerMotDePasse, false);
    // Smaller by 52 pixels for the two hidden rows.
    resize(width(), height() - 52);
}

void TEnregUser::BitBtnEnregistrerClick() {
    // Blanks around a login would make a second spelling of the same
    // account for the server, which ignores trailing ones.
    QString login = EditLogin->text().trimmed();
    const QString nom = EditNom->text().trimmed();
    const QString motDePasse = EditMotDePasse->text();
    // A trimmed login under four characters, such as " ab ", or an empty name stops the save.
    if (Refuser({{login.size() < 4, QStringLiteral("Veuillez entrer un login d'au moins quatre caractères.")},
                 {nom.isEmpty(), QStringLiteral("Veuillez saisir le nom de l'utilisateur")}}))
        return;
    // Only creation sets a password; modification never changes it.
    if (!Edit && NouveauMotDePasseRefuse(motDePasse, EditConfirmerMotDePasse->text()))
        return;
    auto& dm = TAPDataModule::instance();
    // Carries a refusal out of the lambda, since Lire's result only says whether the read went
    // through.
    bool refuse = false;
    const bool lu = Lire([&] {
        if (CheckBoxEnseignant->isChecked()) {
            const SqlRows mat = dm.select(Connexion::Annee, QStringLiteral("SELECT mat FROM PERSONNEL WHERE mat = :login"),
                                          {{QStringLiteral("login"), login}});
            if (mat.isEmpty()) {
                refuse = Refuser({{true,
                                   QStringLiteral("Si cet utilisateur est un enseignant, son login doit correspondre à "
                                                  "son matricule\r\n Ce n'est pas le cas avec le login saisi."),
                                   GenreBoite::Erreur}});
                // This only leaves the lambda, so the duplicate check is skipped and refuse stops
                // the save.
                return;
            }
            // A teacher's login is his registration number as stored, which
            // the first-login check compares with exactly.
            if (!Edit)
                login = mat.first().text(QStringLiteral("mat"));
        }
        // In modification mode the login is the account's own, so it is not checked for a clash.
        if (!Edit && !dm.select(Connexion::Annee, QStringLiteral("SELECT login FROM UTILISATEUR WHERE login = :login"),
                                {{QStringLiteral("login"), login}})
                         .isEmpty())
            refuse = Refuser({{true, QStringLiteral("Il existe déjà un utilisateur ayant ce login. Veuillez le modifier."),
                               GenreBoite::Erreur}});
    });
    if (!lu || refuse)
        return;
    const bool fait = Executer(
        [&] {
            if (!Edit)
                comptes::creerUtilisateur(login, motDePasse, nom, CheckBoxEnseignant->isChecked());
            else
                comptes::modifierUtilisateur(login, nom);
        },
        {kEchecCompte});
    if (fait) {
        // Emptied before closing so the typed password does not stay in the widgets.
        EditMotDePasse->clear();
        EditConfirmerMotDePasse->clear();
        accept();
    }
}
