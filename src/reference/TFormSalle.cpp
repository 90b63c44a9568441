/*
 * Manages the classrooms: a list by name with a contains search, a panel for name and capacity,
 * and deletion behind four guards. Capacity accepts digits only and a new room is proposed 45
 * seats, reset after each modification. Before a room is deleted, its withdrawn courses that
 * nothing logs are removed with it.
 */
#include "reference/TFormSalle.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/IntegriteCours.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Capacity written into the panel for each new room and after each modification.
const QString kCapaciteProposee = QStringLiteral("45");

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomTexte = QStringLiteral("EditRecherche");
    f.liste.longueurTexte = 40;
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("nom"), QStringLiteral("Nom "), 360},
                        {QStringLiteral("capacite"), QStringLiteral("Capacité"), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    // The list is always by name: its titles do not sort.
    f.nomNouveau = QStringLiteral("BitBtnNouveau");
    f.nomModifier = QStringLiteral("BitBtnModifier");
    f.nomSupprimer = QStringLiteral("BitBtnSUpprimer");
    f.nomFermer = QStringLiteral("BitBtnFermerHaut");
    f.nomValider = QStringLiteral("BitBtnValider");
    f.nomAnnuler = QStringLiteral("BitBtnAnnuler");
    f.nomFermerPanneau = QStringLiteral("BitBtnFermerBas");
    f.hauteurConsultation = 360;
    f.hauteurEdition = 511;
    f.droit = QStringLiteral("GESTION_SALLE_DE_CLASSE");
    f.table = QStringLiteral("salle");
    f.cle = QStringLiteral("id");
    // The rows the name checks are run against: every room.
    f.requeteDoublons = QStringLiteral("SELECT id, nom, capacite FROM salle");
    const QString doublon = QStringLiteral("Il existe une salle portant ce nom.");
    // On creation the clash message takes the default box; on modification it is shown as an
    // error.
    f.doublonsCreation = {{{QStringLiteral("nom")}, {doublon}}};
    f.doublonsModification = {{{QStringLiteral("nom")}, {doublon, GenreBoite::Erreur}}};
    // Binds the guards' :salle parameter to the row's id column; all four guards share it.
    const QList<std::pair<QString, QString>> salle{{QStringLiteral("salle"), QStringLiteral("id")}};
    // Prefixes every refusal with the same opening line and shows it as an error.
    const auto erreur = [](const QString& raison) {
        return FenetreReference::Message{QStringLiteral("Impossible d'effectuer cette opération.\r\n") + raison,
                                         GenreBoite::Erreur};
    };
    // A course may sit outside its allocation's usual room (automatic
    // placement, a class moved as a whole): the courses are looked at too,
    // share-locked inside the deletion, so that a course placed or logged
    // in the room from another workstation meanwhile is waited for and seen.
    f.gardes = {
        {QStringLiteral("SELECT C.id_salle FROM Classe C WHERE C.id_salle = :salle"), salle,
         erreur(QStringLiteral("Il existe des classes logées dans cette salle."))},
        {QStringLiteral("SELECT CL.id_salle FROM Classe_Lecon CL WHERE CL.id_salle = :salle"), salle,
         erreur(QStringLiteral("Il existe des Lecons prévues pour être enseignées dans cette salle."))},
        {QStringLiteral("SELECT EC.id_cours FROM cours C INNER JOIN enseignements_cours EC ON EC.id_cours = C.id\n"
                        "WHERE C.id_salle = :salle LIMIT 1 LOCK IN SHARE MODE"),
         salle, erreur(QStringLiteral("Des enseignements consignés dans le cahier de texte ont eu lieu dans cette salle."))},
        {QStringLiteral("SELECT C.id FROM cours C WHERE C.id_salle = :salle AND C.valide = '1' LIMIT 1 "
                        "LOCK IN SHARE MODE"),
         salle, erreur(QStringLiteral("Il existe des cours programmés dans cette salle."))}};
    return f;
}

}  // namespace

TFormSalle::TFormSalle(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormSalle"));
    EditRecherche = Liste->Texte;
    EditNom = CreerSaisie(Panneau, QStringLiteral("EditNom"), 40);
    JvValidateEditCapacite = CreerSaisie(Panneau, QStringLiteral("JvValidateEditCapacite"), 9);
    // Digits only, so the field holds nothing or a non-negative whole number of at most 9 digits.
    FormatSaisie(JvValidateEditCapacite,
                 new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), JvValidateEditCapacite));
    JvValidateEditCapacite->setMaximumWidth(100);
    DeclarerChamps({{.colonne = QStringLiteral("nom"),
                     .widget = QStringLiteral("EditNom"),
                     .libelle = QStringLiteral("Nom :"),
                     .refus = {QStringLiteral("Veuillez saisir le nom de la salle.")},
                     .rogneEnCreation = true},
                    // The capacity stays from one room to the next.
                    {.colonne = QStringLiteral("capacite"),
                     .widget = QStringLiteral("JvValidateEditCapacite"),
                     .libelle = QStringLiteral("Capacité :"),
                     .refus = {QStringLiteral("Veuillez saisir une capcité de la classe correcte.")},
                     .lire = EntierSaisi,
                     .vide = false}});
}

void TFormSalle::Ouvrir(QWidget* parent) {
    TFormSalle fenetre(parent);
    fenetre.Preparer();
    fenetre.EditRecherche->clear();
    fenetre.Rafraichirtab();
    // The list shows rooms alone; the filter starts empty.
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion des classes"));
    runModal(fenetre);
}

RequeteListe TFormSalle::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT id, nom, capacite FROM salle\n");
    const QString texte = Liste->texte();
    // With no text the query has no WHERE clause and lists every room; otherwise the name must
    // contain the text.
    if (!texte.isEmpty())
        AjouterRecherche(r, QString(), QStringLiteral("WHERE UPPER(nom) LIKE "), texte, false, MotifContient(texte));
    // The id breaks ties between equal names so the order stays stable.
    r.sql += QStringLiteral("ORDER BY nom ASC, id ASC");
    return r;
}

void TFormSalle::PreparerCreation() {
    // The name keeps what it held; a new room is proposed 45 seats.
    JvValidateEditCapacite->setText(kCapaciteProposee);
    EditNom->setFocus();
}

void TFormSalle::AnnulerSaisie() {
    // In both modes: the room the list shows.
    if (const auto ligne = Liste->LigneCourante())
        PreparerModification(*ligne);
}

void TFormSalle::ApresModification() {
    // Resets the proposal before closing the panel.
    JvValidateEditCapacite->setText(kCapaciteProposee);
    FermerPanneauClick();
}

void TFormSalle::Supprimer(const SqlRow& ligne) {
    // The guards left the room only withdrawn courses that nothing logs:
    // they go with it rather than point at a missing room.
    const QVariant id = ligne.value(QStringLiteral("id"));
    // The room's courses are selected and locked first, and those withdrawn without teaching are
    // deleted, so that none still points at the room once it is gone.
    SupprimerCoursRetiresSansEnseignement(CoursVerrouilles(
        QStringLiteral("SELECT id AS id_cours FROM cours WHERE id_salle = :salle"), {{QStringLiteral("salle"), id}}));
    // Deleted last, after its courses.
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM salle WHERE id = :id"),
                                      {{QStringLiteral("id"), id}});
}
