#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class GrilleSql;
class ListeRecherche;

// The room chooser: a double click on a room opens the room's week grid
// (mode 0) or its printed schedule (mode 1).
class TFormListeSalles : public QDialog {
    Q_OBJECT
public:
    explicit TFormListeSalles(QWidget* parent = nullptr);

    static void Ouvrir(QWidget* parent, int appel);

    int Appel = 0;

    ListeRecherche* Liste;
    QLineEdit* EditRecherche;
    GrilleSql* dbgrid1;
    QPushButton* BitBtn4;

public slots:
    void Rafraichirtab();
    void dbgrid1DblClick();
};
