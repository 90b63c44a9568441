#pragma once

#include "report/DocumentBande.h"

#include <QList>
#include <QString>

#include <functional>

class QPagedPaintDevice;

// Draws composed documents on a paged device (a printer or a PDF writer),
// each page at the size the document gave it. The documents must have been
// composed (DocumentBande::composer). Texts too long for their rectangle
// are drawn smaller, measured on the device itself.
void DessinerDocuments(QPagedPaintDevice& device, const QList<const DocumentBande*>& documents);

// Composes the document and writes it as a PDF file, without a window.
// Throws AppError when the file cannot be written (and what the document's
// hooks throw); a file left half-written is removed.
void ExporterPdf(DocumentBande& document, const QString& chemin);

// Several documents, one after the other, in one PDF file. `fabriquer`
// builds the document of each index only when its turn comes (the reference
// it returns may be reused for the next), so that a long run does not keep
// every document in memory.
void ExporterPdf(int nombre, const std::function<DocumentBande&(int)>& fabriquer, const QString& chemin,
                 const QString& titre);
