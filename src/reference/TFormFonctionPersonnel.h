#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;
class QPlainTextEdit;

// The staff functions (teacher, bursar...) with a description; a function
// still held by a staff member cannot be deleted.
class TFormFonctionPersonnel : public TFenetreReference {
    Q_OBJECT
public:
    explicit TFormFonctionPersonnel(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    static constexpr int kLongueurDescription = 255;

    QLineEdit* EditRecherche;
    QLineEdit* EditCode;
    QLineEdit* EditNom;
    QPlainTextEdit* MemoDescription;

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    void AnnulerSaisie() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("id"); }
    QString Table() const override { return QStringLiteral("fonction"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    QList<Garde> Gardes() const override;
    void Supprimer(const SqlRow& ligne) override;
};
