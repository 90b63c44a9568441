/*
 * A one-field time dialog: setHeure presets the time, Heure returns it cut to hours and minutes,
 * and OK accepts only when the optional Valider callback agrees with that value.
 */
#include "schedule/TSelectHeureForm.h"

#include "ui/ChampDate.h"
#include "ui/DialogService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>

TSelectHeureForm::TSelectHeureForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectHeureForm"));
    setWindowTitle(QStringLiteral("Selectionnez l'heure"));
    DateTimePickerHeure = CreerChampHeure(this, QStringLiteral("DateTimePickerHeure"));
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    auto* ligne = new QHBoxLayout(this);
    ligne->addWidget(DateTimePickerHeure, 1);
    ligne->addWidget(ButtonOK);
    connect(ButtonOK, &QPushButton::clicked, this, &TSelectHeureForm::ButtonOKClick);
    resize(240, 60);
    // Centred on the slots window rather than on the screen.
    if (parent)
        move(parent->geometry().center() - rect().center());
}

QTime TSelectHeureForm::Heure() const {
    const QTime t = DateTimePickerHeure->time();
    // Seconds and milliseconds are dropped: 10:15:42 becomes 10:15, and that is the value Valider
    // checks.
    return QTime(t.hour(), t.minute());
}

void TSelectHeureForm::setHeure(const QTime& heure) {
    DateTimePickerHeure->setTime(heure);
}

void TSelectHeureForm::ButtonOKClick() {
    // With no Valider set, every time is accepted.
    if (Valider && !Valider(Heure())) {
        dialogs().warning(QStringLiteral("Heure incorrecte"));
        return;
    }
    accept();
}
