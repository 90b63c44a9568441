#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// A user changes his own password, proving the old one first.
class TModifPassUser : public QDialog {
    Q_OBJECT
public:
    explicit TModifPassUser(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    QLineEdit* EditAncienMotDePasse;
    QLineEdit* EditNouveauMotDePasse;
    QLineEdit* EditConfirmerMotDePasse;
    QPushButton* BitBtnModifier;
    QPushButton* BitBtnFermer;

public slots:
    void BitBtnModifierClick();
};
