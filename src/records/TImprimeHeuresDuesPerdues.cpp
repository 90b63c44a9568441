/*
 * Builds the "Heures dues et heures perdues" report and its workbook export from an already
 * computed HeuresDuesPerdues. The constructor lays out one reusable detail band, and its
 * before-print hook shows, for each printed line, either the full-width part title or the ten
 * framed cells. Preparer keeps the data and flattens it into m_lignes: for each of the two parts,
 * a title, the column titles, one line per teacher or class, and a total. It then sets the
 * document's line count. Preparer must run before Apercu, whose export action writes the kept data
 * rather than the printed texts.
 */
#include "records/TImprimeHeuresDuesPerdues.h"

#include "data/EcritureFichier.h"
#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "records/CadreDocument.h"
#include "ui/ApercuDocument.h"
#include "ui/DialogService.h"
#include "ui/Gestionnaires.h"

#include <QFile>
#include <xlsxwriter.h>

#include <cmath>

namespace {

// One printed line's height in tenths of a millimetre: 5.5 mm.
constexpr Dixiemes kHauteurLigne = 55;
// The ten column widths, left to right, in the same order as the titles and the cells of each
// Ligne; together they make 1840 tenths.
const QList<Dixiemes> kLargeurs = {160, 390, 160, 120, 210, 130, 140, 190, 220, 120};

// Item names are 1-based: column 0 is "QRLabelCellule1" and column 9 is "QRLabelCellule10".
QString cellule(int i) {
    return QStringLiteral("QRLabelCellule%1").arg(i + 1);
}

// Lost hours have a column per cause: "Non saisies" (a course held on a
// school day with no log entry), then the other causes (absences).
const QStringList kTitresEnseignants = {QStringLiteral("Matricule"),   QStringLiteral("Noms"),
                                        QStringLiteral("Dues/sem."),   QStringLiteral("Dues"),
                                        QStringLiteral("Programmées"), QStringLiteral("Saisies"),
                                        QStringLiteral("Validées"),    QStringLiteral("Non saisies"),
                                        QStringLiteral("Autres causes"), QStringLiteral("Écart")};
// The class part has no validated column, so index 6 is an empty title and the class lines leave
// that cell empty; the other columns keep the teacher part's places.
const QStringList kTitresClasses = {QStringLiteral("Classe"),      QStringLiteral("Libellé"),
                                    QStringLiteral("Dues/sem."),   QStringLiteral("Dues"),
                                    QStringLiteral("Programmées"), QStringLiteral("Saisies"),
                                    {},                            QStringLiteral("Non saisies"),
                                    QStringLiteral("Autres causes"), QStringLiteral("Écart")};

}  // namespace

QString TexteHeures(double heures) {
    // Rounds to one decimal first, then drops the decimal when it is zero: 12.96 gives 129.6,
    // rounded to 130, so 13.0 and "13"; 7.26 gives 72.6, rounded to 73, so 7.3 and "7.3".
    const double arrondi = std::round(heures * 10) / 10;
    return std::abs(arrondi - std::round(arrondi)) < 1e-9 ? QString::number(qlonglong(std::llround(arrondi)))
                                                          : QString::number(arrondi, 'f', 1);
}

TImprimeHeuresDuesPerdues::TImprimeHeuresDuesPerdues() : m_document(QStringLiteral("Heures dues et heures perdues")) {
    const Dixiemes largeur = m_document.format().largeurUtile();
    ConstruireCadre(m_document, 270, 140);
    Bande& titre = m_document.bande(TypeBande::Titre);
    ElementBande& s = titre.texte(QStringLiteral("QRLabelSemaines"), QRectF(0, 85, largeur, kHauteurLigne));
    s.alignement = Qt::AlignCenter;
    // The holidays text wraps, in 8 points, within two line heights below the weeks line.
    ElementBande& c = titre.texte(QStringLiteral("QRLabelConges"), QRectF(0, 145, largeur, 2 * kHauteurLigne));
    c.alignement = Qt::AlignCenter;
    c.retourALaLigne = true;
    c.taillePoints = 8;

    Bande& detail = m_document.bande(TypeBande::Detail);
    // Replaces the detail band with an empty one of a single line height, so every printed line
    // takes the same height whatever its kind.
    detail = Bande(TypeBande::Detail, QStringLiteral("DetailBand1"), kHauteurLigne);
    ElementBande& partie = detail.texte(QStringLiteral("QRLabelPartie"), QRectF(0, 0, largeur, kHauteurLigne));
    partie.gras = true;
    partie.taillePoints = 11;
    // Cells are placed side by side, each one starting where the previous one ends.
    Dixiemes x = 0;
    for (int i = 0; i < kLargeurs.size(); ++i) {
        ElementBande& e = detail.texte(cellule(i), QRectF(x, 0, kLargeurs[i], kHauteurLigne));
        e.cadre = true;
        e.taillePoints = 8;
        // The first two columns (matricule and name, or class and label) are left aligned; the
        // counts are centred.
        e.alignement = i < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        x += kLargeurs[i];
    }
    // Runs before each printed line, and the document's current line index selects the Ligne. It
    // captures this, so the document may print only while this object exists.
    detail.avantImpression = [this](Bande& b, bool& imprimer) {
        const int i = m_document.ligneCourante();
        // An index outside m_lignes, as before Preparer has filled it, prints nothing.
        if (i < 0 || i >= m_lignes.size()) {
            imprimer = false;
            return;
        }
        const Ligne& l = m_lignes.at(i);
        // A part line shows only the full-width title taken from its first cell; every other kind
        // hides that title and shows the ten cells. Title lines are bold on grey, totals are bold,
        // and values are plain with the default QColor.
        b.element(QStringLiteral("QRLabelPartie")).visible = l.genre == Ligne::Partie;
        b.element(QStringLiteral("QRLabelPartie")).texte = l.genre == Ligne::Partie ? l.cellules.value(0) : QString();
        for (int c = 0; c < kLargeurs.size(); ++c) {
            ElementBande& e = b.element(cellule(c));
            e.visible = l.genre != Ligne::Partie;
            e.texte = l.genre == Ligne::Partie ? QString() : l.cellules.value(c);
            e.gras = l.genre == Ligne::Titres || l.genre == Ligne::Total;
            e.fond = l.genre == Ligne::Titres ? QColor(225, 225, 225) : QColor();
        }
    };
}

// Takes the data by value and keeps it in m_donnees, which the export action of Apercu writes
// later. Calling it again replaces both the data and every line.
void TImprimeHeuresDuesPerdues::Preparer(HeuresDuesPerdues donnees) {
    m_donnees = std::move(donnees);
    const HeuresDuesPerdues& h = m_donnees;
    Bande& titre = m_document.bande(TypeBande::Titre);
    const PeriodeDeClasse& p = h.periode;
    titre.element(QStringLiteral("QRLabelTitre")).texte =
        QStringLiteral("Heures dues et heures perdues, Période : ") + TexteDate(p.debut) +
        QStringLiteral(" - ") + TexteDate(p.fin);
    // The day count takes a plural "s" only above one: 1 gives "1 jour" and 5 gives "5 jours".
    QString semaines = QStringLiteral("Semaines de cours de la période : ") + TexteHeures(p.semaines()) +
                       QStringLiteral(" (%1 jour%2 de classe").arg(p.nombreDeJours()).arg(p.nombreDeJours() > 1 ? "s" : "");
    // When the last counted day falls before the end of the period, the text says how far the
    // count goes; the closing parenthesis is added in either case.
    if (!p.vide() && p.dernier < p.fin)
        semaines += QStringLiteral(", comptés jusqu'au ") + TexteDate(p.dernier);
    titre.element(QStringLiteral("QRLabelSemaines")).texte = semaines + QLatin1Char(')');
    titre.element(QStringLiteral("QRLabelConges")).texte =
        QStringLiteral("Congés et fermetures : ") + TexteConges(p.conges);
    RemplirCadre(m_document, h.etablissement, h.annee);

    // Clears first, so that a second call does not append to the previous lines.
    m_lignes.clear();
    m_lignes.append({Ligne::Partie, {QStringLiteral("Par enseignant")}});
    m_lignes.append({Ligne::Titres, kTitresEnseignants});
    // Running totals for the teacher part. The hour counts are whole numbers, while dues and the
    // gap may carry decimals and are printed through TexteHeures.
    double dues = 0, ecart = 0;
    int programmees = 0, saisies = 0, validees = 0, nonSaisies = 0, autres = 0;
    for (const HeuresEnseignant& e : h.enseignants) {
        m_lignes.append({Ligne::Valeurs,
                         {e.matricule, e.nom, QString::number(e.duesParSemaine), TexteHeures(e.dues),
                          QString::number(e.programmees), QString::number(e.saisies), QString::number(e.validees),
                          QString::number(e.perdues.nonSaisies), QString::number(e.perdues.autresCauses),
                          TexteHeures(e.ecart())}});
        dues += e.dues;
        programmees += e.programmees;
        saisies += e.saisies;
        validees += e.validees;
        nonSaisies += e.perdues.nonSaisies;
        autres += e.perdues.autresCauses;
        ecart += e.ecart();
    }
    // The total line leaves the name and dues-per-week cells empty. Its values are sums of the
    // unrounded numbers, rounded only once, when printed.
    m_lignes.append({Ligne::Total,
                     {QStringLiteral("Total"), {}, {}, TexteHeures(dues), QString::number(programmees),
                      QString::number(saisies), QString::number(validees), QString::number(nonSaisies),
                      QString::number(autres), TexteHeures(ecart)}});
    m_lignes.append({Ligne::Partie, {QStringLiteral("Par classe")}});
    m_lignes.append({Ligne::Titres, kTitresClasses});
    // The class part restarts the sums; validees is left alone because the class part prints no
    // validated total.
    dues = ecart = 0;
    programmees = saisies = nonSaisies = autres = 0;
    for (const HeuresClasse& c : h.classes) {
        m_lignes.append({Ligne::Valeurs,
                         {c.classe, c.libelle, QString::number(c.duesParSemaine), TexteHeures(c.dues),
                          QString::number(c.programmees), QString::number(c.saisies), {},
                          QString::number(c.perdues.nonSaisies), QString::number(c.perdues.autresCauses),
                          TexteHeures(c.ecart())}});
        dues += c.dues;
        programmees += c.programmees;
        saisies += c.saisies;
        nonSaisies += c.perdues.nonSaisies;
        autres += c.perdues.autresCauses;
        ecart += c.ecart();
    }
    m_lignes.append({Ligne::Total,
                     {QStringLiteral("Total"), {}, {}, TexteHeures(dues), QString::number(programmees),
                      QString::number(saisies), {}, QString::number(nonSaisies), QString::number(autres),
                      TexteHeures(ecart)}});
    // With no teachers and no classes the document still prints six lines: the two part titles,
    // their column titles and their zero totals.
    m_document.setNombreLignes(int(m_lignes.size()));
}

void TImprimeHeuresDuesPerdues::Apercu() {
    OptionsApercu options;
    options.maximise = true;
    // Adds a tool-bar action to the preview that exports m_donnees, the data Preparer kept, as a
    // workbook.
    options.actions.append({QStringLiteral("ActionExporterClasseur"), QStringLiteral("Exporter en classeur..."), [this] {
                                const QString chemin = dialogs().saveFileName(
                                    QStringLiteral("Exporter en classeur"), QStringLiteral("Classeur (*.xlsx)"),
                                    QStringLiteral("heures_dues_et_perdues.xlsx"));
                                // An empty path, as from a cancelled dialog, exports nothing.
                                if (chemin.isEmpty())
                                    return;
                                // The export runs through Lire with the chosen path.
                                Lire([&] { ExporterHeuresDuesPerdues(m_donnees, chemin); });
                            }});
    ApercuDocument(m_document, m_document.titre(), options);
}

namespace {

// The workbook into `provisoire`; `chemin` is the file the user chose.
void ecrireClasseur(const HeuresDuesPerdues& h, const QString& chemin, const QString& provisoire) {
    // libxlsxwriter takes a file name in the file system's encoding, hence QFile::encodeName
    // rather than UTF-8 text.
    const QByteArray fichier = QFile::encodeName(provisoire);
    // workbook_new returns null when the workbook cannot be created. The message then names the
    // user's file, not the temporary one.
    lxw_workbook* wb = workbook_new(fichier.constData());
    if (!wb)
        throw AppError(MessageEcritureImpossible(chemin));
    lxw_format* gras = workbook_add_format(wb);
    format_set_bold(gras);
    // Row 0 of each sheet holds the bold column titles, and the data starts on row 1.
    auto titres = [&](lxw_worksheet* ws, const QStringList& t) {
        for (int c = 0; c < t.size(); ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), t.at(c).toUtf8().constData(), gras);
    };
    // Texts reach libxlsxwriter as UTF-8, the encoding it expects, so accented names stay intact.
    auto texte = [](lxw_worksheet* ws, int l, int c, const QString& v) {
        worksheet_write_string(ws, lxw_row_t(l), lxw_col_t(c), v.toUtf8().constData(), nullptr);
    };
    auto nombre = [](lxw_worksheet* ws, int l, int c, double v) {
        worksheet_write_number(ws, lxw_row_t(l), lxw_col_t(c), v, nullptr);
    };
    lxw_worksheet* enseignants = workbook_add_worksheet(wb, "Enseignants");
    titres(enseignants, kTitresEnseignants);
    int l = 1;
    for (const HeuresEnseignant& e : h.enseignants) {
        texte(enseignants, l, 0, e.matricule);
        texte(enseignants, l, 1, e.nom);
        nombre(enseignants, l, 2, e.duesParSemaine);
        // Dues and the gap are rounded to one decimal, as in the printed report, but they stay
        // numbers so the sheet can compute with them.
        nombre(enseignants, l, 3, std::round(e.dues * 10) / 10);
        nombre(enseignants, l, 4, e.programmees);
        nombre(enseignants, l, 5, e.saisies);
        nombre(enseignants, l, 6, e.validees);
        nombre(enseignants, l, 7, e.perdues.nonSaisies);
        nombre(enseignants, l, 8, e.perdues.autresCauses);
        nombre(enseignants, l, 9, std::round(e.ecart() * 10) / 10);
        ++l;
    }
    lxw_worksheet* classes = workbook_add_worksheet(wb, "Classes");
    // Nine titles here instead of kTitresClasses: the sheet drops the empty validated column, so
    // "Non saisies" is column 6 here and column 7 in the teacher sheet.
    titres(classes, {QStringLiteral("Classe"), QStringLiteral("Libellé"), QStringLiteral("Dues/sem."),
                     QStringLiteral("Dues"), QStringLiteral("Programmées"), QStringLiteral("Saisies"),
                     QStringLiteral("Non saisies"), QStringLiteral("Autres causes"), QStringLiteral("Écart")});
    l = 1;
    for (const HeuresClasse& c : h.classes) {
        texte(classes, l, 0, c.classe);
        texte(classes, l, 1, c.libelle);
        nombre(classes, l, 2, c.duesParSemaine);
        nombre(classes, l, 3, std::round(c.dues * 10) / 10);
        nombre(classes, l, 4, c.programmees);
        nombre(classes, l, 5, c.saisies);
        nombre(classes, l, 6, c.perdues.nonSaisies);
        nombre(classes, l, 7, c.perdues.autresCauses);
        nombre(classes, l, 8, std::round(c.ecart() * 10) / 10);
        ++l;
    }
    // workbook_close writes the file and frees the workbook; a failure there is reported with
    // libxlsxwriter's own explanation.
    const lxw_error erreur = workbook_close(wb);
    if (erreur != LXW_NO_ERROR)
        throw AppError(QStringLiteral("Impossible d'écrire le fichier « %1 » (%2).")
                           .arg(chemin, QString::fromUtf8(lxw_strerror(erreur))));
}

}  // namespace

// EcrireFichierEnUneFois hands ecrireClasseur the path it must write; ecrireClasseur uses chemin
// only in its error messages.
void ExporterHeuresDuesPerdues(const HeuresDuesPerdues& h, const QString& chemin) {
    EcrireFichierEnUneFois(chemin, [&](const QString& provisoire) { ecrireClasseur(h, chemin, provisoire); });
}
