#pragma once

#include "data/EnteteDocument.h"
#include "report/Bande.h"

// The school's bilingual header at the top of a band: the Republic's
// lines, the school's name, motto, postal line and year in French on the
// left and in English on the right, the logo between them. Dixiemes used:
// the band's first 40 mm.
inline constexpr Dixiemes kHauteurEnTeteBilingue = 400;

// Adds the items with their design texts across `largeur`.
void AjouterEnTeteBilingue(Bande& bande, Dixiemes largeur);
// Writes the labels the header has a value for and the logo (a picture the
// bytes do not decode to leaves the logo empty).
void RemplirEnTeteBilingue(Bande& bande, const EnteteDocument& entete);
