/*
 * Shows a PDF document, loaded with Poppler, as a vertical column of labels inside a scroll area,
 * one label per page. Ouvrir reads every page size, dimensionnerPages places the labels at the
 * current scale, and dessinerPagesVisibles renders only the pages near the view and drops far
 * ones. Zoom goes through changerEchelle, which keeps the current page in place. When
 * m_pleineLargeur is set, resizing and showing refit the widest page to the width. PageCourante
 * reads the page from the scroll position unless AllerALaPage has imposed one through
 * m_pageImposee, which any user scroll clears.
 */
#include "shell/TVisionneuseManuel.h"

#include "ui/Disposition.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <poppler/qt6/poppler-qt6.h>

#include <algorithm>

namespace {

constexpr int kMarge = 12;       // around the pages, and between two pages
// Each step multiplies or divides the scale by 1.25: 100 % becomes 125 %, then 156 %.
constexpr double kPas = 1.25;    // one zoom step
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 4.0;

// Pixels per point at 100 %: the page at its printed size on this screen.
double echelleReelle(const QWidget* w) {
    // At 96 logical dpi this is 96 / 72 ≈ 1.33, so a 595-point-wide page is about 793 pixels wide
    // at 100 %.
    return w->logicalDpiX() / 72.0;
}

}  // namespace

TVisionneuseManuel::TVisionneuseManuel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VisionneuseManuel"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);

    BitBtnPrecedente = CreerBouton(this, QStringLiteral("Page &précédente"), QStringLiteral("BitBtnPrecedente"));
    BitBtnSuivante = CreerBouton(this, QStringLiteral("Page &suivante"), QStringLiteral("BitBtnSuivante"));
    SpinPage = new QSpinBox(this);
    SpinPage->setObjectName(QStringLiteral("SpinPage"));
    SpinPage->setRange(1, 1);
    SpinPage->setKeyboardTracking(false);
    LabelNombrePages = new QLabel(QStringLiteral("/ 1"), this);
    LabelNombrePages->setObjectName(QStringLiteral("LabelNombrePages"));
    BitBtnZoomMoins = CreerBouton(this, QStringLiteral("Zoom −"), QStringLiteral("BitBtnZoomMoins"));
    BitBtnZoomPlus = CreerBouton(this, QStringLiteral("Zoom +"), QStringLiteral("BitBtnZoomPlus"));
    BitBtnPleineLargeur = CreerBouton(this, QStringLiteral("Pleine &largeur"), QStringLiteral("BitBtnPleineLargeur"));
    LabelZoom = new QLabel(this);
    LabelZoom->setObjectName(QStringLiteral("LabelZoom"));
    LabelZoom->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Zoom : 000 %")));
    LabelZoom->setAlignment(Qt::AlignCenter);
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));

    auto* barre = new QHBoxLayout;
    barre->addWidget(BitBtnPrecedente);
    barre->addWidget(BitBtnSuivante);
    barre->addSpacing(12);
    barre->addWidget(new QLabel(QStringLiteral("Page"), this));
    barre->addWidget(SpinPage);
    barre->addWidget(LabelNombrePages);
    barre->addStretch(1);
    barre->addWidget(BitBtnZoomMoins);
    barre->addWidget(LabelZoom);
    barre->addWidget(BitBtnZoomPlus);
    barre->addWidget(BitBtnPleineLargeur);
    barre->addStretch(1);
    barre->addWidget(BitBtnFermer);

    ZonePages = new QScrollArea(this);
    ZonePages->setObjectName(QStringLiteral("ZonePages"));
    ZonePages->setWidgetResizable(false);
    ZonePages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ZonePages->setBackgroundRole(QPalette::Dark);
    m_colonne = new QWidget;
    m_colonne->setObjectName(QStringLiteral("ColonnePages"));
    ZonePages->setWidget(m_colonne);
    // The filter passes the scroll area's key presses through traiterTouche first.
    ZonePages->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(barre);
    layout->addWidget(ZonePages, 1);

    connect(BitBtnPrecedente, &QPushButton::clicked, this, &TVisionneuseManuel::PagePrecedente);
    connect(BitBtnSuivante, &QPushButton::clicked, this, &TVisionneuseManuel::PageSuivante);
    connect(SpinPage, &QSpinBox::valueChanged, this, &TVisionneuseManuel::AllerALaPage);
    connect(BitBtnZoomMoins, &QPushButton::clicked, this, &TVisionneuseManuel::ZoomMoins);
    connect(BitBtnZoomPlus, &QPushButton::clicked, this, &TVisionneuseManuel::ZoomPlus);
    connect(BitBtnPleineLargeur, &QPushButton::clicked, this, &TVisionneuseManuel::PleineLargeur);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    connect(ZonePages->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // A scroll made by the user drops the imposed page. The scroll made by AllerALaPage, under
        // m_defilementImpose, leaves it alone so AllerALaPage can set it afterwards.
        if (!m_defilementImpose)
            m_pageImposee = 0;
        dessinerPagesVisibles();
        actualiserIndicateurs();
    });

    // A page's width fits at ease; the height is what the screen gives.
    QSize taille(900, 700);
    if (const QScreen* ecran = screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() - QSize(40, 60));
    resize(taille);
}

TVisionneuseManuel::~TVisionneuseManuel() = default;

bool TVisionneuseManuel::Ouvrir(const QString& chemin) {
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(chemin);
    // A document that cannot be read, is locked or has no page is refused before anything shown
    // changes.
    if (!document || document->isLocked() || document->numPages() <= 0)
        return false;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    QList<QSizeF> tailles;
    for (int i = 0; i < document->numPages(); ++i) {
        const std::unique_ptr<Poppler::Page> page = document->page(i);
        // One unreadable page refuses the whole document; the previous document stays, since
        // nothing has been replaced yet.
        if (!page)
            return false;
        tailles.append(page->pageSizeF());
    }

    // Only once every page has been read are the old labels deleted and the new document, sizes
    // and drawn flags put in their place.
    qDeleteAll(m_pages);
    m_pages.clear();
    m_document = std::move(document);
    m_taillesPoints = tailles;
    m_dessinees = QList<bool>(tailles.size(), false);
    for (int i = 0; i < tailles.size(); ++i) {
        auto* page = new QLabel(m_colonne);
        page->setObjectName(QStringLiteral("Page%1").arg(i + 1));
        page->setAutoFillBackground(true);
        page->setBackgroundRole(QPalette::Base);
        page->show();
        m_pages.append(page);
    }
    SpinPage->setRange(1, NombrePages());
    LabelNombrePages->setText(QStringLiteral("/ %1").arg(NombrePages()));
    changerEchelle(echellePleineLargeur(), true);
    AllerALaPage(1);
    return true;
}

int TVisionneuseManuel::PageCourante() const {
    if (m_pages.isEmpty())
        return 0;
    // A page set by AllerALaPage wins over the scroll position, because the bar's maximum cannot
    // always bring a page's top into place.
    if (m_pageImposee > 0)
        return m_pageImposee;
    const QScrollBar* barre = ZonePages->verticalScrollBar();
    // At the very end the last page is the one being read, however short.
    if (barre->maximum() > 0 && barre->value() >= barre->maximum())
        return NombrePages();
    // The reference point is a third of the way down the view. With the bar at 1000 and a view 600
    // high it is 1200, and the first page whose bottom plus the margin reaches 1200 is the current
    // one.
    const int repere = barre->value() + ZonePages->viewport()->height() / 3;
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->geometry().bottom() + kMarge >= repere)
            return i + 1;
    return NombrePages();
}

QImage TVisionneuseManuel::ImagePage(int index) {
    if (index < 0 || index >= m_pages.size())
        return {};
    // An undrawn page is rendered on the spot and stays drawn until scrolling or a rescale clears
    // it.
    if (!m_dessinees[index]) {
        m_pages[index]->setPixmap(QPixmap::fromImage(rendre(index)));
        m_dessinees[index] = true;
    }
    return m_pages[index]->pixmap().toImage();
}

void TVisionneuseManuel::AllerALaPage(int numero) {
    if (m_pages.isEmpty())
        return;
    // Out-of-range numbers are clamped, so PagePrecedente on page 1 asks for 0 and stays on 1.
    numero = std::clamp(numero, 1, NombrePages());
    m_defilementImpose = true;
    // The page's top lands one margin below the top of the view; the bar clamps any value past its
    // maximum.
    ZonePages->verticalScrollBar()->setValue(m_pages[numero - 1]->y() - kMarge);
    m_defilementImpose = false;
    m_pageImposee = numero;
    dessinerPagesVisibles();
    actualiserIndicateurs();
}

void TVisionneuseManuel::PagePrecedente() {
    AllerALaPage(PageCourante() - 1);
}

void TVisionneuseManuel::PageSuivante() {
    AllerALaPage(PageCourante() + 1);
}

void TVisionneuseManuel::ZoomPlus() {
    changerEchelle(m_echelle * kPas, false);
}

void TVisionneuseManuel::ZoomMoins() {
    changerEchelle(m_echelle / kPas, false);
}

void TVisionneuseManuel::PleineLargeur() {
    changerEchelle(echellePleineLargeur(), true);
}

void TVisionneuseManuel::changerEchelle(double echelle, bool pleineLargeur) {
    const double base = echelleReelle(this);
    echelle = std::clamp(echelle, base * kZoomMin, base * kZoomMax);
    // The current page is read before the pages are resized, since its position changes with the
    // scale. Going back to it afterwards keeps the reader on the same page.
    const int page = PageCourante();
    m_echelle = echelle;
    m_pleineLargeur = pleineLargeur;
    dimensionnerPages();
    if (page > 0)
        AllerALaPage(page);
    actualiserIndicateurs();
}

double TVisionneuseManuel::echellePleineLargeur() const {
    double largeurPoints = 0;
    for (const QSizeF& t : m_taillesPoints)
        largeurPoints = std::max(largeurPoints, t.width());
    if (largeurPoints <= 0)
        return echelleReelle(this);
    // The vertical bar is always there: the width left does not depend on
    // the zoom, so fitting does not go back and forth.
    const int largeur = ZonePages->width() - 2 * ZonePages->frameWidth() -
                        ZonePages->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ZonePages) - 2 * kMarge;
    // The widest page decides. A scroll area 900 wide with a 1-pixel frame and a 16-pixel bar
    // leaves 900 − 2 − 16 − 24 = 858 pixels, so a 595-point page gets 858 / 595 ≈ 1.44.
    return std::max(1, largeur) / largeurPoints;
}

void TVisionneuseManuel::dimensionnerPages() {
    // The column is at least as wide as the view, so narrow pages centre in it; it grows to the
    // widest page plus the margins otherwise.
    int largeurColonne = ZonePages->viewport()->width();
    QList<QSize> tailles;
    for (const QSizeF& t : m_taillesPoints) {
        tailles.append(QSize(qRound(t.width() * m_echelle), qRound(t.height() * m_echelle)));
        largeurColonne = std::max(largeurColonne, tailles.last().width() + 2 * kMarge);
    }
    int y = kMarge;
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->setGeometry((largeurColonne - tailles[i].width()) / 2, y, tailles[i].width(), tailles[i].height());
        // Every picture is dropped because it was rendered at the old scale; dessinerPagesVisibles
        // then redraws those near the view.
        m_pages[i]->clear();
        m_dessinees[i] = false;
        y += tailles[i].height() + kMarge;
    }
    m_colonne->resize(largeurColonne, y);
    dessinerPagesVisibles();
}

void TVisionneuseManuel::dessinerPagesVisibles() {
    // The pages in view and one screen around are drawn; those further away
    // give their picture back, so a long manual costs a few pages of memory.
    const int haut = ZonePages->verticalScrollBar()->value();
    // With a view 600 high and the bar at 3000, pages touching 2400–4200 are drawn. Drawn pages
    // are freed only when wholly above 1200 or below 5400, and between those bounds they stay as
    // they are, so small scrolls do not redraw.
    const int hauteur = std::max(1, ZonePages->viewport()->height());
    const int debut = haut - hauteur;
    const int fin = haut + 2 * hauteur;
    for (int i = 0; i < m_pages.size(); ++i) {
        const QRect zone = m_pages[i]->geometry();
        const bool proche = zone.bottom() >= debut && zone.top() <= fin;
        if (proche && !m_dessinees[i]) {
            m_pages[i]->setPixmap(QPixmap::fromImage(rendre(i)));
            m_dessinees[i] = true;
        } else if (!proche && m_dessinees[i] && (zone.bottom() < debut - 2 * hauteur || zone.top() > fin + 2 * hauteur)) {
            m_pages[i]->clear();
            m_dessinees[i] = false;
        }
    }
}

QImage TVisionneuseManuel::rendre(int index) const {
    const std::unique_ptr<Poppler::Page> page = m_document->page(index);
    if (!page)
        return {};
    const double ratio = devicePixelRatioF();
    // 72 dots per inch gives one pixel per point, so the page renders at m_echelle pixels per
    // point times the device pixel ratio. Setting that ratio on the image brings it back to
    // logical size, sharp on high-density screens.
    const double resolution = 72.0 * m_echelle * ratio;
    QImage image = page->renderToImage(resolution, resolution);
    image.setDevicePixelRatio(ratio);
    return image;
}

void TVisionneuseManuel::actualiserIndicateurs() {
    const int page = PageCourante();
    {
        // Signals are blocked so setting the value does not call AllerALaPage and impose the page
        // just read.
        const QSignalBlocker bloque(SpinPage);
        SpinPage->setValue(std::max(1, page));
    }
    BitBtnPrecedente->setEnabled(page > 1);
    BitBtnSuivante->setEnabled(page < NombrePages());
    const double base = echelleReelle(this);
    LabelZoom->setText(QStringLiteral("Zoom : %1 %").arg(qRound(100 * m_echelle / base)));
    BitBtnZoomMoins->setEnabled(m_echelle > base * kZoomMin * 1.001);
    BitBtnZoomPlus->setEnabled(m_echelle < base * kZoomMax * 0.999);
    BitBtnPleineLargeur->setEnabled(!m_pleineLargeur);
}

// Returns true when the key was used, so the callers skip their own handling.
bool TVisionneuseManuel::traiterTouche(QKeyEvent* event) {
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    if (event->key() == Qt::Key_PageDown)
        PageSuivante();
    else if (event->key() == Qt::Key_PageUp)
        PagePrecedente();
    else if (event->matches(QKeySequence::ZoomIn) ||
             (ctrl && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)))
        ZoomPlus();
    else if (event->matches(QKeySequence::ZoomOut) || (ctrl && event->key() == Qt::Key_Minus))
        ZoomMoins();
    else
        return false;
    return true;
}

bool TVisionneuseManuel::eventFilter(QObject* objet, QEvent* event) {
    // The scroll area would move by a screen on Page Up / Page Down: here
    // they go from page to page.
    if (objet == ZonePages && event->type() == QEvent::KeyPress && traiterTouche(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(objet, event);
}

void TVisionneuseManuel::keyPressEvent(QKeyEvent* event) {
    if (!traiterTouche(event))
        QDialog::keyPressEvent(event);  // Escape closes
}

void TVisionneuseManuel::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_pages.isEmpty())
        return;
    // At full width the scale follows the new width; otherwise the scale stays and only the layout
    // is redone.
    if (m_pleineLargeur)
        changerEchelle(echellePleineLargeur(), true);
    else
        dimensionnerPages();
}

void TVisionneuseManuel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus on the scroll area lets the filter see the keys. Fitting again here uses the sizes the
    // widgets have once shown, not those they had during Ouvrir.
    ZonePages->setFocus();
    if (!m_pages.isEmpty() && m_pleineLargeur)
        changerEchelle(echellePleineLargeur(), true);
}
