#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// This program's own settings in the school's `configuration` row: the
// suffixes of the certificates' numbers and whether teachers' schedules
// show their hours due.
class TFormParamHoralinea : public QDialog {
    Q_OBJECT
public:
    explicit TFormParamHoralinea(QWidget* parent = nullptr);

    // Reads the settings; false (after the error box) when they cannot be read.
    bool Charger();
    static void Ouvrir(QWidget* parent, const QString& titre);

    QLineEdit* EditSuffixeCertificatDePriseDeService;
    QLineEdit* EditSuffixeCertificatDeRepriseDeService;
    QLineEdit* EditAttestationDePresence;
    QCheckBox* CheckBoxHeuresDues;
    QPushButton* ButtonEnregistrer;
    QPushButton* ButtonFermer;

public slots:
    void ButtonEnregistrerClick();
};
