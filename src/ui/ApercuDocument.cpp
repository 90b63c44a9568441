#include "ui/ApercuDocument.h"

#include "data/Errors.h"
#include "data/Utilitaires.h"
#include "report/RenduDocument.h"
#include "ui/DialogService.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace {

// Runs an action of the preview: its errors become an error box, the
// preview stays open.
void executer(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        PlayFailureSound();
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
}

void exporterPdf(DocumentBande& document, const QString& suggestion) {
    const QString chemin = dialogs().saveFileName(QStringLiteral("Exporter en PDF"),
                                                  QStringLiteral("Documents PDF (*.pdf)"), suggestion);
    if (chemin.isEmpty())
        return;
    ExporterPdf(document, chemin);
    PlaySuccessSound();
}

QAction* ajouterAction(QPrintPreviewDialog& apercu, QToolBar* barre, const QString& nom, const QString& texte,
                       std::function<void()> faire) {
    auto* action = new QAction(texte, &apercu);
    action->setObjectName(nom);
    QObject::connect(action, &QAction::triggered, &apercu, [faire = std::move(faire)] { executer(faire); });
    if (barre)
        barre->addAction(action);
    else
        apercu.addAction(action);
    return action;
}

bool differentes(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) > 1 || std::abs(a.height() - b.height()) > 1;
}

// The paper the user chose in the preview, read from the printer's layout
// where the document had imposed a page: a new paper or orientation becomes
// the document's paper; the page imposed, found unchanged, changes nothing.
void choixUtilisateur(FormatPage& format, const PageImprimee& imposee, const QPageLayout& trouvee) {
    const QSizeF choisie = trouvee.fullRect(QPageLayout::Millimeter).size() * 10.0;
    const bool paysage = trouvee.orientation() == QPageLayout::Landscape;
    if (!differentes(choisie, imposee.taille) && paysage == imposee.paysage)
        return;
    // Turned only: the paper chosen turns, whatever height the document
    // imposed on it; any other change is a paper of the user's.
    if (paysage != imposee.paysage && !differentes(choisie, imposee.taille.transposed()))
        format.taille.transpose();
    else
        format.taille = choisie;
}

}  // namespace

void ApercuDocument(DocumentBande& document, const QString& titreFenetre, const OptionsApercu& options) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(document.titre());
    QPrintPreviewDialog apercu(&printer);
    apercu.setWindowTitle(titreFenetre);

    // The page the document last imposed on the printer: another page found
    // there was chosen by the user (page set-up, orientation buttons).
    std::optional<PageImprimee> imposee;
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&](QPrinter* p) {
        executer([&] {
            if (imposee)
                choixUtilisateur(document.format(), *imposee, p->pageLayout());
            document.composer();
            if (!document.pages().isEmpty())
                imposee = document.pages().first();
            DessinerDocuments(*p, {&document});
        });
    });

    QToolBar* barre = apercu.findChild<QToolBar*>();
    if (barre)
        barre->addSeparator();
    const QString suggestion = options.nomFichierPdf.isEmpty() ? document.titre() + QStringLiteral(".pdf")
                                                               : options.nomFichierPdf;
    ajouterAction(apercu, barre, kActionExporterPdf, QStringLiteral("Exporter en PDF..."),
                  [&document, suggestion] { exporterPdf(document, suggestion); });
    for (const ActionApercu& a : options.actions)
        ajouterAction(apercu, barre, a.nom, a.texte, a.faire);

    // A page must be readable at once, whatever the window manager does.
    if (const QScreen* ecran = apercu.screen())
        apercu.resize(ecran->availableSize() * 0.85);
    if (options.maximise)
        apercu.setWindowState(apercu.windowState() | Qt::WindowMaximized);
    runModal(apercu);
}
