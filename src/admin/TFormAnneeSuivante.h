#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The school years of the installation: prepare the next one (its database
// made with the server account that may create databases, asked for each
// time and never kept, and filled from a year before it), and make a year
// the active one. Both need ACTIVER_ANNEE_SCOLAIRE; the server checks it
// again when a year is made active.
class TFormAnneeSuivante : public QDialog {
    Q_OBJECT
public:
    explicit TFormAnneeSuivante(QWidget* parent = nullptr);

    enum class Partie { Preparation, Activation };
    // Opens the window on the part named (focus in it).
    static void Ouvrir(QWidget* parent, const QString& titre, Partie partie);

    // Preparation
    QComboBox* ComboBoxSource;
    QLineEdit* EditNouvelleAnnee;
    QCheckBox* CheckBoxRepartition;
    QLineEdit* EditCompteServeur;
    QLineEdit* EditMotDePasseServeur;
    QPushButton* BitBtnPreparer;
    QProgressBar* ProgressBarPreparation;
    QLabel* LabelEtape;
    QPlainTextEdit* MemoRapport;
    // Activation
    QTableWidget* GridAnnees;
    QPushButton* BitBtnActiver;
    QPushButton* BitBtnFermer;

    // Reads the years again (list, source years, default new year).
    bool Charger();

public slots:
    void BitBtnPreparerClick();
    void BitBtnActiverClick();

private:
    QString m_codeActif;
};
