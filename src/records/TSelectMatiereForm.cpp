/*
 * Builds the lesson chooser of one class and runs it. The constructor sets up a search list whose
 * query is rebuilt from CodeClasse, Appel and the typed text each time the list is read. The list
 * stays suspended until Initialiser has stored the mode and class and, for a teacher account in
 * mode 2, read the departments it heads. Ouvrir first checks that the class has any lesson at all,
 * then creates, initialises, titles and runs the window modally. A chosen row goes to Choix, and
 * in mode 1 the list is read again afterwards.
 */
#include "records/TSelectMatiereForm.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "model/RequetesEmploiDuTemps.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSelectMatiereForm::TSelectMatiereForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectMatiereForm"));
    ListeRecherche::Options options;
    options.nomTexte = QStringLiteral("EditRecherche");
    options.longueurTexte = 150;
    options.majuscules = true;
    options.nomGrille = QStringLiteral("DBGrid1");
    // Each column pairs a field named in the query below with its heading and width.
    options.colonnes = {{QStringLiteral("intitule_lecon"), QStringLiteral("Leçon"), 260},
                        {QStringLiteral("nom_classe"), QStringLiteral("Classe"), 150},
                        {QStringLiteral("nom_enseignant"), QStringLiteral("Enseignant"), 0}};
    Liste = new ListeRecherche(
        options,
        [this](const ListeRecherche& liste) {
            const Session& s = Session::current();
            RequeteListe r;
            // The inner joins keep only lessons that have a class, a teacher with a personal
            // record and a room. The teacher's name is civility, name and first name, with a null
            // first name read as empty so that CONCAT does not give null for the whole name.
            r.sql = QStringLiteral(
                "SELECT CL.id AS id_classe_lecon, L.code AS code_lecon, L.intitule AS intitule_lecon, CC.lib AS "
                "nom_classe, \n"
                "E.mat AS matricule_enseignant, TRIM(CONCAT(E.civilite, ' ', P.nom, ' ',\n"
                "IF(P.pnom IS NULL, '', P.pnom))) AS nom_enseignant, \n"
                "CL.code_classe, S.id AS id_salle, S.nom AS nom_salle, S.description AS description_salle, "
                "S.capacite AS capacite_salle\n"
                "FROM Lecon L INNER JOIN Classe_Lecon CL ON CL.code_lecon = L.code INNER JOIN Classe CC ON CC.code "
                "= CL.code_classe\n"
                "INNER JOIN Personnel E ON E.mat = CL.matricule_enseignant INNER JOIN Personne P ON P.mat = E.mat\n"
                "INNER JOIN Salle S ON S.id = CL.id_salle\n");
            // Bound in every branch, since each WHERE clause below names :code_classe.
            r.params.append({QStringLiteral("code_classe"), CodeClasse});
            // Only a teacher account in progression mode is narrowed: to every lesson of the
            // departments it heads when it heads any, otherwise to its own lessons in the class.
            // Mode 1, and any account that is not a teacher, sees every lesson of the class.
            if (s.IsEnseignant && Appel == 2) {
                if (!m_departementsAnimes.isEmpty()) {
                    // The department numbers are written into the SQL text through ListeIdsSql,
                    // while the class stays a bound parameter.
                    r.sql += QStringLiteral("WHERE CL.code_classe = :code_classe AND L.id_departement IN ") +
                             ListeIdsSql(m_departementsAnimes) + QLatin1Char('\n');
                } else {
                    r.sql += QStringLiteral("WHERE CL.code_classe = :code_classe AND CL.matricule_enseignant = :login\n");
                    r.params.append({QStringLiteral("login"), s.Login});
                }
            } else {
                r.sql += QStringLiteral("WHERE CL.code_classe = :code_classe\n");
            }
            // Blank or space-only text adds no filter; otherwise the title is matched with LIKE
            // against the pattern that MotifContient builds from the trimmed text, so " MATH "
            // searches with "MATH".
            const QString texte = liste.texte().trimmed();
            if (!texte.isEmpty()) {
                r.sql += QStringLiteral("AND L.intitule LIKE :texte\n");
                r.params.append({QStringLiteral("texte"), MotifContient(texte)});
            }
            r.sql += QStringLiteral("ORDER BY L.intitule ASC");
            return r;
        },
        this);
    // Kept suspended so that nothing is read before Initialiser has set CodeClasse and Appel,
    // which the query reads.
    Liste->suspendre(true);
    EditRecherche = Liste->Texte;
    auto* legende = new QLabel(QStringLiteral("&Leçon"), this);
    legende->setBuddy(EditRecherche);
    // The label goes first in the filter row, and its buddy makes the &L shortcut move focus to
    // the search text.
    Liste->ligneFiltres()->insertWidget(0, legende);
    DBGrid1 = Liste->Grille;
    // Activating a row runs the same handler as the hidden button.
    connect(Liste, &ListeRecherche::activee, this, &TSelectMatiereForm::DBGrid1DblClick);

    // Hidden as in the other choosers: the double click and Enter do its work.
    BitBtnSelectionner = CreerBouton(this, QStringLiteral("Sélectionner"), QStringLiteral("BitBtnSelectionner"));
    BitBtnSelectionner->hide();
    connect(BitBtnSelectionner, &QPushButton::clicked, this, &TSelectMatiereForm::DBGrid1DblClick);
    BitBtnFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtnSelectionner, BitBtnFermer}));
    resize(720, 480);
}

// Mode 2 gives the progression caption; any other value, including 1, gives the teacher-change
// caption.
QString TSelectMatiereForm::SuffixeTitre(int appel) {
    return appel == 2 ? QStringLiteral(" - Progression dans les enseignements - Sélectionnez une leçon.")
                      : QStringLiteral(" - Modification du responsable d'un cours.");
}

// The order matters here: Appel, CodeClasse and the departments must all be set before the
// suspension is lifted, because the query lambda reads all three.
void TSelectMatiereForm::Initialiser(int appel, const QString& codeClasse) {
    Appel = appel;
    CodeClasse = codeClasse;
    const Session& s = Session::current();
    Lire([&] {
        // Cleared first so that a later call for another mode or account does not keep departments
        // from an earlier one.
        m_departementsAnimes.clear();
        if (s.IsEnseignant && Appel == 2)
            m_departementsAnimes = NumerosDepartementsAnimateurPedagogique(s.Login);
    });
    Liste->suspendre(false);
    Rafraichirtab();
}

// A separate query on the year connection, run only to learn whether the class has any lesson at
// all. If that read fails, Ouvrir returns without opening a window.
void TSelectMatiereForm::Ouvrir(QWidget* parent, int appel, const QString& codeClasse, ChoixLigne choix) {
    bool sansLecon = false;
    if (!Lire([&] {
            sansLecon =
                TAPDataModule::instance()
                    .select(Connexion::Annee,
                            QStringLiteral(
                                "SELECT L.code, L.intitule, TRIM(CONCAT(E.civilite, ' ', P.nom, ' ', IF(P.pnom IS "
                                "NULL, '', P.pnom))) AS nom_enseignant FROM lecon L INNER JOIN classe_lecon CL ON "
                                "CL.code_lecon = L.code  INNER JOIN classe C ON C.code = CL.code_classe INNER JOIN "
                                "personnel E ON E.mat = CL.matricule_enseignant INNER JOIN personne P ON P.mat = "
                                "E.mat WHERE C.code = :code ORDER BY L.intitule ASC"),
                            {{QStringLiteral("code"), codeClasse}})
                    .isEmpty();
        }))
        return;
    if (sansLecon) {
        dialogs().warning(QStringLiteral("Aucune leçon n'est enseignée dans cette classe.\r\nPour paramétrer les "
                                         "classes, allez au menu Paramètres -> Paramètres par classe"));
        return;
    }
    // The window lives on the stack while runModal runs. Choix is moved in before Initialiser so
    // that it is already in place when the first row can be chosen.
    TSelectMatiereForm fenetre(parent);
    fenetre.Choix = std::move(choix);
    fenetre.Initialiser(appel, codeClasse);
    fenetre.setWindowTitle(Session::current().TitreApplication + SuffixeTitre(appel));
    runModal(fenetre);
}

void TSelectMatiereForm::Rafraichirtab() {
    Liste->Rafraichir();
}

void TSelectMatiereForm::DBGrid1DblClick() {
    // With no current row, Refuser shows the message and nothing is handed on.
    const auto ligne = DBGrid1->LigneCourante();
    if (Refuser({{!ligne, QStringLiteral("Vous devez sélectionner un cours.")}}))
        return;
    // An empty Choix makes the choice do nothing beyond the mode-1 refresh.
    if (Choix)
        Choix(this, *ligne);
    if (Appel == 1)
        Rafraichirtab();  // the lesson may have a new teacher
}
