#include "report/RenduDocument.h"

#include "data/EcritureFichier.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "report/AjustementTexte.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

QPageSize taillePage(const QSizeF& dixiemes) {
    return QPageSize(dixiemes / 10.0, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// The page's size and orientation, and no margin: the bands carry their
// own margins. A landscape layout turns the paper it is given: the paper is
// given turned, so that the page reads as the document laid it out.
void preparerPage(QPagedPaintDevice& device, const PageImprimee& page) {
    const QSizeF papier = page.paysage ? page.taille.transposed() : page.taille;
    device.setPageLayout(QPageLayout(taillePage(papier),
                                     page.paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

class Peintre {
public:
    explicit Peintre(QPainter& p) : m_p(p), m_echelle(p.device()->logicalDpiX() / 254.0) {}

    QRectF versDevice(const QRectF& r) const {
        return QRectF(r.x() * m_echelle, r.y() * m_echelle, r.width() * m_echelle, r.height() * m_echelle);
    }

    void page(const PageImprimee& page) {
        for (const BandeImprimee& b : page.bandes) {
            if (b.fond.isValid())
                m_p.fillRect(versDevice(b.rect), b.fond);
            for (const ElementImprime& e : b.elements)
                element(e);
        }
    }

private:
    void element(const ElementImprime& e) {
        const QRectF r = versDevice(e.rect);
        if (e.fond.isValid())
            m_p.fillRect(r, e.fond);
        if (e.estImage)
            image(e.image, r);
        else if (!e.texte.isEmpty())
            texte(e, r);
        if (e.cadre) {
            m_p.setPen(QPen(Qt::black, std::max(1.0, 2.0 * m_echelle)));  // 0.2 mm
            m_p.setBrush(Qt::NoBrush);
            m_p.drawRect(r);
        }
    }

    void image(const QImage& image, const QRectF& r) {
        if (image.isNull())
            return;
        QSizeF taille = image.size();
        taille.scale(r.size(), Qt::KeepAspectRatio);
        const QRectF cible(r.x() + (r.width() - taille.width()) / 2, r.y() + (r.height() - taille.height()) / 2,
                           taille.width(), taille.height());
        m_p.drawImage(cible, image);
    }

    void texte(const ElementImprime& e, const QRectF& r) {
        // A little air inside framed cells.
        const double marge = e.cadre ? 8 * m_echelle : 0;
        const QRectF zone = r.adjusted(marge, 0, -marge, 0);
        const AjustementTexte a = AjusterTexte(e, zone.size(), *m_p.device());
        m_p.setFont(a.police);
        m_p.setPen(Qt::black);
        m_p.drawText(zone, a.drapeaux, e.texte);
    }

    QPainter& m_p;
    double m_echelle;  // device pixels per tenth of a millimetre
};

void dessinerPages(QPagedPaintDevice& device, QPainter& painter, const DocumentBande& document, bool& premiere) {
    for (const PageImprimee& page : document.pages()) {
        if (!premiere) {
            preparerPage(device, page);
            device.newPage();
        }
        premiere = false;
        Peintre(painter).page(page);
    }
}

const PageImprimee* premierePage(const DocumentBande& document) {
    return document.pages().isEmpty() ? nullptr : &document.pages().first();
}

// A PDF writer on a file beside the path that takes its place once
// complete (commit), so a failed export keeps the previous file; opened
// first because QPdfWriter itself says nothing when it cannot write.
std::unique_ptr<QPdfWriter> ouvrirPdf(QSaveFile& fichier, const QString& titre) {
    if (!fichier.open(QIODevice::WriteOnly))
        throw AppError(MessageEcritureImpossible(fichier.fileName()));
    auto writer = std::make_unique<QPdfWriter>(&fichier);
    writer->setResolution(1200);
    writer->setTitle(titre);
    writer->setCreator(kTitreApplication);
    return writer;
}

}  // namespace

void DessinerDocuments(QPagedPaintDevice& device, const QList<const DocumentBande*>& documents) {
    const PageImprimee* premiere = nullptr;
    for (const DocumentBande* d : documents)
        if ((premiere = premierePage(*d)))
            break;
    if (!premiere)
        return;
    preparerPage(device, *premiere);
    QPainter painter;
    if (!painter.begin(&device))
        throw AppError(QStringLiteral("Impossible de commencer l'impression."));
    bool estPremiere = true;
    for (const DocumentBande* d : documents)
        dessinerPages(device, painter, *d, estPremiere);
    painter.end();
}

void ExporterPdf(DocumentBande& document, const QString& chemin) {
    ExporterPdf(1, [&document](int) -> DocumentBande& { return document; }, chemin, document.titre());
}

void ExporterPdf(int nombre, const std::function<DocumentBande&(int)>& fabriquer, const QString& chemin,
                 const QString& titre) {
    QSaveFile fichier(chemin);
    std::unique_ptr<QPdfWriter> writer = ouvrirPdf(fichier, titre);
    QPainter painter;
    bool premiere = true;
    try {
        for (int i = 0; i < nombre; ++i) {
            DocumentBande& document = fabriquer(i);
            document.composer();
            if (document.pages().isEmpty())
                continue;
            if (premiere) {
                preparerPage(*writer, document.pages().first());
                if (!painter.begin(writer.get()))
                    throw AppError(MessageEcritureImpossible(chemin));
            }
            dessinerPages(*writer, painter, document, premiere);
        }
        if (painter.isActive())
            painter.end();
    } catch (...) {
        if (painter.isActive())
            painter.end();
        throw;  // the file beside is dropped: the previous one stays
    }
    // A PDF must have a page: an empty run still writes one blank page.
    if (premiere) {
        painter.begin(writer.get());
        painter.end();
    }
    writer.reset();
    if (!fichier.commit())
        throw AppError(MessageEcritureImpossible(chemin));
}
