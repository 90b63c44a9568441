/*
 * Builds and fills the bilingual school header of a band. AjouterEnTeteBilingue stacks the seven
 * lines of the kFrancais table in a column at the left edge and the kAnglais table at the right
 * edge, each column 40% of the width, with a logo item in the gap between them.
 * RemplirEnTeteBilingue then looks those items up by the names the add gave them and overwrites
 * the texts the header has a value for. It also sets the logo's picture and visibility, so it must
 * run on a band the add has already built.
 */
#include "report/EnTeteBilingue.h"

namespace {

// One label of a column: the item's name, its design text, its height in tenths of a millimetre,
// its font size in points and its style.
struct Ligne {
    const char* nom;
    const char* texte;
    Dixiemes hauteur;
    double points;
    bool gras;
    bool italique;
};

// One side of the header, top to bottom. The school's lines start with
// their design texts, kept when the school has none.
const Ligne kFrancais[] = {
    {"QRLabelRepublique", "REPUBLIQUE DU CAMEROUN", 45, 9, true, false},
    {"QRLabelPaixTravailPatrie", "Paix-Travail-Patrie", 40, 8, false, true},
    {"QRLabelMinistere", "MINISTERE DES ENSEIGNEMENTS SECONDAIRES", 75, 8, true, false},
    {"QRLabelNomFr", "NOM DE L'ETABLISSEMENT", 90, 9, true, false},
    {"QRLabelDeviseFr", "Devise", 40, 8, false, true},
    {"QRLabelAdresseFr", "B.P.  Tél.", 45, 8, false, false},
    {"QRLabelAnneeFr", "Année scolaire: ", 45, 8, true, false},
};
const Ligne kAnglais[] = {
    {"QRLabelRepublic", "REPUBLIC OF CAMEROON", 45, 9, true, false},
    {"QRLabelPeaceWorkFatherland", "Peace-Work-Fatherland", 40, 8, false, true},
    {"QRLabelMinistry", "MINISTRY OF SECONDARY EDUCATION", 75, 8, true, false},
    {"QRLabelNomEn", "SCHOOL NAME", 90, 9, true, false},
    {"QRLabelDeviseEn", "Motto", 40, 8, false, true},
    {"QRLabelAdresseEn", "PO Box  Phone", 45, 8, false, false},
    {"QRLabelAnneeEn", "Academic year: ", 45, 8, true, false},
};

// Each line starts at the previous one's bottom. The heights sum to 45+40+75+90+40+45+45 = 380,
// inside the 400 of kHauteurEnTeteBilingue. The array reference only accepts a table of exactly
// seven lines.
void colonne(Bande& bande, const Ligne (&lignes)[7], Dixiemes x, Dixiemes largeur) {
    Dixiemes y = 0;
    for (const Ligne& l : lignes) {
        ElementBande& e = bande.texte(QString::fromLatin1(l.nom), QRectF(x, y, largeur, l.hauteur),
                                      QString::fromUtf8(l.texte));
        e.taillePoints = l.points;
        e.gras = l.gras;
        e.italique = l.italique;
        e.alignement = Qt::AlignCenter;
        e.retourALaLigne = true;
        y += l.hauteur;
    }
}

// Only a present value overwrites the label. An absent one keeps whatever the item already holds:
// its design text, or what an earlier fill of the same band wrote.
void ecrire(Bande& bande, const char* nom, const std::optional<QString>& valeur) {
    if (valeur)
        bande.element(QString::fromLatin1(nom)).texte = *valeur;
}

// The same logo on every document of a run decoded once: one picture, so
// a PDF holding many documents stores it once.
QImage imageDuLogo(const QByteArray& octets) {
    // These statics are shared by every call. A logo whose bytes equal the previous call's is not
    // decoded again, and the returned QImage shares the cached image's data.
    static QByteArray dernierLogo;
    static QImage derniereImage;
    if (octets != dernierLogo) {
        dernierLogo = octets;
        derniereImage = QImage::fromData(octets);
    }
    return derniereImage;
}

}  // namespace

void AjouterEnTeteBilingue(Bande& bande, Dixiemes largeur) {
    // Example: for largeur 1900, cote is 760, so the French column spans 0 to 760 and the English
    // column spans 1140 to 1900.
    const Dixiemes cote = largeur * 0.4;
    colonne(bande, kFrancais, 0, cote);
    colonne(bande, kAnglais, largeur - cote, cote);
    ElementBande logo;
    logo.nom = QStringLiteral("QRImageLogo");
    logo.estImage = true;
    // With largeur 1900, the logo starts at x 810 with width 280. That leaves 50 on each side
    // inside the 380 gap between the columns, at y 30 with height 300.
    logo.rect = QRectF(cote + 50, 30, largeur - 2 * cote - 100, 300);
    bande.ajouter(std::move(logo));
}

void RemplirEnTeteBilingue(Bande& bande, const EnteteDocument& entete) {
    ecrire(bande, "QRLabelNomFr", entete.nomFr);
    ecrire(bande, "QRLabelNomEn", entete.nomEn);
    ecrire(bande, "QRLabelDeviseFr", entete.deviseFr);
    ecrire(bande, "QRLabelDeviseEn", entete.deviseEn);
    ecrire(bande, "QRLabelAdresseFr", entete.adresseFr);
    ecrire(bande, "QRLabelAdresseEn", entete.adresseEn);
    ecrire(bande, "QRLabelAnneeFr", entete.anneeFr);
    ecrire(bande, "QRLabelAnneeEn", entete.anneeEn);
    ElementBande& logo = bande.element(QStringLiteral("QRImageLogo"));
    // The picture is set even when the logo is hidden. It shows only when the header both has a
    // logo and asks for it to be visible.
    logo.visible = entete.aUnLogo && entete.logoVisible;
    logo.image = imageDuLogo(entete.logo);
}
