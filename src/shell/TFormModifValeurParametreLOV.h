#pragma once

#include "shell/TFormModifValeurParametre.h"

class QComboBox;

// Parameters whose value is one of a list kept in `parametres_values`.
class TFormModifValeurParametreLOV : public TFormModifValeurParametre {
    Q_OBJECT
public:
    TFormModifValeurParametreLOV(const TParametre& parametre, const QStringList& valeurs, QWidget* parent);

    QComboBox* ComboBoxLOV;

public slots:
    void BitBtnEnregistrerClick() override;
};
