#pragma once

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// One account: created with a password, or given another display name.
class TEnregUser : public QDialog {
    Q_OBJECT
public:
    explicit TEnregUser(QWidget* parent = nullptr);

    // The two ways the user list opens it.
    static void OuvrirCreation(QWidget* parent);
    static void OuvrirModification(QWidget* parent, const QString& login, const QString& nom);

    bool Edit = false;  // modifying an existing account
    QLineEdit* EditLogin;
    QLineEdit* EditNom;
    QLineEdit* EditMotDePasse;
    QLineEdit* EditConfirmerMotDePasse;
    QCheckBox* CheckBoxEnseignant;
    QPushButton* BitBtnEnregistrer;
    QPushButton* BitBtnFermer;

    // Modification mode: the login fixed, the password rows gone.
    void PasserEnModification(const QString& login, const QString& nom);

public slots:
    void BitBtnEnregistrerClick();

private:
    QFormLayout* m_champs;
};
