#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class GrilleSql;

// The lessons allocated to one class: lesson, teacher, weekly volume and
// usual room, with add, modify and remove.
class TParametresParClasseForm : public QDialog {
    Q_OBJECT
public:
    explicit TParametresParClasseForm(QWidget* parent = nullptr);

    static void Ouvrir(QWidget* parent);

    QComboBox* ComboBoxNiveau;
    QComboBox* ComboBoxClasse;
    GrilleSql* DBGrid1;
    QLabel* LabelNombreLecons;
    QPushButton* BitBtnAjouter;
    QPushButton* BitBtnModifier;
    QPushButton* BitBtnRetirer;
    QPushButton* BitBtnFermer;

    // Rights, levels, the first level's classes and the first class's list.
    void Initialiser();
    QString CodeClasse() const;

public slots:
    void ComboBoxNiveauChange();
    void Rafraichirtab();
    void CalculNombreMatiereTotalCoefficient();
    void BitBtnAjouterClick();
    void BitBtnModifierClick();
    void BitBtnRetirerClick();
};
