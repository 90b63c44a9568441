/*
 * Lets the user pick a level, then one of its classes, and lists the lessons allocated to that
 * class with teacher, weekly volume and room. Each allocation can be added, modified or removed.
 * Initialiser fills the levels and starts a cascade: ComboBoxNiveauChange refills the classes,
 * Rafraichirtab reloads the grid, and CalculNombreMatiereTotalCoefficient rewrites the count
 * label. Every change of level or class therefore ends with a fresh grid and total. Adding and
 * modifying hand off to the lesson and teacher chooser and reload afterwards. Removing checks for
 * programmed or logged courses, asks for confirmation, then checks again under a row lock before
 * deleting inside Executer.
 */
#include "schedule/TParametresParClasseForm.h"

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/IntegriteCours.h"
#include "model/TCClasse.h"
#include "model/TCNiveau.h"
#include "model/RequetesParametrage.h"
#include "schedule/TFormSelectLeconEnseignant.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the three action handlers as the refusal shown when CodeClasse() is empty.
const QString kSelectionnerClasse = QStringLiteral("Veuillez sélectionner une classe");

}  // namespace

// Builds the widgets, layout and connections only; the combos stay empty until Initialiser reads
// the levels.
TParametresParClasseForm::TParametresParClasseForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParametresParClasseForm"));
    ComboBoxNiveau = new QComboBox(this);
    ComboBoxNiveau->setObjectName(QStringLiteral("ComboBoxNiveau"));
    ComboBoxClasse = new QComboBox(this);
    ComboBoxClasse->setObjectName(QStringLiteral("ComboBoxClasse"));
    // The first field of each column is a column alias of the query in Rafraichirtab (lecon,
    // enseignant, volume_horaire_hebdomadaire, nom_salle); renaming one side without the other
    // leaves the column empty.
    DBGrid1 = new GrilleSql(QStringLiteral("DBGrid1"),
                            {{QStringLiteral("lecon"), QStringLiteral("Matière"), 300},
                             {QStringLiteral("enseignant"), QStringLiteral("Enseignant"), 320},
                             {QStringLiteral("volume_horaire_hebdomadaire"), QStringLiteral("V. Horaire"), 80},
                             {QStringLiteral("nom_salle"), QStringLiteral("Salle"), 0}},
                            this);
    LabelNombreLecons = new QLabel(this);
    LabelNombreLecons->setObjectName(QStringLiteral("LabelNombreLecons"));
    BitBtnAjouter = CreerBouton(this, QStringLiteral("&Ajouter"), QStringLiteral("BitBtnAjouter"));
    BitBtnModifier = CreerBouton(this, QStringLiteral("&Modifier"), QStringLiteral("BitBtnModifier"));
    BitBtnRetirer = CreerBouton(this, QStringLiteral("&Retirer"), QStringLiteral("BitBtnRetirer"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));

    auto* choix = new QFormLayout;
    choix->addRow(QStringLiteral("Niveau :"), ComboBoxNiveau);
    choix->addRow(QStringLiteral("Classe :"), ComboBoxClasse);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(choix);
    colonne->addWidget(DBGrid1, 1);
    colonne->addLayout(LigneBoutons({LabelNombreLecons}, {BitBtnAjouter, BitBtnModifier, BitBtnRetirer, BitBtnFermer}));
    resize(1000, 560);

    // QComboBox::activated is emitted only on a user's choice, not when Remplir refills a combo.
    // This is why Initialiser and ComboBoxNiveauChange call the next step of the cascade
    // themselves.
    connect(ComboBoxNiveau, &QComboBox::activated, this, &TParametresParClasseForm::ComboBoxNiveauChange);
    connect(ComboBoxClasse, &QComboBox::activated, this, &TParametresParClasseForm::Rafraichirtab);
    connect(BitBtnAjouter, &QPushButton::clicked, this, &TParametresParClasseForm::BitBtnAjouterClick);
    connect(BitBtnModifier, &QPushButton::clicked, this, &TParametresParClasseForm::BitBtnModifierClick);
    connect(BitBtnRetirer, &QPushButton::clicked, this, &TParametresParClasseForm::BitBtnRetirerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a grid row opens the modification directly, but only when a row is current, so an
    // activation on an empty grid shows no "Aucune leçon" message.
    connect(DBGrid1, &GrilleSql::activee, this, [this] {
        if (DBGrid1->LigneCourante())
            BitBtnModifierClick();
    });
}

// Initialiser runs before runModal so the levels, classes and grid are already filled when the
// dialog first shows.
void TParametresParClasseForm::Ouvrir(QWidget* parent) {
    TParametresParClasseForm fenetre(parent);
    fenetre.Initialiser();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Paramètrage des classes"));
    runModal(fenetre);
}

void TParametresParClasseForm::Initialiser() {
    // The right is read for the active year. Ajouter and Retirer follow it, and their handlers
    // test isEnabled again, so a direct call to those public slots obeys the same right.
    const bool autorise =
        DroitDetenuAnneeActive(Session::current(), QStringLiteral("HORA_LINEA_PARAMETRER_LECON_COURS"));
    BitBtnAjouter->setEnabled(autorise);
    BitBtnRetirer->setEnabled(autorise);
    // Modifier is enabled whatever the right; its handler refuses only when courses are already
    // programmed for the allocation.
    BitBtnModifier->setEnabled(true);
    // Lire's boolean result is ignored here; if the read fails, the level combo is left as Remplir
    // did or did not fill it.
    Lire([&] {
        Remplir(ComboBoxNiveau, TCNiveau::Liste(Session::current().Annee), [](const TCNiveau& n) { return n.GetNom(); });
    });
    // Called explicitly because filling the level combo emits no activated signal.
    ComboBoxNiveauChange();
}

// Returns an empty string when the class combo is empty or has no current item; every caller
// treats empty as "no class chosen".
QString TParametresParClasseForm::CodeClasse() const {
    const auto classe = ElementCourant<TCClasse>(ComboBoxClasse);
    return classe ? classe->GetCode() : QString();
}

void TParametresParClasseForm::ComboBoxNiveauChange() {
    // With no current level, the class list stays empty, Remplir empties the class combo, and the
    // Rafraichirtab that follows clears the grid and the label.
    const auto niveau = ElementCourant<TCNiveau>(ComboBoxNiveau);
    Lire([&] {
        QList<TCClasse> classes;
        if (niveau)
            classes = TCClasse::Liste(Session::current().Annee, niveau->GetCode());
        Remplir(ComboBoxClasse, classes, [](const TCClasse& c) { return c.GetLibelle(); });
    });
    Rafraichirtab();
}

// With no class, or when the read fails, lignes stays empty and the grid is cleared. The query's
// id_classe_lecon and code_classe aliases are read by the modify and remove handlers. Because of
// the LEFT JOIN, an allocation without a room still shows, with a null nom_salle. The inner joins
// drop any allocation whose lesson, teacher or person row is missing.
void TParametresParClasseForm::Rafraichirtab() {
    const QString code = CodeClasse();
    SqlRows lignes;
    if (!code.isEmpty()) {
        Lire([&] {
            lignes = TAPDataModule::instance().select(
                Connexion::Annee,
                QStringLiteral(
                    "SELECT CL.id AS id_classe_lecon, CL.volume_horaire_hebdomadaire, S.nom AS nom_salle, "
                    "CL.code_classe, CONCAT(L.code, ' -- ', L.intitule) as lecon,\n"
                    "L.code AS codeLecon, CONCAT(PP.mat, ' -- ', P.civilite, ' ', PP.nom, ' ', PP.pnom) AS "
                    "enseignant, P.mat\n"
                    "FROM Classe_Lecon CL INNER JOIN classe C on CL.code_classe = C.code\n"
                    "INNER JOIN lecon L on CL.code_lecon = L.code\n"
                    "INNER JOIN personnel P on CL.matricule_enseignant = P.mat\n"
                    "INNER JOIN personne PP on P.mat = PP.mat LEFT JOIN Salle S ON S.id = CL.id_salle\n"
                    "WHERE C.code = :code\n"
                    "ORDER BY lecon ASC"),
                {{QStringLiteral("code"), code}});
        });
    }
    // The grid is replaced before the label is recomputed, so both describe the same class.
    DBGrid1->setLignes(lignes);
    CalculNombreMatiereTotalCoefficient();
}

// Counts the class's rows in Classe_Lecon and sums their weekly volume straight from that table,
// without the joins of the grid query, and writes both into the label. An empty class code clears
// the label instead.
void TParametresParClasseForm::CalculNombreMatiereTotalCoefficient() {
    const QString code = CodeClasse();
    if (code.isEmpty()) {
        LabelNombreLecons->clear();
        return;
    }
    Lire([&] {
        const SqlRows rows = TAPDataModule::instance().select(
            Connexion::Annee,
            QStringLiteral("SELECT COUNT(*) as nb_lecon, SUM(volume_horaire_hebdomadaire) as "
                           "somme_volume_horaire_hebdomadaire\nFROM Classe_Lecon \nWHERE code_classe = :code"),
            {{QStringLiteral("code"), code}});
        // An aggregate without GROUP BY returns exactly one row, so first() is valid even for a
        // class with no allocation: COUNT is then 0 and SUM is null. Example: three allocations of
        // 4, 2 and 5 hours give "3 Lecon(s) --> Volume horaire hebdomadaire 11".
        const SqlRow& row = rows.first();
        // A class without allocation has no sum: nothing is written after the text.
        const QString somme = row.isNull("somme_volume_horaire_hebdomadaire")
                                  ? QString()
                                  : row.text("somme_volume_horaire_hebdomadaire");
        LabelNombreLecons->setText(row.text("nb_lecon") + QStringLiteral(" Lecon(s) --> Volume horaire hebdomadaire ") +
                                   somme);
    });
}

// The chooser receives the class code and does the insert. The grid reloads afterwards whether or
// not the chooser added anything.
void TParametresParClasseForm::BitBtnAjouterClick() {
    if (!BitBtnAjouter->isEnabled() || Refuser({{CodeClasse().isEmpty(), kSelectionnerClasse}}))
        return;
    TFormSelectLeconEnseignant::OuvrirAjout(this, CodeClasse());
    Rafraichirtab();
}

void TParametresParClasseForm::BitBtnModifierClick() {
    // Both a class and a current grid row are required; the Refuser list shows its message and
    // stops on the first condition that holds.
    const auto ligne = DBGrid1->LigneCourante();
    if (Refuser({{CodeClasse().isEmpty(), kSelectionnerClasse},
                 {!ligne, QStringLiteral("Aucune leçon n'est sélectionnée.")}}))
        return;
    const int id = ligne->integer(QStringLiteral("id_classe_lecon"));
    bool programmee = false;
    // A failed read aborts silently; the warning below is shown only when the read succeeded and
    // courses are programmed.
    if (!Lire([&] { programmee = AllocationProgrammee(id); }))
        return;
    if (programmee) {
        dialogs().warning(QStringLiteral("Impossible de modifier ce paramétrage quand des cours ont déjà été "
                                         "programmés pour cet enseignement."));
        return;
    }
    // The whole grid row is passed, so the chooser gets the allocation id, lesson code, teacher
    // matricule and volume from the column aliases of the Rafraichirtab query.
    TFormSelectLeconEnseignant::OuvrirModification(this, *ligne);
    Rafraichirtab();
}

// Removes one allocation only when no course is programmed for it and no lesson-log entry depends
// on it, after a confirmation. The check is repeated under lock inside the transaction before the
// courses, links and allocation row are deleted.
void TParametresParClasseForm::BitBtnRetirerClick() {
    const auto ligne = DBGrid1->LigneCourante();
    if (!BitBtnRetirer->isEnabled() || Refuser({{CodeClasse().isEmpty(), kSelectionnerClasse},
                                                {!ligne, QStringLiteral("Aucune leçon n'est sélectionnée.")}}))
        return;
    const int id = ligne->integer(QStringLiteral("id_classe_lecon"));
    const QString classe = ligne->text(QStringLiteral("code_classe"));
    const QString coursAAnnuler =
        QStringLiteral("Bien vouloir annuler tous les cours programmés concernant cette leçon en classe de ") + classe;
    // A withdrawn course that the lesson log covers reads its subject and
    // teacher through the allocation: removing it would empty those lines
    // in every document.
    const QString consignee = QStringLiteral("Impossible de retirer cette leçon de la classe de ") + classe +
                              QStringLiteral(" : des enseignements de cette leçon sont consignés dans le cahier "
                                             "de texte.");
    // The current courses first (the user can cancel them), then the log.
    const auto bloque = [&](bool verrouiller) -> QString {
        // verrouiller is passed through to both checks: false for the first read outside any
        // transaction, true for the second read inside Executer after the row lock.
        if (AllocationProgrammee(id, verrouiller))
            return coursAAnnuler;
        if (AllocationConsignee(id, verrouiller))
            return consignee;
        return {};
    };
    QString raison;
    // This first check runs before the confirmation, so the user is not asked to confirm a removal
    // that would be refused.
    if (!Lire([&] { raison = bloque(false); }))
        return;
    if (!raison.isEmpty()) {
        dialogs().warning(raison);
        return;
    }
    if (!dialogs().confirmYesNo(QStringLiteral("Êtes-vous sûr de vouloir retirer cette leçon de la liste des leçons "
                                               "enseignées dans cette classe?")))
        return;
    // fait controls the reload below. Throwing Abandon leaves the lambda before any delete runs.
    const bool fait = Executer([&] {
        // A course placed or an entry logged from another workstation since
        // the check above would lose its allocation: checked again, under
        // lock, with the allocation held.
        TAPDataModule& dm = TAPDataModule::instance();
        // The result is discarded; the statement exists only to lock the allocation row with FOR
        // UPDATE before bloque(true) reads its courses and log entries.
        dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM classe_lecon WHERE id = :id FOR UPDATE"),
                  {{QStringLiteral("id"), id}});
        const QString encore = bloque(true);
        if (!encore.isEmpty()) {
            // The sound and the warning come before the throw, so the user sees why the removal
            // stopped.
            PlayFailureSound();
            dialogs().warning(encore);
            throw Abandon{};
        }
        // What is left are withdrawn courses that nothing logs.
        SupprimerCoursRetiresSansEnseignement(CoursVerrouilles(
            QStringLiteral("SELECT id_cours FROM Classe_Lecon_Cours WHERE id_classe_lecon = :id"),
            {{QStringLiteral("id"), id}}));
        // The course ids were read through these link rows in the call above. Deleting the links
        // first would leave that query with nothing to return.
        dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM Classe_Lecon_Cours WHERE id_classe_lecon = :id"),
                   {{QStringLiteral("id"), id}});
        // The allocation row goes last, after every row that refers to it.
        dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM classe_lecon WHERE id = :id"),
                   {{QStringLiteral("id"), id}});
    });
    if (fait)
        Rafraichirtab();
}
