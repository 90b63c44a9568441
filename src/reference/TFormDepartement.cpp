#include "reference/TFormDepartement.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "schedule/TListeEnseignantsForm.h"
#include "ui/Disposition.h"
#include "ui/ModalRunner.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

TFenetreReference::Forme forme() {
    TFenetreReference::Forme f;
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
    return f;
}

QVariant Matricule(const QString& matricule) {
    return matricule.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(matricule);
}

}  // namespace

TFormDepartement::TFormDepartement(QWidget* parent) : TFenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormDepartement"));
    Edit1 = Liste->Texte;
    Edit2 = CreerSaisie(Panneau, QStringLiteral("Edit2"), 40);
    EditAnimateurPedagogique = CreerSaisie(Panneau, QStringLiteral("EditAnimateurPedagogique"), 200);
    EditAnimateurPedagogique->setReadOnly(true);
    EditAnimateurPedagogique->installEventFilter(this);
    BitBtn9 = CreerBouton(Panneau, QStringLiteral("..."), QStringLiteral("BitBtn9"));
    BitBtn9->setToolTip(QStringLiteral("Choisir l'animateur pédagogique"));
    BitBtn9->setAutoDefault(false);
    BitBtn9->setFixedWidth(32);
    connect(BitBtn9, &QPushButton::clicked, this, &TFormDepartement::ChoisirAnimateur);
    auto* animateur = new QHBoxLayout;
    animateur->addWidget(EditAnimateurPedagogique, 1);
    animateur->addWidget(BitBtn9);
    Formulaire()->addRow(QStringLiteral("Nom :"), Edit2);
    Formulaire()->addRow(QStringLiteral("Animateur pédagogique :"), animateur);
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
    if (objet == EditAnimateurPedagogique && evenement->type() == QEvent::MouseButtonRelease)
        ChoisirAnimateur();
    return TFenetreReference::eventFilter(objet, evenement);
}

RequeteListe TFormDepartement::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral(
        "SELECT num, nom, D.animateur_pedagogique, \n"
        "IF(D.animateur_pedagogique IS NULL, '',\n"
        "CONCAT(animateur_pedagogique,' -- ', (SELECT PP.nom FROM personne PP where PP.mat = D.animateur_pedagogique),\n"
        " ' ', (select PP.pnom from personne PP where PP.mat = D.animateur_pedagogique))) AS enseignant\n"
        "FROM Departement D LEFT JOIN personnel E ON E.mat = D.animateur_pedagogique \n");
    const QString texte = Liste->texte();
    if (!texte.isEmpty())
        AjouterRecherche(r, QStringLiteral("WHERE UPPER(nom)= "), QStringLiteral("WHERE UPPER(nom) LIKE "), texte,
                         texte.size() >= 40, MotifContient(texte));
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("nom ASC"));
    return r;
}

void TFormDepartement::PreparerCreation() {
    MatriculeEnseignant.clear();
    EditAnimateurPedagogique->clear();
    name.clear();
    Edit2->setFocus();
}

void TFormDepartement::PreparerModification(const SqlRow& ligne) {
    name = ligne.text(QStringLiteral("nom"));
    No = ligne.integer(QStringLiteral("num"));
    if (ligne.isNull(QStringLiteral("animateur_pedagogique"))) {
        EditAnimateurPedagogique->clear();
        MatriculeEnseignant.clear();
    } else {
        EditAnimateurPedagogique->setText(ligne.text(QStringLiteral("enseignant")));
        MatriculeEnseignant = ligne.text(QStringLiteral("animateur_pedagogique"));
    }
    Edit2->setText(name);
    Edit2->setFocus();
}

void TFormDepartement::ViderChamps() {
    Edit2->clear();
}

void TFormDepartement::AnnulerSaisie() {
    // The head stays as chosen.
    Edit2->setText(name);
}

void TFormDepartement::ChoisirAnimateur() {
    if (!enEdition())
        return;
    TListeEnseignantsForm::Ouvrir(this, 6, [this](const SqlRow& enseignant) {
        MatriculeEnseignant = enseignant.text(QStringLiteral("mat"));
        EditAnimateurPedagogique->setText(MatriculeEnseignant + QStringLiteral(" -- ") +
                                          enseignant.text(QStringLiteral("nom")) + QLatin1Char(' ') +
                                          enseignant.text(QStringLiteral("pnom")));
    });
}

bool TFormDepartement::ChampsRefuses() {
    return Refuser({{Edit2->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir le nom du département")}});
}

QString TFormDepartement::RequeteDoublons() const {
    return QStringLiteral("SELECT num, nom FROM departement");
}

QList<TFenetreReference::Doublon> TFormDepartement::Doublons(bool creation) const {
    return {{{{QStringLiteral("nom"), Edit2->text()}},
             {QStringLiteral("Il existe un département portant ce nom."),
              creation ? GenreBoite::Avertissement : GenreBoite::Erreur}}};
}

void TFormDepartement::Ecrire(bool creation) {
    auto& dm = TAPDataModule::instance();
    if (creation)
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO departement (nom, animateur_pedagogique) VALUES(:nom, :animateur)"),
                   {{QStringLiteral("nom"), Edit2->text().trimmed()},
                    {QStringLiteral("animateur"), Matricule(MatriculeEnseignant)}});
    else
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE departement SET nom = :nom\n, animateur_pedagogique = :animateur\n"
                                  "WHERE num = :num"),
                   {{QStringLiteral("nom"), Edit2->text()},
                    {QStringLiteral("animateur"), Matricule(MatriculeEnseignant)},
                    {QStringLiteral("num"), No}});
}

void TFormDepartement::ApresCreation() {
    Rafraichirtab();
    Edit2->clear();
    Edit2->setFocus();
}

QList<TFenetreReference::Garde> TFormDepartement::Gardes() const {
    return {{QStringLiteral("SELECT P.mat FROM personnel P WHERE P.dept = :dept"),
             {{QStringLiteral("dept"), QStringLiteral("num")}},
             {QStringLiteral("Impossible d'effectuer cette opération.\r\nIl existe des enseignants appartenant à ce "
                             "département."),
              GenreBoite::Erreur}},
            {QStringLiteral("SELECT L.code FROM Lecon L WHERE L.id_departement = :id_departement"),
             {{QStringLiteral("id_departement"), QStringLiteral("num")}},
             {QStringLiteral("Impossible d'effectuer cette opération.\r\nIl existe des Lecons non supprimées dans ce "
                             "département."),
              GenreBoite::Erreur}}};
}

void TFormDepartement::Supprimer(const SqlRow& ligne) {
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM departement WHERE num = :num"),
                                      {{QStringLiteral("num"), ligne.value(QStringLiteral("num"))}});
}
