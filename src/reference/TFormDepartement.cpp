/*
 * Configures the departments reference window on top of FenetreReference. forme gives the list,
 * buttons, table, duplicate rules and deletion guards, and the constructor adds a name field plus
 * a read-only head field with a chooser button. The head is held in MatriculeEnseignant: it is set
 * from the list row when a department is shown and from the teacher chooser while editing. It is
 * read back through Matricule, so having no head becomes a null value. Requete builds the list
 * query and joins the head's person name into the enseignant column.
 */
#include "reference/TFormDepartement.h"

#include "data/Session.h"
#include "schedule/TListeEnseignantsForm.h"
#include "ui/Disposition.h"
#include "ui/ModalRunner.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomTexte = QStringLiteral("Edit1");
    f.liste.longueurTexte = 40;
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("nom"), QStringLiteral("Nom "), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    f.tris = {{QStringLiteral("nom"), QStringLiteral("nom"), QStringLiteral(", num ASC")}};
    f.triInitial = QStringLiteral("nom");
    f.nomNouveau = QStringLiteral("BitBtn3");
    f.nomModifier = QStringLiteral("BitBtn4");
    f.nomSupprimer = QStringLiteral("BitBtn5");
    f.nomFermer = QStringLiteral("BitBtn6");
    f.nomValider = QStringLiteral("BitBtn1");
    f.nomAnnuler = QStringLiteral("BitBtn7");
    f.nomFermerPanneau = QStringLiteral("BitBtn2");
    f.hauteurConsultation = 431;
    f.hauteurEdition = 565;
    f.droit = QStringLiteral("GESTION_PERSONNEL");
    f.table = QStringLiteral("departement");
    f.cle = QStringLiteral("num");
    f.requeteDoublons = QStringLiteral("SELECT num, nom FROM departement");
    const QString doublon = QStringLiteral("Il existe un département portant ce nom.");
    // Creation uses the default message kind and modification an error box; both refuse a second
    // department with the same name.
    f.doublonsCreation = {{{QStringLiteral("nom")}, {doublon}}};
    f.doublonsModification = {{{QStringLiteral("nom")}, {doublon, GenreBoite::Erreur}}};
    const auto erreur = [](const QString& raison) {
        return FenetreReference::Message{QStringLiteral("Impossible d'effectuer cette opération.\r\n") + raison,
                                         GenreBoite::Erreur};
    };
    // Each guard pairs a query with its placeholder and the row column bound to it, here num. A
    // row found blocks the deletion with the message built by erreur.
    f.gardes = {{QStringLiteral("SELECT P.mat FROM personnel P WHERE P.dept = :dept"),
                 {{QStringLiteral("dept"), QStringLiteral("num")}},
                 erreur(QStringLiteral("Il existe des enseignants appartenant à ce département."))},
                {QStringLiteral("SELECT L.code FROM Lecon L WHERE L.id_departement = :id_departement"),
                 {{QStringLiteral("id_departement"), QStringLiteral("num")}},
                 erreur(QStringLiteral("Il existe des Lecons non supprimées dans ce département."))}};
    return f;
}

QVariant Matricule(const QString& matricule) {
    // An empty matricule becomes a null string QVariant, so a department without a head is given a
    // null value rather than an empty string.
    return matricule.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(matricule);
}

}  // namespace

TFormDepartement::TFormDepartement(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormDepartement"));
    Edit1 = Liste->Texte;
    Edit2 = CreerSaisie(Panneau, QStringLiteral("Edit2"), 40);
    EditAnimateurPedagogique = CreerSaisie(Panneau, QStringLiteral("EditAnimateurPedagogique"), 200);
    EditAnimateurPedagogique->setReadOnly(true);
    // The filter lets a mouse release on the read-only field open the chooser, as BitBtn9 does.
    EditAnimateurPedagogique->installEventFilter(this);
    BitBtn9 = CreerBouton(Panneau, QStringLiteral("..."), QStringLiteral("BitBtn9"));
    BitBtn9->setToolTip(QStringLiteral("Choisir l'animateur pédagogique"));
    // The button is not auto-default, so Enter in the panel does not open the chooser.
    BitBtn9->setAutoDefault(false);
    BitBtn9->setFixedWidth(32);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormDepartement::ChoisirAnimateur);
    DeclarerChamps(
        {{.colonne = QStringLiteral("nom"),
          .widget = QStringLiteral("Edit2"),
          .libelle = QStringLiteral("Nom :"),
          .refus = {QStringLiteral("Veuillez saisir le nom du département")},
          .rogneEnCreation = true},
         // The head is the teacher chosen, shown with its name; it stays
         // as chosen until the panel closes.
         {.colonne = QStringLiteral("animateur_pedagogique"),
          .widget = QStringLiteral("EditAnimateurPedagogique"),
          .libelle = QStringLiteral("Animateur pédagogique :"),
          .lire = [this](const QWidget*) { return Matricule(MatriculeEnseignant); },
          .afficher =
              [this](QWidget*, const SqlRow& ligne) {
                  // A NULL head clears both the shown text and the matricule, so a later save
                  // writes no head.
                  const bool aucun = ligne.isNull(QStringLiteral("animateur_pedagogique"));
                  EditAnimateurPedagogique->setText(aucun ? QString() : ligne.text(QStringLiteral("enseignant")));
                  MatriculeEnseignant = aucun ? QString() : ligne.text(QStringLiteral("animateur_pedagogique"));
              },
          .vide = false,
          .garde = true,
          .aCote = {QStringLiteral("BitBtn9")}}});
}

void TFormDepartement::Ouvrir(QWidget* parent) {
    TFormDepartement fenetre(parent);
    fenetre.Preparer();
    fenetre.Edit2->clear();
    fenetre.Edit1->clear();
    fenetre.Rafraichirtab();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Départements d'enseignement"));
    runModal(fenetre);
}

bool TFormDepartement::eventFilter(QObject* objet, QEvent* evenement) {
    // Only a release on the head field opens the chooser. The event still goes on to the base
    // filter, so it is not swallowed.
    if (objet == EditAnimateurPedagogique && evenement->type() == QEvent::MouseButtonRelease)
        ChoisirAnimateur();
    return FenetreReference::eventFilter(objet, evenement);
}

RequeteListe TFormDepartement::Requete() const {
    RequeteListe r;
    // The enseignant column is built as "matricule -- nom pnom", the same format ChoisirAnimateur
    // puts in the field, and is empty when there is no head.
    r.sql = QStringLiteral(
        "SELECT num, nom, D.animateur_pedagogique, \n"
        "IF(D.animateur_pedagogique IS NULL, '',\n"
        "CONCAT(animateur_pedagogique,' -- ', (SELECT PP.nom FROM personne PP where PP.mat = D.animateur_pedagogique),\n"
        " ' ', (select PP.pnom from personne PP where PP.mat = D.animateur_pedagogique))) AS enseignant\n"
        "FROM Departement D LEFT JOIN personnel E ON E.mat = D.animateur_pedagogique \n");
    const QString texte = Liste->texte();
    // AjouterRecherche gets the equality clause, the LIKE clause and MotifContient's pattern. Its
    // flag is set once the text reaches 40 characters, the length given to Edit1 in forme.
    if (!texte.isEmpty())
        AjouterRecherche(r, QStringLiteral("WHERE UPPER(nom)= "), QStringLiteral("WHERE UPPER(nom) LIKE "), texte,
                         texte.size() >= 40, MotifContient(texte));
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("nom ASC"));
    return r;
}

void TFormDepartement::PreparerCreation() {
    // The name was emptied when the panel last closed.
    MatriculeEnseignant.clear();
    // The matricule and its display both start empty, so a new department has no head until one is
    // chosen.
    EditAnimateurPedagogique->clear();
    Edit2->setFocus();
}

void TFormDepartement::ChoisirAnimateur() {
    // Outside editing the chooser is not opened, so a click in consultation mode changes nothing.
    if (!enEdition())
        return;
    TListeEnseignantsForm::Ouvrir(this, 6, [this](const SqlRow& enseignant) {
        MatriculeEnseignant = enseignant.text(QStringLiteral("mat"));
        EditAnimateurPedagogique->setText(MatriculeEnseignant + QStringLiteral(" -- ") +
                                          enseignant.text(QStringLiteral("nom")) + QLatin1Char(' ') +
                                          enseignant.text(QStringLiteral("pnom")));
    });
}
