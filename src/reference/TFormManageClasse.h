#pragma once

#include "ui/FenetreReference.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The classes: searched by code, label or level; created and modified with
// their level, language and examination series; deleted with their lesson
// allocations and the rows the marks and pupils products keep for them,
// unless pupils are enrolled. Every change is journalled.
class TFormManageClasse : public FenetreReference {
    Q_OBJECT
public:
    explicit TFormManageClasse(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QLineEdit* Edit1;
    QComboBox* ComboBoxNiveauRecherche;
    QLineEdit* EditCode;
    QLineEdit* EditLibelle;
    QComboBox* ComboBoxNiveau;
    QPushButton* BitBtn7;
    QLabel* LabelExamen;
    QComboBox* ComboBoxSerie;
    QComboBox* ComboBoxLangue;

    void Initialiser();

public slots:
    // The examination and the series offered follow the level chosen.
    void ComboBoxNiveauChange();
    void LoadSerie();
    // Adds a level through the level dialog, to both level lists.
    void BitBtn7Click();

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void AnnulerSaisie() override;
    void Ecrire(bool creation) override;
    void Supprimer(const SqlRow& ligne) override;

private:
    void critereChange(int critere);
    void choisirNiveau(int index);
};
