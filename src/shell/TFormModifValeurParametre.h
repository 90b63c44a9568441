#pragma once

#include "data/TParametre.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

// What the four value editors of a parameter share: the name and the
// description above, the value control in between, "&Enregistrer" and
// "&Fermer" below, and the save of the parameter.
class TFormModifValeurParametre : public QDialog {
    Q_OBJECT
public:
    TFormModifValeurParametre(const TParametre& parametre, const QString& nom, QWidget* parent);

    TParametre Parametre;

    QLabel* LabelNom;
    QLabel* LabelDescription;
    QPushButton* BitBtnEnregistrer;
    QPushButton* BitBtnFermer;

public slots:
    virtual void BitBtnEnregistrerClick() = 0;

protected:
    // Where an editor puts its value control.
    QVBoxLayout* zoneValeur() const { return m_zoneValeur; }
    // Saves `Parametre` for the session's year, with `avant` run first in
    // the same transaction (a journal row); closes on success, shows the
    // error and stays open on failure.
    bool Sauver(const std::function<void()>& avant = {});

private:
    QVBoxLayout* m_zoneValeur;
};
