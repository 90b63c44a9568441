/*
 * Lists the program's user accounts through a ListeRecherche whose query is rebuilt from the
 * search text, the chosen criterion and the "active" box. After each refresh and row change, the
 * buttons are enabled from the current row and from the rights held for the active year. Nouveau
 * and Modifier open TEnregUser, then reload the list and keep the same login as the current row.
 * Activer flips the account's state after a confirmation. A context menu on the grid opens the
 * password reset for the current account.
 */
#include "admin/TListeUtilisateurs.h"

#include "admin/ComptesUtilisateurs.h"
#include "admin/TEnregUser.h"
#include "admin/TFormResetPwd.h"
#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Session.h"
#include "data/ComptesServeur.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

ListeRecherche::Options options() {
    ListeRecherche::Options o;
    o.nomCriteres = QStringLiteral("RadioGroupRecherche");
    o.titreCriteres = QStringLiteral("Recherche");
    // Criterion 0 searches the login and 1 the name, which is how Requete reads the index.
    o.criteres = {{QStringLiteral("Login"), 30}, {QStringLiteral("Nom"), 100}};
    o.nomTexte = QStringLiteral("EditRecherche");
    o.nomGrille = QStringLiteral("DBGrid1");
    // The first field of each column is the alias from Requete's SQL, which LigneActive and the
    // button handlers read back.
    o.colonnes = {{QStringLiteral("login"), QStringLiteral("Login"), 140},
                  {QStringLiteral("nom"), QStringLiteral("Nom"), 280},
                  {QStringLiteral("etat"), QStringLiteral("Actif"), 60},
                  {QStringLiteral("ENSEIGNANT"), QStringLiteral("Enseignant"), 90}};
    return o;
}

bool LigneActive(const SqlRow& ligne) {
    // Reads the "Oui"/"Non" text made by the query's IF, not the raw state stored in the table.
    return ligne.text(QStringLiteral("etat")) == QStringLiteral("Oui");
}

bool CompteDeLaSession(const SqlRow& ligne) {
    return MemeLogin(ligne.text(QStringLiteral("login")), Session::current().Login);
}

}  // namespace

TListeUtilisateurs::TListeUtilisateurs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ListeUtilisateurs"));
    // The list calls Requete on each refresh, so the text, criterion and box are read fresh every
    // time.
    Liste = new ListeRecherche(options(), [this](const ListeRecherche&) { return Requete(); }, this);
    CheckBoxActifs = new QCheckBox(QStringLiteral("Afficher les utilisateurs actif"), this);
    CheckBoxActifs->setObjectName(QStringLiteral("CheckBoxActifs"));
    CheckBoxActifs->setChecked(true);
    Liste->ligneFiltres()->addWidget(CheckBoxActifs);
    // The current row may change or vanish with the filter, so the buttons follow the refresh.
    connect(CheckBoxActifs, &QCheckBox::toggled, this, [this] {
        Liste->FiltreModifie();
        ActualiserBoutons();
    });
    // After the list's own refresh, which was connected first.
    connect(Liste->Texte, &QLineEdit::textChanged, this, &TListeUtilisateurs::ActualiserBoutons);

    BitBtnNouveau = CreerBouton(this, QStringLiteral("Nouveau"), QStringLiteral("BitBtnNouveau"));
    BitBtnModifier = CreerBouton(this, QStringLiteral("Modifier"), QStringLiteral("BitBtnModifier"));
    BitBtnActiver = CreerBouton(this, QStringLiteral("Activer"), QStringLiteral("BitBtnActiver"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnNouveau, &QPushButton::clicked, this, &TListeUtilisateurs::BitBtnNouveauClick);
    connect(BitBtnModifier, &QPushButton::clicked, this, &TListeUtilisateurs::BitBtnModifierClick);
    connect(BitBtnActiver, &QPushButton::clicked, this, &TListeUtilisateurs::BitBtnActiverClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a row (or after typing a login) and a double click modify
    // the account, as in the other lists.
    connect(Liste, &ListeRecherche::activee, this, &TListeUtilisateurs::BitBtnModifierClick);

    ReinitialiserMotDePasse = new QAction(QStringLiteral("Réinitialiser le mot de passe"), this);
    ReinitialiserMotDePasse->setObjectName(QStringLiteral("ReinitialiserMotDePasse"));
    connect(ReinitialiserMotDePasse, &QAction::triggered, this, &TListeUtilisateurs::ReinitialiserMotDePasseClick);
    Liste->Grille->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu lives only during exec; the shared action keeps the enabled state last set by
    // ActualiserBoutons.
    connect(Liste->Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu(this);
        menu.addAction(ReinitialiserMotDePasse);
        menu.exec(Liste->Grille->viewport()->mapToGlobal(point));
    });

    connect(Liste, &ListeRecherche::ligneCouranteChangee, this, &TListeUtilisateurs::ActualiserBoutons);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtnNouveau, BitBtnModifier, BitBtnActiver, BitBtnFermer}));
    resize(640, 460);
}

void TListeUtilisateurs::Ouvrir(QWidget* parent) {
    TListeUtilisateurs fenetre(parent);
    fenetre.RefreshDBGrid();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion des utilisateurs"));
    runModal(fenetre);
}

RequeteListe TListeUtilisateurs::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral(
        "SELECT login, nom, IF(etat = '0', 'Non', 'Oui') AS etat,\n"
        "IF(IS_ENSEIGNANT='0', 'Non', 'Oui') AS ENSEIGNANT\n"
        "FROM utilisateur\n"
        "WHERE login LIKE :login AND nom LIKE :nom AND etat = :etat\n"
        "ORDER BY login ASC, nom ASC, etat ASC");
    const QString motif = MotifDebut(Liste->texte());
    // Any index other than 1 searches by login.
    const bool parLogin = Liste->critere() != 1;
    // The unused column gets "%", which matches every value that is not NULL.
    r.params = {{QStringLiteral("login"), parLogin ? motif : QStringLiteral("%")},
                {QStringLiteral("nom"), parLogin ? QStringLiteral("%") : motif},
                {QStringLiteral("etat"), CheckBoxActifs->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}};
    return r;
}

void TListeUtilisateurs::RefreshDBGrid() {
    // The account just changed stays the current row.
    const auto avant = Liste->LigneCourante();
    Liste->Rafraichir();
    if (avant)
        Liste->Grille->Positionner(QStringLiteral("login"), avant->value(QStringLiteral("login")));
    ActualiserBoutons();
}

void TListeUtilisateurs::ActualiserBoutons() {
    const auto ligne = Liste->LigneCourante();
    // False with no row and on the session's own account, so an administrator can neither
    // deactivate nor reset himself here.
    const bool autreCompte = ligne && !CompteDeLaSession(*ligne);
    BitBtnNouveau->setEnabled(DroitDetenuAnneeActive(QStringLiteral("USR_CREATION")));
    BitBtnModifier->setEnabled(ligne && DroitDetenuAnneeActive(QStringLiteral("USR_MODIFICATION")));
    BitBtnActiver->setEnabled(autreCompte && DroitDetenuAnneeActive(QStringLiteral("USR_SUSPENSION_ACTIVATION")));
    // With no current row the label falls back to "Désactiver", with the button disabled.
    BitBtnActiver->setText(ligne && !LigneActive(*ligne) ? QStringLiteral("Activer") : QStringLiteral("Désactiver"));
    // LigneActive is only reached when autreCompte is true, so the row is never null here; only
    // active accounts can be reset.
    ReinitialiserMotDePasse->setEnabled(autreCompte && LigneActive(*ligne) &&
                                        DroitDetenuAnneeActive(QStringLiteral("USR_MODIFICATION")));
}

void TListeUtilisateurs::BitBtnNouveauClick() {
    if (!BitBtnNouveau->isEnabled())
        return;
    TEnregUser::OuvrirCreation(this);
    RefreshDBGrid();
}

void TListeUtilisateurs::BitBtnModifierClick() {
    const auto ligne = Liste->LigneCourante();
    // The list's activee signal reaches this slot without the button, so the enabled state is
    // checked again to respect the rights.
    if (!BitBtnModifier->isEnabled() || !ligne)
        return;
    TEnregUser::OuvrirModification(this, ligne->text(QStringLiteral("login")), ligne->text(QStringLiteral("nom")));
    RefreshDBGrid();
}

void TListeUtilisateurs::BitBtnActiverClick() {
    const auto ligne = Liste->LigneCourante();
    if (!BitBtnActiver->isEnabled() || !ligne)
        return;
    const QString login = ligne->text(QStringLiteral("login"));
    // Taken from the displayed row: a row showing "Oui" gives desactiver true and calls
    // changerEtat(login, false).
    const bool desactiver = LigneActive(*ligne);
    const QString question = desactiver ? QStringLiteral("Voulez-vous désactiver l'utilisateur ") + login + QStringLiteral(" ?")
                                        : QStringLiteral("Voulez-vous activer l'utilisateur ") + login + QStringLiteral(" ?");
    if (dialogs().confirmYesNo(question)) {
        Executer(
            [&] { comptes::changerEtat(login, !desactiver); },
            {QStringLiteral("Une erreur est survenue. Opération annulée.\r"), GenreBoite::Information});
    }
    // Reloaded even when the question was declined, which also refreshes the button label.
    RefreshDBGrid();
}

void TListeUtilisateurs::ReinitialiserMotDePasseClick() {
    // Recomputed first, so the check below uses the current row and rights rather than what the
    // last update left.
    ActualiserBoutons();
    const auto ligne = Liste->LigneCourante();
    if (!ReinitialiserMotDePasse->isEnabled() || !ligne)
        return;
    TFormResetPwd fenetre(ligne->text(QStringLiteral("login")), this);
    runModal(fenetre);
}
