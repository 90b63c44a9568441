/*
 * Copies one class's allocations into another class of the same year. Initialiser fills both
 * combos with the year's classes. BitBtnReconduireClick checks that two different classes are
 * chosen. It then runs one INSERT ... SELECT and writes a journal entry, both inside a single
 * Executer call.
 */
#include "schedule/TFormReconduireParametrageClasse.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "model/TCClasse.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormReconduireParametrageClasse::TFormReconduireParametrageClasse(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormReconduireParametrageClasse"));
    ComboBoxClasseSource = new QComboBox(this);
    ComboBoxClasseSource->setObjectName(QStringLiteral("ComboBoxClasseSource"));
    ComboBoxClasseDestination = new QComboBox(this);
    ComboBoxClasseDestination->setObjectName(QStringLiteral("ComboBoxClasseDestination"));
    BitBtnReconduire = CreerBouton(this, QStringLiteral("&Reconduire"), QStringLiteral("BitBtnReconduire"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnReconduire, &QPushButton::clicked, this, &TFormReconduireParametrageClasse::BitBtnReconduireClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Classe source :"), ComboBoxClasseSource);
    champs->addRow(QStringLiteral("Classe destination :"), ComboBoxClasseDestination);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addStretch(1);
    colonne->addLayout(LigneBoutons({}, {BitBtnReconduire, BitBtnFermer}));
    resize(560, 170);
}

void TFormReconduireParametrageClasse::Ouvrir(QWidget* parent) {
    TFormReconduireParametrageClasse fenetre(parent);
    // Both combos are filled before the window is shown.
    fenetre.Initialiser();
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral("  -- Reconduire le paramétrage des classes lecons d'une classe vers une autre"));
    runModal(fenetre);
}

void TFormReconduireParametrageClasse::Initialiser() {
    Lire([&] {
        const QList<TCClasse> classes = TCClasse::Liste(Session::current().Annee, QString());
        const auto texte = [](const TCClasse& c) { return c.GetLibelle(); };
        // Both combos get the same list of classes, shown by their label.
        Remplir(ComboBoxClasseSource, classes, texte, {}, true);
        Remplir(ComboBoxClasseDestination, classes, texte, {}, true);
    });
}

void TFormReconduireParametrageClasse::BitBtnReconduireClick() {
    const auto source = ElementCourant<TCClasse>(ComboBoxClasseSource);
    const auto destination = ElementCourant<TCClasse>(ComboBoxClasseDestination);
    // Each combo must have a class selected, and the two must differ by code. The third test
    // checks both values before dereferencing them.
    if (Refuser({{!source, QStringLiteral("veuillez sélectionner la classe source."), GenreBoite::Erreur},
                 {!destination, QStringLiteral("veuillez sélectionner la classe destination."), GenreBoite::Erreur},
                 {source && destination && source->GetCode() == destination->GetCode(),
                  QStringLiteral("Vous devez sélecter des classes différentes")}}))
        return;
    // The login is read once and used both as the journal's user and inside the message text.
    const QString login = Session::current().Login;
    Executer([&] {
        // Only lessons the destination lacks are copied, with the source's teacher, weekly volume
        // and room. If the source has MATH and PHYS and the destination already has MATH, only
        // PHYS is inserted, and the destination's MATH row is left unchanged. The destination code
        // is bound twice, under two names, once for the inserted value and once for the exclusion.
        TAPDataModule::instance().execute(
            Connexion::Annee,
            QStringLiteral("INSERT INTO classe_lecon (code_classe, code_lecon, matricule_enseignant, "
                           "volume_horaire_hebdomadaire, id_salle)  SELECT :destination, CL.code_lecon, "
                           "CL.matricule_enseignant, CL.volume_horaire_hebdomadaire, CL.id_salle FROM CLASSE_LECON CL "
                           "WHERE CL.code_classe = :source AND CL.code_lecon NOT IN (SELECT CL2.code_lecon FROM "
                           "classe_lecon CL2 WHERE CL2.code_classe = :destination2)"),
            {{QStringLiteral("destination"), destination->GetCode()},
             {QStringLiteral("source"), source->GetCode()},
             {QStringLiteral("destination2"), destination->GetCode()}});
        // The journal entry is written after the insert, within the same Executer call, naming the
        // source and destination codes.
        TJournal::UpdateJournal(login,
                                QStringLiteral("[") + login + QStringLiteral("] ") +
                                    QStringLiteral("Reconducion de la configuration des leçons par enseignant de la "
                                                   "classe ") +
                                    source->GetCode() + QStringLiteral(" vers la classe ") + destination->GetCode(),
                                TJournal::DomaineElementsDeBase, TJournal::OperationAjout);
    });
}
