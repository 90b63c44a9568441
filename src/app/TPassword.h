#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

class TAccueil;
namespace Ui {
class TPassword;
}

// The login window: choice of the school year, user name and password. Its
// timer runs the connection sequence once, right after start-up.
class TPassword : public QDialog {
    Q_OBJECT
public:
    explicit TPassword(TAccueil* accueil, QWidget* parent = nullptr);
    ~TPassword() override;

    QComboBox* ComboBoxAnnees;
    QLabel* LabelEtatAnnee;  // says when the chosen year is in preparation or an archive
    QLineEdit* EditLogin;
    QLineEdit* EditPassword;
    QPushButton* BitBtnValider;
    QPushButton* BitBtnAnnuler;
    QPushButton* BitBtnQuitter;
    QTimer* TTTimerConnexion;

    bool PeutFermer = false;
    bool Deconnexion = false;
    // Attempts made since the window was last shown; set to 5 once a
    // password passed, so that later refusals never end the program.
    int Tentatives() const { return m_tentatives; }

public slots:
    void TTTimerConnexionTimer();
    void InitData();
    void ComboBoxAnneesChange();
    void BitBtnValiderClick();
    void BitBtnAnnulerClick();
    void BitBtnQuitterClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool ouvrirAssistant();
    void fermerEtTerminer();
    // A refused attempt: the third one warns that two are left, the fifth
    // ends the program.
    void refuserTentative(const QString& message, bool compteSuspendu);
    void afficherEtatAnnee();

    // The form of TPassword.ui: the public controls above point into it.
    std::unique_ptr<Ui::TPassword> ui;
    TAccueil* m_accueil;
    int m_tentatives = 0;
};
