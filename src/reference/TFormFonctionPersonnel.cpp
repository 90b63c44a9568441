#include "reference/TFormFonctionPersonnel.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "ui/ModalRunner.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

enum Critere { Code = 0, Nom = 1 };

TFenetreReference::Forme forme() {
    TFenetreReference::Forme f;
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
    return f;
}

}  // namespace

TFormFonctionPersonnel::TFormFonctionPersonnel(QWidget* parent) : TFenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormFonctionPersonnel"));
    EditRecherche = Liste->Texte;
    EditCode = CreerSaisie(Panneau, QStringLiteral("EditCode"), 10);
    EditNom = CreerSaisie(Panneau, QStringLiteral("EditNom"), 100);
    MemoDescription = new QPlainTextEdit(Panneau);
    MemoDescription->setObjectName(QStringLiteral("MemoDescription"));
    MemoDescription->setTabChangesFocus(true);
    MemoDescription->setFixedHeight(MemoDescription->fontMetrics().lineSpacing() * 4 + 12);
    Formulaire()->addRow(QStringLiteral("Code :"), EditCode);
    Formulaire()->addRow(QStringLiteral("Nom :"), EditNom);
    Formulaire()->addRow(QStringLiteral("Description :"), MemoDescription);
}

void TFormFonctionPersonnel::Ouvrir(QWidget* parent) {
    TFormFonctionPersonnel fenetre(parent);
    fenetre.Preparer();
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
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("code ASC, nom ASC"));
    return r;
}

void TFormFonctionPersonnel::PreparerCreation() {
    ViderChamps();
    EditCode->setFocus();
}

void TFormFonctionPersonnel::PreparerModification(const SqlRow& ligne) {
    EditCode->setText(ligne.text(QStringLiteral("code")));
    EditNom->setText(ligne.text(QStringLiteral("nom")));
    MemoDescription->setPlainText(ligne.text(QStringLiteral("description")));
    EditNom->setFocus();
}

void TFormFonctionPersonnel::ViderChamps() {
    EditCode->clear();
    EditNom->clear();
    MemoDescription->clear();
}

void TFormFonctionPersonnel::AnnulerSaisie() {
    TFenetreReference::AnnulerSaisie();
    if (Bouton == Creation)
        EditCode->setFocus();
}

bool TFormFonctionPersonnel::ChampsRefuses() {
    return Refuser(
        {{EditCode->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir le code de la fonction")},
         {EditNom->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir le nom de la fonction.")},
         {MemoDescription->toPlainText().size() > kLongueurDescription,
          QStringLiteral("La description ne doit pas dépasser %1 caractères.").arg(kLongueurDescription)}});
}

QString TFormFonctionPersonnel::RequeteDoublons() const {
    return QStringLiteral("SELECT id, code, nom, description FROM fonction");
}

QList<TFenetreReference::Doublon> TFormFonctionPersonnel::Doublons(bool creation) const {
    if (!creation)  // a function may share its name with another
        return {{{{QStringLiteral("code"), EditCode->text()}},
                 {QStringLiteral("Il existe une fonction avec ce code."), GenreBoite::Erreur}}};
    return {{{{QStringLiteral("code"), EditCode->text()}}, {QStringLiteral("Il existe une fonction avec ce code.")}},
            {{{QStringLiteral("nom"), EditNom->text()}}, {QStringLiteral("Il existe une fonction avec cet nom.")}}};
}

void TFormFonctionPersonnel::Ecrire(bool creation) {
    auto& dm = TAPDataModule::instance();
    if (creation)
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO fonction (code, nom, description)VALUES(:code, :nom, :description)"),
                   {{QStringLiteral("code"), EditCode->text().trimmed()},
                    {QStringLiteral("nom"), EditNom->text().trimmed()},
                    {QStringLiteral("description"), MemoDescription->toPlainText()}});
    else
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE fonction SET code = :code, nom = :nom, description = :description\n"
                                  "WHERE id = :id"),
                   {{QStringLiteral("code"), EditCode->text()},
                    {QStringLiteral("nom"), EditNom->text()},
                    {QStringLiteral("description"), MemoDescription->toPlainText()},
                    {QStringLiteral("id"), LigneModifiee()->value(QStringLiteral("id"))}});
}

void TFormFonctionPersonnel::ApresCreation() {
    Rafraichirtab();
    ViderChamps();
    EditNom->setFocus();
}

QList<TFenetreReference::Garde> TFormFonctionPersonnel::Gardes() const {
    return {{QStringLiteral("SELECT P.id_fonction FROM personnel P WHERE P.id_fonction = :id_fonction"),
             {{QStringLiteral("id_fonction"), QStringLiteral("id")}},
             {QStringLiteral("Impossible d'effectuer cette opération.\r\nIl existe des enseignants ayant cette "
                             "fonction."),
              GenreBoite::Erreur}}};
}

void TFormFonctionPersonnel::Supprimer(const SqlRow& ligne) {
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM fonction WHERE id = :id"),
                                      {{QStringLiteral("id"), ligne.value(QStringLiteral("id"))}});
}
