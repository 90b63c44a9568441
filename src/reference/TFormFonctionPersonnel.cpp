/*
 * Configures the staff functions window on FenetreReference. forme sets a two-criterion search
 * over code or name, three list columns, the fonction table keyed on id, duplicate rules, and a
 * guard against deleting a function held by staff. The constructor adds code, name and a four-line
 * description field, and declares them with their refusal rules. Requete filters on the chosen
 * criterion and sorts the list, and ApresCreation readies the panel for the next entry.
 */
#include "reference/TFormFonctionPersonnel.h"

#include "data/Session.h"
#include "ui/ModalRunner.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The values follow the order of f.liste.criteres, so Code is the first radio choice and Nom the
// second.
enum Critere { Code = 0, Nom = 1 };

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomCriteres = QStringLiteral("RadioGroup1");
    f.liste.titreCriteres = QStringLiteral("Critère");
    f.liste.criteres = {{QStringLiteral("Code"), 40}, {QStringLiteral("Intitulé"), 40}};
    f.liste.nomTexte = QStringLiteral("EditRecherche");
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("code"), QStringLiteral("Code"), 90},
                        {QStringLiteral("nom"), QStringLiteral("Nom"), 220},
                        {QStringLiteral("description"), QStringLiteral("Description"), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    f.tris = {{QStringLiteral("code"), QStringLiteral("code"), QStringLiteral(", nom ASC ")},
              {QStringLiteral("nom"), QStringLiteral("nom"), QString()},
              {QStringLiteral("description"), QStringLiteral("description"), QString()}};
    f.triInitial = QStringLiteral("code");
    f.nomNouveau = QStringLiteral("BitBtnNouveau");
    f.nomModifier = QStringLiteral("BitBtnModifier");
    f.nomSupprimer = QStringLiteral("BitBtnSupprimer");
    f.nomFermer = QStringLiteral("BitBtnFermer");
    f.nomValider = QStringLiteral("BitBtnEnregistrer");
    f.texteValider = QStringLiteral("&Enregistrer");
    f.nomAnnuler = QStringLiteral("BitBtnAnnuler");
    f.nomFermerPanneau = QStringLiteral("BitBtnFermerFormulaire");
    f.texteFermerPanneau = QStringLiteral("&Fermer");
    f.hauteurConsultation = 346;
    f.hauteurEdition = 553;
    f.droit = QStringLiteral("GESTION_PERSONNEL");
    f.table = QStringLiteral("fonction");
    f.cle = QStringLiteral("id");
    f.requeteDoublons = QStringLiteral("SELECT id, code, nom, description FROM fonction");
    // On creation both the code and the name must be unused, and each check reports its own
    // message.
    f.doublonsCreation = {{{QStringLiteral("code")}, {QStringLiteral("Il existe une fonction avec ce code.")}},
                          {{QStringLiteral("nom")}, {QStringLiteral("Il existe une fonction avec cet nom.")}}};
    // A function may share its name with another.
    f.doublonsModification = {
        {{QStringLiteral("code")}, {QStringLiteral("Il existe une fonction avec ce code."), GenreBoite::Erreur}}};
    // Binds :id_fonction to the row's id; a personnel row found blocks the deletion with an error
    // box.
    f.gardes = {{QStringLiteral("SELECT P.id_fonction FROM personnel P WHERE P.id_fonction = :id_fonction"),
                 {{QStringLiteral("id_fonction"), QStringLiteral("id")}},
                 {QStringLiteral("Impossible d'effectuer cette opération.\r\nIl existe des enseignants ayant cette "
                                 "fonction."),
                  GenreBoite::Erreur}}};
    // Editing starts on the name field.
    f.focusModification = QStringLiteral("EditNom");
    return f;
}

}  // namespace

TFormFonctionPersonnel::TFormFonctionPersonnel(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormFonctionPersonnel"));
    EditRecherche = Liste->Texte;
    EditCode = CreerSaisie(Panneau, QStringLiteral("EditCode"), 10);
    EditNom = CreerSaisie(Panneau, QStringLiteral("EditNom"), 100);
    MemoDescription = new QPlainTextEdit(Panneau);
    MemoDescription->setObjectName(QStringLiteral("MemoDescription"));
    // Tab leaves the memo instead of inserting a tab character, so the form can be walked with the
    // keyboard.
    MemoDescription->setTabChangesFocus(true);
    // The height fits four text lines plus 12 pixels of margin; with a 15-pixel line spacing that
    // is 72 pixels.
    MemoDescription->setFixedHeight(MemoDescription->fontMetrics().lineSpacing() * 4 + 12);
    DeclarerChamps({{.colonne = QStringLiteral("code"),
                     .widget = QStringLiteral("EditCode"),
                     .libelle = QStringLiteral("Code :"),
                     .refus = {QStringLiteral("Veuillez saisir le code de la fonction")},
                     .rogneEnCreation = true},
                    {.colonne = QStringLiteral("nom"),
                     .widget = QStringLiteral("EditNom"),
                     .libelle = QStringLiteral("Nom :"),
                     .refus = {QStringLiteral("Veuillez saisir le nom de la fonction.")},
                     .rogneEnCreation = true},
                    {.colonne = QStringLiteral("description"),
                     .widget = QStringLiteral("MemoDescription"),
                     .libelle = QStringLiteral("Description :"),
                     .refus = {QStringLiteral("La description ne doit pas dépasser %1 caractères.")
                                   .arg(kLongueurDescription)},
                     .refuse = [](const QVariant& description) {
                         // A description of exactly 255 characters is accepted; 256 is refused.
                         return description.toString().size() > kLongueurDescription;
                     }}});
}

void TFormFonctionPersonnel::Ouvrir(QWidget* parent) {
    TFormFonctionPersonnel fenetre(parent);
    fenetre.Preparer();
    // Opens searching by name, criterion 1.
    fenetre.Liste->setCritere(Nom);  // clears the text, which fills the list
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" - Gestion des fonctions du personnel"));
    runModal(fenetre);
}

RequeteListe TFormFonctionPersonnel::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT id, code, nom, description FROM fonction\n");
    const QString texte = Liste->texte();
    if (!texte.isEmpty())
        AjouterRecherche(r, QString(),
                         Liste->critere() == Code ? QStringLiteral("WHERE UPPER(code) LIKE ")
                                                  : QStringLiteral("WHERE UPPER(nom) LIKE "),
                         texte, false, MotifDebut(texte));
    // Clause is given code then name as its default ordering.
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("code ASC, nom ASC"));
    return r;
}

void TFormFonctionPersonnel::ApresCreation() {
    // Ready for the next function, named first.
    FenetreReference::ApresCreation();
    EditNom->setFocus();
}
