#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;

// The rooms: searched by any part of their name, created and renamed with
// their seating capacity, deleted while no class lives in them and no
// lesson allocation uses them.
class TFormSalle : public TFenetreReference {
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
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    void AnnulerSaisie() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("id"); }
    QString Table() const override { return QStringLiteral("salle"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    void ApresModification() override;
    QList<Garde> Gardes() const override;
    void Supprimer(const SqlRow& ligne) override;
};
