/*
 * Checks a window as it is currently laid out for text a user cannot read whole. `TextesCoupes`
 * visits the window first, then every descendant widget, and skips hidden ones. For each visible
 * widget it flags a font under `kPointsLisibles` and then hands the widget to at most one type
 * checker. Each checker compares the pixels its text needs with the room it has and records each
 * shortfall in a `Constat`. The findings come back in visiting order, one line each.
 */
#include "support/TextesCoupes.h"

#include "app/TAccueil.h"
#include "ui/GrilleSemaine.h"
#include "ui/TexteCellule.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>

namespace {

// The text as shown: "&&" is one "&", a single "&" marks a shortcut.
QString sansRaccourci(QString texte) {
    // Replaces each "&" and the character after it with that character alone, scanning left to
    // right: "&Fichier" becomes "Fichier", and "A &&B" becomes "A &B".
    static const QRegularExpression raccourci(QStringLiteral("&(.)"));
    return texte.replace(raccourci, QStringLiteral("\\1"));
}

// Returns the width of the widest line, so "ab\ncdef" measures as "cdef".
int largeurLignes(const QFontMetrics& mesure, const QString& texte) {
    int largeur = 0;
    for (const QString& ligne : texte.split(QLatin1Char('\n')))
        largeur = qMax(largeur, mesure.horizontalAdvance(ligne));
    return largeur;
}

// Collects findings as "name: text (why)". A widget with no objectName is named by its class name
// instead.
class Constat {
public:
    void ajouter(const QWidget* w, const QString& texte, const QString& pourquoi) {
        m_lignes.append(QStringLiteral("%1: %2 (%3)").arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(), texte, pourquoi));
    }
    QStringList m_lignes;
};

void label(Constat& c, const QLabel* l) {
    if (l->text().isEmpty())
        return;
    // The room is the contents rect with the label's margin taken off each side.
    const QRect zone = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // Wrapped or rich text can grow downward, so for it only the height that the current width
    // needs is compared with the actual height.
    if (l->wordWrap() || Qt::mightBeRichText(l->text())) {
        if (l->heightForWidth(l->width()) > l->height())
            c.ajouter(l, l->text(), QStringLiteral("%1 px de haut pour %2").arg(l->heightForWidth(l->width())).arg(l->height()));
        return;
    }
    const QString texte = sansRaccourci(l->text());
    // A negative indent stands for the style's default and counts as zero here.
    const int besoin = largeurLignes(l->fontMetrics(), texte) + qMax(0, l->indent());
    if (besoin > zone.width())
        c.ajouter(l, texte, QStringLiteral("%1 px pour %2").arg(besoin).arg(zone.width()));
}

void bouton(Constat& c, const QAbstractButton* b) {
    if (b->text().isEmpty())
        return;
    // The hint is what the style needs for the text, the icon and the
    // check box: a button squeezed under it cuts its text.
    const QSize besoin = b->sizeHint();
    // A push button's text must fit with the style's button margin. Check boxes and radio buttons
    // are judged by their whole size hint, since that also includes the indicator.
    const int marge = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    const bool coupe = qobject_cast<const QPushButton*>(b)
                           ? b->fontMetrics().horizontalAdvance(sansRaccourci(b->text())) + marge > b->width()
                           : besoin.width() > b->width();
    // Two pixels of height shortfall are tolerated before a button counts as cut.
    if (coupe || besoin.height() > b->height() + 2)
        c.ajouter(b, sansRaccourci(b->text()),
                  QStringLiteral("%1x%2 px pour %3x%4").arg(besoin.width()).arg(besoin.height()).arg(b->width()).arg(b->height()));
}

void groupe(Constat& c, const QGroupBox* g) {
    if (g->title().isEmpty())
        return;
    const QString titre = sansRaccourci(g->title());
    // Only the title width is compared with the whole box width. The frame and the check indicator
    // are not counted.
    const int besoin = g->fontMetrics().horizontalAdvance(titre);
    if (besoin > g->width())
        c.ajouter(g, titre, QStringLiteral("%1 px pour %2").arg(besoin).arg(g->width()));
}

void onglets(Constat& c, const QTabBar* t) {
    for (int i = 0; i < t->count(); ++i) {
        const QString texte = sansRaccourci(t->tabText(i));
        const int besoin = t->fontMetrics().horizontalAdvance(texte);
        // Each tab is judged against its own rectangle, so one narrow tab is reported even when
        // the others fit.
        if (besoin > t->tabRect(i).width())
            c.ajouter(t, texte, QStringLiteral("%1 px pour %2").arg(besoin).arg(t->tabRect(i).width()));
    }
}

void titres(Constat& c, const QHeaderView* h) {
    // Only horizontal headers with a model carry column captions to measure.
    if (h->orientation() != Qt::Horizontal || !h->model())
        return;
    // The header margin counts on both sides of the caption.
    const int marge = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i))
            continue;
        // Hidden sections are skipped above. A caption is read from the model, not from the view.
        const QString texte = h->model()->headerData(i, Qt::Horizontal).toString();
        const int besoin = h->fontMetrics().horizontalAdvance(texte) + marge;
        if (besoin > h->sectionSize(i))
            c.ajouter(h, texte, QStringLiteral("%1 px pour %2").arg(besoin).arg(h->sectionSize(i)));
    }
}

void panneau(Constat& c, const PanneauEtat* p) {
    // `HauteurTexteCellule` gives the height the text needs at the panel's text width. Four pixels
    // of the panel's height are kept out of the room.
    const int besoin = HauteurTexteCellule(p->font(), p->largeurTexte(), p->texte());
    if (besoin > p->height() - 4)
        c.ajouter(p, p->texte(), QStringLiteral("%1 px de haut pour %2").arg(besoin).arg(p->height() - 4));
}

// A cell that must stay small is cut with its tooltip holding the text.
void grille(Constat& c, const GrilleSemaine* g) {
    // Grid rows are counted from 1 here but map to table row `ligne - 1`. Days 1 to 7 are the
    // table's columns 1 to 7.
    for (int ligne = 1; ligne <= g->nombreLignes(); ++ligne)
        for (int jour = 1; jour <= 7; ++jour) {
            const QString texte = g->Texte(ligne, jour);
            if (texte.isEmpty())
                continue;
            // Six pixels of column width and four of row height are kept out of the room.
            const int besoin = HauteurTexteCellule(g->font(), g->columnWidth(jour) - 6, texte);
            if (besoin > g->rowHeight(ligne - 1) - 4 && g->item(ligne - 1, jour)->toolTip() != texte)
                c.ajouter(g, texte, QStringLiteral("cellule %1,%2 sans bulle").arg(ligne).arg(jour));
        }
}

// A text box shows twenty characters, or all it takes when it takes fewer.
void saisie(Constat& c, const QLineEdit* e) {
    if (e->isReadOnly())
        return;
    // The need is capped at twenty characters. With a max length of 5 it is 5 times the average
    // character width.
    const int caracteres = qMin(20, e->maxLength());
    const int besoin = caracteres * e->fontMetrics().averageCharWidth();
    const QRect zone = e->style()->subElementRect(QStyle::SE_LineEditContents, nullptr, e);
    // Falls back to the widget width minus 8 when the style gives no valid contents rect.
    const int largeur = zone.isValid() ? zone.width() : e->width() - 8;
    if (besoin > largeur)
        c.ajouter(e, e->placeholderText(), QStringLiteral("%1 px pour %2 caractères").arg(largeur).arg(caracteres));
}

// A list whose longest entry its box cannot show.
void liste(Constat& c, const QComboBox* l) {
    // The size hint of a combo box covers its longest entry, so a box narrower than its hint cuts
    // some entry.
    if (l->sizeHint().width() > l->width())
        c.ajouter(l, l->currentText(), QStringLiteral("%1 px pour %2").arg(l->width()).arg(l->sizeHint().width()));
}

void cases(Constat& c, const QListWidget* l) {
    QStyleOptionButton option;
    option.initFrom(l);
    // The indicator height is the size of one check box drawn in a row.
    const int indicateur = l->style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, l);
    for (int i = 0; i < l->count(); ++i) {
        const QListWidgetItem* item = l->item(i);
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            continue;
        // From one row to the next: the boxes must not touch.
        const int pas = l->visualItemRect(item).height() + 2 * l->spacing();
        // A row pitch below the indicator height plus four pixels is flagged. Only the first such
        // row of a list is reported.
        if (pas < indicateur + 4) {
            c.ajouter(l, item->text(), QStringLiteral("lignes tous les %1 px pour une case de %2").arg(pas).arg(indicateur));
            return;
        }
    }
}

}  // namespace

// Returns an empty list when nothing is cut or too small.
QStringList TextesCoupes(QWidget* fenetre) {
    Constat c;
    QList<QWidget*> widgets = fenetre->findChildren<QWidget*>();
    // The window itself is checked as well as its children.
    widgets.prepend(fenetre);
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisible())
            continue;
        // The font check runs for every visible widget, including those that no type checker below
        // matches.
        const double points = QFontInfo(w->font()).pointSizeF();
        if (points < kPointsLisibles)
            c.ajouter(w, QString(), QStringLiteral("police de %1 points").arg(points));
        // The else-if order decides which checker runs. Check boxes and radio buttons are caught
        // as `QAbstractButton`, and each widget gets at most one checker.
        if (auto* l = qobject_cast<QLabel*>(w))
            label(c, l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            bouton(c, b);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            groupe(c, g);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            onglets(c, t);
        else if (auto* h = qobject_cast<QHeaderView*>(w))
            titres(c, h);
        else if (auto* p = qobject_cast<PanneauEtat*>(w))
            panneau(c, p);
        else if (auto* s = qobject_cast<GrilleSemaine*>(w))
            grille(c, s);
        else if (auto* l = qobject_cast<QListWidget*>(w))
            cases(c, l);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            saisie(c, e);
        else if (auto* l = qobject_cast<QComboBox*>(w))
            liste(c, l);
    }
    // The findings are returned in the order the widgets were visited.
    return c.m_lignes;
}
