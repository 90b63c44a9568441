#pragma once

#include "ui/FenetreReference.h"

class QComboBox;
class QLineEdit;

// The lessons (subjects as the schedule knows them), each in a teaching
// department or in none; a lesson allocated to a class cannot be deleted.
class TMatiereForm : public TFenetreReference {
    Q_OBJECT
public:
    explicit TMatiereForm(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QString Code;  // code and label of the lesson being modified
    QString name;

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* EditLibelle;
    QComboBox* ComboBoxDepartement;

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    void AnnulerSaisie() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("code"); }
    QString Table() const override { return QStringLiteral("lecon"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    QList<Garde> Gardes() const override;
    void Supprimer(const SqlRow& ligne) override;
};
