// The user manual is written from its source by its own program, without a
// display: with the screenshots it is given, and with a line in place of
// each missing one (a clean clone has none). It speaks of every menu of the
// main window. The help menu shows it in the program's own window: every
// page drawn, page after page, at the zoom asked for.

#include "app/TAccueil.h"
#include "shell/TVisionneuseManuel.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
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

    // The administration menu's commands change the whole school (accounts,
    // backups, the active year): each one is named in the manual, so a new
    // command there comes with its pages.
    void namesEveryAdministrationCommand() {
        QTemporaryDir dossier;
        const QString texte = ecrire(dossier.path(), dossier.filePath("manuel.pdf"));
        TAccueil accueil;
        QAction* administration = accueil.entree(QStringLiteral("MenuAdministration"));
        QVERIFY(administration && administration->menu() && !administration->menu()->actions().isEmpty());
        QList<QMenu*> menus{administration->menu()};
        while (!menus.isEmpty()) {
            for (QAction* entree : menus.takeFirst()->actions()) {
                if (entree->isSeparator())
                    continue;
                if (entree->menu())
                    menus.append(entree->menu());
                const QString libelle = entree->text().remove(QLatin1Char('&'));
                QVERIFY2(texte.contains(QStringLiteral("« ") + libelle + QStringLiteral(" »")) ||
                             texte.contains(libelle + QStringLiteral(" :")) || texte.contains(libelle + QStringLiteral(" ›")),
                         qPrintable(libelle));
            }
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

    // Whatever the pictures' heights, a heading never ends a page: it goes
    // to the next one with what it introduces.
    void headingsStayWithWhatFollows() {
        QFile source(testdb::sourcePath(QStringLiteral("doc/manuel/manuel.md")));
        QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString markdown = QString::fromUtf8(source.readAll());
        QStringList images;
        static const QRegularExpression nomImage(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
        for (auto it = nomImage.globalMatch(markdown); it.hasNext();)
            images << it.next().captured(1);
        QStringList titres;
        static const QRegularExpression titre(QStringLiteral(R"(^#+\s+(.+)$)"), QRegularExpression::MultilineOption);
        for (auto it = titre.globalMatch(markdown); it.hasNext();)
            titres << it.next().captured(1).trimmed();

        for (int hauteur = 200; hauteur <= 760; hauteur += 80) {
            QTemporaryDir dossier;
            QImage image(1000, hauteur, QImage::Format_RGB32);
            image.fill(Qt::gray);
            for (const QString& nom : images)
                QVERIFY(image.save(dossier.filePath(nom)));
            const QString pdf = dossier.filePath(QStringLiteral("manuel.pdf"));
            QVERIFY(!ecrire(dossier.path(), pdf).isEmpty());
            std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
            for (int i = 0; i < document->numPages(); ++i) {
                QStringList lignes = document->page(i)->text(QRectF()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                // The last line is the page number.
                QVERIFY(lignes.size() >= 2);
                QCOMPARE(lignes.takeLast().trimmed(), QString::number(i + 1));
                const QString derniere = lignes.last().simplified();
                QVERIFY2(!titres.contains(derniere),
                         qPrintable(QStringLiteral("%1 px, page %2 : %3").arg(hauteur).arg(i + 1).arg(derniere)));
            }
        }
    }

    void viewerShowsEveryPageAndGoesFromPageToPage() {
        QTemporaryDir dossier;
        const QString pdf = dossier.filePath("Horalinea manual.pdf");
        ecrire(dossier.path(), pdf);
        const int nombre = Poppler::Document::load(pdf)->numPages();
        QVERIFY(nombre >= 4);

        TVisionneuseManuel manuel;
        QVERIFY(manuel.Ouvrir(pdf));
        manuel.resize(900, 700);
        manuel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&manuel));
        QCOMPARE(manuel.NombrePages(), nombre);
        QCOMPARE(manuel.LabelNombrePages->text(), QStringLiteral("/ %1").arg(nombre));
        // Fitted to the width of the view, every page drawn with its text.
        const int largeur = manuel.ZonePages->viewport()->width() - 2 * 12;
        for (int i = 0; i < nombre; ++i) {
            const QImage page = manuel.ImagePage(i);
            QVERIFY2(qAbs(page.width() - largeur) <= 2, qPrintable(QString::number(page.width())));
            int sombres = 0;
            for (int y = 0; y < page.height(); y += 2)
                for (int x = 0; x < page.width(); x += 2)
                    sombres += qGray(page.pixel(x, y)) < 128;
            QVERIFY2(sombres > 50, qPrintable(QString::number(i)));
        }

        QCOMPARE(manuel.PageCourante(), 1);
        QVERIFY(!manuel.BitBtnPrecedente->isEnabled());
        manuel.BitBtnSuivante->click();
        QCOMPARE(manuel.PageCourante(), 2);
        QTest::keyClick(manuel.ZonePages, Qt::Key_PageDown);
        QCOMPARE(manuel.PageCourante(), 3);
        QCOMPARE(manuel.SpinPage->value(), 3);
        QTest::keyClick(manuel.ZonePages, Qt::Key_PageUp);
        QCOMPARE(manuel.PageCourante(), 2);
        manuel.SpinPage->setValue(nombre);
        QCOMPARE(manuel.PageCourante(), nombre);
        QVERIFY(!manuel.BitBtnSuivante->isEnabled());
        manuel.PageSuivante();
        QCOMPARE(manuel.PageCourante(), nombre);
        // Scrolling by hand: the page at the top of the view is the current one.
        QScrollBar* barre = manuel.ZonePages->verticalScrollBar();
        barre->setValue(0);
        QCOMPARE(manuel.PageCourante(), 1);
        barre->setValue(manuel.findChild<QLabel*>("Page2")->y());
        QCOMPARE(manuel.PageCourante(), 2);

        // Zooming keeps the page being read; "Pleine largeur" fits again.
        const double pleine = manuel.Echelle();
        manuel.BitBtnZoomPlus->click();
        QVERIFY(!manuel.EnPleineLargeur());
        QCOMPARE(manuel.Echelle(), pleine * 1.25);
        QCOMPARE(manuel.PageCourante(), 2);
        QVERIFY(manuel.ImagePage(1).width() > largeur);
        QTest::keyClick(manuel.ZonePages, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(manuel.ZonePages, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(manuel.Echelle(), pleine / 1.25);
        QVERIFY(manuel.BitBtnPleineLargeur->isEnabled());
        manuel.BitBtnPleineLargeur->click();
        QVERIFY(manuel.EnPleineLargeur());
        QCOMPARE(manuel.Echelle(), pleine);
        QCOMPARE(manuel.PageCourante(), 2);

        QTest::keyClick(manuel.ZonePages, Qt::Key_Escape);
        QVERIFY(!manuel.isVisible());
        QCOMPARE(manuel.result(), int(QDialog::Rejected));
    }

    void viewerRefusesWhatIsNoPdf() {
        QTemporaryDir dossier;
        QFile faux(dossier.filePath("faux.pdf"));
        QVERIFY(faux.open(QIODevice::WriteOnly));
        faux.write("%PDF-1.4 tronqué");
        faux.close();
        TVisionneuseManuel manuel;
        QVERIFY(!manuel.Ouvrir(faux.fileName()));
        QVERIFY(!manuel.Ouvrir(dossier.filePath("absent.pdf")));
        QCOMPARE(manuel.NombrePages(), 0);
    }
};

QTEST_MAIN(TestManuel)
#include "tst_manuel.moc"
