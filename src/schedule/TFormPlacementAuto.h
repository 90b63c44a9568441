#pragma once

#include "model/PlacementDonnees.h"
#include "schedule/ApercuPlacement.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "Compléter automatiquement l'emploi du temps": runs the placement with
// its time limit and seed, shows progress with a cancel, then the proposal
// (hours placed, hours left and why). "Accepter" writes it in one step;
// "Retirer le placement" withdraws what was accepted, in one step too,
// while the window is open. "Abandonner" forgets the proposal. Before
// either, "Voir" opens the week of a room or a teacher the proposal
// touches, read-only, with the proposed courses marked; accepting,
// abandoning or placing again closes those previews. "Exporter pour FET"
// hands the same year to FET instead.
class TFormPlacementAuto : public QDialog {
public:
    explicit TFormPlacementAuto(QWidget* parent);
    static void Ouvrir(QWidget* parent);

    QSpinBox* SpinLimite;
    QSpinBox* SpinGraine;
    QPushButton* ButtonLancer;
    QPushButton* ButtonAccepter;
    QPushButton* ButtonAbandonner;
    QPushButton* ButtonRetirer;
    QPlainTextEdit* MemoRapport;
    QComboBox* ComboApercu;
    QPushButton* ButtonApercu;
    QPushButton* ButtonFet;
    // A fixed number of search steps (0: the search takes the whole limit).
    // The same seed and steps give the same week, whatever the machine.
    quint64 PasFixes = 0;

    // Says how many allocated hours still lack a place.
    void AnnoncerHeuresAPlacer();
    void Lancer();
    void Accepter();
    void Abandonner();
    void Retirer();
    // Writes the year to a file for FET, the free timetable generator.
    void ExporterPourFet();
    // Opens the preview of the week chosen in ComboApercu.
    void Apercu();
    // The previews still open.
    QList<FenetreProgCours*> Apercus() const;

protected:
    void done(int resultat) override;

private:
    void actualiser();
    void fermerApercus();

    std::optional<PlacementCharge> m_charge;
    QList<TCCours> m_proposition;
    QList<TCCours> m_ecrits;
    QList<VueProposee> m_vues;
    QList<QPointer<FenetreProgCours>> m_apercus;
};
