#pragma once

#include "data/Session.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace Ui {
class TAssistantConfig;
}

// The installation wizard, opened when no school year exists yet. It checks
// that the installation database and the year's database exist (the suite's
// installation tool creates them), then records the first school year, the
// school's identity and the administrator account with its first rights.
//
// Pages, in the order they are reached: welcome (Panel1), year (Panel5),
// school (Panel4), administrator (Panel2), end (Panel6).
class TAssistantConfig : public QDialog {
    Q_OBJECT
public:
    explicit TAssistantConfig(Session& session, QWidget* parent = nullptr);
    ~TAssistantConfig() override;

    QStackedWidget* Pages;
    QWidget* Panel1;
    QWidget* Panel5;
    QWidget* Panel4;
    QWidget* Panel2;
    QWidget* Panel6;

    QLineEdit* AnneeScolaireEdit;
    QLineEdit* NomEtablissementEdit;
    QLineEdit* DeviseEdit;
    QLineEdit* LocalisationEdit;
    QLineEdit* TelephoneEdit;
    QLineEdit* AdresseEdit;
    QLineEdit* FaxEdit;
    QLineEdit* NomUtilisateurEdit;
    QLineEdit* LoginEdit;
    QLineEdit* MotDePasseAPEdit;
    QLineEdit* ConfirmMotDePasseEdit;

    QPushButton* BitBtn3;  // "&Précédent"
    QPushButton* BitBtn4;  // "&Suivant", "&Terminer" on the last page
    QPushButton* BitBtn5;  // "&Quitter"

    int Etape = 0;       // current step, 0 to 4
    int Num = 1;         // 1 when the school and administrator pages are on the path
    bool flag = false;   // the year must be added to the installation's list
    bool ConfigurationVide = false;  // the year database has no configuration row
    bool OK = false;     // true after a successful end
    // The administrator gets every right of the catalogue, not only the
    // administration ones: a new school then sees every menu at its first
    // login instead of granting itself the rest and logging in again.
    bool TousLesDroits = true;

    // Run as the wizard opens, on the installation connection: false, after
    // saying what to change on the server, when the server cannot hold the
    // program's tables (names compared with regard to case). The wizard
    // must then not be shown: every step would fail at its last page.
    bool VerifierServeur();

    QWidget* PageCourante() const { return Pages->currentWidget(); }


public slots:
    void BitBtn4Click();  // next / finish
    void BitBtn3Click();  // back
    void BitBtn5Click();  // quit

    // Escape asks as "&Quitter" does.
    void reject() override;

private:
    void afficher(QWidget* page);
    void etapeAnnee();
    void terminer();
    QString annee() const { return AnneeScolaireEdit->text().trimmed(); }

    // The form of TAssistantConfig.ui: the public controls above point into it.
    std::unique_ptr<Ui::TAssistantConfig> ui;
    Session& m_session;
};
