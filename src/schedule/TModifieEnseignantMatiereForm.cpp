/*
 * Lets the user give an allocation, and every allocation sharing a current course with it, to
 * another teacher. Ouvrir builds the dialog and runs Initialiser inside Lire. Initialiser collects
 * the shared allocations and the moments of their valid courses into CoursAModifier, then loads
 * the teacher list. Each change of the list's current row calls ClientDataSet1AfterScroll, which
 * fills the week grid with that teacher's courses; the grid's colour callback compares each cell
 * with CoursAModifier. Saving refuses red cells, asks for confirmation, then, inside Executer,
 * locks the allocations, checks the sharing and the teacher's occupations again, and updates every
 * allocation in one statement.
 */
#include "schedule/TModifieEnseignantMatiereForm.h"

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/Jours.h"
#include "model/OccupationsCours.h"
#include "model/TCHeure.h"
#include "model/RequetesParametrage.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/GrilleSemaine.h"
#include "ui/ListeEnseignants.h"
#include "ui/ModalRunner.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Values compared with liste.critere() in the list's query builder; Initialiser selects Noms.
enum Critere { Noms = 0, Matricule = 1 };

// The same three colours paint the grid cells and the legend squares, so a change here changes
// both.
const QColor kRouge(Qt::red);
const QColor kFuchsia(Qt::magenta);
const QColor kBleu(Qt::blue);

// A moment of a current course of the allocations whose teacher changes.
struct Moment {
    // Day text as stored in cours.jour, compared through MemeJour.
    QString jour;
    int idHeure = 0;
    // Made by TexteHeure, and compared as text with ECours::GetDebut and the grid's DebutLigne, so
    // all of them must use the same format.
    QString debut;  // "HH:mm"
};

// Gives one entry per distinct day, slot id and start among the valid courses linked to any of the
// allocations. An allocation without a valid course adds nothing, so an unprogrammed lesson gives
// an empty list.
QList<Moment> momentsCours(const QList<int>& allocations) {
    QList<Moment> moments;
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee,
             QStringLiteral("SELECT DISTINCT C.jour, C.idheure, H.debut FROM cours C INNER JOIN heures H ON "
                            "C.idheure = H.id\nINNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id\n"
                            "WHERE C.valide = '1' AND CLC.id_classe_lecon IN %1")
                 .arg(ListeIdsSql(allocations))))
        moments.append({row.text("jour"), row.integer("idheure"), TexteHeure(row.time("debut"))});
    return moments;
}

// Whether the teacher has a current course at one of the moments (the
// moving courses included): the clash rule's own reading, rows
// share-locked.
bool enseignantOccupe(const QString& matricule, const QList<Moment>& moments) {
    QStringList jours;
    QList<int> heures;
    for (const Moment& m : moments) {
        jours.append(m.jour);
        heures.append(m.idHeure);
    }
    // Days and hours go out as two separate lists, so each occupation read is matched again
    // against one moment's own day and hour. With moments Monday/slot 2 and Tuesday/slot 5, an
    // occupation on Monday at slot 5 matches neither and does not count.
    for (const OccupationCours& o : LireOccupations(jours, heures, {}, {matricule}, {}, true))
        for (const Moment& m : moments)
            if (m.idHeure == o.idHeure && MemeJour(m.jour, o.jour))
                return true;
    // Also reached when moments is empty, since nothing is then compared.
    return false;
}

// Builds one legend row: a framed 16×16 square in the given colour, top-aligned, beside a wrapping
// label that takes all the remaining width.
QWidget* legende(QWidget* parent, const QColor& couleur, const QString& texte) {
    auto* ligne = new QWidget(parent);
    auto* disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* carre = new QFrame(ligne);
    carre->setFixedSize(16, 16);
    carre->setAutoFillBackground(true);
    QPalette p = carre->palette();
    p.setColor(QPalette::Window, couleur);
    carre->setPalette(p);
    carre->setFrameShape(QFrame::Box);
    auto* libelle = new QLabel(texte, ligne);
    libelle->setWordWrap(true);
    disposition->addWidget(carre, 0, Qt::AlignTop);
    disposition->addWidget(libelle, 1);
    return ligne;
}

}  // namespace

TModifieEnseignantMatiereForm::TModifieEnseignantMatiereForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ModifieEnseignantMatiereForm"));
    CoursLabel = new QLabel(this);
    CoursLabel->setObjectName(QStringLiteral("CoursLabel"));
    QFont titre = CoursLabel->font();
    titre.setBold(true);
    titre.setPointSize(titre.pointSize() + 1);
    CoursLabel->setFont(titre);
    LabelCoursCommuns = new QLabel(this);
    LabelCoursCommuns->setObjectName(QStringLiteral("LabelCoursCommuns"));
    LabelCoursCommuns->setWordWrap(true);
    LabelCoursCommuns->hide();

    // The list's query builder selects each staff member with a department. A non-empty search
    // text filters on the upper-cased "name first-name" (just the name when there is no first
    // name) or on the matricule, using the pattern from MotifContient.
    Liste = new ListeEnseignants(
        OptionsEnseignants(QStringLiteral("dept")), false,
        [](const ListeRecherche& liste) {
            RequeteListe r;
            r.sql = QStringLiteral(
                "SELECT distinct P.mat, P.nom, P.pnom, E.civilite, D.nom AS dept FROM personne P  INNER JOIN "
                "personnel E ON E.mat = P.mat INNER JOIN Departement D ON E.dept = D.num\n");
            const QString texte = liste.texte();
            if (!texte.isEmpty()) {
                r.sql += liste.critere() == Noms
                             ? QStringLiteral("WHERE UPPER(CONCAT(P.nom, IF(P.pnom IS NULL, '', CONCAT(' ', "
                                              "P.pnom)))) LIKE :texte\n")
                             : QStringLiteral("WHERE P.mat LIKE :texte\n");
                r.params.append({QStringLiteral("texte"), MotifContient(texte)});
            }
            // No order before the first click on a title.
            if (liste.tri().Clique())
                r.sql += QStringLiteral("ORDER BY ") + liste.tri().Clause();
            return r;
        },
        this);
    // The list's own widgets, kept under the dialog's names.
    RadioGroup1 = Liste->GroupeCriteres;
    Edit1 = Liste->Texte;
    DBGrid1 = Liste->Grille;
    // Every change of the selected teacher refills the week grid.
    connect(Liste, &ListeRecherche::ligneCouranteChangee, this, &TModifieEnseignantMatiereForm::ClientDataSet1AfterScroll);

    StringGridEDT = new GrilleSemaine(this);
    // Cell colours in order of precedence: break rows are grey, then cells at a moment of the
    // course being changed (red when the selected teacher has a course there, fuchsia when free),
    // then other busy cells blue, and the rest white. A teacher teaching on Monday at 08:00, where
    // the changed course also sits, gets a red Monday 08:00 cell.
    StringGridEDT->setCouleurs([this](int ligne, int jour) -> CouleursCellule {
        if (StringGridEDT->EstPause(ligne))
            return {Qt::gray, Qt::gray};
        const bool occupe = !StringGridEDT->Texte(ligne, jour).isEmpty();
        // NomJour and DebutLigne turn the column and row into the day name and "HH:mm" start that
        // CoursProgramme compares.
        if (CoursProgramme(NomJour(jour), StringGridEDT->DebutLigne(ligne)))
            return occupe ? CouleursCellule{kRouge, Qt::white} : CouleursCellule{kFuchsia, Qt::black};
        if (occupe)
            return {kBleu, Qt::white};
        return {Qt::white, Qt::white};
    });

    EnregistrerButton = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("EnregistrerButton"));
    EnregistrerButton->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    connect(EnregistrerButton, &QPushButton::clicked, this, &TModifieEnseignantMatiereForm::EnregistrerButtonClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Liste, 1);
    gauche->addWidget(legende(this, kRouge,
                              QStringLiteral("Le cours dont vous voulez modifier l'enseignant est programmé et "
                                             "l'enseignant sélectionné est occupé à cette heure")));
    gauche->addWidget(legende(
        this, kFuchsia, QStringLiteral("Le cours dont vous voulez modifier l'enseignant est programmé à cette heure")));
    gauche->addWidget(legende(this, kBleu, QStringLiteral("L'enseignant sélectionné est occupé à cette heure")));
    auto* centre = new QHBoxLayout;
    // The week wide enough for a lesson's title on a line of its own.
    centre->addLayout(gauche, 4);
    centre->addWidget(StringGridEDT, 7);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(CoursLabel);
    colonne->addWidget(LabelCoursCommuns);
    colonne->addLayout(centre, 1);
    colonne->addLayout(LigneBoutons({}, {EnregistrerButton, ButtonFermer}));
    resize(1340, 700);
}

// The dialog lives on the stack for the modal run. When the reading in Lire fails, the window is
// never shown.
void TModifieEnseignantMatiereForm::Ouvrir(QWidget* parent, int id, const QString& codeClasse,
                                           const QString& codeLecon, const QString& intituleLecon,
                                           const QString& matriculeEnseignant) {
    TModifieEnseignantMatiereForm fenetre(parent);
    if (!Lire([&] { fenetre.Initialiser(id, codeClasse, codeLecon, intituleLecon, matriculeEnseignant); }))
        return;
    runModal(fenetre);
}

void TModifieEnseignantMatiereForm::Initialiser(int id, const QString& codeClasse, const QString& codeLecon,
                                                const QString& intituleLecon, const QString& matriculeEnseignant) {
    LaClasse = TCClasse::FindByCode(codeClasse);
    CEnseignant = TCEnseignant::findByMatricule(matriculeEnseignant);
    idClasseLecon = id;
    CodeLecon = codeLecon;
    CoursLabel->setText(QStringLiteral("Changement de l'enseignant du cours de ") + intituleLecon +
                        QStringLiteral(" en classe de ") + codeClasse);
    // Emptied first so that a second Initialiser does not add moments twice.
    CoursAModifier.clear();
    // The courses shown, and checked on saving, are the current ones of
    // every allocation sharing them: a withdrawn course, kept for the
    // lesson log, keeps no teacher busy.
    Allocations = AllocationsCoursCommuns(id);
    // One ECours per distinct moment read from the database.
    for (const Moment& m : momentsCours(Allocations))
        CoursAModifier.append(ECours::Create(m.jour, m.debut));
    QStringList autres;
    // Names every other allocation in the set, by class and then lesson. An allocation of the same
    // lesson shows only its class; any other shows the lesson in brackets, e.g. "3A, 3B (ANG)".
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee,
             QStringLiteral("SELECT code_classe, code_lecon FROM classe_lecon WHERE id IN %1 AND id <> :id "
                            "ORDER BY code_classe ASC, code_lecon ASC")
                 .arg(ListeIdsSql(Allocations)),
             {{QStringLiteral("id"), id}}))
        autres.append(row.text("code_lecon") == codeLecon
                          ? row.text("code_classe")
                          : row.text("code_classe") + QStringLiteral(" (") + row.text("code_lecon") + QLatin1Char(')'));
    LabelCoursCommuns->setText(autres.isEmpty()
                                   ? QString()
                                   : QStringLiteral("Cours commun avec ") + autres.join(QStringLiteral(", ")) +
                                         QStringLiteral(" : l'enseignant sera changé pour toutes ces classes."));
    LabelCoursCommuns->setVisible(!autres.isEmpty());
    // True when at least one valid course exists. Only then does saving check the grid for
    // clashes.
    programme = !CoursAModifier.isEmpty();
    // The slots are set before the list loads its teachers, so the rows that NumLigne looks up
    // exist when a row change fills the week.
    StringGridEDT->setCreneaux(TCHeure::Liste());
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Modifier le responsable d'un cours"));
    Liste->setCritere(Noms);  // clears the search text, which loads the teachers
}

QString TModifieEnseignantMatiereForm::Trisens() const {
    return Liste->tri().Trisens();
}

// Delegates to the grid. ClientDataSet1AfterScroll treats a result of 0 or less as no matching
// slot.
int TModifieEnseignantMatiereForm::NumLigne(const QString& Debut, const QString& Fin) const {
    return StringGridEDT->NumLigne(Debut, Fin);
}

// Linear search over CoursAModifier. The day is compared through MemeJour and the start exactly as
// text.
bool TModifieEnseignantMatiereForm::CoursProgramme(const QString& Jour, const QString& Debut) const {
    for (const ECours& c : CoursAModifier)
        if (MemeJour(c.GetJour(), Jour) && c.GetDebut() == Debut)
            return true;
    return false;
}

void TModifieEnseignantMatiereForm::RafraichirTab() {
    Liste->Rafraichir();
}

// Always empties the grid first, so with no teacher selected the week stays blank.
void TModifieEnseignantMatiereForm::ClientDataSet1AfterScroll() {
    StringGridEDT->ViderCellules();
    const auto enseignant = DBGrid1->LigneCourante();
    if (enseignant) {
        Lire([&] {
            // Reads every valid course of every allocation taught by the selected teacher. This
            // includes the allocations being changed when that teacher is the current one, so
            // their cells show red.
            for (const SqlRow& row : TAPDataModule::instance().select(
                     Connexion::Annee,
                     QStringLiteral(
                         "SELECT intitule, jour, debut, fin, S.nom AS nom_salle FROM lecon L INNER JOIN classe_lecon CL "
                         "ON L.code = CL.code_lecon INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon = CL.id  "
                         "INNER JOIN Cours C ON (C.id = CLC.id_cours AND C.valide = '1') INNER JOIN heures H ON "
                         "C.IDHEURE = H.ID INNER JOIN Salle S ON S.id = C.id_salle\n"
                         "WHERE CL.matricule_enseignant = :matricule"),
                     {{QStringLiteral("matricule"), enseignant->text(QStringLiteral("mat"))}})) {
                // A course whose start and end match no slot row, or whose stored day has no
                // number, is skipped rather than misplaced.
                const int ligne = NumLigne(TexteHeure(row.time("debut")), TexteHeure(row.time("fin")));
                const int jour = NumeroJourStocke(row.text("jour"));
                if (ligne > 0 && jour > 0)
                    StringGridEDT->setTexte(ligne, jour,
                                            row.text("intitule") + QLatin1Char('\n') + row.text("nom_salle"));
            }
        });
    }
    // Repaints even when nothing was read, so the colour callback runs again for the new teacher.
    StringGridEDT->viewport()->update();
}

void TModifieEnseignantMatiereForm::EnregistrerButtonClick() {
    const auto enseignant = DBGrid1->LigneCourante();
    // Refuser shows the message and returns true when its condition holds.
    if (Refuser({{!enseignant, QStringLiteral("Aucun enseignant sélectionné")}}))
        return;
    const QString indisponible = QStringLiteral("Impossible d'effetuer cette opérations : \r\nLa disponiblité de cet "
                                                "enseignant ne lui permet pas de faire le cours sélectionné");
    // Counts the cells that are both busy and at a moment of the changed course, which are exactly
    // the red cells. One is enough to refuse. The grid has seven day columns, numbered from 1.
    if (programme) {
        int occupes = 0;
        for (int ligne = 1; ligne <= StringGridEDT->nombreLignes(); ++ligne)
            for (int jour = 1; jour <= 7; ++jour)
                if (!StringGridEDT->Texte(ligne, jour).isEmpty() &&
                    CoursProgramme(NomJour(jour), StringGridEDT->DebutLigne(ligne)))
                    ++occupes;
        if (Refuser({{occupes > 0, indisponible, GenreBoite::Erreur}}))
            return;
    }
    // Every allocation of a shared course changes with this one, or a
    // course would have two teachers: the user is told which classes.
    const QString confirmation = QStringLiteral("Confirmez-vous cette opération?");
    // When courses are shared, the confirmation repeats the classes that will change too.
    if (!dialogs().confirmYesNo(LabelCoursCommuns->text().isEmpty()
                                    ? confirmation
                                    : LabelCoursCommuns->text() + QStringLiteral("\r\n") + confirmation))
        return;
    const QString matricule = enseignant->text(QStringLiteral("mat"));
    // Executer runs the block as one unit of work and returns false when it fails or is abandoned;
    // the dialog stays open in that case.
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            // The week shown may be stale: the allocations are held, the
            // courses they share read again and the teacher's courses at
            // their moments counted again. Shared since the window opened
            // with other classes than those named, or gone: the user would
            // change teachers unseen.
            const SqlRows tenues = dm.select(
                Connexion::Annee,
                QStringLiteral("SELECT id FROM classe_lecon WHERE id IN %1 FOR UPDATE").arg(ListeIdsSql(Allocations)));
            // The allocation itself must still exist once the rows are locked.
            const bool existe = std::any_of(tenues.cbegin(), tenues.cend(),
                                            [&](const SqlRow& r) { return r.integer("id") == idClasseLecon; });
            // The list is compared with the one read at opening, element by element, so any
            // allocation added or removed in between stops the save.
            if (!existe || AllocationsCoursCommuns(idClasseLecon, true) != Allocations)
                Abandonner(QStringLiteral("Cette leçon ou ses cours ont été modifiés depuis un autre poste.\r\n"
                                          "Fermez cette fenêtre puis rouvrez-la."));
            const QList<int>& allocations = Allocations;
            // Checks again from the database, with the rows share-locked, rather than trusting the
            // grid shown.
            if (enseignantOccupe(matricule, momentsCours(allocations)))
                Abandonner(indisponible);
            // Gives all the allocations, this one included, to the new teacher in one statement.
            dm.execute(Connexion::Annee,
                       QStringLiteral("UPDATE classe_lecon SET matricule_enseignant = :matricule_enseignant WHERE id IN ") +
                           ListeIdsSql(allocations),
                       {{QStringLiteral("matricule_enseignant"), matricule}});
        },
        MessageEchec{QStringLiteral("Opération annulée. Une erreur est survenue:\r\n")});
    // The dialog closes only after a completed save.
    if (fait)
        accept();
}
