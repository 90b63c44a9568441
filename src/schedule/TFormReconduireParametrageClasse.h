#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// Copies one class's allocations to another: the destination receives every
// lesson of the source that it lacks, with the same teacher, volume and
// usual room. All or nothing.
class TFormReconduireParametrageClasse : public QDialog {
    Q_OBJECT
public:
    explicit TFormReconduireParametrageClasse(QWidget* parent = nullptr);

    static void Ouvrir(QWidget* parent);

    QComboBox* ComboBoxClasseSource;
    QComboBox* ComboBoxClasseDestination;
    QPushButton* BitBtnReconduire;
    QPushButton* BitBtnFermer;

    // Both lists hold every class of the year, none selected.
    void Initialiser();

public slots:
    void BitBtnReconduireClick();
};
