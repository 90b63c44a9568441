/*
 * Wraps cell text into lines with QTextLayout and draws them clipped to the cell. LignesCellule
 * alone decides the line breaks, so the measured height and the drawn text agree. The drawer keeps
 * only the lines the height holds and ends the last of them with an ellipsis.
 */
#include "ui/TexteCellule.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

namespace {

const QString kPoints = QString(QChar(0x2026));

}  // namespace

QStringList LignesCellule(const QFont& police, int largeur, const QString& texte) {
    QStringList lignes;
    if (texte.isEmpty())
        return lignes;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraphe : texte.split(QLatin1Char('\n'))) {
        // A blank or whitespace-only paragraph still takes one empty line, so blank lines keep
        // their height.
        if (paragraphe.trimmed().isEmpty()) {
            lignes.append(QString());
            continue;
        }
        QTextLayout disposition(paragraphe, police);
        disposition.setTextOption(option);
        disposition.beginLayout();
        for (QTextLine ligne = disposition.createLine(); ligne.isValid(); ligne = disposition.createLine()) {
            // The width is floored at 1 pixel, so a zero or negative cell width is never passed to
            // the layout.
            ligne.setLineWidth(qMax(1, largeur));
            lignes.append(paragraphe.mid(ligne.textStart(), ligne.textLength()).trimmed());
        }
        disposition.endLayout();
    }
    return lignes;
}

int HauteurTexteCellule(const QFont& police, int largeur, const QString& texte) {
    return int(LignesCellule(police, largeur, texte).size()) * QFontMetrics(police).lineSpacing();
}

void DessinerTexteCellule(QPainter& painter, const QRect& zone, int alignement, const QString& texte) {
    QStringList lignes = LignesCellule(painter.font(), zone.width(), texte);
    if (lignes.isEmpty())
        return;
    const QFontMetrics mesure = painter.fontMetrics();
    const int pas = mesure.lineSpacing();
    // At least one line is shown even when the zone is shorter than a line; for example, a
    // 40-pixel zone with 15-pixel spacing holds 2 lines.
    const int tiennent = qMax(1, zone.height() / pas);
    if (lignes.size() > tiennent) {
        // The last line shown says that the text goes on.
        QString derniere = lignes.at(tiennent - 1);
        // Characters are chopped from the end until the line plus the ellipsis fits, possibly down
        // to the ellipsis alone.
        while (!derniere.isEmpty() && mesure.horizontalAdvance(derniere + kPoints) > zone.width())
            derniere.chop(1);
        lignes = lignes.mid(0, tiennent);
        lignes.last() = derniere + kPoints;
    }
    const int hauteur = int(lignes.size()) * pas;
    int y = zone.top();
    if (alignement & Qt::AlignVCenter)
        y += qMax(0, (zone.height() - hauteur) / 2);
    const int horizontal = alignement & Qt::AlignHorizontal_Mask ? alignement & Qt::AlignHorizontal_Mask : Qt::AlignLeft;
    painter.save();
    painter.setClipRect(zone);
    for (const QString& ligne : lignes) {
        painter.drawText(QRect(zone.left(), y, zone.width(), pas), horizontal | Qt::AlignVCenter, ligne);
        y += pas;
    }
    painter.restore();
}
