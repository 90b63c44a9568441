#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;

// The teaching departments, each with an optional head (a teacher chosen
// in the teacher chooser); a department that still has staff or lessons
// cannot be deleted.
class TFormDepartement : public FenetreReference {
    Q_OBJECT
public:
    explicit TFormDepartement(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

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
};
