#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;

// The rooms: searched by any part of their name, created and renamed with
// their seating capacity, deleted while no class lives in them and no
// lesson allocation uses them.
class TFormSalle : public FenetreReference {
    Q_OBJECT
public:
    explicit TFormSalle(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QLineEdit* EditRecherche;
    QLineEdit* EditNom;
    QLineEdit* JvValidateEditCapacite;

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void AnnulerSaisie() override;
    void ApresModification() override;
    void Supprimer(const SqlRow& ligne) override;
};
