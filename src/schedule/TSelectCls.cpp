/*
 * A class chooser built around a ListeRecherche. The list asks requete for its SQL whenever its
 * search kind, text or sort changes, and a double click or Enter hands the current row to the
 * caller's Choix callback. Searching is by code, by label, or by level; in the last case the level
 * combo takes the text box's place. For a teacher account, modes 2 and 3 add restrictions to the
 * query, and mode 3's department list is read once in Initialiser.
 */
#include "schedule/TSelectCls.h"
#include "ui_TSelectCls.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TCNiveau.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// These values are the indices of options.criteres in the order they are declared (Code, Libellé,
// Niveau). liste.critere() and RadioGroup1Click's index are compared against them.
enum Critere { Code = 0, Libelle = 1, Niveau = 2 };

}  // namespace

TSelectCls::TSelectCls(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TSelectCls>()) {
    // The list first: the form's widgets follow it in the focus chain.
    ListeRecherche::Options options;
    options.nomCriteres = QStringLiteral("RadioGroup1");
    options.criteres = {{QStringLiteral("Code"), 15}, {QStringLiteral("Libellé"), 40}, {QStringLiteral("Niveau"), 40}};
    options.nomTexte = QStringLiteral("Edit1");
    options.nomGrille = QStringLiteral("Dbgrid1");
    options.colonnes = {{QStringLiteral("code"), QStringLiteral("Code"), 140},
                        {QStringLiteral("lib"), QStringLiteral("Libellé"), 0}};
    // Sorting by label uses code as a tie-breaker; sorting by code has no extra clause.
    options.tris = {{QStringLiteral("code"), QStringLiteral("C.code"), QString()},
                    {QStringLiteral("lib"), QStringLiteral("C.lib"), QStringLiteral(", C.code ASC")}};
    options.triInitial = QStringLiteral("lib");
    // The callback reads ComboBoxRechercheNiveau, Appel and m_departementsAnimes, which only hold
    // their values after setupUi and Initialiser.
    Liste = new ListeRecherche(options, [this](const ListeRecherche& liste) { return requete(liste); }, this);
    ui->setupUi(this);
    ui->colonne->insertWidget(0, Liste, 1);
    RadioGroup1 = Liste->GroupeCriteres;
    Edit1 = Liste->Texte;
    Dbgrid1 = Liste->Grille;
    ComboBoxRechercheNiveau = ui->ComboBoxRechercheNiveau;
    // The level combo from the .ui layout is moved into the list's filter row, where
    // RadioGroup1Click swaps it with the text box.
    Liste->ligneFiltres()->addWidget(ComboBoxRechercheNiveau, 1);
    BitBtn4 = ui->BitBtn4;
    CheckBox1 = ui->CheckBox1;
    CheckBox2 = ui->CheckBox2;

    // Changing the level refreshes the list only while the level criterion is active; otherwise
    // the combo's value is not part of the query.
    connect(ComboBoxRechercheNiveau, &QComboBox::currentIndexChanged, this, [this] {
        if (Liste->critere() == Niveau)
            Liste->FiltreModifie();
    });
    connect(Liste, &ListeRecherche::critereChange, this, &TSelectCls::RadioGroup1Click);
    connect(Liste, &ListeRecherche::activee, this, &TSelectCls::Dbgrid1DblClick);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
}

TSelectCls::~TSelectCls() = default;

// Builds the SQL from the list's criterion, text and sort. For the code and label criteria, an
// empty text adds no WHERE.
RequeteListe TSelectCls::requete(const ListeRecherche& liste) const {
    const Session& s = Session::current();
    RequeteListe r;
    r.sql = QStringLiteral("SELECT C.code, C.lib, N.code AS niveau, N.ordre\n"
                           "FROM classe C INNER JOIN niveau N ON N.code = C.niv\n");
    const QString texte = liste.texte();
    switch (liste.critere()) {
    case Code:
        if (!texte.isEmpty())
            AjouterRecherche(r, QStringLiteral("WHERE upper(C.code)="),
                             QStringLiteral("WHERE upper(C.code) LIKE "), texte, texte.size() > 14,
                             MotifDebut(texte));
        break;
    case Libelle:
        if (!texte.isEmpty())
            AjouterRecherche(r, QStringLiteral("WHERE upper(lib)="), QStringLiteral("WHERE upper(lib) LIKE "),
                             texte, texte.size() >= 40, MotifDebut(texte));
        break;
    case Niveau: {
        const auto niveau = ElementCourant<TCNiveau>(ComboBoxRechercheNiveau);
        r.sql += QStringLiteral("WHERE niv = :niveau\n");
        // The level criterion always adds a WHERE, binding the current level's code or an empty
        // QString when none is selected.
        r.params.append({QStringLiteral("niveau"), niveau ? niveau->GetCode() : QString()});
        break;
    }
    }
    // A teacher account sees the classes it heads (printed schedules)
    // or those it teaches, or those taught a lesson of a department
    // it heads (progression). Without a search line these conditions
    // extend the join condition.
    if (s.IsEnseignant && Appel == 2) {
        // Mode 2 keeps only the classes whose head teacher is the logged-in account.
        r.sql += QStringLiteral(" AND C.prof_titulaire = :login\n");
        r.params.append({QStringLiteral("login"), s.Login});
    } else if (s.IsEnseignant && Appel == 3) {
        // A teacher who heads departments sees the classes taught a lesson of those departments.
        // Otherwise the teacher sees the classes where they are the assigned teacher; the first
        // branch does not add those as well.
        if (!m_departementsAnimes.isEmpty()) {
            r.sql += QStringLiteral("AND C.code IN (SELECT DISTINCT CCLL.code_classe FROM Classe_Lecon CCLL "
                                    "INNER JOIN Lecon LL ON (LL.code = CCLL.code_lecon\n"
                                    "AND LL.id_departement IN ") +
                     ListeIdsSql(m_departementsAnimes) + QStringLiteral("))\n");
        } else {
            r.sql += QStringLiteral("AND C.code IN (SELECT DISTINCT CCLL.code_classe FROM Classe_Lecon CCLL "
                                    "WHERE CCLL.matricule_enseignant = :login)\n");
            r.params.append({QStringLiteral("login"), s.Login});
        }
    }
    // Level order always comes first, so any chosen sort applies within each level.
    r.sql += QStringLiteral("ORDER BY N.ordre ASC, ") + liste.tri().Clause();
    return r;
}

// Modes 1 and 2 have their own captions; every other mode, including 3, gets the generic one.
QString TSelectCls::SuffixeTitre(int appel) {
    switch (appel) {
    case 1:
        return QStringLiteral(" - Sélectionnez une classe");
    case 2:
        return QStringLiteral(" - Emploi de temps par classe - Sélectionner une classe");
    default:
        return QStringLiteral(" - Sélectionner une classe");
    }
}

QString TSelectCls::Trich() const {
    return Liste->tri().Trich();
}

QString TSelectCls::Trisens() const {
    return Liste->tri().Trisens();
}

// The list is suspended while the combo fills, so currentIndexChanged during Remplir cannot start
// a query. The department list of a mode-3 teacher is read in the same Lire, before
// setCritere(Libelle) selects the label search.
void TSelectCls::Initialiser(int appel) {
    Appel = appel;
    Liste->tri().Definir(QStringLiteral("lib"), QStringLiteral("ASC"));
    Liste->suspendre(true);
    const Session& s = Session::current();
    Lire([&] {
        if (s.IsEnseignant && Appel == 3)
            m_departementsAnimes = NumerosDepartementsAnimateurPedagogique(s.Login);
        Remplir(ComboBoxRechercheNiveau, TCNiveau::Liste(s.Annee), [](const TCNiveau& n) { return n.GetNom(); });
    });
    Liste->suspendre(false);
    Liste->setCritere(Libelle);
}

// Order matters: Choix and Appel are set before the list first loads, and IsFocusable before
// runModal, because showEvent reads it.
void TSelectCls::Ouvrir(QWidget* parent, int appel, ChoixLigne choix, bool focusable) {
    TSelectCls fenetre(parent);
    fenetre.Choix = std::move(choix);
    fenetre.Initialiser(appel);
    fenetre.IsFocusable = focusable;
    fenetre.setWindowTitle(Session::current().TitreApplication + SuffixeTitre(appel));
    runModal(fenetre);
}

void TSelectCls::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the text box when it is visible, otherwise to the level combo that replaced
    // it.
    if (IsFocusable)
        (Edit1->isVisible() ? static_cast<QWidget*>(Edit1) : ComboBoxRechercheNiveau)->setFocus();
}

void TSelectCls::Rafraichirtab() {
    Liste->Rafraichir();
}

// Only one of the text box and the level combo is visible at a time, depending on whether the
// level criterion is chosen.
void TSelectCls::RadioGroup1Click(int index) {
    const bool parNiveau = index == Niveau;
    Edit1->setVisible(!parNiveau);
    ComboBoxRechercheNiveau->setVisible(parNiveau);
}

void TSelectCls::Dbgrid1DblClick() {
    const auto ligne = Dbgrid1->LigneCourante();
    // With no current row or no callback, a double click does nothing; the dialog stays open
    // unless the callback closes it.
    if (ligne && Choix)
        Choix(this, *ligne);
}
