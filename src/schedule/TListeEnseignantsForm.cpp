/*
 * A modal teacher chooser whose search list filters by name or matricule, by department, and by
 * what the logged-in account is allowed to see. Initialiser sets the sort, reads the departments
 * that a teacher account heads, loads the departments, and finally loads the list through
 * setCritere. A double click or Space on a row leads to DBGrid1DblClick, which passes the row to
 * ChoixAnimateur in mode 6 or to Choix in the other modes. The mode number also selects the window
 * caption.
 */
#include "schedule/TListeEnseignantsForm.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/RequetesEmploiDuTemps.h"
#include "ui/Disposition.h"
#include "ui/FenetreAVenir.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeEnseignants.h"
#include "ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The indices follow the order of the list's criteria, with 0 for name and 1 for matricule.
enum Critere { Noms = 0, Matricule = 1 };

}  // namespace

TListeEnseignantsForm::TListeEnseignantsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ListeEnseignantsForm"));
    Liste = new ListeEnseignants(
        OptionsEnseignants(QStringLiteral("departement")), true,
        [this](const ListeRecherche& liste) {
            const Session& s = Session::current();
            RequeteListe r;
            r.sql = QStringLiteral(
                "SELECT DISTINCT P.mat, E.matricule_professionnel,\n"
                "E.civilite, P.nom, P.pnom, P.tel AS numero_telephone,\n"
                "G.code AS code_grade, G.intitule AS intitule_grade,\n"
                "E.date_entree_administration, D.nom AS departement,\n"
                "E.stat AS statut, F.nom AS nom_fonction\n");
            // A teacher who heads departments sees the staff of those departments. Any other
            // teacher sees only their own row, matched on the login. Accounts that are not
            // teachers see everyone.
            if (s.IsEnseignant && !m_departementsAnimes.isEmpty()) {
                r.sql += QStringLiteral("FROM  personne P INNER JOIN personnel E ON (E.mat = P.mat AND E.dept IN ") +
                         ListeIdsSql(m_departementsAnimes) + QStringLiteral(")\n");
            } else if (s.IsEnseignant) {
                r.sql += QStringLiteral("FROM  personne P INNER JOIN personnel E ON (E.mat = P.mat AND P.mat = :login)\n");
                r.params.append({QStringLiteral("login"), s.Login});
            } else {
                r.sql += QStringLiteral("FROM  personne P INNER JOIN personnel E ON E.mat = P.mat\n");
            }
            r.sql += QStringLiteral("INNER JOIN departement D ON D.num = E.dept\n"
                                    "LEFT JOIN grade G ON G.id = E.id_grade\n"
                                    "LEFT JOIN fonction F ON F.id = E.id_fonction\n");
            const QString texte = liste.texte();
            const bool recherche = !texte.isEmpty();
            // Unlike the other choosers, this one matches from the start of the name or matricule.
            // The flag is set from 60 characters for names and from 30 for matricules.
            if (recherche && liste.critere() == Noms)
                AjouterRecherche(r, QStringLiteral("WHERE P.nom = "), QStringLiteral("WHERE P.nom LIKE "), texte,
                                 texte.size() >= 60, MotifDebut(texte));
            else if (recherche)
                AjouterRecherche(r, QStringLiteral("WHERE P.mat = "), QStringLiteral("WHERE P.mat LIKE "), texte,
                                 texte.size() >= 30, MotifDebut(texte));
            // The filter applies only when an entry after the first one is chosen in the
            // department combo. It starts with AND after a search clause and with WHERE otherwise.
            if (Liste->ComboBoxDepartement->currentIndex() > 0) {
                r.sql += recherche ? QStringLiteral("AND D.num = :num\n") : QStringLiteral("WHERE D.num = :num\n");
                r.params.append({QStringLiteral("num"), Liste->NumDepartement()});
            }
            r.sql += QStringLiteral("ORDER BY ") + liste.tri().Clause();
            return r;
        },
        this);
    RadioGroup1 = Liste->GroupeCriteres;
    Edit1 = Liste->Texte;
    ComboBoxDepartement = Liste->ComboBoxDepartement;
    DBGrid1 = Liste->Grille;
    // Space activates the current row just as a double click does.
    DBGrid1->ajouterToucheActivation(Qt::Key_Space);
    connect(Liste, &ListeRecherche::activee, this, &TListeEnseignantsForm::DBGrid1DblClick);

    BitBtn4 = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtn4"));
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtn4}));
    resize(860, 540);
}

// Modes 3 to 6 have their own caption, and every other value, including 1 and 2, gets the
// weekly-schedule caption.
QString TListeEnseignantsForm::SuffixeTitre(int n) {
    switch (n) {
    case 3:
        return QStringLiteral(" - Saisi du cahier de texte - Sélectionner un enseignant");
    case 4:
        return QStringLiteral(" - Impression des horaires de cours par enseignant - Sélectionner un enseignant");
    case 5:
        return QStringLiteral(" - Présence effective - Prise de service - Sélectionner un enseignant");
    case 6:
        return QStringLiteral(" - Animateur pédagogique - Sélectionner un enseignant");
    default:
        return QStringLiteral(" - Emploi de temps par enseignant - Sélectionner un enseignant");
    }
}

QString TListeEnseignantsForm::Trich() const {
    return Liste->tri().Trich();
}

QString TListeEnseignantsForm::Trisens() const {
    return Liste->tri().Trisens();
}

void TListeEnseignantsForm::Initialiser(int n) {
    N = n;
    Liste->tri().Definir(QStringLiteral("nom"), QStringLiteral("ASC"));
    Liste->suspendre(true);
    const Session& s = Session::current();
    // The headed departments are read before the list is loaded, because the query builder depends
    // on them. For accounts that are not teachers the list stays empty.
    Lire([&] {
        if (s.IsEnseignant)
            m_departementsAnimes = NumerosDepartementsAnimateurPedagogique(s.Login);
    });
    Liste->ChargerDepartements(s.Annee);
    Liste->suspendre(false);
    Liste->setCritere(Noms);  // clears the text, which loads the list
}

// The two overloads differ only in which callback they fill in. Initialiser runs before the
// caption is set, and the dialog is destroyed when runModal returns.
void TListeEnseignantsForm::Ouvrir(QWidget* parent, int n, ChoixLigne choix) {
    TListeEnseignantsForm fenetre(parent);
    fenetre.Choix = std::move(choix);
    fenetre.Initialiser(n);
    fenetre.setWindowTitle(Session::current().TitreApplication + SuffixeTitre(n));
    runModal(fenetre);
}

void TListeEnseignantsForm::Ouvrir(QWidget* parent, int n, std::function<void(const SqlRow&)> choix) {
    TListeEnseignantsForm fenetre(parent);
    fenetre.ChoixAnimateur = std::move(choix);
    fenetre.Initialiser(n);
    fenetre.setWindowTitle(Session::current().TitreApplication + SuffixeTitre(n));
    runModal(fenetre);
}

// The focus goes to the search field each time the dialog is shown, so typing starts a search
// right away.
void TListeEnseignantsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Edit1->setFocus();
}

void TListeEnseignantsForm::RafraichirTab() {
    Liste->Rafraichir();
}

// Mode 6 with ChoixAnimateur passes the row and closes. Any other mode with Choix passes the row
// and the dialog, which stays open. When the relevant callback is missing, AnnoncerFenetreAVenir
// is called instead.
void TListeEnseignantsForm::DBGrid1DblClick() {
    const auto ligne = DBGrid1->LigneCourante();
    if (Refuser({{!ligne, QStringLiteral("Aucun enseignant Sélectionné."), GenreBoite::Erreur}}))
        return;
    if (N == 6 && ChoixAnimateur) {
        ChoixAnimateur(*ligne);
        accept();
        return;
    }
    if (N != 6 && Choix)
        return Choix(this, *ligne);
    AnnoncerFenetreAVenir();
}
