// The banded document engine without a database: pagination of the bands,
// the hooks, the system fields, the texts kept for tests, the PDF export
// and the preview opened through the modal runner.

#include "data/EcritureFichier.h"
#include "data/Errors.h"
#include "ui/ApercuDocument.h"
#include "report/DocumentBande.h"
#include "report/RenduDocument.h"
#include "support/ScriptedDialogs.h"
#include "ui/ModalRunner.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler/qt6/poppler-qt6.h>

namespace {

// Page header 300, column header 100, details of 400, summary 500, footer
// 100 on an A4 page with 50 of margin top and bottom: 2870 usable, so five
// details fit on the first page beside the header bands (400 + 5 * 400 =
// 2400 of the 2870 - 100 for the footer).
struct Fixture {
    DocumentBande doc{QStringLiteral("Essai")};
    QStringList ordre;  // hooks in the order they ran

    explicit Fixture(int lignes) {
        doc.setNombreLignes(lignes);
        auto bande = [this](TypeBande type, const char* nom, Dixiemes hauteur) -> Bande& {
            Bande& b = doc.bande(type);
            b = Bande(type, QString::fromLatin1(nom), hauteur);
            b.texte(QStringLiteral("Texte"), QRectF(0, 0, 500, hauteur), QString::fromLatin1(nom));
            b.avantImpression = [this, nom](Bande&, bool&) { ordre.append(QString::fromLatin1(nom)); };
            return b;
        };
        bande(TypeBande::EnTetePage, "entete", 300);
        bande(TypeBande::Titre, "titre", 0);
        bande(TypeBande::EnTeteColonnes, "colonnes", 100);
        Bande& detail = bande(TypeBande::Detail, "detail", 400);
        detail.avantImpression = [this](Bande& b, bool&) {
            b.element(QStringLiteral("Texte")).texte = QStringLiteral("ligne %1").arg(doc.ligneCourante());
            b.setFond(doc.ligneCourante() % 2 ? QColor(Qt::gray) : QColor());
        };
        bande(TypeBande::Resume, "resume", 500);
        Bande& pied = bande(TypeBande::PiedPage, "pied", 100);
        pied.texte(QStringLiteral("Page"), QRectF(1500, 0, 400, 100)).champ = ChampSysteme::NumeroPage;
    }
};

QStringList textesPage(const PageImprimee& page) {
    QStringList textes;
    for (const BandeImprimee& b : page.bandes)
        textes.append(b.texte(QStringLiteral("Texte")).value_or(QString()));
    return textes;
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setModalHandler({}); }

    // Header and column titles on every page, details while they fit, the
    // summary after the last one, the footer at the foot of each page.
    void pagination() {
        Fixture f(7);
        const QList<PageImprimee>& pages = f.doc.composer();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(textesPage(pages[0]), (QStringList{"entete", "colonnes", "ligne 0", "ligne 1", "ligne 2", "ligne 3",
                                                    "ligne 4", "pied"}));
        QCOMPARE(textesPage(pages[1]), (QStringList{"entete", "colonnes", "ligne 5", "ligne 6", "resume", "pied"}));
        const BandeImprimee& pied = pages[0].bandes.last();
        QCOMPARE(pied.rect, QRectF(100, 2970 - 50 - 100, 1900, 100));
        QCOMPARE(pied.texte("Page"), QString("Page 1 / 2"));
        QCOMPARE(pages[1].bandes.last().texte("Page"), QString("Page 2 / 2"));
        // Items are placed on the page: the second detail starts 400 lower.
        QCOMPARE(pages[0].bandes[3].elements.first().rect.top(), 50 + 300 + 100 + 400.0);
        QCOMPARE(pages[0].bandes[3].fond, QColor(Qt::gray));
        QVERIFY(!pages[0].bandes[2].fond.isValid());
        // On a paper turned wider, the items spread across the new width
        // (the bands were laid out across 1900) and a band's background
        // stops with its items.
        f.doc.format().taille = QSizeF(2970, 2100);
        f.doc.composer();
        const double etirement = 2770.0 / 1900;
        const BandeImprimee* detail = f.doc.bandesImprimees(TypeBande::Detail).first();
        QCOMPARE(detail->rect.width(), 500 * etirement);
        QCOMPARE(detail->elements.first().rect, QRectF(100, 50 + 300 + 100, 500 * etirement, 400));
        QCOMPARE(f.doc.bandesImprimees(TypeBande::PiedPage).first()->rect.width(), 2770.0);
    }

    // A hook that clears its flag skips the band; one that refuses the
    // document prints nothing.
    void hooks() {
        Fixture f(3);
        f.doc.bande(TypeBande::Detail).avantImpression = [&f](Bande& b, bool& imprimer) {
            imprimer = f.doc.ligneCourante() != 1;
            b.element("Texte").texte = QString::number(f.doc.ligneCourante());
        };
        f.doc.composer();
        QCOMPARE(f.doc.bandesImprimees(TypeBande::Detail).size(), 2);
        QCOMPARE(f.doc.bandesImprimees(TypeBande::Detail).last()->ligne, 2);
        QCOMPARE(f.ordre, (QStringList{"entete", "colonnes", "resume", "pied"}));

        f.doc.avantImpression = [](bool& autoriser) { autoriser = false; };
        QVERIFY(f.doc.composer().isEmpty());
    }

    // A detail taller than a page prints rather than looping on new pages.
    void bandeTropHaute() {
        Fixture f(2);
        f.doc.bande(TypeBande::Detail).setHauteur(4000);
        QCOMPARE(f.doc.composer().size(), 3);
    }

    // The PDF holds the texts, one page per composed page, at the composed
    // size; an unwritable path is an error and leaves nothing.
    void exportPdf() {
        QTemporaryDir dossier;
        Fixture f(7);
        f.doc.format().taille.setHeight(3500);
        ElementBande& long_ = f.doc.bande(TypeBande::Resume).texte(
            "Long", QRectF(600, 0, 300, 100), QStringLiteral("Un texte bien trop long pour sa petite case étroite"));
        long_.retourALaLigne = true;
        const QString chemin = dossier.filePath("essai.pdf");
        ExporterPdf(f.doc, chemin);
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(chemin);
        QVERIFY(pdf);
        QCOMPARE(pdf->numPages(), 2);
        QCOMPARE(qRound(pdf->page(0)->pageSizeF().height()), qRound(350 / 25.4 * 72));
        // Seven details fit on the taller first page, the summary goes on.
        QVERIFY(pdf->page(0)->text(QRectF()).contains("ligne 6"));
        const QString texte = pdf->page(1)->text(QRectF());
        QVERIFY2(texte.contains("Page 2 / 2") && texte.contains("étroite"), qPrintable(texte));

        QVERIFY_THROWS_EXCEPTION(AppError, ExporterPdf(f.doc, dossier.filePath("absent/essai.pdf")));
        QVERIFY(!QFile::exists(dossier.filePath("absent/essai.pdf")));
    }

    // A text too wide for its cell goes on a second line at a readable size
    // rather than being made tiny; only a text that cannot fit even so is
    // made smaller.
    void longTextWrapsBeforeGettingSmall_data() {
        QTest::addColumn<Dixiemes>("hauteur");
        QTest::addColumn<int>("lignes");
        QTest::addColumn<bool>("lisible");
        QTest::newRow("deux lignes de place") << Dixiemes(75) << 2 << true;
        QTest::newRow("une ligne de place") << Dixiemes(40) << 1 << false;
    }
    void longTextWrapsBeforeGettingSmall() {
        QFETCH(Dixiemes, hauteur);
        QFETCH(int, lignes);
        QFETCH(bool, lisible);
        QTemporaryDir dossier;
        DocumentBande doc{QStringLiteral("Essai")};
        doc.setNombreLignes(1);
        Bande& detail = doc.bande(TypeBande::Detail);
        detail = Bande(TypeBande::Detail, QStringLiteral("detail"), hauteur);
        ElementBande& e = detail.texte(QStringLiteral("Dept"), QRectF(0, 0, 390, hauteur),
                                       QStringLiteral("Histoire, géographie et éducation civique"));
        e.taillePoints = 8;
        e.cadre = true;
        const QString chemin = dossier.filePath("long.pdf");
        ExporterPdf(doc, chemin);
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(chemin);
        QVERIFY(pdf);
        QSet<int> hauts;
        double plusPetit = 100;
        QStringList mots;
        for (const auto& boite : pdf->page(0)->textList()) {
            hauts.insert(qRound(boite->boundingBox().top()));
            plusPetit = std::min(plusPetit, boite->boundingBox().height());
            mots.append(boite->text());
        }
        QCOMPARE(mots.join(QLatin1Char(' ')), QStringLiteral("Histoire, géographie et éducation civique"));
        QCOMPARE(int(hauts.size()), lignes);
        // The box of an 8-point text is about 9 points high.
        QCOMPARE(plusPetit >= 8, lisible);
    }

    // A document is written beside the file it replaces and put in its
    // place once complete: an export that fails part-way (a document that
    // cannot be composed, a workbook library that gives up) keeps the
    // previous file whole, and leaves nothing beside it.
    void failedExportKeepsThePreviousFile() {
        QTemporaryDir dossier;
        Fixture f(3);
        const QString chemin = dossier.filePath("emploi.pdf");
        ExporterPdf(f.doc, chemin);
        const auto contenu = [](const QString& c) {
            QFile lu(c);
            return lu.open(QIODevice::ReadOnly) ? lu.readAll() : QByteArray();
        };
        const QByteArray avant = contenu(chemin);
        QVERIFY(avant.startsWith("%PDF"));
        QVERIFY_THROWS_EXCEPTION(AppError, ExporterPdf(
                                               2,
                                               [&f](int i) -> DocumentBande& {
                                                   if (i == 1)
                                                       throw AppError(QStringLiteral("refus"));
                                                   return f.doc;
                                               },
                                               chemin, QStringLiteral("Essai")));
        QCOMPARE(contenu(chemin), avant);

        const QString classeur = dossier.filePath("emploi.xlsx");
        QFile ancien(classeur);
        QVERIFY(ancien.open(QIODevice::WriteOnly) && ancien.write("ancien") == 6);
        ancien.close();
        QVERIFY_THROWS_EXCEPTION(AppError, EcrireFichierEnUneFois(classeur, [](const QString& provisoire) {
                                     QFile moitie(provisoire);
                                     QVERIFY(moitie.open(QIODevice::WriteOnly) && moitie.write("moi") == 3);
                                     throw AppError(QStringLiteral("refus"));
                                 }));
        QCOMPARE(contenu(classeur), QByteArray("ancien"));
        EcrireFichierEnUneFois(classeur, [](const QString& provisoire) {
            QFile plein(provisoire);
            QVERIFY(plein.open(QIODevice::WriteOnly) && plein.write("nouveau") == 7);
        });
        QCOMPARE(contenu(classeur), QByteArray("nouveau"));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), (QStringList{"emploi.pdf", "emploi.xlsx"}));
    }

    // The preview goes through the modal runner; its PDF export asks for a
    // file through the dialog service; a failing hook shows an error box.
    void apercu() {
        ScriptedServices services;
        QTemporaryDir dossier;
        Fixture f(2);
        bool autre = false;
        QString titre;
        int pagesApercu = 0;
        services.dialogs().fileNames.enqueue(dossier.filePath("apercu.pdf"));
        setModalHandler([&](QDialog& d) {
            auto* apercu = qobject_cast<QPrintPreviewDialog*>(&d);
            if (!apercu)
                return 0;
            titre = apercu->windowTitle();
            // The preview draws the composed pages.
            QPrintPreviewWidget* vue = apercu->findChild<QPrintPreviewWidget*>();
            vue->updatePreview();
            pagesApercu = vue->pageCount();
            apercu->findChild<QAction*>(kActionExporterPdf)->trigger();
            apercu->findChild<QAction*>("Autre")->trigger();
            return 1;
        });
        ApercuDocument(f.doc, "Titre", {false, "essai.pdf", {{"Autre", "Autre...", [&] { autre = true; }}}});
        QCOMPARE(titre, QString("Titre"));
        QCOMPARE(pagesApercu, 1);
        QVERIFY(QFile::exists(dossier.filePath("apercu.pdf")));
        QVERIFY(autre);
        QCOMPARE(services.dialogs().take().size(), 1);  // the file name asked

        f.doc.bande(TypeBande::Resume).avantImpression = [](Bande&, bool&) { throw AppError("Panne"); };
        services.dialogs().fileNames.enqueue(dossier.filePath("panne.pdf"));
        setModalHandler([&](QDialog& d) {
            d.findChild<QAction*>(kActionExporterPdf)->trigger();
            return 0;
        });
        ApercuDocument(f.doc, "Titre");
        QList<ScriptedDialogs::Box> boites = services.dialogs().take();
        QCOMPARE(boites.last(),
                 (ScriptedDialogs::Box{"error", QStringLiteral("Une erreur est survenue. Opération annulée.\r\nPanne")}));
        QVERIFY(!QFile::exists(dossier.filePath("panne.pdf")));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
