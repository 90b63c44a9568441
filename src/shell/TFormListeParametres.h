#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class GrilleSql;
class ListeRecherche;

// The parameters of this program and of the suite that users may see,
// filtered by type and description; "&Modifier" opens the editor of the
// selected parameter's type.
class TFormListeParametres : public QDialog {
    Q_OBJECT
public:
    explicit TFormListeParametres(QWidget* parent = nullptr);

    // Opened by the menu with this program's prefix.
    static void Ouvrir(QWidget* parent, const QString& titre);

    QString prefix = QStringLiteral("HORALINEA_");

    ListeRecherche* Liste;
    QComboBox* ComboBoxTypeParametre;
    QLineEdit* Edit1;
    GrilleSql* DBGrid1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

public slots:
    void rafraichgrid();
    void BitBtn1Click();
};
