#pragma once

#include "report/DocumentBande.h"

#include <QList>
#include <QString>

#include <functional>

class QPrintPreviewDialog;

// An extra command of the preview's tool bar (an export of the document's
// data in another format, for example).
struct ActionApercu {
    QString nom;    // objectName, for tests
    QString texte;  // what the user reads
    std::function<void()> faire;
};

struct OptionsApercu {
    bool maximise = false;
    QString nomFichierPdf;  // suggested name for the PDF export
    QList<ActionApercu> actions;
};

// Object names of the preview's own commands.
inline const QString kActionExporterPdf = QStringLiteral("ActionExporterPdf");

// Shows the document in a modal preview (through the modal runner) with
// printing, page set-up, "Exporter en PDF..." and the extra actions. The
// document is laid out again whenever the preview asks (after a page set-up
// change, the user's paper is kept). Errors of the document's hooks or of
// an export are shown in an error box and leave the preview open.
void ApercuDocument(DocumentBande& document, const QString& titreFenetre, const OptionsApercu& options = {});
