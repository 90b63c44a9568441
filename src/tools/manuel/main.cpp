// Writes the user manual as a PDF from its Markdown source and the
// screenshots taken of the program (tools/manuel.sh). A screenshot that is
// missing is replaced by a line saying so, so that the manual builds from a
// clean clone, without a display and without the demo server.
//
//   horalinea-manuel SOURCE.md DOSSIER_CAPTURES SORTIE.pdf

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Largest picture: the text's width (17 cm between the margins) and about
// half a page high, in the document's pixels, which follow the screen's
// resolution when the document is laid out for print.
constexpr double kLargeurTexteMm = 170;
constexpr double kHauteurMaxMm = 130;
constexpr double kMargeMm = 20;

double pixelsParMm() { return QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 25.4; }

// Points every picture at the captures folder; the missing ones become a
// line in italics.
QString preparer(const QString& source, const QString& captures) {
    static const QRegularExpression image(QStringLiteral(R"(!\[([^\]]*)\]\(([^)\s]+)\))"));
    QString texte;
    qsizetype debut = 0;
    for (auto it = image.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        texte += source.mid(debut, m.capturedStart() - debut);
        const QString chemin = QFileInfo(captures + QLatin1Char('/') + m.captured(2)).absoluteFilePath();
        if (QFileInfo::exists(chemin))
            texte += QStringLiteral("![%1](file://%2)\n\n*%1*").arg(m.captured(1), chemin);
        else
            texte += QStringLiteral("*[%1 : capture d'écran non disponible dans cette construction]*").arg(m.captured(1));
        debut = m.capturedEnd();
    }
    return texte + source.mid(debut);
}

// Pictures larger than that are drawn smaller, keeping their shape.
void ajusterImages(QTextDocument& document) {
    const double parMm = pixelsParMm();
    const double kLargeurMax = kLargeurTexteMm * parMm;
    const double kHauteurMax = kHauteurMaxMm * parMm;
    QList<std::pair<int, QTextImageFormat>> images;
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next()) {
        for (auto it = bloc.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                images.append({fragment.position(), fragment.charFormat().toImageFormat()});
        }
    }
    for (auto& [position, format] : images) {
        const QImage image(QUrl(format.name()).toLocalFile());
        if (image.isNull())
            continue;
        const double echelle = std::min({1.0, kLargeurMax / image.width(), kHauteurMax / image.height()});
        format.setWidth(image.width() * echelle);
        format.setHeight(image.height() * echelle);
        QTextCursor curseur(&document);
        curseur.setPosition(position);
        curseur.setPosition(position + 1, QTextCursor::KeepAnchor);
        curseur.setCharFormat(format);
    }
}


// The manual is laid out in A4 pages of its own, so that a heading left
// alone at the foot of a page can go to the next one with what it
// introduces: the text layout cannot keep blocks together by itself. Again
// until nothing moves, as each move shifts what follows.
void mettreEnPages(QTextDocument& document) {
    const double parMm = pixelsParMm();
    document.setPageSize(QSizeF(210 * parMm, 297 * parMm));
    document.setDocumentMargin(kMargeMm * parMm);
    const double hauteurPage = document.pageSize().height();
    QAbstractTextDocumentLayout* disposition = document.documentLayout();
    const auto page = [&](const QTextBlock& bloc) {
        double haut = disposition->blockBoundingRect(bloc).top();
        if (bloc.layout()->lineCount() > 0)
            haut += bloc.layout()->lineAt(0).y();
        return int(haut / hauteurPage);
    };
    for (bool deplace = true; deplace;) {
        deplace = false;
        disposition->documentSize();  // lays out every block now
        for (QTextBlock bloc = document.begin(); bloc.isValid() && bloc.next().isValid(); bloc = bloc.next()) {
            QTextBlockFormat format = bloc.blockFormat();
            if (format.headingLevel() == 0 || format.pageBreakPolicy() == QTextFormat::PageBreak_AlwaysBefore ||
                page(bloc) == page(bloc.next()))
                continue;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(bloc).setBlockFormat(format);
            deplace = true;
            break;
        }
    }
}

// Draws those pages at the writer's resolution, with the page number at the
// foot of each, on the right.
void imprimer(QTextDocument& document, QPdfWriter& pdf) {
    const QSizeF page = document.pageSize();
    const double echelle = pdf.width() / page.width();
    const double marge = document.documentMargin();
    QPainter peintre(&pdf);
    for (int numero = 0; numero < document.pageCount(); ++numero) {
        if (numero > 0)
            pdf.newPage();
        peintre.save();
        peintre.scale(echelle, echelle);
        peintre.setClipRect(QRectF(QPointF(0, 0), page));
        peintre.translate(0, -numero * page.height());
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = QRectF(QPointF(0, numero * page.height()), page);
        document.documentLayout()->draw(&peintre, contexte);
        peintre.restore();
        peintre.setFont(document.defaultFont());
        peintre.drawText(QRectF(marge * echelle, (page.height() - marge) * echelle, (page.width() - 2 * marge) * echelle,
                                marge * echelle / 2),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(numero + 1));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: horalinea-manuel SOURCE.md DOSSIER_CAPTURES SORTIE.pdf\n");
        return 2;
    }
    QFile fichier(args.at(1));
    if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "lecture impossible: %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QString source = QString::fromUtf8(fichier.readAll());

    QTextDocument document;
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPointSizeF(10);
    document.setDefaultFont(police);
    document.setDefaultStyleSheet(QStringLiteral("h1 { color: #1f4e79; } h2 { color: #1f4e79; } h3 { color: #2e75b6; }"));
    document.setMarkdown(preparer(source, args.at(2)));
    ajusterImages(document);
    mettreEnPages(document);

    const QString sortie = args.at(3);
    // Written beside and put in place once complete: a failed run keeps the
    // previous manual.
    QSaveFile fichierPdf(sortie);
    if (!fichierPdf.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "écriture impossible: %s\n", qPrintable(sortie));
        return 1;
    }
    {
        QPdfWriter pdf(&fichierPdf);
        pdf.setTitle(QStringLiteral("VELMIS Horalinea — Guide de l'utilisateur"));
        pdf.setCreator(QStringLiteral("VELMIS Horalinea 2019"));
        // No margin of the writer's own: the pages keep 2 cm around the
        // text and the page numbers go in it.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        imprimer(document, pdf);
    }
    if (!fichierPdf.commit()) {
        std::fprintf(stderr, "écriture impossible: %s\n", qPrintable(sortie));
        return 1;
    }
    return 0;
}
