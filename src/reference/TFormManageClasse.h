#pragma once

#include "ui/FenetreReference.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The classes: searched by code, label or level; created and modified with
// their level, language and examination series; deleted with their lesson
// allocations and the rows the marks and pupils products keep for them,
// unless pupils are enrolled. Every change is journalled.
class TFormManageClasse : public TFenetreReference {
    Q_OBJECT
public:
    explicit TFormManageClasse(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QString Code;  // code and label of the class being modified
    QString name;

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
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    void AnnulerSaisie() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("code"); }
    QString Table() const override { return QStringLiteral("classe"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    QList<Garde> Gardes() const override;
    void Supprimer(const SqlRow& ligne) override;

private:
    void critereChange(int critere);
    void choisirNiveau(int index);
};
