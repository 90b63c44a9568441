/*
 * Builds a printable progression of one teacher's lesson log entries for one class and lesson,
 * then shows it in a preview. The constructor lays out the title, column-header and detail bands
 * once. Preparer fills the title texts and the bilingual page header, then loads the rows. The
 * detail band's before-print hook fills each line from the row at the document's current line and
 * stretches it to fit the summary. Preparer must run before Apercu, because the hook reads
 * m_lignes by that line index.
 */
#include "records/TImprimeProgression.h"

#include "data/APDataModule.h"
#include "data/EnteteDocument.h"
#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "records/CadreDocument.h"
#include "ui/ApercuDocument.h"
#include "report/EnTeteBilingue.h"
#include "model/Timp_emploi_cls.h"
#include "ui/DialogService.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

// In tenths of a millimetre, so 55 is 5.5 mm. The detail band starts at this height, and every
// cell of a line is set to at least this.
constexpr Dixiemes kHauteurLigneMin = 55;
constexpr double kPointsDetail = 8;

// A column of both the header and the detail band. The header label's name comes from nom with its
// first 8 characters dropped.
struct Colonne {
    const char* nom;
    const char* titre;
    Dixiemes largeur;  // 0: what is left
};

// Only the last column may have width 0, because it takes the usable width minus the running x.
// The six fixed widths add up to 720 tenths, so Résumé gets largeurUtile() - 720.
const Colonne kColonnes[] = {
    {"QRDBTextNo", "No", 80},          {"QRDBTextDate", "Date", 190},   {"QRDBTextDebut", "Début", 120},
    {"QRDBTextFin", "Fin", 120},       {"QRDBTextNbH", "NB.H", 100},    {"QRDBTextValide", "Validé", 110},
    {"QRDBTextResume", "Résumé", 0},
};

// Adds a framed, centred cell at the top of the band, as tall as the band.
ElementBande& cellule(Bande& b, const QString& nom, Dixiemes x, Dixiemes largeur, Dixiemes hauteur, bool gras) {
    ElementBande& e = b.texte(nom, QRectF(x, 0, largeur, hauteur));
    e.cadre = true;
    e.alignement = Qt::AlignCenter;
    e.taillePoints = kPointsDetail;
    e.gras = gras;
    return e;
}

ElementBande& ligne(Bande& b, const QString& nom, Dixiemes y, Dixiemes largeur, double points, bool gras) {
    ElementBande& e = b.texte(nom, QRectF(0, y, largeur, 60));
    e.taillePoints = points;
    e.gras = gras;
    e.alignement = Qt::AlignCenter;
    return e;
}

}  // namespace

// At 40 dots per millimetre one dot is a quarter of a tenth, so widths are multiplied by 4 and the
// height is divided by 4. The static image is built only on the first call.
double HauteurTexte(const QString& texte, double largeur, double points) {
    // A device of 40 dots per millimetre: measured as the PDF writer and
    // the printer will, at a fine resolution.
    static QImage mesure = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(40000);
        image.setDotsPerMeterY(40000);
        return image;
    }();
    // Heights match the print only if the printed font is also this family at this size.
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPointSizeF(points);
    const QFontMetricsF mesures(police, &mesure);
    // The 1e7 height leaves only the width to bound the wrap. For example, a 500-tenth column
    // becomes 2000 dots, and a measured 480 dots comes back as 120 tenths.
    const QRectF zone(0, 0, largeur * 4, 1e7);
    return mesures.boundingRect(zone, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texte).height() / 4;
}

TImprimeProgression::TImprimeProgression() : m_document(QStringLiteral("Progression")) {
    const Dixiemes largeur = m_document.format().largeurUtile();

    // The school's header on every page; the title and the teacher head
    // the first page only.
    ConstruireEnTeteEtablissement(m_document);
    Bande& titre = m_document.bande(TypeBande::Titre);
    // Assigning a new Bande replaces whatever the document held for this type. The 160-tenth
    // height holds the 90-high title and the 60-high teacher line at y=95 (95+60=155).
    titre = Bande(TypeBande::Titre, QStringLiteral("TitleBand1"), 160);
    ligne(titre, QStringLiteral("QRLabelTitre"), 0, largeur, 12, true).retourALaLigne = true;
    // Raised from ligne's 60 so that a wrapped title has room above the teacher line.
    titre.element(QStringLiteral("QRLabelTitre")).rect.setHeight(90);
    ligne(titre, QStringLiteral("QRLabelEnseignant"), 95, largeur, 10, false);

    Bande& titres = m_document.bande(TypeBande::EnTeteColonnes);
    titres = Bande(TypeBande::EnTeteColonnes, QStringLiteral("ColumnHeaderBand1"), 55);
    Dixiemes x = 0;
    for (const Colonne& c : kColonnes) {
        const Dixiemes l = c.largeur > 0 ? c.largeur : largeur - x;
        // For example, "QRDBTextNo".mid(8) gives "No", so the label is "QRLabelNo".
        cellule(titres, QStringLiteral("QRLabel") + QString::fromLatin1(c.nom).mid(8), x, l, 55, true).texte =
            QString::fromUtf8(c.titre);
        x += l;
    }
    titres.setFond(QColor(220, 220, 220));

    Bande& detail = m_document.bande(TypeBande::Detail);
    detail = Bande(TypeBande::Detail, QStringLiteral("DetailBand1"), kHauteurLigneMin);
    x = 0;
    for (const Colonne& c : kColonnes) {
        const Dixiemes l = c.largeur > 0 ? c.largeur : largeur - x;
        ElementBande& e = cellule(detail, QString::fromLatin1(c.nom), x, l, kHauteurLigneMin, false);
        // Only the summary is left-aligned and wraps. The other cells stay centred on one line.
        if (c.largeur == 0) {
            e.alignement = Qt::AlignLeft | Qt::AlignVCenter;
            e.retourALaLigne = true;
        }
        x += l;
    }
    // The hook captures this, which is one reason copying is deleted: a copy's band would still
    // call back into the original.
    detail.avantImpression = [this](Bande& b, bool& imprimer) { DetailBand1BeforePrint(b, imprimer); };

    ConstruirePiedDePage(m_document);
}

void TImprimeProgression::Ouvrir(const SqlRow& lecon, const QString& codeClasse) {
    try {
        // A local object: its document and rows go away when Ouvrir returns, after Apercu.
        TImprimeProgression document;
        document.Preparer(Session::current().Annee, lecon.text(QStringLiteral("matricule_enseignant")),
                          lecon.text(QStringLiteral("nom_enseignant")), codeClasse,
                          lecon.text(QStringLiteral("code_lecon")), lecon.text(QStringLiteral("intitule_lecon")));
        document.Apercu(Session::current().TitreApplication + QStringLiteral(" - Progression en ") +
                        lecon.text(QStringLiteral("intitule_lecon")) + QStringLiteral(", classe de ") + codeClasse);
    } catch (const AppError& e) {
        PlayFailureSound();
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
}

void TImprimeProgression::Preparer(const QString& annee, const QString& matriculeEnseignant,
                                   const QString& nomEnseignant, const QString& codeClasse, const QString& codeLecon,
                                   const QString& intituleLecon) {
    // Kept only to build NomDeFichier.
    m_codeClasse = codeClasse;
    m_codeLecon = codeLecon;
    Bande& titre = m_document.bande(TypeBande::Titre);
    titre.element(QStringLiteral("QRLabelTitre")).texte = QStringLiteral("Progression depuis le début de l'année en ") +
                                                          intituleLecon + QStringLiteral(", classe de ") + codeClasse;
    titre.element(QStringLiteral("QRLabelEnseignant")).texte = matriculeEnseignant + QStringLiteral(" -- ") + nomEnseignant;
    RemplirEntete(annee);
    // Takes every entry, validated or not, in date then start-time order. DISTINCT collapses the
    // repeats that the joins give when one entry is linked to several courses.
    m_lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT Distinct E.id, E.date, E.debut, E.fin, E.matricule_enseignant, E.nb_heures, E.valide, "
                       "E.resume\n"
                       "FROM Enseignements E INNER JOIN Enseignements_Cours EC ON EC.id_enseignement = E.id INNER "
                       "JOIN Cours C ON C.id = EC.id_cours\n"
                       "INNER JOIN Salle S ON S.id = C.id_salle INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_cours = "
                       "C.id\n"
                       "INNER JOIN Classe_Lecon CL ON CL.id=CLC.id_classe_lecon\n"
                       "WHERE E.matricule_enseignant = :matricule_enseignant AND CL.code_classe = :code_classe AND "
                       "CL.code_lecon = :code_lecon\n"
                       "ORDER BY E.date ASC, E.debut ASC"),
        {{QStringLiteral("matricule_enseignant"), matriculeEnseignant},
         {QStringLiteral("code_classe"), codeClasse},
         {QStringLiteral("code_lecon"), codeLecon}});
    // Sets how many detail lines print; each one is filled from m_lignes.at(ligneCourante()).
    m_document.setNombreLignes(int(m_lignes.size()));
}

void TImprimeProgression::RemplirEntete(const QString& annee) {
    const SqlRows config = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT logo, nom_fr, nom_en, devise_fr, devise_en, boite_postale, prefixe_qualite_responsable,\n"
                       "qualite_responsable, telephone, ville FROM configuration"));
    EnteteDocument entete = EnteteDocument::complet();
    entete.anneeFr = QStringLiteral("Année scolaire: ") + annee;
    entete.anneeEn = QStringLiteral("Academic year: ") + annee;
    // With an empty configuration table, the header keeps only the year lines and whatever
    // EnteteDocument::complet() sets.
    if (!config.isEmpty()) {
        const SqlRow& c = config.first();
        const QString bp = c.text(QStringLiteral("boite_postale"));
        const QString tel = c.text(QStringLiteral("telephone"));
        const QString ville = c.text(QStringLiteral("ville"));
        entete.nomFr = c.text(QStringLiteral("nom_fr"));
        entete.nomEn = c.text(QStringLiteral("nom_en"));
        entete.deviseFr = c.text(QStringLiteral("devise_fr"));
        entete.deviseEn = c.text(QStringLiteral("devise_en"));
        // Reads as "B.P. <bp> Tél. <tel> <ville>". Empty fields leave their label in place.
        entete.adresseFr = QStringLiteral("B.P. ") + bp + QStringLiteral(" Tél. ") + tel + QLatin1Char(' ') + ville;
        entete.adresseEn = QStringLiteral("PO Box ") + bp + QStringLiteral(" Phone ") + tel + QLatin1Char(' ') + ville;
        entete.logo = c.bytes(QStringLiteral("logo"));
    }
    RemplirEnTeteBilingue(m_document.bande(TypeBande::EnTetePage), entete);
}

void TImprimeProgression::DetailBand1BeforePrint(Bande& bande, bool& PrintBand) {
    PrintBand = true;
    const int n = m_document.ligneCourante();
    const SqlRow& r = m_lignes.at(n);
    auto texte = [&bande](const char* nom) -> QString& { return bande.element(QString::fromLatin1(nom)).texte; };
    // ligneCourante() is zero-based, so the first row prints as 1.
    texte("QRDBTextNo") = QString::number(n + 1);
    texte("QRDBTextDate") = TexteDate(r.date(QStringLiteral("date")));
    texte("QRDBTextDebut") = TexteHeure(r.time(QStringLiteral("debut")));
    texte("QRDBTextFin") = TexteHeure(r.time(QStringLiteral("fin")));
    texte("QRDBTextNbH") = r.text(QStringLiteral("nb_heures")) + QStringLiteral("H");
    // Only the text "0" prints as Non; any other value, empty included, prints as Oui.
    texte("QRDBTextValide") = r.text(QStringLiteral("valide")) == QLatin1String("0") ? QStringLiteral("Non")
                                                                                     : QStringLiteral("Oui");
    ElementBande& resume = bande.element(QStringLiteral("QRDBTextResume"));
    resume.texte = r.text(QStringLiteral("resume"));
    // The line takes the summary's height, and every cell of it the same.
    const Dixiemes hauteur =
        std::max(kHauteurLigneMin, HauteurTexte(resume.texte, resume.rect.width() - 16, resume.taillePoints) + 20);
    bande.setHauteur(hauteur);
    // Every cell gets the same height, so the frames of one line stay aligned.
    for (ElementBande& e : bande.elements())
        e.rect.setHeight(hauteur);
}

QString TImprimeProgression::NomDeFichier() const {
    // The class and lesson codes are passed through NomDeFichierSur before joining the prefix.
    return QStringLiteral("Progression_") + NomDeFichierSur(m_codeClasse + QLatin1Char('_') + m_codeLecon);
}

void TImprimeProgression::Apercu(const QString& titreFenetre) {
    OptionsApercu options;
    options.maximise = true;
    // The file name proposed for PDF export is NomDeFichier() plus ".pdf".
    options.nomFichierPdf = NomDeFichier() + QStringLiteral(".pdf");
    ApercuDocument(m_document, titreFenetre, options);
}
