#pragma once

#include "model/TCNiveau.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

// The small dialog that adds a level from the classes window, after the
// last level of the section chosen; the level created is handed back to
// the classes window's lists.
class TFormCreateNewNiveau : public QDialog {
    Q_OBJECT
public:
    explicit TFormCreateNewNiveau(QWidget* parent = nullptr);

    // Prepares the dialog and shows it modally; `cree` receives the level
    // once it is saved.
    static void Ouvrir(QWidget* parent, std::function<void(const TCNiveau&)> cree);

    int OrdreCourant = 1;

    QLineEdit* EditCode;
    QLineEdit* EditNom;
    QLineEdit* EditNiveauPrecedent;
    QComboBox* ComboBoxSection;
    QPushButton* BitBtnValider;
    QPushButton* BitBtnAnnuler;

    std::function<void(const TCNiveau&)> NiveauCree;

    void Preparer();

public slots:
    void AfficherNiveauPrecedent();
    void BitBtnValiderClick();
};
