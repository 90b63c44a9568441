/*
 * The editor of list-of-values parameters. Its combo holds the values the caller read from
 * `parametres_values`, and the stored value starts selected. Saving refuses an empty selection and
 * writes the trimmed chosen text.
 */
#include "shell/TFormModifValeurParametreLOV.h"

#include "ui/Gestionnaires.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

TFormModifValeurParametreLOV::TFormModifValeurParametreLOV(const TParametre& parametre, const QStringList& valeurs,
                                                           QWidget* parent)
    : TFormModifValeurParametre(parametre, QStringLiteral("FormModifValeurParametreLOV"), parent) {
    ComboBoxLOV = new QComboBox(this);
    ComboBoxLOV->setObjectName(QStringLiteral("ComboBoxLOV"));
    ComboBoxLOV->addItems(valeurs);
    const QString actuelle = parametre.GetValeurText().trimmed();
    // An empty stored value gives index -1, and so does a stored value missing from the list. For
    // example, stored "B" with values "A" and "C" starts with no selection.
    ComboBoxLOV->setCurrentIndex(actuelle.isEmpty() ? -1 : int(valeurs.indexOf(actuelle)));
    auto* ligne = new QFormLayout;
    ligne->addRow(QStringLiteral("Valeur :"), ComboBoxLOV);
    zoneValeur()->addLayout(ligne);
    zoneValeur()->addStretch(1);
}

void TFormModifValeurParametreLOV::BitBtnEnregistrerClick() {
    // Index -1 means no value has been chosen, so saving is refused.
    if (Refuser({{ComboBoxLOV->currentIndex() < 0, QStringLiteral("Veuillez sélectionner une valeur pour ce paramètre")}}))
        return;
    Parametre.SetValeurText(ComboBoxLOV->currentText().trimmed());
    Sauver();
}
