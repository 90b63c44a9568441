/*
 * Lays out a printable week timetable and fills it from the data of one class, teacher or room.
 * The constructor builds the bands once: page header, day titles, one detail band printed per time
 * slot, a summary of hours and a footer. Preparer stores the data in m_donnees, sets the row count
 * and fills the header and subject texts; while printing, the band callbacks read m_donnees and
 * the document callbacks set the page height. Element names tie the layout to the filling code, so
 * a renamed element must be renamed in both places.
 */
#include "model/Timp_emploi_cls.h"

#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/Jours.h"
#include "report/EnTeteBilingue.h"

namespace {

// The grid's columns, in tenths of a millimetre across the 190 mm between
// the margins.
constexpr Dixiemes kLargeurHoraires = 250;
// The time column and the seven day columns take 250 + 7 × 235 = 1895 tenths, 189.5 mm, inside the
// 190 mm.
constexpr Dixiemes kLargeurJour = 235;

// Page header lines under the bilingual header.
constexpr Dixiemes kYTitre = 410;
// The lines below the title are kHauteurLigne apart, so the legend at 655 ends at 710, within the
// 720 the header band is given.
constexpr Dixiemes kYLigneFonction = 490;
constexpr Dixiemes kYLigneSujet = 545;
constexpr Dixiemes kYLigneStatut = 600;
constexpr Dixiemes kYLegende = 655;
constexpr Dixiemes kHauteurLigne = 55;

// Background of break rows, used for both the band and its time cell.
const QColor kGrisPause(192, 192, 192);

// Parts of element names, Monday at index 0; the printed day titles come from kNomsJours instead.
const QString kNomsJoursLabels[] = {QStringLiteral("Lundi"),    QStringLiteral("Mardi"),  QStringLiteral("Mercredi"),
                                    QStringLiteral("Jeudi"),    QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
                                    QStringLiteral("Dimanche")};

// Element name of day jour's cell in the detail band: jour 2 gives MatiereMercrediQRLabel. Only 0
// to 6 are in range.
QString labelMatiere(int jour) {
    return QStringLiteral("Matiere%1QRLabel").arg(kNomsJoursLabels[jour]);
}

QString labelNbh(int jour) {
    return QStringLiteral("NBH%1QRLabel").arg(kNomsJoursLabels[jour]);
}

// Adds a one-line text kHauteurLigne high, 9 pt and regular unless told otherwise, and returns it
// so the caller can set its text or alignment.
ElementBande& ligne(Bande& b, const QString& nom, Dixiemes x, Dixiemes y, Dixiemes largeur, double points = 9,
                    bool gras = false) {
    ElementBande& e = b.texte(nom, QRectF(x, y, largeur, kHauteurLigne));
    e.taillePoints = points;
    e.gras = gras;
    return e;
}

ElementBande& cellule(Bande& b, const QString& nom, Dixiemes x, Dixiemes largeur, Dixiemes hauteur, double points,
                      bool gras) {
    ElementBande& e = b.texte(nom, QRectF(x, 0, largeur, hauteur));
    e.cadre = true;
    e.alignement = Qt::AlignCenter;
    e.retourALaLigne = true;
    e.taillePoints = points;
    e.gras = gras;
    return e;
}

// The function, grade and seniority lines share one row split at 700 and 1200, and status and
// telephone split the next row at 1200; RemplirSujet writes these elements by name.
void construireEnTetePage(Bande& b, Dixiemes largeur) {
    AjouterEnTeteBilingue(b, largeur);
    ElementBande& titre = b.texte(QStringLiteral("QRLabelTitre"), QRectF(0, kYTitre, largeur, 70),
                                  QStringLiteral("Emploi du Temps"));
    titre.taillePoints = 16;
    titre.gras = true;
    titre.alignement = Qt::AlignCenter;
    ligne(b, QStringLiteral("QRLabelFonction"), 0, kYLigneFonction, 700);
    ligne(b, QStringLiteral("QRLabelGrade"), 700, kYLigneFonction, 500);
    ligne(b, QStringLiteral("QRLabelAncienneté"), 1200, kYLigneFonction, largeur - 1200);
    ligne(b, QStringLiteral("QRLabelEnseignant"), 0, kYLigneSujet, largeur, 11, true);
    ligne(b, QStringLiteral("QRLabelMatriculeStatut"), 0, kYLigneStatut, 1200);
    ligne(b, QStringLiteral("QRLabelTelephone"), 1200, kYLigneStatut, largeur - 1200);
    ligne(b, QStringLiteral("QRLabelDetails"), 0, kYLegende, largeur, 8).italique = true;
}

}  // namespace

// Keeps letters, digits, '-' and '_' and turns every other character into '_', so "6e A/B" becomes
// "6e_A_B"; an empty text gives "_", so this part of a file name is never empty.
QString NomDeFichierSur(const QString& texte) {
    QString nom;
    for (const QChar c : texte)
        nom.append(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ? c : QLatin1Char('_'));
    return nom.isEmpty() ? QStringLiteral("_") : nom;
}

// Builds every band and hooks its callbacks to this object; nothing is read from the database
// here.
Timp_emploi_cls::Timp_emploi_cls() : m_document(QStringLiteral("Emploi du Temps")) {
    const Dixiemes largeur = m_document.format().largeurUtile();

    Bande& entete = m_document.bande(TypeBande::EnTetePage);
    entete = Bande(TypeBande::EnTetePage, QStringLiteral("PageHeaderBand1"), 720);
    construireEnTetePage(entete, largeur);

    // The day titles repeat on every page should a page set-up split the week.
    Bande& titres = m_document.bande(TypeBande::EnTeteColonnes);
    titres = Bande(TypeBande::EnTeteColonnes, QStringLiteral("TitleBand1"), 50);
    cellule(titres, QStringLiteral("QRLabelHoraires"), 0, kLargeurHoraires, 50, 9, true).texte =
        QStringLiteral("Horaires");
    // Day j's title starts at 250 + j × 235, the same x as day j's cells in the detail and summary
    // bands.
    for (int j = 0; j < 7; ++j)
        cellule(titres, QStringLiteral("QRLabel%1").arg(kNomsJoursLabels[j]), kLargeurHoraires + j * kLargeurJour,
                kLargeurJour, 50, 9, true)
            .texte = kNomsJours[j];

    Bande& detail = m_document.bande(TypeBande::Detail);
    detail = Bande(TypeBande::Detail, QStringLiteral("DetailBand1"), 160);
    cellule(detail, QStringLiteral("PlageHoraireQRLabel"), 0, kLargeurHoraires, 160, 8, true);
    for (int j = 0; j < 7; ++j)
        cellule(detail, labelMatiere(j), kLargeurHoraires + j * kLargeurJour, kLargeurJour, 160, 7, false);
    detail.avantImpression = [this](Bande& b, bool& imprimer) { DetailBand1BeforePrint(b, imprimer); };

    Bande& resume = m_document.bande(TypeBande::Resume);
    resume = Bande(TypeBande::Resume, QStringLiteral("SummaryBand1"), 300);
    // The daily totals sit in the top 60 of the summary; the hours due, hours done and classes
    // held lines follow at 90, 145 and 200.
    for (int j = 0; j < 7; ++j)
        cellule(resume, labelNbh(j), kLargeurHoraires + j * kLargeurJour, kLargeurJour, 60, 9, true);
    ligne(resume, QStringLiteral("QRLabelNombreHeuresDues"), 0, 90, 1150, 9, true);
    ligne(resume, QStringLiteral("QRLabelNombreHeuresFaites"), 0, 145, 1150, 9, true);
    ElementBande& classes = resume.texte(QStringLiteral("QRLabelClassesTenues"), QRectF(0, 200, 1150, 95));
    classes.retourALaLigne = true;
    classes.alignement = Qt::AlignLeft | Qt::AlignTop;
    ElementBande& proviseur = ligne(resume, QStringLiteral("QRLabelLeProviseur"), 1250, 90, largeur - 1250, 10, true);
    proviseur.texte = QStringLiteral("Le Proviseur");
    proviseur.alignement = Qt::AlignCenter;
    resume.avantImpression = [this](Bande& b, bool& imprimer) { SummaryBand1BeforePrint(b, imprimer); };

    Bande& pied = m_document.bande(TypeBande::PiedPage);
    pied = Bande(TypeBande::PiedPage, QStringLiteral("PageFooterBand1"), 60);
    ElementBande& date = ligne(pied, QStringLiteral("QRSysData1"), 0, 5, 550, 7);
    date.champ = ChampSysteme::DateImpression;
    ElementBande& produit = ligne(pied, QStringLiteral("QRLabelPiedPage"), 550, 5, largeur - 1100, 7);
    produit.texte = kTitreApplication + QStringLiteral(" - Emplois du temps et cahier de texte");
    produit.alignement = Qt::AlignCenter;
    ElementBande& page = ligne(pied, QStringLiteral("QRSysData2"), largeur - 550, 5, 550, 7);
    page.champ = ChampSysteme::NumeroPage;
    page.alignement = Qt::AlignRight | Qt::AlignVCenter;

    m_document.avantImpression = [this](bool& imprimer) { QuickRep1BeforePrint(imprimer); };
    m_document.apresImpression = [this] { QuickRep1AfterPrint(); };
}

// Reloads the timetable from AppelEDT and one of Classe, MatriculeEnseignant or ID_Salle, with the
// room id passed as its decimal text, then prepares from the result.
void Timp_emploi_cls::Preparer(const QString& annee) {
    const auto type = TypeEmploiDuTemps(AppelEDT);
    const QString code = type == TypeEmploiDuTemps::Classe       ? Classe
                         : type == TypeEmploiDuTemps::Enseignant ? MatriculeEnseignant
                                                                 : QString::number(ID_Salle);
    Preparer(ChargerEmploiDuTemps(type, code, annee));
}

// Stores the data, then writes its type and subject back into those fields so that a later
// Preparer(annee) loads the same subject; a room code that is not a number becomes ID_Salle 0.
void Timp_emploi_cls::Preparer(EmploiDuTemps donnees) {
    m_donnees = std::move(donnees);
    AppelEDT = int(m_donnees.type);
    switch (m_donnees.type) {
    case TypeEmploiDuTemps::Classe: Classe = m_donnees.sujet.code; break;
    case TypeEmploiDuTemps::Enseignant: MatriculeEnseignant = m_donnees.sujet.code; break;
    case TypeEmploiDuTemps::Salle: ID_Salle = m_donnees.sujet.code.toInt(); break;
    }
    // The detail band prints once per time slot, so the row count must be set before printing.
    m_document.setNombreLignes(int(m_donnees.lignes.size()));
    RemplirEntete();
    RemplirSujet();
}

void Timp_emploi_cls::RemplirEntete() {
    // Without an establishment, the header and the principal's line keep whatever texts they
    // already hold.
    if (!m_donnees.etablissement)
        return;  // the design texts stay
    const EtablissementEDT& e = *m_donnees.etablissement;
    const EnteteDocument entete = EnteteEtablissement(e, m_donnees.annee);
    Bande& b = m_document.bande(TypeBande::EnTetePage);
    RemplirEnTeteBilingue(b, entete);
    m_document.bande(TypeBande::Resume).element(QStringLiteral("QRLabelLeProviseur")).texte =
        LeProviseur(e);
}

void Timp_emploi_cls::RemplirSujet() {
    Bande& b = m_document.bande(TypeBande::EnTetePage);
    auto texte = [&b](const char* nom) -> QString& { return b.element(QString::fromUtf8(nom)).texte; };
    QString& heuresDues = m_document.bande(TypeBande::Resume).element(QStringLiteral("QRLabelNombreHeuresDues")).texte;
    // Clears every subject text first, so preparing a teacher after a class, or the reverse,
    // leaves none of the earlier subject's texts.
    for (const char* nom : {"QRLabelMatriculeStatut", "QRLabelFonction", "QRLabelAncienneté", "QRLabelGrade",
                            "QRLabelTelephone"})
        texte(nom).clear();
    heuresDues.clear();
    m_document.bande(TypeBande::Resume).element(QStringLiteral("QRLabelNombreHeuresFaites")).texte.clear();
    m_document.bande(TypeBande::Resume).element(QStringLiteral("QRLabelClassesTenues")).texte.clear();
    ElementBande& sujet = b.element(QStringLiteral("QRLabelEnseignant"));
    sujet.texte = TitreEmploiDuTemps(m_donnees);
    // Puts the subject line back where the layout had it, since a class timetable moves it up to
    // the function line.
    sujet.rect.moveTop(kYLigneSujet);

    const SujetEDT& s = m_donnees.sujet;
    switch (m_donnees.type) {
    case TypeEmploiDuTemps::Classe:
        texte("QRLabelDetails") = QStringLiteral("Détails: Matière - Salle - Enseignant");
        // No teacher lines: the subject takes the first of them.
        sujet.rect.moveTop(kYLigneFonction);
        return;
    case TypeEmploiDuTemps::Salle:
        texte("QRLabelDetails") = QStringLiteral("Détails:  Matière - Enseignant - Liste des Classes");
        return;
    case TypeEmploiDuTemps::Enseignant: break;
    }
    texte("QRLabelDetails") = QStringLiteral("Détails: Matière - Salle - Liste des classes");
    QString statut;
    // The status and matricule parts are each added only when not blank, so a teacher with neither
    // gets an empty line.
    if (!s.statut.trimmed().isEmpty())
        statut = QStringLiteral("Statut : ") + s.statut;
    if (!s.matriculeProfessionnel.trimmed().isEmpty())
        statut += QStringLiteral(" - Matricule : ") + s.matriculeProfessionnel;
    texte("QRLabelMatriculeStatut") = statut;
    // A teacher with no function prints "Aucune"; the grade line stays empty when there is no
    // grade code.
    texte("QRLabelFonction") = QStringLiteral("Fonction : ") + s.fonction.value_or(QStringLiteral("Aucune"));
    if (!s.codeGrade.isEmpty())
        texte("QRLabelGrade") = QStringLiteral("Grade : ") + s.codeGrade;

    QString& anciennete = texte("QRLabelAncienneté");
    anciennete = QStringLiteral("Ancienneté : ");
    // With no entry year the label ends after the colon. A difference of 4 gives "4 ans", and 1
    // gives "1 an".
    if (s.anneeEntree) {
        // An entry dated after the server's year has no seniority yet.
        const int ans = s.anneeServeur - *s.anneeEntree;
        if (ans <= 0)
            anciennete += QStringLiteral("Aucune");
        else
            anciennete += QString::number(ans) + (ans == 1 ? QStringLiteral(" an") : QStringLiteral(" ans"));
    }
    texte("QRLabelTelephone") = QStringLiteral("Tél. : ") + s.telephone;

    // The hours due only show when the establishment asks for them; otherwise the label stays
    // cleared.
    if (m_donnees.etablissement && m_donnees.etablissement->heureDuEdt) {
        heuresDues = QStringLiteral("Nombre d'heures dues : ") + QString::number(NombreHeuresDues(s.codeGrade, s.volumeGrade));
    }
}

// Fills the row the document is printing, the time slot at ligneCourante, whose index must lie
// within m_donnees.lignes.
void Timp_emploi_cls::DetailBand1BeforePrint(Bande& bande, bool& PrintBand) {
    PrintBand = true;
    const LigneEDT& l = m_donnees.lignes.at(m_document.ligneCourante());
    const QColor fond = l.heure.IsPause() ? kGrisPause : QColor(Qt::white);
    bande.setFond(fond);
    ElementBande& plage = bande.element(QStringLiteral("PlageHoraireQRLabel"));
    plage.texte = TextePlage(l.heure.GetDebut(), l.heure.GetFin());
    plage.fond = fond;
    for (int j = 0; j < 7; ++j) {
        const CoursEDT& c = l.jours[j];
        // Chaine_Classe holds the day's classes joined by ", " while that day's cell text is
        // built, and is emptied once the row is done.
        Chaine_Classe = c.classes.join(QStringLiteral(", "));
        bande.element(labelMatiere(j)).texte = TexteCellule(m_donnees.type, c);
    }
    Chaine_Classe.clear();
}

// Writes the daily totals, then the week's total, worded according to the kind of timetable.
void Timp_emploi_cls::SummaryBand1BeforePrint(Bande& bande, bool& PrintBand) {
    PrintBand = true;
    for (int j = 0; j < 7; ++j) {
        const int n = m_donnees.heuresParJour[j];
        // A day with fewer than 1 hour prints blank rather than a number.
        bande.element(labelNbh(j)).texte = n < 1 ? QString() : QString::number(n);
    }
    const int total = m_donnees.total();
    // For a teacher the total goes on the hours done line along with the classes held; for a class
    // or room it goes on the hours due line, which RemplirSujet left empty for them. A total of 0
    // leaves the line blank.
    if (m_donnees.type == TypeEmploiDuTemps::Enseignant) {
        bande.element(QStringLiteral("QRLabelNombreHeuresFaites")).texte =
            total == 0 ? QString() : QStringLiteral("Nombre d'heures faites : ") + QString::number(total);
        bande.element(QStringLiteral("QRLabelClassesTenues")).texte =
            m_donnees.classesTenues.isEmpty()
                ? QString()
                : QStringLiteral("Classes tenues : ") + m_donnees.classesTenues.join(QStringLiteral(", "));
    } else {
        bande.element(QStringLiteral("QRLabelNombreHeuresDues")).texte =
            total == 0 ? QString() : QString::number(total) + QStringLiteral(" heures de cours par semaine");
    }
}

// Sets only the imposed page height, tall enough to hold the whole week on one page.
void Timp_emploi_cls::AppliquerHauteurPage() {
    const int lignes = int(m_donnees.lignes.size());
    // The height only: the paper's width and orientation stay what the
    // user chose in the preview.
    FormatPage& format = m_document.format();
    format.hauteurImposee.reset();
    // Up to 10 slots keep the paper's own height.
    if (lignes <= 10)
        return;
    // With 12 slots the bands give 12 × 160 + 720 + 300 + 60 = 3000, plus Add_Height; the required
    // height is 3000 plus 50 for the day titles plus both margins, and the larger of the two is
    // kept.
    const Dixiemes hauteur = lignes * m_document.bande(TypeBande::Detail).hauteur() +
                             m_document.bande(TypeBande::EnTetePage).hauteur() +
                             m_document.bande(TypeBande::Resume).hauteur() +
                             m_document.bande(TypeBande::PiedPage).hauteur() + Add_Height;
    // What the bands need with the day titles and the margins: never less,
    // or the summary would fall onto a second page.
    const Dixiemes requise = lignes * m_document.bande(TypeBande::Detail).hauteur() +
                             m_document.bande(TypeBande::EnTetePage).hauteur() +
                             m_document.bande(TypeBande::EnTeteColonnes).hauteur() +
                             m_document.bande(TypeBande::Resume).hauteur() +
                             m_document.bande(TypeBande::PiedPage).hauteur() + format.margeHaut + format.margeBas;
    format.hauteurImposee = std::max(hauteur, requise);
}

void Timp_emploi_cls::QuickRep1BeforePrint(bool& PrintReport) {
    PrintReport = true;
    AppliquerHauteurPage();
}

void Timp_emploi_cls::QuickRep1AfterPrint() {
    AppliquerHauteurPage();
}

// Builds a file name from the subject, each text passed through NomDeFichierSur: class "6e A"
// gives "EDT_Classe_6e_A".
QString Timp_emploi_cls::NomDeFichier() const {
    switch (m_donnees.type) {
    case TypeEmploiDuTemps::Classe: return QStringLiteral("EDT_Classe_") + NomDeFichierSur(m_donnees.sujet.code);
    case TypeEmploiDuTemps::Enseignant:
        return QStringLiteral("EDT_Enseignant_") + NomDeFichierSur(m_donnees.sujet.code);
    case TypeEmploiDuTemps::Salle: break;
    }
    // A room joins its code and label: code 12 and label "Salle B" give "EDT_Salle_12_Salle_B".
    return QStringLiteral("EDT_Salle_") + NomDeFichierSur(m_donnees.sujet.code + QLatin1Char('_') + m_donnees.sujet.libelle);
}
