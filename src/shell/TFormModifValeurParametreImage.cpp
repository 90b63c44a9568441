/*
 * The editor of picture parameters: a 120x120 preview of `Photo`, buttons to load or delete it,
 * and a save that writes `Photo` as the blob. `montrer` keeps `Photo` and the preview in step.
 * `PhotoValide` records whether a picture is held. Saving without a picture asks for confirmation,
 * then stores an empty blob.
 */
#include "shell/TFormModifValeurParametreImage.h"

#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ImageBmp.h"

#include "data/Utilitaires.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TFormModifValeurParametreImage::TFormModifValeurParametreImage(const TParametre& parametre, QWidget* parent)
    : TFormModifValeurParametre(parametre, QStringLiteral("FormModifValeurParametreImage"), parent) {
    ImageParam = new QLabel(this);
    ImageParam->setObjectName(QStringLiteral("ImageParam"));
    ImageParam->setFixedSize(120, 120);
    ImageParam->setFrameShape(QFrame::Box);
    ImageParam->setAlignment(Qt::AlignCenter);
    BitBtnCharger = CreerBouton(this, QStringLiteral("&Charger la photo"), QStringLiteral("BitBtnCharger"));
    BitBtnSupprimer = CreerBouton(this, QStringLiteral("&Supprimer la photo"), QStringLiteral("BitBtnSupprimer"));
    // These buttons are not auto-default, so Enter still reaches Enregistrer.
    for (QPushButton* b : {BitBtnCharger, BitBtnSupprimer})
        b->setAutoDefault(false);
    connect(BitBtnCharger, &QPushButton::clicked, this, &TFormModifValeurParametreImage::BitBtnChargerClick);
    connect(BitBtnSupprimer, &QPushButton::clicked, this, &TFormModifValeurParametreImage::BitBtnSupprimerClick);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(BitBtnCharger);
    boutons->addWidget(BitBtnSupprimer);
    boutons->addStretch(1);
    auto* ligne = new QHBoxLayout;
    ligne->addWidget(ImageParam);
    ligne->addLayout(boutons);
    ligne->addStretch(1);
    zoneValeur()->addLayout(ligne);
    zoneValeur()->addStretch(1);
    montrer(parametre.GetValeurBlob());
    // `PhotoValide` depends only on the stored bytes, so bytes that fail to decode count as valid
    // and show a blank preview.
    PhotoValide = !Photo.isEmpty();
    resize(427, 411);
}

void TFormModifValeurParametreImage::montrer(const QByteArray& octets) {
    // `Photo` is set before decoding, so unreadable bytes are kept and saved all the same.
    Photo = octets;
    QPixmap image;
    // The preview keeps the aspect ratio within the label's 120x120; a 240x120 picture shows as
    // 120x60.
    if (!octets.isEmpty() && image.loadFromData(octets))
        ImageParam->setPixmap(image.scaled(ImageParam->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        ImageParam->clear();
}

void TFormModifValeurParametreImage::BitBtnChargerClick() {
    const QString chemin = dialogs().openPictureName(QStringLiteral("Charger la photo"));
    // A cancelled file choice keeps the current picture.
    if (chemin.isEmpty())
        return;
    const ImageChoisie choisie = LireImageBmp(chemin);
    // A refused file also drops the current picture. A size refusal shows `kRefusTailleImage`; any
    // other refusal shows the .bmp message.
    if (choisie.refus != ImageChoisie::Refus::Aucun) {
        montrer({});
        PhotoValide = false;
        Refuser({{true, choisie.refus == ImageChoisie::Refus::Taille
                            ? kRefusTailleImage
                            : QStringLiteral("Format de l'image incorrect.\r\nVeuillez entrer une image ayant "
                                             "l'extension .bmp")}});
        return;
    }
    montrer(choisie.octets);
    PhotoValide = true;
}

void TFormModifValeurParametreImage::BitBtnSupprimerClick() {
    if (!dialogs().confirmOkCancel(QStringLiteral("Confirmez-vous la suppression de la photo?")))
        return;
    montrer({});
    PhotoValide = false;
    PlayFailureSound();
}

void TFormModifValeurParametreImage::BitBtnEnregistrerClick() {
    // Confirmation is asked only when no picture is held, and Cancel keeps the dialog open.
    if (!PhotoValide &&
        !dialogs().confirmOkCancel(QStringLiteral("Aucune photo sélectionnée, voulez-vous quand même enregistrer?")))
        return;
    // With no picture, `Photo` is empty and an empty blob is stored.
    Parametre.SetValeurBlob(Photo);
    Sauver();
}
