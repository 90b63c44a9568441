/*
 * Shows one teacher's week at a time: a searchable teacher list drives a week grid painted by a
 * local delegate. Each change of the list's current row calls ClientDataSet1AfterScroll, which
 * empties the grid and writes lesson titles into the cells of that teacher's courses; the delegate
 * then colours each day cell by whether it holds text. Initialiser must run before use, since it
 * gives the grid its slots and triggers the first load of teachers. Both the close event and done
 * emit fermee, so the owner hears of the dialog closing whichever way it goes.
 */
#include "schedule/TDisponobiliteEnseignantForm.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TriEtRecherche.h"
#include "model/Jours.h"
#include "model/OccupationsCours.h"
#include "ui/Disposition.h"
#include "ui/GrilleSemaine.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeEnseignants.h"
#include "ui/TexteCellule.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Indices of the search criteria: the query lambda below searches the surname for Noms and the
// staff number otherwise.
enum Critere { Noms = 0, Matricule = 1 };

// Busy red, free green, breaks gray; the title centred at the top.
class DelegueDisponibilite : public QStyledItemDelegate {
public:
    explicit DelegueDisponibilite(GrilleSemaine* grille) : QStyledItemDelegate(grille), m_grille(grille) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // EstPause is asked with the row counted from 1, the same numbering setTexte is given for
        // slots below: model row 0 is slot 1.
        const int ligne = index.row() + 1;
        const QString texte = index.data().toString();
        // The pen changes per cell; saving and restoring keeps the next cell from inheriting it.
        painter->save();
        QColor fond(0xE8, 0xE8, 0xE8);
        QColor encre = Qt::black;
        int alignement = Qt::AlignCenter;
        // Column 0 holds the slot labels and keeps the light gray, centred; in the day columns a
        // break is tested first, so a break cell stays gray even if it holds text.
        if (index.column() > 0) {
            alignement = Qt::AlignHCenter | Qt::AlignTop;
            if (m_grille->EstPause(ligne))
                fond = Qt::gray;
            else if (!texte.isEmpty())
                fond = QColor(0xD3, 0x2F, 0x2F), encre = Qt::white;
            else
                fond = QColor(0x66, 0xBB, 0x6A);
        }
        painter->fillRect(option.rect, fond);
        painter->setPen(encre);
        // A long title is wrapped; what the row cannot hold is in the
        // cell's tooltip.
        DessinerTexteCellule(*painter, option.rect.adjusted(3, 2, -3, -2), alignement, texte);
        painter->restore();
    }

private:
    GrilleSemaine* m_grille;
};

}  // namespace

TDisponobiliteEnseignantForm::TDisponobiliteEnseignantForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DisponobiliteEnseignantForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The lambda builds the list's statement from the current criterion, search text and sort.
    Liste = new ListeEnseignants(
        OptionsEnseignants(QStringLiteral("departement")), false,
        [](const ListeRecherche& liste) {
            RequeteListe r;
            r.sql = QStringLiteral(
                "SELECT DISTINCT P.mat, P.nom, P.pnom, E.civilite, D.nom AS departement FROM  personne P "
                "INNER JOIN personnel E ON E.mat = P.mat INNER JOIN departement D ON D.num = E.dept\n");
            const QString texte = liste.texte();
            // AjouterRecherche is given both an equality and a LIKE form; the flag choosing
            // between them is true from 40 characters for a name and from 30 for a staff number.
            if (!texte.isEmpty() && liste.critere() == Noms)
                AjouterRecherche(r, QStringLiteral("WHERE P.nom = "), QStringLiteral("WHERE P.nom LIKE "), texte,
                                 texte.size() >= 40, MotifDebut(texte));
            else if (!texte.isEmpty())
                AjouterRecherche(r, QStringLiteral("WHERE P.mat = "), QStringLiteral("WHERE P.mat LIKE "), texte,
                                 texte.size() >= 30, MotifDebut(texte));
            // No order before the user clicks a title.
            if (liste.tri().Clique())
                r.sql += QStringLiteral("ORDER BY ") + liste.tri().Clause();
            return r;
        },
        this);
    // These are the list's own widgets under the dialog's names, not new widgets.
    RadioGroup1 = Liste->GroupeCriteres;
    Edit1 = Liste->Texte;
    DBGrid1 = Liste->Grille;
    StringGridEDT = new GrilleSemaine(this);
    // The delegate is parented to the grid, so it lives as long as the grid that uses it.
    StringGridEDT->setItemDelegate(new DelegueDisponibilite(StringGridEDT));
    StringGridEDT->setHauteursPreferees(34, 20);
    StringGridEDT->setSelectionMode(QAbstractItemView::NoSelection);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    ButtonFermer->setDefault(true);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::close);
    // Every change of the list's current row redraws the week for the new teacher.
    connect(Liste, &ListeRecherche::ligneCouranteChangee, this, &TDisponobiliteEnseignantForm::ClientDataSet1AfterScroll);

    auto* recherche = new QGroupBox(QStringLiteral("Recherche"), this);
    auto* dansRecherche = new QVBoxLayout(recherche);
    dansRecherche->addWidget(Liste);
    // The teachers beside their week, so that the day columns are wide
    // enough for a lesson's title and the whole day fits the height.
    auto* cote = new QHBoxLayout;
    cote->addWidget(recherche, 4);
    cote->addWidget(StringGridEDT, 7);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(cote, 1);
    colonne->addLayout(LigneBoutons({}, {ButtonFermer}));
    resize(1300, 600);
}

bool TDisponobiliteEnseignantForm::Initialiser() {
    QList<TCHeure> creneaux;
    // Returning before setCritere means that, without slots, the grid has no rows and no teacher
    // is loaded.
    if (!Lire([&] { creneaux = TCHeure::Liste(); }))
        return false;
    StringGridEDT->setCreneaux(creneaux);
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Consulter la disponobilité des enseignants"));
    Liste->setCritere(Noms);  // clears the text, which loads the teachers
    return true;
}

// Empty until the user has clicked a column title, matching the list's unsorted default.
QString TDisponobiliteEnseignantForm::Trich() const {
    return Liste->tri().Clique() ? Liste->tri().Trich() : QString();
}

QString TDisponobiliteEnseignantForm::Trisens() const {
    return Liste->tri().Clique() ? Liste->tri().Trisens() : QString();
}

// Reloads the teachers, then redraws the week, since the current teacher's courses may have
// changed too.
void TDisponobiliteEnseignantForm::RafraichirTab() {
    Liste->Rafraichir();
    ClientDataSet1AfterScroll();
}

void TDisponobiliteEnseignantForm::ClientDataSet1AfterScroll() {
    // Emptied first so that, with no current teacher, every cell paints green.
    StringGridEDT->ViderCellules();
    const auto ligne = DBGrid1->LigneCourante();
    if (!ligne)
        return;
    // The teacher's courses as the clash rule sees them: a withdrawn course,
    // kept for the lesson log, leaves the teacher free. A later course for
    // the same cell replaces the text.
    Lire([&] {
        // The grid's slot ids in grid order; a course's row is its slot's position here plus one,
        // e.g. slots [7, 9, 12] put a course at slot 9 in row 2, and a slot the grid lacks gives
        // rang 0 and the course is skipped.
        QList<int> creneaux;
        for (const TCHeure& h : StringGridEDT->creneaux())
            creneaux.append(h.GetId());
        for (const OccupationCours& o :
             LireOccupations(kNomsJours, creneaux, {}, {ligne->text(QStringLiteral("mat"))}, {})) {
            const int rang = int(creneaux.indexOf(o.idHeure)) + 1;
            // A day NumeroJourStocke cannot place (a result not above 0) drops the course.
            const int jour = NumeroJourStocke(o.jour);
            if (rang > 0 && jour > 0)
                StringGridEDT->setTexte(rang, jour, o.intituleLecon);
        }
    });
}

// The close box and Fermer reach the dialog through here.
void TDisponobiliteEnseignantForm::closeEvent(QCloseEvent* event) {
    emit fermee();
    QDialog::closeEvent(event);
}

// Covers the paths that end the dialog without a close event, such as Escape through reject.
void TDisponobiliteEnseignantForm::done(int resultat) {
    emit fermee();
    QDialog::done(resultat);
}
