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
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Largest picture: the text's width (17 cm between the margins) and about
// half a page high, in the document's pixels, which follow the screen's
// resolution when the document is laid out for print.
constexpr double kLargeurTexteMm = 170;
constexpr double kHauteurMaxMm = 130;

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
    const double parMm = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 25.4;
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
        // No margin of the writer's own: the document's layout for print
        // keeps 2 cm around the text and puts the page numbers in it.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        document.print(&pdf);
    }
    if (!fichierPdf.commit()) {
        std::fprintf(stderr, "écriture impossible: %s\n", qPrintable(sortie));
        return 1;
    }
    return 0;
}
