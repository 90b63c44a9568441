// The user manual is written from its source by its own program, without a
// display: with the screenshots it is given, and with a line in place of
// each missing one (a clean clone has none). It speaks of every menu of the
// main window.

#include "app/TAccueil.h"
#include "support/TestDatabase.h"

#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler/qt6/poppler-qt6.h>

#include <memory>

namespace {

const QString kPasDeCapture = QStringLiteral("capture d'écran non disponible");

// Writes the manual with the screenshots of `captures`; its text, page
// after page, and its number of pictures.
QString ecrire(const QString& captures, const QString& pdf, int* images = nullptr) {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/horalinea-manuel"),
            {testdb::sourcePath(QStringLiteral("doc/manuel/manuel.md")), captures, pdf});
    [&] {
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
    }();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    if (!document)
        return {};
    QString texte;
    int nombre = 0;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        texte += page->text(QRectF()) + QLatin1Char('\n');
        // A page with the black test picture is black over a fifth of it
        // at least; text alone is grey at this resolution.
        const QImage rendu = page->renderToImage(20, 20);
        int sombres = 0;
        int droite = 0;
        for (int y = 0; y < rendu.height(); ++y)
            for (int x = 0; x < rendu.width(); ++x)
                if (qGray(rendu.pixel(x, y)) < 16) {
                    ++sombres;
                    droite = std::max(droite, x);
                }
        if (sombres > rendu.width() * rendu.height() / 5) {
            ++nombre;
            // Inside the right margin (2 cm: 16 pixels here).
            [&] { QVERIFY2(droite < rendu.width() - 12, qPrintable(QString::number(droite))); }();
        }
    }
    if (images)
        *images = nombre;
    return texte.simplified();
}

}  // namespace

class TestManuel : public QObject {
    Q_OBJECT

private slots:
    void buildsWithoutScreenshots() {
        QTemporaryDir dossier;
        const QString texte = ecrire(dossier.path(), dossier.filePath("manuel.pdf"));
        QVERIFY(texte.contains("VELMIS Horalinea — Guide de l'utilisateur"));
        QVERIFY(texte.contains("L'année type, étape par étape"));
        QVERIFY(texte.contains("La fenêtre de connexion : " + kPasDeCapture));
        // Every menu of the main window has its part.
        TAccueil accueil;
        for (QAction* menu : accueil.menuBar()->actions()) {
            const QString titre = menu->text().remove(QLatin1Char('&'));
            QVERIFY2(texte.contains(QStringLiteral("Menu « ") + titre + QStringLiteral(" »")), qPrintable(titre));
        }
    }

    void screenshotsTakeThePlaceOfTheirLine() {
        QTemporaryDir dossier;
        // A dark picture wider than the page: drawn at the text's width.
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::black);
        QVERIFY(image.save(dossier.filePath("connexion.png")));
        int images = 0;
        const QString texte = ecrire(dossier.path(), dossier.filePath("manuel.pdf"), &images);
        QVERIFY(!texte.contains("La fenêtre de connexion : " + kPasDeCapture));
        QVERIFY(texte.contains("La fenêtre principale et ses menus : " + kPasDeCapture));
        QCOMPARE(images, 1);
    }
};

QTEST_MAIN(TestManuel)
#include "tst_manuel.moc"
