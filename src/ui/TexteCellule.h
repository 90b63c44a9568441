#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;

// Text of a grid cell that keeps a small size: word-wrapped into the cell's
// width (a word wider than the cell is broken), each line of the text on a
// line of its own. The font is never made smaller to fit: what the height
// cannot hold is cut, the last line shown ending with "…", and the cell's
// tooltip gives the whole text.

// The lines of `texte` wrapped into `largeur` pixels.
QStringList LignesCellule(const QFont& police, int largeur, const QString& texte);
// The height the whole wrapped text takes.
int HauteurTexteCellule(const QFont& police, int largeur, const QString& texte);
// Draws `texte` wrapped into `zone` with the painter's font, cut with "…"
// when it is taller; `alignement` places the block (AlignTop, AlignVCenter)
// and each line (AlignLeft, AlignHCenter).
void DessinerTexteCellule(QPainter& painter, const QRect& zone, int alignement, const QString& texte);
