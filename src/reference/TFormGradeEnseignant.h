#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;

// The staff grades with the weekly hours each owes; a grade still held by
// a staff member cannot be deleted.
class TFormGradeEnseignant : public FenetreReference {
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
    void ApresCreation() override;
};
