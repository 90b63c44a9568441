#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;

// The teaching departments, each with an optional head (a teacher chosen
// in the teacher chooser); a department that still has staff or lessons
// cannot be deleted.
class TFormDepartement : public TFenetreReference {
    Q_OBJECT
public:
    explicit TFormDepartement(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QString name;                 // label of the department being modified
    int No = 0;                   // its number
    QString MatriculeEnseignant;  // the chosen head, empty for none

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* EditAnimateurPedagogique;
    QPushButton* BitBtn9;

public slots:
    // Opens the teacher chooser; a teacher chosen there becomes the head.
    void ChoisirAnimateur();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

    RequeteListe Requete() const override;
    void PreparerCreation() override;
    void PreparerModification(const SqlRow& ligne) override;
    void ViderChamps() override;
    void AnnulerSaisie() override;
    bool ChampsRefuses() override;
    QString RequeteDoublons() const override;
    QString Cle() const override { return QStringLiteral("num"); }
    QString Table() const override { return QStringLiteral("departement"); }
    QList<Doublon> Doublons(bool creation) const override;
    void Ecrire(bool creation) override;
    void ApresCreation() override;
    QList<Garde> Gardes() const override;
    void Supprimer(const SqlRow& ligne) override;
};
