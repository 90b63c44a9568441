#pragma once

#include "ui/ListeRecherche.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QPushButton;

// The accounts of the year, active or suspended ones, searched by login or
// name; from here accounts are created, renamed, suspended, reactivated and
// given a new password. Each change needs its right held in an active year.
class TListeUtilisateurs : public QDialog {
    Q_OBJECT
public:
    explicit TListeUtilisateurs(QWidget* parent = nullptr);
    static void Ouvrir(QWidget* parent);

    ListeRecherche* Liste;
    QCheckBox* CheckBoxActifs;
    QPushButton* BitBtnNouveau;
    QPushButton* BitBtnModifier;
    QPushButton* BitBtnActiver;
    QPushButton* BitBtnFermer;
    QAction* ReinitialiserMotDePasse;

public slots:
    void RefreshDBGrid();
    // Enables the buttons for the current row and the session's rights.
    void ActualiserBoutons();
    void BitBtnNouveauClick();
    void BitBtnModifierClick();
    void BitBtnActiverClick();
    void ReinitialiserMotDePasseClick();

private:
    RequeteListe Requete() const;
};
