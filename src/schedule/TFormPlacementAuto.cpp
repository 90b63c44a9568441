/*
 * Drives automatic placement of the year's remaining hours as a propose-then-commit dialog. Lancer
 * loads the year into m_charge, runs the placement engine with the chosen seed and time limit and
 * keeps the result as m_proposition without writing; previews can then show it in a week grid.
 * Accepter checks it against courses saved since and writes it, keeping the written courses in
 * m_ecrits so Retirer can take them all back; Abandonner drops it. actualiser follows each of
 * these to keep buttons, default button and preview list in step with the two lists.
 */
#include "schedule/TFormPlacementAuto.h"

#include "data/Session.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "model/PlacementMoteur.h"
#include "model/AnneePourFet.h"
#include "schedule/FenetreProgCours.h"
#include "ui/DialogService.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormPlacementAuto::TFormPlacementAuto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormPlacementAuto"));
    resize(760, 520);
    auto* formulaire = new QFormLayout;
    SpinLimite = new QSpinBox(this);
    // Time limit from 1 s to an hour, 60 s by default; the seed, from 0, is passed to the engine
    // as options.graine.
    SpinLimite->setRange(1, 3600);
    SpinLimite->setValue(60);
    SpinLimite->setSuffix(QStringLiteral(" s"));
    SpinGraine = new QSpinBox(this);
    SpinGraine->setRange(0, 999999);
    SpinGraine->setValue(1);
    formulaire->addRow(QStringLiteral("Li&mite de temps :"), SpinLimite);
    formulaire->addRow(QStringLiteral("&Graine :"), SpinGraine);
    MemoRapport = new QPlainTextEdit(this);
    MemoRapport->setReadOnly(true);
    // Tab goes on to the list of weeks to look at.
    MemoRapport->setTabChangesFocus(true);
    ComboApercu = new QComboBox(this);
    ComboApercu->setObjectName(QStringLiteral("ComboApercu"));
    ComboApercu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ButtonApercu = new QPushButton(QStringLiteral("&Voir"), this);
    ButtonApercu->setObjectName(QStringLiteral("ButtonApercu"));
    ButtonApercu->setToolTip(QStringLiteral("Ouvre la grille de cette salle ou de cet enseignant avec les cours "
                                            "proposés, sans rien enregistrer"));
    auto* etiquette = new QLabel(QStringLiteral("Voir la &proposition dans la grille de :"), this);
    etiquette->setBuddy(ComboApercu);
    auto* ligneApercu = new QHBoxLayout;
    ligneApercu->addWidget(etiquette);
    ligneApercu->addWidget(ComboApercu, 1);
    ligneApercu->addWidget(ButtonApercu);
    auto* boutons = new QDialogButtonBox(this);
    ButtonLancer = boutons->addButton(QStringLiteral("&Lancer"), QDialogButtonBox::ActionRole);
    // AcceptRole only places the button: the box's accepted signal is not connected, so Accepter
    // leaves the dialog open.
    ButtonAccepter = boutons->addButton(QStringLiteral("&Accepter"), QDialogButtonBox::AcceptRole);
    ButtonAbandonner = boutons->addButton(QStringLiteral("A&bandonner"), QDialogButtonBox::ActionRole);
    ButtonRetirer = boutons->addButton(QStringLiteral("&Retirer le placement"), QDialogButtonBox::ActionRole);
    ButtonFet = boutons->addButton(QStringLiteral("Exporter pour FE&T..."), QDialogButtonBox::ActionRole);
    ButtonFet->setToolTip(QStringLiteral("Écrit l'année dans un fichier pour FET, le générateur d'emplois du temps libre"));
    QPushButton* fermer = boutons->addButton(QStringLiteral("&Fermer"), QDialogButtonBox::RejectRole);
    ButtonLancer->setDefault(true);
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(formulaire);
    disposition->addWidget(MemoRapport, 1);
    disposition->addLayout(ligneApercu);
    disposition->addWidget(boutons);
    connect(ButtonLancer, &QPushButton::clicked, this, &TFormPlacementAuto::Lancer);
    connect(ButtonAccepter, &QPushButton::clicked, this, &TFormPlacementAuto::Accepter);
    connect(ButtonAbandonner, &QPushButton::clicked, this, &TFormPlacementAuto::Abandonner);
    connect(ButtonRetirer, &QPushButton::clicked, this, &TFormPlacementAuto::Retirer);
    connect(ButtonApercu, &QPushButton::clicked, this, &TFormPlacementAuto::Apercu);
    connect(ButtonFet, &QPushButton::clicked, this, &TFormPlacementAuto::ExporterPourFet);
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);
    // Reads the year once to tell how many hours remain, then sets the empty state: only Lancer
    // enabled.
    AnnoncerHeuresAPlacer();
    actualiser();
}

void TFormPlacementAuto::AnnoncerHeuresAPlacer() {
    Lire([this] {
        const PlacementCharge charge = ChargerPlacement(Session::current().Annee);
        int aPlacer = 0, attribuees = 0;
        // Sums over allocations what remains to place and what is allotted; e.g. allocations with
        // 3 of 4 and 0 of 2 hours give "3 heures sur les 6".
        for (const auto& a : charge.probleme.allocations) {
            aPlacer += a.heures;
            attribuees += a.heuresTotal;
        }
        const QStringList volumes = VolumesEcartes(charge);
        // Set-aside volumes, one per line, head the report, followed by a blank line.
        const QString ecartes = volumes.isEmpty() ? QString() : volumes.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
        MemoRapport->setPlainText(
            ecartes + (aPlacer == 0
                ? QStringLiteral("Toutes les heures attribuées aux classes sont déjà placées : il n'y a rien à compléter.")
                : QStringLiteral("%1 heures sur les %2 attribuées aux classes restent à placer. « Lancer » les place "
                                 "autour des cours déjà placés, qui ne bougent pas ; rien n'est enregistré avant "
                                 "« Accepter ».")
                      .arg(aPlacer)
                      .arg(attribuees)));
    });
}

void TFormPlacementAuto::Ouvrir(QWidget* parent) {
    TFormPlacementAuto fenetre(parent);
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" - Compléter automatiquement l'emploi du temps"));
    runModal(fenetre);
}

void TFormPlacementAuto::actualiser() {
    // A proposal enables Accepter and Abandonner and disables Lancer, so a new run needs the
    // current one accepted or abandoned; Retirer needs written courses.
    ButtonAccepter->setEnabled(!m_proposition.isEmpty());
    ButtonAbandonner->setEnabled(!m_proposition.isEmpty());
    ButtonRetirer->setEnabled(!m_ecrits.isEmpty());
    ButtonLancer->setEnabled(m_proposition.isEmpty());
    // The list follows the proposal; with one, Enter opens the chosen week.
    if (m_proposition.isEmpty() != m_vues.isEmpty()) {
        m_vues = m_proposition.isEmpty() ? QList<VueProposee>() : VuesProposees(m_proposition);
        ComboApercu->clear();
        for (const VueProposee& v : std::as_const(m_vues))
            ComboApercu->addItem(v.libelle);
    }
    ComboApercu->setEnabled(!m_vues.isEmpty());
    ButtonApercu->setEnabled(!m_vues.isEmpty());
    if (m_vues.isEmpty())
        ButtonLancer->setDefault(true);
    else
        ButtonApercu->setDefault(true);
}

void TFormPlacementAuto::ExporterPourFet() {
    const QString annee = Session::current().Annee;
    const QString chemin = dialogs().saveFileName(
        QStringLiteral("Exporter l'année pour FET"), QStringLiteral("Fichiers FET (*.fet)"),
        QStringLiteral("emploi_du_temps_%1.fet").arg(QString(annee).replace(QLatin1Char('/'), QLatin1Char('-'))));
    // An empty path, no file chosen, stops here.
    if (chemin.isEmpty())
        return;
    Lire([&] { dialogs().information(ResumeExportFet(ExporterAnneePourFet(annee, chemin), chemin)); });
}

void TFormPlacementAuto::Apercu() {
    const int i = ComboApercu->currentIndex();
    // Guards against an empty list or an index out of step with it.
    if (m_proposition.isEmpty() || i < 0 || i >= m_vues.size())
        return;
    if (FenetreProgCours* fenetre = OuvrirApercu(this, m_vues.at(i), m_proposition))
        m_apercus.append(fenetre);
}

QList<FenetreProgCours*> TFormPlacementAuto::Apercus() const {
    QList<FenetreProgCours*> ouverts;
    // Skips previews already freed or hidden.
    for (const QPointer<FenetreProgCours>& f : m_apercus)
        if (f && f->isVisible())
            ouverts.append(f.data());
    return ouverts;
}

void TFormPlacementAuto::fermerApercus() {
    // A preview shows the proposal as it was: once accepted, abandoned or
    // replaced it would mislead.
    for (const QPointer<FenetreProgCours>& f : std::as_const(m_apercus))
        if (f)
            f->close();
    m_apercus.clear();
}

// Any way of ending the dialog closes the previews too.
void TFormPlacementAuto::done(int resultat) {
    fermerApercus();
    QDialog::done(resultat);
}

void TFormPlacementAuto::Lancer() {
    fermerApercus();
    Lire([this] {
        // Reloaded on every run, so courses placed since are taken into account; m_charge is kept
        // for Accepter and Retirer, which use its grille.
        m_charge = ChargerPlacement(Session::current().Annee);
        PlacementOptions options;
        options.graine = quint32(SpinGraine->value());
        options.limiteSecondes = SpinLimite->value();
        options.pas = PasFixes;
        QProgressDialog progression(QStringLiteral("Placement des heures en cours..."), QStringLiteral("&Annuler"), 0,
                                    100, this);
        // Blocks this window only, and appears only if the run lasts over half a second.
        progression.setWindowModality(Qt::WindowModal);
        progression.setMinimumDuration(500);
        // processEvents keeps Annuler responsive while the engine works; the returned flag turns
        // false once Annuler was pressed.
        options.progression = [&progression](int pourcent, int placees, int total) {
            progression.setValue(pourcent);
            progression.setLabelText(QStringLiteral("Placement des heures en cours : %1 sur %2 placées.")
                                         .arg(placees)
                                         .arg(total));
            QApplication::processEvents();
            return !progression.wasCanceled();
        };
        const PlacementResultat resultat = PlacerAutomatiquement(m_charge->probleme, options);
        // Hides the progress box before the report is written.
        progression.reset();
        if (resultat.annule) {
            MemoRapport->setPlainText(QStringLiteral("Placement annulé : rien n'a été proposé ni enregistré."));
            // A cancelled run leaves no proposal, so Lancer stays available.
            m_proposition.clear();
        } else {
            m_proposition = CoursProposes(*m_charge, resultat);
            MemoRapport->setPlainText(RapportPlacement(*m_charge, resultat) +
                                      (m_proposition.isEmpty()
                                           ? QStringLiteral("\n\nAucune heure à placer.")
                                           : QStringLiteral("\n\nRien n'est encore enregistré. « Voir » montre la "
                                                            "grille d'une salle ou d'un enseignant avec les cours "
                                                            "proposés ; Accepter les enregistre ; Abandonner les "
                                                            "oublie.")));
        }
    });
    // Runs whatever Lire's outcome, so the buttons match the proposal even after a failed read.
    actualiser();
}

void TFormPlacementAuto::Accepter() {
    if (m_proposition.isEmpty() || !m_charge)
        return;
    fermerApercus();
    Executer(
        [this] {
            // The proposal came from the year as read by Lancer; a clash with courses saved since
            // throws before AppliquerProposition, so nothing is written.
            const QString conflits = ConflitsProposition(m_proposition);
            if (!conflits.isEmpty())
                throw ConflitEnregistrement(QStringLiteral("Rien n'a été enregistré : la proposition rencontre des "
                                                           "cours enregistrés depuis.\r\n") + conflits);
            // m_ecrits replaces any earlier list, so Retirer undoes only the latest accepted
            // placement.
            m_ecrits = AppliquerProposition(m_proposition, m_charge->grille, Session::current().Login);
            m_proposition.clear();
            MemoRapport->appendPlainText(QStringLiteral("\n%1 cours enregistrés. « Retirer le placement » les retire "
                                                        "tous ensemble.")
                                             .arg(m_ecrits.size()));
        },
        {QStringLiteral("Le placement n'a pas été enregistré.\r\n"), GenreBoite::Erreur, true});
    actualiser();
}

void TFormPlacementAuto::Abandonner() {
    fermerApercus();
    m_proposition.clear();
    MemoRapport->appendPlainText(QStringLiteral("\nProposition abandonnée : rien n'a été enregistré."));
    actualiser();
}

void TFormPlacementAuto::Retirer() {
    // Nothing written, no loaded year, or a No answer ends here without change.
    if (m_ecrits.isEmpty() || !m_charge ||
        !dialogs().confirmYesNo(QStringLiteral("Retirer les %1 cours placés automatiquement ?").arg(m_ecrits.size())))
        return;
    const bool fait = Executer(
        [this] { RetirerProposition(m_ecrits, m_charge->grille, Session::current().Login); },
        {QStringLiteral("Le placement n'a pas été retiré.\r\n"), GenreBoite::Erreur, true});
    // On failure m_ecrits is kept, so Retirer can be tried again.
    if (fait) {
        MemoRapport->appendPlainText(QStringLiteral("\nLes %1 cours placés automatiquement ont été retirés.")
                                         .arg(m_ecrits.size()));
        m_ecrits.clear();
    }
    actualiser();
}
