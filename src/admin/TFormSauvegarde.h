#pragma once

#include "model/ClientMariaDB.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// Backup and restore of the whole server from the program: the server
// account (an administrator of the server, not a program login), the
// folder and the backups found in it; the work runs with its progress
// shown, and a restore first names what it will replace.
class TFormSauvegarde : public QDialog {
    Q_OBJECT
public:
    explicit TFormSauvegarde(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent, const QString& titre);

    QLineEdit* EditServeur;
    QLineEdit* EditPort;
    QLineEdit* EditCompte;
    QLineEdit* EditMotDePasse;
    QLineEdit* EditDossier;
    QPushButton* BitBtnParcourir;
    QTableWidget* GrilleSauvegardes;
    QProgressBar* BarreAvancement;
    QLabel* LabelEtape;
    QPushButton* BitBtnSauvegarder;
    QPushButton* BitBtnRestaurer;
    QPushButton* BitBtnFermer;

public slots:
    void BitBtnSauvegarderClick();
    void BitBtnRestaurerClick();
    void BitBtnParcourirClick();
    // The backups of the folder, newest first.
    void ListerSauvegardes();
    // Not while the work runs: it would be left half done.
    void reject() override;

private:
    bool compteSaisi();
    CompteServeur compte() const;
    void occupe(bool oui);
    void avancer(int pourcent, const QString& etape);

    bool m_occupe = false;
};
