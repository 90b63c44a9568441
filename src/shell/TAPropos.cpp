/*
 * Builds a fixed-size About dialog: a logo square and a bold product name above a version line, a
 * fixed description, and a close button that accepts the dialog. The product name, logo and
 * version stay empty until Initialiser fills them after construction.
 */
#include "shell/TAPropos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

TAPropos::TAPropos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("APropos"));
    setWindowTitle(QStringLiteral("A propos"));
    // Only the title and close hints are given, so the window shows no minimise or maximise
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setFixedSize(96, 96);
    // Any pixmap is stretched to the fixed 96 by 96 square, whatever its own proportions.
    ImageLogo->setScaledContents(true);

    LabelProduit = new QLabel(this);
    LabelProduit->setObjectName(QStringLiteral("LabelProduit"));
    QFont titre = LabelProduit->font();
    // The product name is drawn six points larger than the label's default font.
    titre.setPointSize(titre.pointSize() + 6);
    titre.setBold(true);
    LabelProduit->setFont(titre);
    LabelVersion = new QLabel(this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));

    LabelAuteur = new QLabel(
        QStringLiteral("Emplois de temps, cahier de texte et heures d'enseignement.\n"
                       "Un module de la suite VELMIS pour les établissements scolaires.\n\n"
                       "Toutes les données sont conservées sur le serveur de base de données de "
                       "l'établissement."),
        this);
    LabelAuteur->setObjectName(QStringLiteral("LabelAuteur"));
    LabelAuteur->setWordWrap(true);

    BitBtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
    BitBtnFermer->setObjectName(QStringLiteral("BitBtnFermer"));
    // As the default button, it closes the box through accept when Enter is pressed.
    BitBtnFermer->setDefault(true);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::accept);

    auto* entete = new QGridLayout;
    // The logo spans both rows, so the name sits bottom-aligned and the version top-aligned beside
    // it; column 1 takes all the spare width.
    entete->addWidget(ImageLogo, 0, 0, 2, 1);
    entete->addWidget(LabelProduit, 0, 1, Qt::AlignBottom);
    entete->addWidget(LabelVersion, 1, 1, Qt::AlignTop);
    entete->setColumnStretch(1, 1);
    entete->setHorizontalSpacing(16);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BitBtnFermer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->addLayout(entete);
    layout->addSpacing(12);
    layout->addWidget(LabelAuteur);
    layout->addStretch();
    layout->addLayout(boutons);
    setFixedSize(440, 280);
}

void TAPropos::Initialiser(const QString& produit, const QPixmap& logo, const QString& version) {
    LabelProduit->setText(produit);
    ImageLogo->setPixmap(logo);
    LabelVersion->setText(version);
}
