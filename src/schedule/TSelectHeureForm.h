#pragma once

#include <QDialog>
#include <QTime>

#include <functional>

class QPushButton;
class QTimeEdit;

// The small time picker of the slots window. "OK" keeps the picker open
// with "Heure incorrecte" while the time is refused by `Valider`.
class TSelectHeureForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectHeureForm(QWidget* parent = nullptr);

    int Appel = 1;
    std::function<bool(const QTime&)> Valider;

    QTime Heure() const;
    void setHeure(const QTime& heure);

    QTimeEdit* DateTimePickerHeure;
    QPushButton* ButtonOK;

public slots:
    void ButtonOKClick();
};
