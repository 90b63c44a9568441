#pragma once

#include "ui/FenetreReference.h"

class QLineEdit;
class QPlainTextEdit;

// The staff functions (teacher, bursar...) with a description; a function
// still held by a staff member cannot be deleted.
class TFormFonctionPersonnel : public FenetreReference {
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
    void ApresCreation() override;
};
