#pragma once

#include "report/DocumentBande.h"
#include "model/DonneesEmploiDuTemps.h"

// The frame the lesson log's documents share: the school's bilingual header
// on every page, a bold centred title (`QRLabelTitre`) in the title band
// of `hauteurTitre`, a summary band carrying the head of school's title
// (`QRLabelLeProviseur`) and the page footer (printing date, product line,
// page number).
void ConstruireCadre(DocumentBande& document, Dixiemes hauteurTitre, Dixiemes hauteurResume);
// Its parts: the school's header on every page (the page header band), and
// the page footer.
void ConstruireEnTeteEtablissement(DocumentBande& document);
void ConstruirePiedDePage(DocumentBande& document);

// Writes the school's lines into the header and the head of school's title;
// the design texts stay when the school has no configuration row.
void RemplirCadre(DocumentBande& document, const std::optional<EtablissementEDT>& etablissement,
                  const QString& annee);
