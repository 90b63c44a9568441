/*
 * Builds the lessons window on the generic reference window. forme() describes the list (two
 * search criteria, grid columns, sorts), the buttons, the "lecon" table keyed by code, the
 * duplicate checks and the deletion guard. The constructor creates the entry widgets and ties each
 * one to a column. Ouvrir prepares the window, fills the department combo, then sets the
 * criterion, which fills the list, and shows it modally. Requete builds the list's SQL from the
 * search text and the current criterion.
 */
#include "reference/TMatiereForm.h"

#include "data/Session.h"
#include "model/TCDepartement.h"
#include "ui/EntityItems.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The values follow the order of forme()'s criteres, Intitulé first and Code second, so Requete
// can compare Liste->critere() to them.
enum Critere { Intitule = 0, CodeLecon = 1 };

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomCriteres = QStringLiteral("RadioGroup1");
    f.liste.criteres = {{QStringLiteral("Intitulé"), 40}, {QStringLiteral("Code"), 10}};
    f.liste.nomTexte = QStringLiteral("Edit1");
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("code"), QStringLiteral("Code"), 120},
                        {QStringLiteral("intitule"), QStringLiteral("Intitulé"), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    f.tris = {{QStringLiteral("code"), QStringLiteral("code"), QStringLiteral(", intitule ASC")},
              {QStringLiteral("intitule"), QStringLiteral("intitule"), QStringLiteral(", intitule ASC ")}};
    f.triInitial = QStringLiteral("intitule");
    f.regleSens = RegleSens::Inverser;
    f.nomNouveau = QStringLiteral("BitBtnNouvelle");
    f.texteNouveau = QStringLiteral("&Nouvelle");
    f.nomModifier = QStringLiteral("BitBtnModifier");
    f.nomSupprimer = QStringLiteral("BitBtnSupprimer");
    f.nomFermer = QStringLiteral("BitBtnFermer");
    f.nomValider = QStringLiteral("BitBtnValider");
    f.nomAnnuler = QStringLiteral("BitBtnAnnuler");
    f.nomFermerPanneau = QStringLiteral("BitBtnFermerBas");
    f.hauteurConsultation = 417;
    f.hauteurEdition = 562;
    f.droit = QStringLiteral("GESTION_MATIERES_LECONS");
    f.listeVideSupprimer = {QStringLiteral("Impossible d'effectuer cette opération\r\nsur un ensemble de données vide.")};
    f.table = QStringLiteral("lecon");
    f.cle = QStringLiteral("code");
    f.requeteDoublons = QStringLiteral("SELECT code, intitule FROM lecon");
    // On creation a row matching either the code or the title is refused; on modification only the
    // title is checked.
    f.doublonsCreation = {{{QStringLiteral("code"), QStringLiteral("intitule")},
                           {QStringLiteral("Il existe une leçon avec ce code ou cet intitulé."), GenreBoite::Erreur}}};
    f.doublonsModification = {
        {{QStringLiteral("intitule")}, {QStringLiteral("Il existe une leçon avec cet intitulé."), GenreBoite::Erreur}}};
    // The deletion guard binds the selected row's code column to :code and looks for one
    // classe_lecon row using it; finding any refuses the deletion with this message.
    f.gardes = {{QStringLiteral("SELECT code_lecon FROM classe_lecon  WHERE code_lecon = :code LIMIT 1"),
                 {{QStringLiteral("code"), QStringLiteral("code")}},
                 {QStringLiteral("Impossible d'effectuer cette opération.\r\nCette matière est enseignée dans des "
                                 "classes."),
                  GenreBoite::Erreur}}};
    return f;
}

// Reads the department column from the combo: the current TCDepartement's number, or a null
// integer QVariant when no department is current.
QVariant NumDepartement(const QWidget* combo) {
    const auto departement = ElementCourant<TCDepartement>(static_cast<const QComboBox*>(combo));
    return departement ? QVariant(departement->GetNum()) : QVariant(QMetaType(QMetaType::Int));
}

}  // namespace

TMatiereForm::TMatiereForm(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("MatiereForm"));
    // Edit1 is not a new widget: it names the list's own search field.
    Edit1 = Liste->Texte;
    // The code is the key of the lesson's allocations: no longer than they hold.
    Edit2 = CreerSaisie(Panneau, QStringLiteral("Edit2"), 20, true);
    EditLibelle = CreerSaisie(Panneau, QStringLiteral("EditLibelle"), 40);
    ComboBoxDepartement = new QComboBox(Panneau);
    ComboBoxDepartement->setObjectName(QStringLiteral("ComboBoxDepartement"));
    // The department field shows nom_departement from the list query and reads its stored value
    // through NumDepartement.
    DeclarerChamps({{.colonne = QStringLiteral("code"),
                     .widget = QStringLiteral("Edit2"),
                     .libelle = QStringLiteral("Code :"),
                     .refus = {QStringLiteral("Veuillez saisir le code de la leçon"), GenreBoite::Erreur},
                     .cleSaisie = true},
                    {.colonne = QStringLiteral("intitule"),
                     .widget = QStringLiteral("EditLibelle"),
                     .libelle = QStringLiteral("Intitulé :"),
                     .refus = {QStringLiteral("Veuillez saisir l'intitulé de la leçcon"), GenreBoite::Erreur}},
                    // The department chosen last stays, "&Annuler" included;
                    // none is a lesson of no department.
                    {.colonne = QStringLiteral("id_departement"),
                     .widget = QStringLiteral("ComboBoxDepartement"),
                     .libelle = QStringLiteral("Département :"),
                     .source = QStringLiteral("nom_departement"),
                     .lire = NumDepartement,
                     .vide = false,
                     .garde = true}});
}

void TMatiereForm::Ouvrir(QWidget* parent) {
    TMatiereForm fenetre(parent);
    fenetre.Preparer();
    // Fills the departments of the session's current year before the criterion is set, which fills
    // the list.
    Lire([&] {
        Remplir(fenetre.ComboBoxDepartement, TCDepartement::Liste(Session::current().Annee),
                [](const TCDepartement& d) { return d.GetNom(); });
    });
    fenetre.Liste->setCritere(Intitule);  // clears the text, which fills the list
    fenetre.ViderChamps();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion des leçons"));
    runModal(fenetre);
}

// The LEFT JOIN keeps lessons with no department; their nom_departement is null.
RequeteListe TMatiereForm::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT code, intitule, D.nom AS nom_departement\n"
                           "FROM Lecon L LEFT JOIN Departement D ON D.num = L.id_departement\n");
    const QString texte = Liste->texte();
    // Each search passes an equality clause, a LIKE clause with MotifDebut(texte), and a flag that
    // is true for a code of 10 or more characters (e.g. "ABCDEFGHIJ") or a title of 40 or more. An
    // empty text adds no WHERE and lists every lesson.
    if (!texte.isEmpty() && Liste->critere() == CodeLecon)
        AjouterRecherche(r, QStringLiteral("WHERE UPPER(code)="), QStringLiteral("WHERE UPPER(code) LIKE "), texte,
                         texte.size() > 9, MotifDebut(texte));
    else if (!texte.isEmpty())
        AjouterRecherche(r, QStringLiteral("WHERE UPPER(intitule) = "), QStringLiteral("WHERE UPPER(intitule) LIKE "),
                         texte, texte.size() >= 40, MotifDebut(texte));
    // The ORDER BY comes from the current sort, with "intitule ASC" handed to Clause.
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("intitule ASC"));
    return r;
}

// Clears the search text first, then lets FenetreReference start the creation.
void TMatiereForm::PreparerCreation() {
    Liste->setTexte(QString());
    FenetreReference::PreparerCreation();
}
