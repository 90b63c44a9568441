/*
 * Lists the staff members who have no account yet and creates accounts for the ones the user
 * checks. The query joins Personne with Personnel and drops every registration number already used
 * as a login in Utilisateur. Each row is a checkable list item carrying a TCUtilisateur built from
 * that number. The "check all" box and the rows keep each other in step: ticking the box sets
 * every row with the list's signals blocked, and each row change recomputes the box's three states
 * and the selection count. Creating walks the checked rows, then reloads the list, so accounts
 * just made drop out.
 */
#include "admin/TFormCreerCompteEnseignant.h"

#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/Session.h"
#include "model/TCUtilisateur.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFormCreerCompteEnseignant::TFormCreerCompteEnseignant(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormCreerCompteEnseignant"));
    auto* titre = new QLabel(QStringLiteral("Sélectionner les enseignants pour lesquels vous voulez créer des comptes"), this);
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);
    CheckBoxToutCocher = new QCheckBox(QStringLiteral("Cocher toutes les lignes"), this);
    CheckBoxToutCocher->setObjectName(QStringLiteral("CheckBoxToutCocher"));
    CheckListBoxEnseignant = new QListWidget(this);
    CheckListBoxEnseignant->setObjectName(QStringLiteral("CheckListBoxEnseignant"));
    // Rows as high as their check boxes, and a little air between them.
    CheckListBoxEnseignant->setSpacing(2);
    LabelTotal = new QLabel(this);
    LabelTotal->setObjectName(QStringLiteral("LabelTotal"));
    LabelSelection = new QLabel(QStringLiteral("Sélection : 0"), this);
    LabelSelection->setObjectName(QStringLiteral("LabelSelection"));
    BitBtnCreer = CreerBouton(this, QStringLiteral("Créer"), QStringLiteral("BitBtnCreer"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("BitBtnFermer"));
    // Bound to clicked, not stateChanged: clicked comes only from the user, so the setCheckState
    // calls in the refresh and in the row handler never loop back here.
    connect(CheckBoxToutCocher, &QCheckBox::clicked, this, &TFormCreerCompteEnseignant::CheckBoxToutCocherClick);
    // itemChanged also fires when a row's check box is toggled, which is how each tick reaches the
    // counting handler.
    connect(CheckListBoxEnseignant, &QListWidget::itemChanged, this,
            &TFormCreerCompteEnseignant::CheckListBoxEnseignantClick);
    connect(BitBtnCreer, &QPushButton::clicked, this, &TFormCreerCompteEnseignant::BitBtnCreerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(titre);
    colonne->addWidget(CheckBoxToutCocher);
    colonne->addWidget(CheckListBoxEnseignant, 1);
    colonne->addLayout(LigneBoutons({LabelTotal, LabelSelection}, {BitBtnCreer, BitBtnFermer}));
    resize(560, 480);
}

void TFormCreerCompteEnseignant::Ouvrir(QWidget* parent) {
    TFormCreerCompteEnseignant fenetre(parent);
    // Filled before the dialog is shown, so the Total label is right on first display.
    fenetre.RefreshCheckListBoxEnseignant();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" -- Créer des enseignant comme utilisateur"));
    runModal(fenetre);
}

void TFormCreerCompteEnseignant::RefreshCheckListBoxEnseignant() {
    // Everything that touches the list runs inside Lire, including clearing and filling it, so
    // nothing is refilled until the query has returned.
    Lire([&] {
        const SqlRows lignes = TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral("SELECT `P`.`mat` AS matricule, `P`.`nom`, `P`.`pnom`, `E`.`civilite`\n"
                           "FROM Personne P INNER JOIN Personnel E ON P.mat = E.mat\n"
                           "WHERE P.mat NOT IN (Select login FROM Utilisateur) ORDER BY P.nom ASC, P.pnom ASC"));
        // Without the blocker, clearing and adding rows would call the row handler once per row
        // while the list is half built.
        const QSignalBlocker bloque(CheckListBoxEnseignant);
        ViderCheckListBox(CheckListBoxEnseignant);
        for (const SqlRow& r : lignes) {
            const QString mat = r.text(QStringLiteral("matricule"));
            // The stored name has no civility, while the displayed text adds it in front: civilite
            // "M.", nom "Dupont", pnom "Jean" shows "M. Dupont Jean" and keeps "Dupont Jean".
            const QString nom = r.text(QStringLiteral("nom")) + QLatin1Char(' ') + r.text(QStringLiteral("pnom"));
            // The registration number goes into the first two fields of the TCUtilisateur, and the
            // creation below takes its login from GetLogin.
            AjouterElement(CheckListBoxEnseignant, r.text(QStringLiteral("civilite")) + QLatin1Char(' ') + nom,
                           TCUtilisateur(mat, mat, QStringLiteral("1"), nom, QStringLiteral("1")));
        }
    });
    // A fresh list has nothing checked, so the box and the selection count go back to zero.
    CheckBoxToutCocher->setCheckState(Qt::Unchecked);
    LabelTotal->setText(QStringLiteral("Total : %1").arg(CheckListBoxEnseignant->count()));
    LabelSelection->setText(QStringLiteral("Sélection : 0"));
}

void TFormCreerCompteEnseignant::CheckBoxToutCocherClick() {
    // Once the row handler has set PartiallyChecked, the box is tristate and a click can land on
    // any state. Every state other than Unchecked is read as "check all".
    const bool tout = CheckBoxToutCocher->checkState() != Qt::Unchecked;
    // Forced back to a two-state result. From Unchecked, a click on the tristate box gives
    // PartiallyChecked, and this line turns it into Checked with every row checked.
    CheckBoxToutCocher->setCheckState(tout ? Qt::Checked : Qt::Unchecked);
    {
        // Blocked so the row handler does not run once per row; the count is set once below
        // instead.
        const QSignalBlocker bloque(CheckListBoxEnseignant);
        for (int i = 0; i < CheckListBoxEnseignant->count(); ++i)
            CheckListBoxEnseignant->item(i)->setCheckState(tout ? Qt::Checked : Qt::Unchecked);
    }
    LabelSelection->setText(QStringLiteral("Sélection : %1").arg(tout ? CheckListBoxEnseignant->count() : 0));
}

void TFormCreerCompteEnseignant::CheckListBoxEnseignantClick() {
    const int total = CheckListBoxEnseignant->count();
    const int coches = int(ElementsCoches<TCUtilisateur>(CheckListBoxEnseignant).size());
    // Unchecked is tested first, so an empty list shows an unchecked box. Otherwise, 3 of 10 gives
    // PartiallyChecked and 10 of 10 gives Checked.
    CheckBoxToutCocher->setCheckState(coches == 0 ? Qt::Unchecked : coches == total ? Qt::Checked : Qt::PartiallyChecked);
    LabelSelection->setText(QStringLiteral("Sélection : %1").arg(coches));
}

void TFormCreerCompteEnseignant::BitBtnCreerClick() {
    const QList<TCUtilisateur> comptes = ElementsCoches<TCUtilisateur>(CheckListBoxEnseignant);
    // Refuser takes pairs of condition and message; here the only condition is an empty selection.
    if (Refuser({{comptes.isEmpty(), QStringLiteral("Vous devez sélectionner au moins un enseignant.")}}))
        return;
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous ce tranfert?")))
        return;
    // The logins are collected before the loop because the last call's journal text names them
    // all.
    QStringList logins;
    for (const TCUtilisateur& u : comptes)
        logins << u.GetLogin();
    // One account per call, all in one transaction; the server writes one
    // journal row for the whole transfer, with the last account.
    const bool fait = Executer(
        [&] {
            for (qsizetype i = 0; i < comptes.size(); ++i) {
                const TCUtilisateur& u = comptes.at(i);
                // With the checked logins a, b, c, the first two calls get an empty journal and
                // the third gets "Ajout des enseignant [a,b,c] comme utilisateur".
                const QString journal = i + 1 < comptes.size() ? QString()
                                                                : QStringLiteral("Ajout des enseignant [") +
                                                                      logins.join(QLatin1Char(',')) +
                                                                      QStringLiteral("] comme utilisateur");
                comptes::creerUtilisateur(u.GetLogin(), QString(), u.GetNom(), true, journal);
            }
        },
        {QStringLiteral("Une erreur est survenue : \r\n")});
    // The message lists the logins one per line and is shown only when Executer reports success.
    if (fait)
        dialogs().information(QStringLiteral("Comptes créés (login et mot de passe initial : le matricule) :\r\n") +
                              logins.join(QStringLiteral("\r\n")));
    // Reloaded in every case, so the list shows only the staff members still without an account.
    RefreshCheckListBoxEnseignant();
}
