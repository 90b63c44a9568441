#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The About box: the product's name, its logo and version, the maker's lines.
class TAPropos : public QDialog {
    Q_OBJECT
public:
    explicit TAPropos(QWidget* parent = nullptr);

    // The product name, the picture lent by the main window and the version
    // text shown right after the picture.
    void Initialiser(const QString& produit, const QPixmap& logo, const QString& version);

    QLabel* ImageLogo;
    QLabel* LabelProduit;
    QLabel* LabelVersion;
    QLabel* LabelAuteur;
    QPushButton* BitBtnFermer;
};
