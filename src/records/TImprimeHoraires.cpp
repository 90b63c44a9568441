/*
 * Lays out the two "hours done" reports on a shared base. The base turns a list of ColonneHoraires
 * into matching column-title and detail items, and its Preparer fills the title, the header and
 * the holidays. The rows come from the virtual LireLignes, each cell's text from the virtual
 * Cellule, and the two totals from the virtual HeuresTotales and HeuresValidees. The base calls
 * them only from Preparer and from band hooks that run at print time, after the derived object
 * exists. The detailed document reads one teacher's entries and each entry's classes, while the
 * summary reads one summed line per teacher; call Preparer, then Apercu.
 */
#include "records/TImprimeHoraires.h"

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "model/TCEnseignant.h"
#include "records/CadreDocument.h"
#include "model/PeriodeDeClasse.h"
#include "model/RequetesCahierDeTexte.h"
#include "ui/ApercuDocument.h"

namespace {

// One line's height in tenths of a millimetre: 5.5 mm.
constexpr Dixiemes kHauteurLigne = 55;
// The period bounds reach the queries as text in this year-first form.
const QString kFormatDate = QStringLiteral("yyyy/MM/dd");

// Adds a text item and sets its size and weight. It returns the item so that callers can also set
// its frame, alignment or fill.
ElementBande& texte(Bande& b, const QString& nom, const QRectF& rect, const QString& valeur = {}, double points = 9,
                    bool gras = false) {
    ElementBande& e = b.texte(nom, rect, valeur);
    e.taillePoints = points;
    e.gras = gras;
    return e;
}

QString heure(const SqlRow& row, const QString& champ) {
    return TexteHeure(row.time(champ));
}

// The sum of a column over the rows, or over the validated entries only.
int somme(const SqlRows& lignes, const QString& champ, bool validesSeulement = false) {
    // With validesSeulement, only rows whose "valide" text is exactly "1" count. For example, a 2
    // h row marked "1" and a 3 h row marked "0" give 5 in all and 2 validated.
    int total = 0;
    for (const SqlRow& row : lignes)
        if (!validesSeulement || row.text(QStringLiteral("valide")) == QLatin1String("1"))
            total += row.integer(champ);
    return total;
}

// 5 gives "5H".
QString enHeures(int n) {
    return QString::number(n) + QStringLiteral("H");
}

}  // namespace

TImprimeHoraires::TImprimeHoraires(const QString& titre, const QList<ColonneHoraires>& colonnes)
    : m_document(titre), m_colonnes(colonnes) {
    ConstruireCadre(m_document, 90, 290);

    Bande& titres = m_document.bande(TypeBande::EnTeteColonnes);
    // The column-title band and the detail band start empty and one line high before the columns
    // are added.
    titres = Bande(TypeBande::EnTeteColonnes, QStringLiteral("ColumnHeaderBand1"), kHauteurLigne);
    Bande& detail = m_document.bande(TypeBande::Detail);
    detail = Bande(TypeBande::Detail, QStringLiteral("DetailBand1"), kHauteurLigne);
    Dixiemes x = 0;
    // Each column gets a grey, bold, framed title named "QRLabelTitre" plus the column's name, and
    // a detail cell named after the column. Both share the same x and width, so they line up, and
    // x then moves on by that width.
    for (const ColonneHoraires& c : m_colonnes) {
        ElementBande& titreColonne =
            texte(titres, QStringLiteral("QRLabelTitre") + c.nom, QRectF(x, 0, c.largeur, kHauteurLigne), c.titre, 9, true);
        titreColonne.cadre = true;
        titreColonne.alignement = Qt::AlignCenter;
        titreColonne.fond = QColor(225, 225, 225);
        ElementBande& cellule = texte(detail, c.nom, QRectF(x, 0, c.largeur, kHauteurLigne), {}, 8);
        cellule.cadre = true;
        cellule.alignement = c.alignement;
        x += c.largeur;
    }
    // Before each detail line, every column's text comes from the derived Cellule for the current
    // row, prefixed with a space. An index outside m_lignes prints nothing.
    detail.avantImpression = [this](Bande& b, bool& imprimer) {
        const int i = m_document.ligneCourante();
        if (i < 0 || i >= m_lignes.size()) {
            imprimer = false;
            return;
        }
        for (const ColonneHoraires& c : m_colonnes)
            b.element(c.nom).texte = QLatin1Char(' ') + Cellule(m_lignes.at(i), i, c.nom);
    };

    Bande& resume = m_document.bande(TypeBande::Resume);
    texte(resume, QStringLiteral("QRLabelHeuresTotalesTitre"), QRectF(0, 40, 350, kHauteurLigne),
          QStringLiteral("Heures totales :"), 10, true);
    texte(resume, QStringLiteral("QRLabelHeuresTotales"), QRectF(350, 40, 300, kHauteurLigne), {}, 10, true);
    texte(resume, QStringLiteral("QRLabelHeuresValideesTitre"), QRectF(0, 100, 350, kHauteurLigne),
          QStringLiteral("Heures validées :"), 10, true);
    texte(resume, QStringLiteral("QRLabelHeuresValidees"), QRectF(350, 100, 300, kHauteurLigne), {}, 10, true);
    // The holidays and closures that fell in the period, which explain days
    // without entries.
    texte(resume, QStringLiteral("QRLabelConges"), QRectF(0, 170, 1100, 110), {}, 8).retourALaLigne = true;
    // The totals are computed when the summary band prints, from the rows Preparer read.
    resume.avantImpression = [this](Bande& b, bool&) {
        b.element(QStringLiteral("QRLabelHeuresTotales")).texte = enHeures(HeuresTotales());
        b.element(QStringLiteral("QRLabelHeuresValidees")).texte = enHeures(HeuresValidees());
    };
}

// Fills the title, the header and the holidays before reading the rows. If LireLignes throws,
// m_lignes and the line count keep their previous values.
void TImprimeHoraires::Preparer(const QString& annee, const QDate& debut, const QDate& fin, bool uniquementValidees) {
    BandeTitre().element(QStringLiteral("QRLabelTitre")).texte =
        QStringLiteral("Heures de cours effectuées, Période : ") + TexteDate(debut) +
        QStringLiteral(" - ") + TexteDate(fin);
    RemplirCadre(m_document, LireEtablissementEDT(false), annee);
    m_document.bande(TypeBande::Resume).element(QStringLiteral("QRLabelConges")).texte =
        QStringLiteral("Congés et fermetures de la période : ") +
        TexteConges(TCCalendrierScolaire::Charger(annee).CongesEntre(debut, fin));
    // The derived class reads the rows, and their count sets how many times the detail band
    // prints.
    m_lignes = LireLignes(debut.toString(kFormatDate), fin.toString(kFormatDate), uniquementValidees);
    m_document.setNombreLignes(int(m_lignes.size()));
}

void TImprimeHoraires::Apercu() {
    OptionsApercu options;
    options.maximise = true;
    ApercuDocument(m_document, m_document.titre(), options);
}

// Detailed document ----------------------------------------------------------

TImprimeHoraireDetaille::TImprimeHoraireDetaille(const TCEnseignant& enseignant)
    : TImprimeHoraires(QStringLiteral("Horaires détaillés"),
                       {{QStringLiteral("QRDBTextNo"), QStringLiteral("No"), 80, Qt::AlignCenter},
                        {QStringLiteral("QRDBTextDate"), QStringLiteral("Date"), 200},
                        {QStringLiteral("QRDBTextDebut"), QStringLiteral("Début"), 120},
                        {QStringLiteral("QRDBTextFin"), QStringLiteral("Fin"), 120},
                        {QStringLiteral("QRDBTextSalle"), QStringLiteral("Salle"), 230},
                        {QStringLiteral("QRLabelClasses"), QStringLiteral("Classe(s)"), 370},
                        {QStringLiteral("QRDBTextMatiere"), QStringLiteral("Matière"), 420},
                        {QStringLiteral("QRDBTextNbHeures"), QStringLiteral("NB H."), 150, Qt::AlignCenter},
                        {QStringLiteral("QRDBTextValide"), QStringLiteral("Validé"), 210, Qt::AlignCenter}}),
      m_matricule(enseignant.GetMatricule()) {
    // The title band grows to 150 tenths so that the teacher line fits at y 85, below the period
    // title.
    Bande& titre = BandeTitre();
    titre.setHauteur(150);
    // Prints as "matricule -- civility name first name", centred, bold, in 10 points.
    ElementBande& e = texte(titre, QStringLiteral("QRLabelEnseignant"),
                            QRectF(0, 85, m_document.format().largeurUtile(), kHauteurLigne),
                            enseignant.GetMatricule() + QStringLiteral(" -- ") + enseignant.GetCivilite() +
                                QLatin1Char(' ') + enseignant.GetNom() + QLatin1Char(' ') + enseignant.GetPrenom(),
                            10, true);
    e.alignement = Qt::AlignCenter;
}

SqlRows TImprimeHoraireDetaille::LireLignes(const QString& debut, const QString& fin, bool uniquementValidees) {
    // The teacher's entries of the period first (index of teachers and
    // days), then one look-up per join: STRAIGHT_JOIN keeps that order when
    // the server's statistics are stale (after a restore or a bulk import
    // it started from the rooms and read every entry of the year).
    QString sql = QStringLiteral(
        "SELECT DISTINCT STRAIGHT_JOIN E.id, E.date, E.debut, E.fin, E.matricule_enseignant, E.nb_heures, E.valide, L.intitule AS "
        "matiere, S.nom AS nom_salle\n"
        "FROM Enseignements E INNER JOIN Enseignements_Cours EC ON EC.id_enseignement = E.id INNER JOIN Cours C ON C.id "
        "= EC.id_cours\n"
        "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_cours = C.id INNER JOIN Classe_Lecon CL ON CL.id = "
        "CLC.id_classe_lecon\n"
        "INNER JOIN Lecon L ON L.code=CL.code_lecon INNER JOIN Salle S ON S.id=C.id_salle\n"
        "WHERE E.matricule_enseignant = :matricule_enseignant AND (date between :debut AND :fin)\n");
    // The validated filter must come before ORDER BY, which is why it is appended at this point.
    if (uniquementValidees)
        sql += QStringLiteral(" AND E.valide = '1' \n");
    sql += QStringLiteral("ORDER BY E.date ASC, E.debut ASC");
    // Binds the teacher and the two bounds by name; BETWEEN keeps both ends of the period.
    SqlRows rows = TAPDataModule::instance().select(Connexion::Annee, sql,
                                                    {{QStringLiteral("matricule_enseignant"), m_matricule},
                                                     {QStringLiteral("debut"), debut},
                                                     {QStringLiteral("fin"), fin}});
    // The classes of every entry read are fetched in one call by entry id and kept in m_classes,
    // which Cellule reads at print time.
    QList<int> ids;
    for (const SqlRow& row : rows)
        ids.append(row.integer(QStringLiteral("id")));
    m_classes = ListesClassesEnseignements(ids);
    return rows;
}

// Picks the cell by the detail item's name; the number column shows the 1-based line index.
QString TImprimeHoraireDetaille::Cellule(const SqlRow& row, int ligne, const QString& nom) const {
    if (nom == QLatin1String("QRDBTextNo"))
        return QString::number(ligne + 1);
    if (nom == QLatin1String("QRDBTextDate"))
        return TexteDate(row.date(QStringLiteral("date")));
    if (nom == QLatin1String("QRDBTextDebut"))
        return heure(row, QStringLiteral("debut"));
    if (nom == QLatin1String("QRDBTextFin"))
        return heure(row, QStringLiteral("fin"));
    if (nom == QLatin1String("QRDBTextSalle"))
        return row.text(QStringLiteral("nom_salle"));
    // An entry missing from m_classes prints an empty class cell, since QHash::value returns an
    // empty string.
    if (nom == QLatin1String("QRLabelClasses"))
        return m_classes.value(row.integer(QStringLiteral("id")));
    if (nom == QLatin1String("QRDBTextMatiere"))
        return row.text(QStringLiteral("matiere"));
    if (nom == QLatin1String("QRDBTextNbHeures"))
        return enHeures(row.integer(QStringLiteral("nb_heures")));
    // Any other name is the validated column: "Non" only when valide is exactly "0", and "Oui"
    // otherwise.
    return row.text(QStringLiteral("valide")) == QLatin1String("0") ? QStringLiteral("Non") : QStringLiteral("Oui");
}

int TImprimeHoraireDetaille::HeuresTotales() const {
    return somme(m_lignes, QStringLiteral("nb_heures"));
}

// Counts only the rows whose valide is "1"; with uniquementValidees, both totals are equal.
int TImprimeHoraireDetaille::HeuresValidees() const {
    return somme(m_lignes, QStringLiteral("nb_heures"), true);
}

// Summary document -----------------------------------------------------------

TImprimeHoraireResume::TImprimeHoraireResume()
    : TImprimeHoraires(QStringLiteral("Horaires résumés"),
                       {{QStringLiteral("QRDBTextNo"), QStringLiteral("No"), 100, Qt::AlignCenter},
                        {QStringLiteral("QRDBTextMatricule"), QStringLiteral("Matricule"), 300},
                        {QStringLiteral("QRDBTextNoms"), QStringLiteral("Noms"), 900},
                        {QStringLiteral("QRDBTextTotal"), QStringLiteral("Total"), 300, Qt::AlignCenter},
                        {QStringLiteral("QRDBTextValide"), QStringLiteral("Validé"), 300, Qt::AlignCenter}}) {}

SqlRows TImprimeHoraireResume::LireLignes(const QString& debut, const QString& fin, bool uniquementValidees) {
    // One line per teacher: the server sums the period's entries by teacher
    // first (over the index of days and teachers, without reading the
    // entries), then names the few teachers.
    QString sql = QStringLiteral(
        "SELECT T.matricule, CONCAT(P.civilite, ' ', PP.nom, ' ', IF(PP.pnom IS NULL, '', PP.pnom)) AS "
        "nom_enseignant, T.total_heures, T.total_heures_valide\n"
        "FROM (SELECT E.matricule_enseignant AS matricule, SUM(E.nb_heures) AS total_heures,\n"
        "SUM(IF(E.valide='1', E.nb_heures, 0)) AS total_heures_valide\n"
        "FROM Enseignements E WHERE E.date between :debut AND :fin\n");
    // Added inside the subquery, before GROUP BY, so that with uniquementValidees the two sums of
    // each teacher are equal.
    if (uniquementValidees)
        sql += QStringLiteral("AND E.valide = '1' \n");
    // The join names only the teachers found in the sums. The IF turns a null first name into an
    // empty one, because MySQL's CONCAT returns NULL if any part is NULL. Sorting by name, then
    // first name, then matricule gives homonyms a fixed order.
    sql += QStringLiteral("GROUP BY E.matricule_enseignant) T\n"
                          "INNER JOIN Personnel P ON P.mat = T.matricule INNER JOIN Personne PP ON PP.mat=P.mat\n"
                          "ORDER BY PP.nom ASC, PP.pnom ASC, P.mat ASC");
    return TAPDataModule::instance().select(Connexion::Annee, sql,
                                            {{QStringLiteral("debut"), debut}, {QStringLiteral("fin"), fin}});
}

// Same numbering as the detailed document; the last column falls through to the validated total.
QString TImprimeHoraireResume::Cellule(const SqlRow& row, int ligne, const QString& nom) const {
    if (nom == QLatin1String("QRDBTextNo"))
        return QString::number(ligne + 1);
    if (nom == QLatin1String("QRDBTextMatricule"))
        return row.text(QStringLiteral("matricule"));
    if (nom == QLatin1String("QRDBTextNoms"))
        return row.text(QStringLiteral("nom_enseignant"));
    if (nom == QLatin1String("QRDBTextTotal"))
        return enHeures(row.integer(QStringLiteral("total_heures")));
    return enHeures(row.integer(QStringLiteral("total_heures_valide")));
}

int TImprimeHoraireResume::HeuresTotales() const {
    return somme(m_lignes, QStringLiteral("total_heures"));
}

int TImprimeHoraireResume::HeuresValidees() const {
    // The server has already summed each teacher's validated hours, so no filter on valide is
    // needed here.
    return somme(m_lignes, QStringLiteral("total_heures_valide"));
}
