#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// An administrator gives an account a new password without knowing the old
// one (a teacher who forgot his).
class TFormResetPwd : public QDialog {
    Q_OBJECT
public:
    explicit TFormResetPwd(const QString& login, QWidget* parent = nullptr);

    QString Login;  // the account whose password is reset, as stored
    QLineEdit* EditNouveauMotDePasse;
    QLineEdit* EditConfirmerMotDePasse;
    QPushButton* BitBtnValider;
    QPushButton* BitBtnFermer;

public slots:
    void BitBtnValiderClick();
};
