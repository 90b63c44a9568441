#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// Accounts for the staff members who have none yet, in one go: each login
// and initial password is the registration number, and the teacher must
// choose another password at his first login.
class TFormCreerCompteEnseignant : public QDialog {
    Q_OBJECT
public:
    explicit TFormCreerCompteEnseignant(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QCheckBox* CheckBoxToutCocher;
    QListWidget* CheckListBoxEnseignant;
    QLabel* LabelTotal;
    QLabel* LabelSelection;
    QPushButton* BitBtnCreer;
    QPushButton* BitBtnFermer;

public slots:
    void RefreshCheckListBoxEnseignant();
    void CheckBoxToutCocherClick();
    void CheckListBoxEnseignantClick();
    void BitBtnCreerClick();
};
