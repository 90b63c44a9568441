#pragma once

#include "shell/TFormModifValeurParametre.h"

class QGroupBox;
class QRadioButton;

// Yes/no parameters. Switching off the double confirmation of payment
// cancellations needs both designated users' passwords.
class TFormModifValeurParametreBollean : public TFormModifValeurParametre {
    Q_OBJECT
public:
    TFormModifValeurParametreBollean(const TParametre& parametre, QWidget* parent);

    QGroupBox* RadioGroup1;
    QRadioButton* RadioOui;  // "Oui/Vrai", value "1"
    QRadioButton* RadioNon;  // "Non/Faux", value "0"

public slots:
    void BitBtnEnregistrerClick() override;
};
