#pragma once

#include "report/ElementBande.h"

#include <QFont>

class QPaintDevice;

// The font and the flags a text item is drawn with so that it stands in its
// zone: its own size when it fits; else smaller down to the readable size,
// then on more lines when the zone is high enough for them, and smaller
// still only when neither holds it.
struct AjustementTexte {
    QFont police;
    int drapeaux = 0;
};

// Measured on the device (its resolution decides the metrics). A document
// repeats most of its texts (the header on every page, column titles,
// "Oui", "1H"), so each answer is kept for the same text, font, zone and
// resolution: laying text out is the dearest part of drawing a page.
AjustementTexte AjusterTexte(const ElementBande& element, const QSizeF& zone, const QPaintDevice& device);
