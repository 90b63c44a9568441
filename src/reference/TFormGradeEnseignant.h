#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;

// The staff grades with the weekly hours each owes; a grade still held by
// a staff member cannot be deleted.
class TFormGradeEnseignant : public TFenetreReference {
    Q_OBJECT
public:
    explicit TFormGradeEnseignant(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QLineEdit* Edit1;
    QLineEdit* EditCode;
    QLineEdit* EditIntitule;
    QLineEdit* JvValidateEditVolomeHoraireHebdomadaire;

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    void AnnulerSaisie() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("id"); }
    QString Table() const override { return QStringLiteral("grade"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    QList<Garde> Gardes() const override;
    void Supprimer(const SqlRow& ligne) override;
};
