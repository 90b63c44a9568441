#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>

// Lengths of the printed documents are in tenths of a millimetre, measured
// from the page's printable top-left corner (inside the margins) for bands
// and from the band's top-left corner for the items of a band.
using Dixiemes = double;

// Values the engine writes into an item when it prints the page.
enum class ChampSysteme {
    Aucun,
    NumeroPage,     // "Page 2 / 3"
    DateImpression  // "Imprimé le 07/01/2019 à 10:15"
};

// One positioned item of a band: a text label or a picture. A hook changes
// texts, visibility or background before its band prints.
struct ElementBande {
    QString nom;   // objectName-like name that hooks and tests find it by
    QRectF rect;   // in tenths of a millimetre, relative to the band
    QString texte;
    QImage image;            // a picture item when not null
    bool estImage = false;

    double taillePoints = 9;  // font size; shrunk to fit when the text overflows
    bool gras = false;
    bool italique = false;
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter;
    bool retourALaLigne = false;  // word-wrapped inside its rectangle
    bool cadre = false;           // a thin frame around the rectangle
    QColor fond;                  // invalid: transparent
    bool visible = true;
    ChampSysteme champ = ChampSysteme::Aucun;
};
