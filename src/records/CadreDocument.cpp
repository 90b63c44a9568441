/*
 * Lays out the frame shared by the lesson log's documents: ConstruireCadre replaces the page
 * header, title, summary and footer bands, and RemplirCadre later writes the school's data into
 * two of them. RemplirCadre looks elements up by the names given here, so the frame must be built
 * before it runs.
 */
#include "records/CadreDocument.h"

#include "data/Session.h"
#include "report/EnTeteBilingue.h"

namespace {

// Each footer label is 55 high and starts at 5, so it ends exactly at the bottom of the 60-high
// footer band.
constexpr Dixiemes kHauteurLigne = 55;

// Returns the new element so a caller can set one more field, bold or a system field, in the same
// statement.
ElementBande& ligne(Bande& b, const QString& nom, const QRectF& rect, const QString& texte, double points,
                    Qt::Alignment alignement) {
    ElementBande& e = b.texte(nom, rect, texte);
    e.taillePoints = points;
    e.alignement = alignement;
    return e;
}

}  // namespace

void ConstruireEnTeteEtablissement(DocumentBande& document) {
    Bande& entete = document.bande(TypeBande::EnTetePage);
    // Assigning a fresh band drops whatever an earlier call put there, so building twice still
    // gives one header; the band is 20 taller than the bilingual block.
    entete = Bande(TypeBande::EnTetePage, QStringLiteral("PageHeaderBand1"), kHauteurEnTeteBilingue + 20);
    AjouterEnTeteBilingue(entete, document.format().largeurUtile());
}

void ConstruirePiedDePage(DocumentBande& document) {
    const Dixiemes largeur = document.format().largeurUtile();
    Bande& pied = document.bande(TypeBande::PiedPage);
    pied = Bande(TypeBande::PiedPage, QStringLiteral("PageFooterBand1"), 60);
    ligne(pied, QStringLiteral("QRSysData1"), QRectF(0, 5, 550, kHauteurLigne), {}, 7, Qt::AlignLeft | Qt::AlignVCenter)
        .champ = ChampSysteme::DateImpression;
    // The middle label fills what the two 550-wide side labels leave: on a usable width of 1900 it
    // starts at 550 and is 800 wide, ending at 1350 where the page number begins.
    ligne(pied, QStringLiteral("QRLabelPiedPage"), QRectF(550, 5, largeur - 1100, kHauteurLigne),
          kTitreApplication + QStringLiteral(" - Emplois du temps et cahier de texte"), 7, Qt::AlignCenter);
    ligne(pied, QStringLiteral("QRSysData2"), QRectF(largeur - 550, 5, 550, kHauteurLigne), {}, 7,
          Qt::AlignRight | Qt::AlignVCenter)
        .champ = ChampSysteme::NumeroPage;
}

void ConstruireCadre(DocumentBande& document, Dixiemes hauteurTitre, Dixiemes hauteurResume) {
    const Dixiemes largeur = document.format().largeurUtile();
    ConstruireEnTeteEtablissement(document);

    Bande& titre = document.bande(TypeBande::Titre);
    titre = Bande(TypeBande::Titre, QStringLiteral("TitleBand1"), hauteurTitre);
    ligne(titre, QStringLiteral("QRLabelTitre"), QRectF(0, 10, largeur, 70), document.titre(), 13, Qt::AlignCenter)
        .gras = true;

    Bande& resume = document.bande(TypeBande::Resume);
    resume = Bande(TypeBande::Resume, QStringLiteral("SummaryBand1"), hauteurResume);
    ligne(resume, QStringLiteral("QRLabelLeProviseur"), QRectF(1150, 40, largeur - 1150, kHauteurLigne),
          QStringLiteral("Le Proviseur"), 10, Qt::AlignCenter)
        .gras = true;

    ConstruirePiedDePage(document);
}

void RemplirCadre(DocumentBande& document, const std::optional<EtablissementEDT>& etablissement,
                  const QString& annee) {
    if (!etablissement)
        return;
    RemplirEnTeteBilingue(document.bande(TypeBande::EnTetePage), EnteteEtablissement(*etablissement, annee));
    document.bande(TypeBande::Resume).element(QStringLiteral("QRLabelLeProviseur")).texte = LeProviseur(*etablissement);
}
