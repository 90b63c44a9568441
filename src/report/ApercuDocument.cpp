/*
 * Shows a band document in Qt's print preview, with a PDF export action and the caller's actions
 * added to its toolbar. Every repaint of the preview recomposes the document and draws it. A page
 * size the user changed in the page set-up is first written into the document's format. AppError
 * thrown by actions or by rendering becomes an error box.
 */
#include "report/ApercuDocument.h"

#include "data/Errors.h"
#include "data/Utilitaires.h"
#include "report/RenduDocument.h"
#include "ui/DialogService.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace {

// Runs an action of the preview: its errors become an error box, the
// preview stays open.
void executer(const std::function<void()>& action) {
    // Only AppError is caught; any other exception leaves the preview.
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
    // An empty path means the save dialog was cancelled.
    if (chemin.isEmpty())
        return;
    ExporterPdf(document, chemin);
    PlaySuccessSound();
}

QAction* ajouterAction(QPrintPreviewDialog& apercu, QToolBar* barre, const QString& nom, const QString& texte,
                       std::function<void()> faire) {
    auto* action = new QAction(texte, &apercu);
    action->setObjectName(nom);
    // The action is owned by the dialog and keeps its own copy of faire.
    QObject::connect(action, &QAction::triggered, &apercu, [faire = std::move(faire)] { executer(faire); });
    if (barre)
        barre->addAction(action);
    else
        apercu.addAction(action);
    return action;
}

}  // namespace

void ApercuDocument(DocumentBande& document, const QString& titreFenetre, const OptionsApercu& options) {
    // With full page on, drawing starts at the paper's corner; the margins come from the
    // document's own format.
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(document.titre());
    QPrintPreviewDialog apercu(&printer);
    apercu.setWindowTitle(titreFenetre);

    // The page size the document last imposed on the printer: another size
    // found there was chosen by the user in the page set-up.
    QSizeF imposee;
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested, &apercu, [&](QPrinter* p) {
        executer([&] {
            // Millimetres times 10 gives the document's tenths of a millimetre: A4 gives 2100 x
            // 2970.
            const QSizeF choisie = p->pageLayout().fullRect(QPageLayout::Millimeter).size() * 10.0;
            // imposee is invalid on the first paint, so the first rendering keeps the document's
            // format. A difference of more than one tenth counts as the user's choice.
            if (imposee.isValid() && (std::abs(choisie.width() - imposee.width()) > 1 ||
                                      std::abs(choisie.height() - imposee.height()) > 1))
                document.format().taille = choisie;
            document.composer();
            if (!document.pages().isEmpty())
                imposee = document.pages().first().taille;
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
