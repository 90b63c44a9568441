/*
 * Builds and fills the printed staff list. The constructor lays out the bands once: the bilingual
 * title, grey column headers, the detail row, the head count and the footer. The header and detail
 * cells are both generated from kColonnes, so the two stay aligned. Preparer must run before
 * Apercu: it reads the rows, sets how many detail rows the document prints and fills in the
 * header. The before-print callbacks then copy the row at the document's current index, and the
 * total, into the bands.
 */
#include "personnel/TImp_ListePersonnelForm.h"

#include "data/APDataModule.h"
#include "data/EnteteDocument.h"
#include "data/ServerClock.h"
#include "ui/ApercuDocument.h"
#include "report/EnTeteBilingue.h"

namespace {

// `nom` names both the detail cell and, prefixed with Titre_, the header cell above it; `largeur`
// is in tenths of a millimetre.
struct Colonne {
    const char* nom;
    const char* titre;
    Dixiemes largeur;
};
// Widths add up to the landscape page's printable width (277 mm). Rows and
// titles have room for two lines at a readable size: long names are
// wrapped, not shrunk.
const Colonne kColonnes[] = {
    {"QRLabelNumero", "N°", 60},           {"QRDBTextMat", "Mat.", 110},
    {"QRLabelNom", "Nom(s) et Prénom(s)", 390}, {"QRDBTextMatProf", "Matricule Prof.", 200},
    {"QRDBTextCivilite", "Civilité", 220}, {"QRDBTextFonction", "Fonction", 300},
    {"QRDBTextDept", "Département", 390}, {"QRDBTextGrade", "Grade", 150},
    {"QRDBTextSpec", "Spécialité", 320},  {"QRDBTextStat", "Statut", 200},
    {"QRLabelAnciennete", "Ancienneté", 190}, {"QRDBTextTel", "Télephone", 240},
};

// Every cell is framed and printed at 8 points. Only the header cells are bold.
ElementBande& cellule(Bande& b, const QString& nom, Dixiemes x, Dixiemes largeur, Dixiemes hauteur, bool gras) {
    ElementBande& e = b.texte(nom, QRectF(x, 0, largeur, hauteur));
    e.cadre = true;
    e.gras = gras;
    e.taillePoints = 8;
    return e;
}

}  // namespace

// Only the years are compared, not full dates. An entry late in the previous year already gives n
// = 1, "1 an", and an entry three years before gives "3 ans". An entry in the current year or a
// missing date prints nothing.
QString Anciennete(const QVariant& dateEntree, int anneeCourante) {
    if (dateEntree.isNull() || !dateEntree.toDate().isValid())
        return {};
    const int n = anneeCourante - dateEntree.toDate().year();
    if (n == 0)
        return {};
    if (n == 1)
        return QStringLiteral("1 an");
    return QString::number(n) + QStringLiteral(" ans");
}

TImp_ListePersonnelForm::TImp_ListePersonnelForm() {
    FormatPage& format = m_document.format();
    // 2970 by 2100 tenths of a millimetre is A4 turned to landscape.
    format.taille = QSizeF(2970, 2100);
    const Dixiemes largeur = format.largeurUtile();

    Bande& titre = m_document.bande(TypeBande::Titre);
    // The title band is the bilingual header's height plus 130. The title label starts 30 below
    // the header and is 80 tall.
    titre = Bande(TypeBande::Titre, QStringLiteral("TitleBand1"), kHauteurEnTeteBilingue + 130);
    AjouterEnTeteBilingue(titre, largeur);
    ElementBande& libelle = titre.texte(QStringLiteral("QRLabelTitre"), QRectF(0, kHauteurEnTeteBilingue + 30, largeur, 80),
                                        QStringLiteral("Liste du personnel"));
    libelle.taillePoints = 14;
    libelle.gras = true;
    libelle.alignement = Qt::AlignCenter;

    Bande& colonnes = m_document.bande(TypeBande::EnTeteColonnes);
    colonnes = Bande(TypeBande::EnTeteColonnes, QStringLiteral("ColumnHeaderBand1"), 75);
    colonnes.setFond(QColor(225, 225, 225));
    Bande& detail = m_document.bande(TypeBande::Detail);
    detail = Bande(TypeBande::Detail, QStringLiteral("DetailBand1"), 75);
    // The cells are placed side by side from x = 0. The widths in kColonnes total 2770, the
    // printable width.
    Dixiemes x = 0;
    for (const Colonne& c : kColonnes) {
        cellule(colonnes, QStringLiteral("Titre_") + QLatin1String(c.nom), x, c.largeur, 75, true).texte =
            QString::fromUtf8(c.titre);
        cellule(detail, QLatin1String(c.nom), x, c.largeur, 75, false);
        x += c.largeur;
    }
    detail.avantImpression = [this](Bande& b, bool& imprimer) { DetailBand1BeforePrint(b, imprimer); };

    Bande& resume = m_document.bande(TypeBande::Resume);
    resume = Bande(TypeBande::Resume, QStringLiteral("SummaryBand1"), 80);
    ElementBande& effectif = resume.texte(QStringLiteral("QRLabelEffectif"), QRectF(0, 20, largeur, 50));
    effectif.gras = true;
    resume.avantImpression = [this](Bande& b, bool& imprimer) { SummaryBand1BeforePrint(b, imprimer); };

    Bande& pied = m_document.bande(TypeBande::PiedPage);
    pied = Bande(TypeBande::PiedPage, QStringLiteral("PageFooterBand1"), 60);
    // The footer has three parts: the print date on the left (700 wide), the product line centred
    // in what is left between the two 700-wide ends, and the page number on the right.
    ElementBande& date = pied.texte(QStringLiteral("QRSysData1"), QRectF(0, 5, 700, 45));
    date.champ = ChampSysteme::DateImpression;
    date.taillePoints = 7;
    ElementBande& produit = pied.texte(QStringLiteral("QRLabelPiedPage"), QRectF(700, 5, largeur - 1400, 45),
                                       QStringLiteral("VELMIS Notara 2019 - Logiciel de gestion scolaire de la suite VELMIS"));
    produit.alignement = Qt::AlignCenter;
    produit.taillePoints = 7;
    ElementBande& page = pied.texte(QStringLiteral("QRSysData2"), QRectF(largeur - 700, 5, 700, 45));
    page.champ = ChampSysteme::NumeroPage;
    page.alignement = Qt::AlignRight | Qt::AlignVCenter;
    page.taillePoints = 7;
}

// The base query uses an inner join on Departement, so staff without a valid department are left
// out. Fonction and Grade use left joins, so a missing function or grade leaves an empty cell.
// Only a criterion other than Tout adds a WHERE clause and the :critere value.
void TImp_ListePersonnelForm::Preparer(Critere critere, int id, const QString& titre, const QString& annee) {
    QString sql = QStringLiteral(
        "SELECT E.mat, E.matricule_professionnel, P.nom, P.pnom, civilite, F.nom AS fonction, D.nom AS dept, G.code AS "
        "grade, spec, stat, date_entree_administration, tel\n"
        "FROM Personnel E INNER JOIN Personne P ON P.mat = E.mat\n"
        "INNER JOIN Departement D ON D.num = E.dept LEFT JOIN Fonction F ON F.id = E.id_fonction\n"
        "LEFT JOIN Grade G ON G.id = E.id_grade\n");
    SqlParams params;
    switch (critere) {
    case Critere::Tout: break;
    case Critere::Departement: sql += QStringLiteral("WHERE D.num = :critere\n"); break;
    case Critere::Grade: sql += QStringLiteral("WHERE G.id = :critere\n"); break;
    case Critere::Fonction: sql += QStringLiteral("WHERE F.id = :critere\n"); break;
    }
    if (critere != Critere::Tout)
        params.append({QStringLiteral("critere"), id});
    sql += QStringLiteral("ORDER BY P.nom ASC, pnom ASC, P.mat ASC, D.nom ASC, G.intitule ASC, spec ASC");
    m_lignes = TAPDataModule::instance().select(Connexion::Annee, sql, params);
    // The document prints one detail band per row read here.
    m_document.setNombreLignes(int(m_lignes.size()));
    // The server's year is read once, so every seniority on the list uses the same reference year.
    m_anneeServeur = GetServerDateTime().date().year();

    EnteteDocument entete = EnteteDocument::complet();
    InitDocumentsHeader(entete, false, annee);
    Bande& b = m_document.bande(TypeBande::Titre);
    RemplirEnTeteBilingue(b, entete);
    // The caller's title replaces the default "Liste du personnel".
    b.element(QStringLiteral("QRLabelTitre")).texte = titre;
}

void TImp_ListePersonnelForm::Apercu() {
    OptionsApercu options;
    options.maximise = true;
    options.nomFichierPdf = QStringLiteral("Liste_du_personnel.pdf");
    ApercuDocument(m_document, QStringLiteral("Liste du personnel"), options);
}

void TImp_ListePersonnelForm::DetailBand1BeforePrint(Bande& b, bool&) {
    // The current line index also gives the 1-based row number, so the first line prints 1.
    const int i = m_document.ligneCourante();
    const SqlRow& r = m_lignes.at(i);
    b.element(QStringLiteral("QRLabelNumero")).texte = QString::number(i + 1);
    b.element(QStringLiteral("QRDBTextMat")).texte = r.text(QStringLiteral("mat"));
    b.element(QStringLiteral("QRLabelNom")).texte = r.text(QStringLiteral("nom")) + QLatin1Char(' ') + r.text(QStringLiteral("pnom"));
    b.element(QStringLiteral("QRDBTextMatProf")).texte = r.text(QStringLiteral("matricule_professionnel"));
    b.element(QStringLiteral("QRDBTextCivilite")).texte = r.text(QStringLiteral("civilite"));
    b.element(QStringLiteral("QRDBTextFonction")).texte = r.text(QStringLiteral("fonction"));
    b.element(QStringLiteral("QRDBTextDept")).texte = r.text(QStringLiteral("dept"));
    b.element(QStringLiteral("QRDBTextGrade")).texte = r.text(QStringLiteral("grade"));
    b.element(QStringLiteral("QRDBTextSpec")).texte = r.text(QStringLiteral("spec"));
    b.element(QStringLiteral("QRDBTextStat")).texte = r.text(QStringLiteral("stat"));
    b.element(QStringLiteral("QRLabelAnciennete")).texte =
        Anciennete(r.value(QStringLiteral("date_entree_administration")), m_anneeServeur);
    b.element(QStringLiteral("QRDBTextTel")).texte = r.text(QStringLiteral("tel"));
}

// The head count is the number of rows read, which is also the number of detail lines printed.
void TImp_ListePersonnelForm::SummaryBand1BeforePrint(Bande& b, bool&) {
    b.element(QStringLiteral("QRLabelEffectif")).texte =
        QStringLiteral("Soit un effectif de : ") + QString::number(m_lignes.size());
}
