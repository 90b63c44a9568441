#pragma once

#include "data/SqlRow.h"

#include <QDialog>

#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class GrilleSql;
class ListeRecherche;
namespace Ui {
class TListeEnseignements;
}

// The review of the lesson log of one class over a period, with its
// filters (room, teacher's name or matricule, state). Entries are validated
// (one, or every row shown), deleted while not validated, or have their
// summary corrected, each as the user's rights allow.
class TListeEnseignements : public QDialog {
    Q_OBJECT
public:
    explicit TListeEnseignements(QWidget* parent = nullptr);
    ~TListeEnseignements() override;

    // Opening from the menu: period, filters, first refresh, rights, shown.
    static void Ouvrir(QWidget* parent);
    // What Ouvrir does before showing the window.
    void Initialiser();

    QString Trich;
    QString Trisens;
    QString ListeClasses;

    QDateEdit* DateTimePickerDebut;
    QDateEdit* DateTimePickerFin;
    QComboBox* ComboBoxSalle;
    QComboBox* ComboBoxSection;
    QComboBox* ComboBoxNiveau;
    QComboBox* ComboBoxClasse;
    ListeRecherche* Liste;
    QGroupBox* RadioGroupCritereRecherche;
    QLineEdit* EditRecherche;
    QGroupBox* RadioGroupEtatEnseignement;
    GrilleSql* DBGrid1;
    QPlainTextEdit* DBMemo1;
    QLabel* LabelListeClasse;
    QPushButton* BitBtnRemplir;
    QPushButton* BitBtnValider;
    QPushButton* BitBtnToutValider;
    QPushButton* BitBtnModifier;
    QPushButton* BitBtnSupprimer;
    QPushButton* BitBtnFermer;

    // 0 "Tout", 1 "Validé", 2 "Non Validé".
    int EtatEnseignement() const;
    void setEtatEnseignement(int etat);

public slots:
    void Rafraichirtab();
    void DBGrid1RowChange();
    void ComboBoxSectionChange();
    void ComboBoxNiveauChange();
    void RadioGroupEtatEnseignementClick();
    void BitBtnValiderClick();
    void BitBtnToutValiderClick();
    void BitBtnSupprimerClick();
    void BitBtnModifierClick();
    void BitBtnRemplirClick();

private:
    void ActiverBoutonsOuverture();
    void ChargerNiveaux();
    void ChargerClasses();

    // The form of TListeEnseignements.ui: the public controls above point into it.
    std::unique_ptr<Ui::TListeEnseignements> ui;
    QButtonGroup* m_etats;
    bool m_pret = false;  // the filters are filled: their changes refresh
};
