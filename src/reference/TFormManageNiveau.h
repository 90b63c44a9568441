#pragma once

#include "ui/FenetreReference.h"

class QComboBox;
class QLineEdit;

// The levels of study: searched by code and name, created after the last
// level of their section, renamed or moved to another section, and deleted
// only when they are the last of their section and have no class. Every
// change is journalled.
class TFormManageNiveau : public FenetreReference {
    Q_OBJECT
public:
    explicit TFormManageNiveau(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    int ordreCourant = 0;  // the order a level created now would take

    QLineEdit* EditRechercheCode;
    QLineEdit* EditRechercheLibelle;
    QLineEdit* EditCode;
    QLineEdit* EditNom;
    QComboBox* ComboBoxSection;
    QLineEdit* EditNiveauPrecedent;

public slots:
    void AfficherNiveauPrecedent();

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    void ApresModification() override;
    void Supprimer(const SqlRow& ligne) override;

private:
    void viderRecherche();
    QString m_nomCree;  // the level just created, previous of the next one
};
