#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// First login of a teacher whose password is still his login (his
// registration number): he must choose a new password before anything else.
// Whatever the outcome the program then ends; once the password is changed
// the teacher is told to log in again with it.
class TFormInitMotDePasse : public QDialog {
    Q_OBJECT
public:
    explicit TFormInitMotDePasse(QWidget* parent = nullptr);

    QString Login;

    QLineEdit* EditNouveauMotDePasse;
    QLineEdit* EditConfirmerMotDePasse;
    QPushButton* BitBtnInitialiser;
    QPushButton* BitBtnFermer;

public slots:
    void BitBtnInitialiserClick();
    void BitBtnFermerClick();

    // Escape and the title-bar button leave as "&Fermer" does.
    void reject() override;
};
