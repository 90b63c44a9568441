#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// Chooses the department, grade or function whose staff list is printed.
class TCriterImpressionListepersonnelForm : public QDialog {
    Q_OBJECT
public:
    // 0 department, 1 grade, 2 function.
    explicit TCriterImpressionListepersonnelForm(int critere, QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent, int critere);

    int critere;
    QLabel* LabelCritere;
    QComboBox* ComboBoxCritere;
    QPushButton* BitBtnValider;
    QPushButton* BitBtnAnnuler;

    // Loads the criterion's list; false after an error box.
    bool Charger();

public slots:
    void BitBtnValiderClick();
};

// "Tout le Personnel": asks, then previews the whole staff.
void ImprimerToutLePersonnel();
