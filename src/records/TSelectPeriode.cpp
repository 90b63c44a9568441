/*
 * Runs the period dialog for the hours documents. OuvrirDetaille first looks up the teacher by
 * matricule, while OuvrirResume needs none. Both then call Initialiser, which records the mode,
 * shows the owed-hours button only for the summary and presets the dates from the server clock.
 * The window runs modally only when every step has succeeded. Printing builds the document for the
 * mode and period and previews it, and the window stays open afterwards.
 */
#include "records/TSelectPeriode.h"

#include "data/Errors.h"
#include "data/ServerClock.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "records/TImprimeHeuresDuesPerdues.h"
#include "records/TImprimeHoraires.h"
#include "ui/ChampDate.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

TSelectPeriode::TSelectPeriode(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectPeriode"));
    DateTimePickerDebut = CreerChampDate(this, QStringLiteral("DateTimePickerDebut"));
    DateTimePickerFin = CreerChampDate(this, QStringLiteral("DateTimePickerFin"));
    CheckBoxHeureValide = new QCheckBox(QStringLiteral("Uniquement les heures validées"), this);
    CheckBoxHeureValide->setObjectName(QStringLiteral("CheckBoxHeureValide"));
    // Ticked at the start, so only validated hours are counted unless the user clears it.
    CheckBoxHeureValide->setChecked(true);
    BitBtnImprimer = CreerBouton(this, QStringLiteral("&Imprimer"), QStringLiteral("BitBtnImprimer"));
    // Default button, so Enter prints.
    BitBtnImprimer->setDefault(true);
    BitBtnHeuresDues = CreerBouton(this, QStringLiteral("Heures &dues et perdues"), QStringLiteral("BitBtnHeuresDues"));
    // Hidden here; Initialiser shows it for mode 1 only.
    BitBtnHeuresDues->setVisible(false);
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    auto* formulaire = new QFormLayout;
    formulaire->addRow(QStringLiteral("Du :"), DateTimePickerDebut);
    formulaire->addRow(QStringLiteral("Au :"), DateTimePickerFin);
    formulaire->addRow(CheckBoxHeureValide);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(formulaire);
    colonne->addLayout(LigneBoutons({}, {BitBtnImprimer, BitBtnHeuresDues, BitBtnFermer}));
    connect(BitBtnImprimer, &QPushButton::clicked, this, &TSelectPeriode::BitBtnImprimerClick);
    connect(BitBtnHeuresDues, &QPushButton::clicked, this, &TSelectPeriode::BitBtnHeuresDuesClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

bool TSelectPeriode::Initialiser(int mode) {
    appel = mode;
    BitBtnHeuresDues->setVisible(mode == 1);
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" -- Sélectionnez la période"));
    return Lire([&] {
        const QDate aujourdhui = GetServerDateTime().date();
        // For example, a server date on the 17th of a month gives a period from the 1st to the
        // 17th of that month.
        DateTimePickerDebut->setDate(QDate(aujourdhui.year(), aujourdhui.month(), 1));
        DateTimePickerFin->setDate(aujourdhui);
    });
}

void TSelectPeriode::OuvrirDetaille(QWidget* parent, const QString& matricule) {
    TSelectPeriode fenetre(parent);
    const bool pret = Lire([&] {
        // A missing teacher is thrown inside Lire so that it reaches the same error box as a
        // failed read, and pret becomes false.
        fenetre.CEnseignant = TCEnseignant::findByMatricule(matricule);
        if (!fenetre.CEnseignant)
            throw AppError(QStringLiteral("Aucun enseignant n'a le matricule ") + matricule + QLatin1Char('.'));
    });
    // Initialiser is only reached once the teacher has been found.
    if (pret && fenetre.Initialiser(0))
        runModal(fenetre);
}

void TSelectPeriode::OuvrirResume(QWidget* parent) {
    TSelectPeriode fenetre(parent);
    if (fenetre.Initialiser(1))
        runModal(fenetre);
}

std::unique_ptr<TImprimeHoraires> TSelectPeriode::PreparerDocument() const {
    std::unique_ptr<TImprimeHoraires> document;
    // Mode 0 needs a teacher; any other mode gives the summary of every teacher.
    if (appel == 0) {
        if (!CEnseignant)
            throw AppError(QStringLiteral("Aucun enseignant Sélectionné."));
        document = std::make_unique<TImprimeHoraireDetaille>(*CEnseignant);
    } else {
        document = std::make_unique<TImprimeHoraireResume>();
    }
    // Both documents read the session year, the two dates as picked and the checkbox.
    document->Preparer(Session::current().Annee, DateTimePickerDebut->date(), DateTimePickerFin->date(),
                       CheckBoxHeureValide->isChecked());
    return document;
}

void TSelectPeriode::BitBtnImprimerClick() {
    std::unique_ptr<TImprimeHoraires> document;
    // Preparing inside Lire turns a thrown error into an error box and skips the preview; the
    // preview itself runs outside Lire.
    if (!Lire([&] { document = PreparerDocument(); }))
        return;
    document->Apercu();
}

void TSelectPeriode::BitBtnHeuresDuesClick() {
    TImprimeHeuresDuesPerdues document;
    if (!Lire([&] {
            // Uses the two dates but not the validated-hours checkbox.
            document.Preparer(ChargerHeuresDuesPerdues(Session::current().Annee, DateTimePickerDebut->date(),
                                                       DateTimePickerFin->date()));
        }))
        return;
    document.Apercu();
}
