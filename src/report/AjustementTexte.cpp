/*
 * Finds the point size and layout flags with which an item's text fits its zone on a given device,
 * and keeps each answer. mesurer shrinks in half-point steps down to the readable size, tries word
 * wrap, and only then shrinks toward the minimum. AjusterTexte keys its static hash on everything
 * that changes the measure and rebuilds the QFont from the kept size.
 */
#include "report/AjustementTexte.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>

#include <algorithm>

namespace {

const QString kPolice = QStringLiteral("DejaVu Sans");
// The last pass stops shrinking once the size is at or below this. From 9.2 points it steps down
// to 4.7.
constexpr double kTailleMinimale = 5;
// Below this a printed text is hard to read: a text that does not fit at
// it is wrapped on more lines before it is made any smaller.
constexpr double kTailleLisible = 8;

struct Cle {
    QString texte;
    double points;
    bool gras;
    bool italique;
    int drapeaux;
    QSizeF zone;
    int dpiX;
    int dpiY;
    bool operator==(const Cle&) const = default;
};

size_t qHash(const Cle& c, size_t graine = 0) {
    return qHashMulti(graine, c.texte, c.points, c.gras, c.italique, c.drapeaux, c.zone.width(), c.zone.height(),
                      c.dpiX, c.dpiY);
}

struct Reponse {
    double taille;
    int drapeaux;
};

QFont policeDe(const ElementBande& e, double taille) {
    QFont police(kPolice);
    police.setBold(e.gras);
    police.setItalic(e.italique);
    police.setPointSizeF(taille);
    return police;
}

Reponse mesurer(const ElementBande& e, const QSizeF& zone, int drapeaux, const QPaintDevice& device) {
    const QRectF rect(QPointF(0, 0), zone);
    // Half a unit of slack absorbs rounding in the measured rectangle.
    const auto tient = [&](double taille) {
        const QRectF requis = QFontMetricsF(policeDe(e, taille), &device).boundingRect(rect, drapeaux, e.texte);
        return requis.height() <= zone.height() + 0.5 && requis.width() <= zone.width() + 0.5;
    };
    // A text set below 8 points keeps its own size in the first passes. A 12-point text that does
    // not fit is tried from 12 down to 8 before wrapping.
    const double lisible = std::min(e.taillePoints, kTailleLisible);
    const auto reduire = [&](double jusqua) {
        double taille = e.taillePoints;
        while (!tient(taille) && taille > jusqua)
            taille -= 0.5;
        return taille;
    };
    double taille = reduire(lisible);
    // Wrap is tried only when it was not already asked for. If the text still does not fit when
    // wrapped, wrapping is dropped again, so the final shrink measures it on one line.
    if (!tient(taille) && !(drapeaux & Qt::TextWordWrap)) {
        drapeaux |= Qt::TextWordWrap;
        taille = reduire(lisible);
        if (!tient(taille))
            drapeaux &= ~Qt::TextWordWrap;
    }
    if (!tient(taille))
        taille = reduire(kTailleMinimale);
    return {taille, drapeaux};
}

}  // namespace

AjustementTexte AjusterTexte(const ElementBande& e, const QSizeF& zone, const QPaintDevice& device) {
    // One program prints a few thousand distinct texts at most; the bound
    // only keeps a very long run from growing without end.
    static QHash<Cle, Reponse> deja;
    constexpr qsizetype kMaximum = 50000;
    const int drapeaux = int(e.alignement) | (e.retourALaLigne ? Qt::TextWordWrap : 0);
    const Cle cle{e.texte, e.taillePoints, e.gras, e.italique, drapeaux, zone, device.logicalDpiX(),
                  device.logicalDpiY()};
    auto it = deja.constFind(cle);
    if (it == deja.constEnd()) {
        // At the bound the whole cache is emptied and refilled from scratch.
        if (deja.size() >= kMaximum)
            deja.clear();
        it = deja.insert(cle, mesurer(e, zone, drapeaux, device));
    }
    return {policeDe(e, it->taille), it->drapeaux};
}
