/*
 * A lesson-and-class chooser built on TFormChoixClasses, with a searchable list of teachers beside
 * a lesson combo and a checklist of classes. Initialiser stores the room and the callback, loads
 * the lessons and the departments, then resets the search criterion, which loads the teachers.
 * Moving the grid's current row reads that teacher into UnEnseignant. Changing the lesson refills
 * the checklist using UnEnseignant, UneLecon and UneSalle. "Sélectionner" collects the checked
 * allocations and passes them to the callback, which decides whether the dialog closes.
 */
#include "schedule/TFormSelectEnseignantLeconClasse.h"

#include "data/Session.h"
#include "data/TriEtRecherche.h"
#include "schedule/TFormChoixClasses.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeEnseignants.h"
#include "ui/ChargementCombos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The values follow the order of the criteres list in options(), so index 0 searches by name and
// index 1 by matricule.
enum Critere { Noms = 0, Matricule = 1 };

ListeRecherche::Options options() {
    ListeRecherche::Options o;
    o.nomCriteres = QStringLiteral("ComboBoxRecherche");
    o.criteresEnCombo = true;
    o.criteres = {{QStringLiteral("Noms"), 60}, {QStringLiteral("Matricule"), 30}};
    o.nomTexte = QStringLiteral("EditRecherche");
    o.nomGrille = QStringLiteral("DBGrid1");
    o.colonnes = {{QStringLiteral("mat"), QStringLiteral("Matricule"), 90},
                  {QStringLiteral("noms"), QStringLiteral("Nom(s) et Prénom(s)"), 0}};
    // Each sort key appends the other column as a tie-breaker, so teachers with equal names come
    // out ordered by matricule, and the reverse for the matricule sort.
    o.tris = {{QStringLiteral("noms"), QStringLiteral("noms"), QStringLiteral(", E.mat ASC")},
              {QStringLiteral("mat"), QStringLiteral("E.mat"), QStringLiteral(", noms ASC")}};
    o.triInitial = QStringLiteral("noms");
    return o;
}

}  // namespace

TFormSelectEnseignantLeconClasse::TFormSelectEnseignantLeconClasse(QWidget* parent) : TFormChoixClasses(parent) {
    setObjectName(QStringLiteral("FormSelectEnseignantLeconClasse"));
    Liste = new ListeEnseignants(
        options(), true,
        [this](const ListeRecherche& liste) {
            // The list calls this builder each time it reloads, so the SQL always reflects the
            // current text, criterion, department and sort.
            RequeteListe r;
            r.sql = QStringLiteral(
                "SELECT E.mat, CONCAT(E.civilite,  ' ', P.nom, ' ', IFNULL(P.pnom, '')) AS noms FROM  Personnel E "
                "INNER JOIN Personne P ON E.mat = P.mat\n");
            const QString texte = liste.texte();
            const bool recherche = !texte.isEmpty();
            // AjouterRecherche receives both the equality prefix and the LIKE prefix, a contains
            // pattern, and a flag that is set for names of 40 or more characters or for matricules
            // longer than 4. For example, "Dupont" has 6 characters, so its flag is false.
            if (recherche && liste.critere() == Noms)
                AjouterRecherche(r, QStringLiteral("WHERE P.nom = "), QStringLiteral("WHERE P.nom LIKE "), texte,
                                 texte.size() >= 40, MotifContient(texte));
            else if (recherche)
                AjouterRecherche(r, QStringLiteral("WHERE E.mat="), QStringLiteral("WHERE E.mat LIKE "), texte,
                                 texte.size() > 4, MotifContient(texte));
            // The department filter is added only for a positive number. It starts with AND when a
            // search clause already opened the WHERE, and with WHERE otherwise, so the statement
            // stays well formed in both cases.
            if (Liste->NumDepartement() > 0) {
                r.sql += (recherche ? QStringLiteral("AND E.dept = :dept\n") : QStringLiteral("WHERE E.dept = :dept\n"));
                r.params.append({QStringLiteral("dept"), Liste->NumDepartement()});
            }
            r.sql += QStringLiteral("ORDER BY ") + liste.tri().Clause();
            return r;
        },
        this);
    // These are aliases to widgets that the list owns, kept under the names that the rest of the
    // form uses.
    ComboBoxRecherche = Liste->ComboCriteres;
    EditRecherche = Liste->Texte;
    ComboBoxDepartement = Liste->ComboBoxDepartement;
    DBGrid1 = Liste->Grille;


    // A row change re-reads the teacher and refills the classes, and a lesson change only refills
    // the classes.
    connect(Liste, &ListeRecherche::ligneCouranteChangee, this, &TFormSelectEnseignantLeconClasse::DBGrid1AfterScroll);
    connect(ComboBoxLecon, &QComboBox::currentIndexChanged, this, &TFormSelectEnseignantLeconClasse::RemplirClasses);
    connect(ButtonSelectionner, &QPushButton::clicked, this, &TFormSelectEnseignantLeconClasse::ButtonSelectionnerClick);

    auto* groupeLecon = new QGroupBox(QStringLiteral("Leçon et classes"), this);
    auto* droite = new QVBoxLayout(groupeLecon);
    droite->addWidget(ComboBoxLecon);
    droite->addWidget(CheckListBoxClasseLecons, 1);
    droite->addWidget(CheckBoxClasseSelectionner);
    auto* haut = new QHBoxLayout;
    haut->addWidget(Liste, 1);
    haut->addWidget(groupeLecon, 1);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(haut, 1);
    colonne->addLayout(LigneBoutons({}, {ButtonSelectionner, Button2}));
    resize(1000, 520);
}

// Returns false when reading the lessons fails, or when no lesson exists, in which case Refuser
// has shown the warning. In both cases the teacher list has not been loaded yet.
bool TFormSelectEnseignantLeconClasse::Initialiser(const TCSalle& salle, Choix choix) {
    UneSalle = salle;
    m_choix = std::move(choix);
    const Session& s = Session::current();
    if (!Lire([&] { LoadComboboxLecon(ComboBoxLecon, s.Annee); }))
        return false;
    if (Refuser({{ComboBoxLecon->count() == 0,
                  QStringLiteral("Aucune lecon n'est enregistrée.\r\nVeuillez d'abord les enregistrer.")}}))
        return false;
    // The sort is set first so that the single load triggered below already uses Trich and
    // Trisens.
    Liste->tri().Definir(Trich, Trisens);
    // Loading is suspended while the department combo fills, and the teachers are then loaded once
    // through setCritere.
    Liste->suspendre(true);
    Liste->ChargerDepartements(s.Annee);
    Liste->suspendre(false);
    CheckBoxClasseSelectionner->setChecked(false);
    Liste->setCritere(Noms);  // clears the text, which loads the teachers
    setWindowTitle(s.TitreApplication + QStringLiteral(" - Selectionnez un cours"));
    return true;
}

// The teacher is reset first, so that having no current row or a failed lookup leaves it empty,
// and RemplirClasses then leaves the checklist cleared.
void TFormSelectEnseignantLeconClasse::DBGrid1AfterScroll() {
    const auto ligne = DBGrid1->LigneCourante();
    UnEnseignant.reset();
    if (ligne)
        Lire([&] { UnEnseignant = TCEnseignant::findByMatricule(ligne->text("mat")); });
    RemplirClasses();
}

// The checklist is always emptied first. It is refilled only when a grid row, a teacher and a
// lesson are all present.
void TFormSelectEnseignantLeconClasse::RemplirClasses() {
    ViderCheckListBox(CheckListBoxClasseLecons);
    UneLecon = ElementCourant<TCLecon>(ComboBoxLecon);
    if (!DBGrid1->LigneCourante() || !UnEnseignant || !UneLecon)
        return;
    Lire([&] { RemplirClassesLecon(CheckListBoxClasseLecons, *UneLecon, *UnEnseignant, UneSalle); });
}

// An empty selection is refused. A callback that returns false keeps the dialog open, and when
// there is no callback the dialog simply accepts.
void TFormSelectEnseignantLeconClasse::ButtonSelectionnerClick() {
    const QList<TCClasseLecon> cochees = ClassesCochees(CheckListBoxClasseLecons);
    if (Refuser({{cochees.isEmpty(), kAucuneClasseCochee}}))
        return;
    if (m_choix && !m_choix(cochees))
        return;
    accept();
}
