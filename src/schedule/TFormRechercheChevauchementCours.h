#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Duplicated courses: several course rows, stored or withdrawn, for one
// teacher (by surname and first names), one room, one day, one slot and one
// lesson. Lists the courses of every such group, filtered by teacher or
// room, and deletes the checked ones.
class TFormRechercheChevauchementCours : public QDialog {
    Q_OBJECT
public:
    explicit TFormRechercheChevauchementCours(QWidget* parent = nullptr);

    static void Ouvrir(QWidget* parent);

    QComboBox* ComboBoxRecherche;
    QLineEdit* EditRecherche;
    QListWidget* CheckListBoxCours;
    QPushButton* Button1;
    QPushButton* ButtonImprimer;
    QPushButton* BoutonFermer;

public slots:
    // Rebuilds the list; false (the error shown) when the reading failed.
    bool RefreshGrid();
    void Button1Click();
    void ButtonImprimerClick();
};
