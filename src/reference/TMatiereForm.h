#pragma once

#include "ui/FenetreReference.h"

class QComboBox;
class QLineEdit;

// The lessons (subjects as the schedule knows them), each in a teaching
// department or in none; a lesson allocated to a class cannot be deleted.
class TMatiereForm : public FenetreReference {
    Q_OBJECT
public:
    explicit TMatiereForm(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* EditLibelle;
    QComboBox* ComboBoxDepartement;

protected:
    RequeteListe Requete() const override;
    void PreparerCreation() override;
};
