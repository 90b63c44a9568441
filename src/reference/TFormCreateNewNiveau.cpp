/*
 * Offers a modal dialog that adds one level after the last level of a chosen section. Ouvrir
 * builds the dialog on the stack and stores the callback, then Preparer fills the section list and
 * the previous-level display before the dialog runs. Each change of section reruns
 * AfficherNiveauPrecedent, which reads the section's top level. Validation checks the fields,
 * checks duplicates against all levels, then checks again under lock and inserts inside Executer.
 * Only a saved level reaches NiveauCree, and the dialog then accepts.
 */
#include "reference/TFormCreateNewNiveau.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/TCSection.h"
#include "reference/RequetesNiveau.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/FenetreReference.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormCreateNewNiveau::TFormCreateNewNiveau(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormCreateNewNiveau"));
    EditCode = CreerSaisie(this, QStringLiteral("EditCode"), 10);
    EditNom = CreerSaisie(this, QStringLiteral("EditNom"), 40);
    EditNiveauPrecedent = CreerSaisie(this, QStringLiteral("EditNiveauPrecedent"), 100);
    // The previous level is only shown to the user; the order is computed again at insert time.
    EditNiveauPrecedent->setReadOnly(true);
    EditNiveauPrecedent->setEnabled(false);
    ComboBoxSection = new QComboBox(this);
    ComboBoxSection->setObjectName(QStringLiteral("ComboBoxSection"));
    BitBtnValider = CreerBouton(this, QStringLiteral("&Valider"), QStringLiteral("BitBtnValider"));
    BitBtnValider->setDefault(true);
    BitBtnAnnuler = CreerBouton(this, QStringLiteral("&Annuler"), QStringLiteral("BitBtnAnnuler"));

    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Code :"), EditCode);
    formulaire->addRow(QStringLiteral("Libellé :"), EditNom);
    formulaire->addRow(QStringLiteral("Section :"), ComboBoxSection);
    formulaire->addRow(QStringLiteral("Niveau précédent :"), EditNiveauPrecedent);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addLayout(LigneBoutons({}, {BitBtnValider, BitBtnAnnuler}));
    resize(420, sizeHint().height());

    connect(BitBtnValider, &QPushButton::clicked, this, &TFormCreateNewNiveau::BitBtnValiderClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBoxSection, &QComboBox::currentIndexChanged, this, &TFormCreateNewNiveau::AfficherNiveauPrecedent);
}

void TFormCreateNewNiveau::Preparer() {
    Lire([&] {
        LoadComboboxSection(ComboBoxSection, Session::current().Annee, false);
        ComboBoxSection->model()->sort(0);
        // No section is preselected, so the user must choose one. Preparer still calls
        // AfficherNiveauPrecedent afterwards, so the display is set even when this emits no index
        // change, as with an empty combo already at -1.
        ComboBoxSection->setCurrentIndex(-1);
    });
    AfficherNiveauPrecedent();
    setWindowTitle(Session::current().TitreApplication + QStringLiteral("Enregistrer un niveau d'étude"));
}

void TFormCreateNewNiveau::Ouvrir(QWidget* parent, std::function<void(const TCNiveau&)> cree) {
    TFormCreateNewNiveau fenetre(parent);
    fenetre.NiveauCree = std::move(cree);
    fenetre.Preparer();
    runModal(fenetre);
}

void TFormCreateNewNiveau::AfficherNiveauPrecedent() {
    // The new level follows the last level of the section chosen, as in
    // the levels window.
    const auto section = ElementCourant<TCSection>(ComboBoxSection);
    EditNiveauPrecedent->setText(QStringLiteral("Aucun"));
    // These defaults stand for no section or an empty section. With a last level of order 3, that
    // level's name is shown and OrdreCourant becomes 4.
    OrdreCourant = 1;
    if (!section)
        return;
    Lire([&] {
        if (const auto dernier = DernierNiveau(section->GetId())) {
            EditNiveauPrecedent->setText(dernier->text(QStringLiteral("nom")));
            OrdreCourant = dernier->integer(QStringLiteral("ordre")) + 1;
        }
    });
}

void TFormCreateNewNiveau::BitBtnValiderClick() {
    const auto section = ElementCourant<TCSection>(ComboBoxSection);
    const QString code = EditCode->text();
    const QString nom = EditNom->text();
    if (Refuser({{code.trimmed().isEmpty(), QStringLiteral("Veuillez saisir le code du niveau"), GenreBoite::Information},
                 {nom.trimmed().isEmpty(), QStringLiteral("Veuillez saisir le libellé du niveau"),
                  GenreBoite::Information},
                 {!section, QStringLiteral("Veuillez sélectionner une section"), GenreBoite::Information}}))
        return;
    const QString doublon = QStringLiteral("Il existe un niveau portant ce Nom ou ce Code.");
    SqlRows niveaux;
    // When Lire reports failure, validation stops without saving.
    if (!Lire([&] { niveaux = TAPDataModule::instance().select(Connexion::Annee, kTousLesNiveaux); }))
        return;
    // This first duplicate check runs on a plain read, before any transaction, so the common case
    // is refused before anything is locked.
    if (Refuser({{ConflitDoublon(niveaux, {{QStringLiteral("nom"), nom}, {QStringLiteral("code"), code}}), doublon,
                  GenreBoite::Erreur}}))
        return;
    int ordre = 0;
    // ordre is only read when Executer reports success, so its start value of 0 is never handed
    // on.
    const bool cree = Executer([&] {
        // Another workstation may have saved the same name since (the code
        // is the table's key: the server refuses that one itself).
        RefuserDoublonSousVerrou(kTousLesNiveaux, {{QStringLiteral("nom"), nom}, {QStringLiteral("code"), code}}, doublon,
                                 GenreBoite::Erreur);
        EcrireSansDoublon([&] { ordre = InsererNiveau(code, nom, section->GetId()); }, doublon, GenreBoite::Erreur);
    });
    if (!cree)
        return;
    // The order actually given can exceed the previewed one. If 4 was previewed while another
    // workstation inserted order 4, this level gets 5.
    OrdreCourant = ordre;
    // The callback is optional; an empty NiveauCree is skipped.
    if (NiveauCree)
        NiveauCree(TCNiveau(code, nom, ordre));
    EditCode->clear();
    EditNom->clear();
    accept();
}
