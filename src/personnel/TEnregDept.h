#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// A department added from the staff record, without leaving it: the new
// department is put into the record's list and chosen.
class TEnregDept : public QDialog {
    Q_OBJECT
public:
    TEnregDept(QComboBox* departements, QWidget* parent = nullptr);

    QLineEdit* EditNom;
    QPushButton* BitBtnValider;
    QPushButton* BitBtnAnnuler;

public slots:
    void BitBtnValiderClick();

private:
    QComboBox* m_departements;
};
