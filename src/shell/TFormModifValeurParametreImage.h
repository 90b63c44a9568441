#pragma once

#include "shell/TFormModifValeurParametre.h"

#include <QByteArray>

// Picture parameters: a bitmap of at most 512 Ko, or none.
class TFormModifValeurParametreImage : public TFormModifValeurParametre {
    Q_OBJECT
public:
    TFormModifValeurParametreImage(const TParametre& parametre, QWidget* parent);

    QLabel* ImageParam;
    QPushButton* BitBtnCharger;
    QPushButton* BitBtnSupprimer;
    bool PhotoValide = false;
    // The picture shown, as stored: empty when none.
    QByteArray Photo;

public slots:
    void BitBtnChargerClick();
    void BitBtnSupprimerClick();
    void BitBtnEnregistrerClick() override;

private:
    void montrer(const QByteArray& octets);
};
