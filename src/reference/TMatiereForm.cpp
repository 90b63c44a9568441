#include "reference/TMatiereForm.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/TCDepartement.h"
#include "ui/EntityItems.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

enum Critere { Intitule = 0, CodeLecon = 1 };

TFenetreReference::Forme forme() {
    TFenetreReference::Forme f;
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
    return f;
}

QVariant NumDepartement(const QComboBox* combo) {
    const auto departement = ElementCourant<TCDepartement>(combo);
    return departement ? QVariant(departement->GetNum()) : QVariant(QMetaType(QMetaType::Int));
}

}  // namespace

TMatiereForm::TMatiereForm(QWidget* parent) : TFenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("MatiereForm"));
    Edit1 = Liste->Texte;
    // The code is the key of the lesson's allocations: no longer than they hold.
    Edit2 = CreerSaisie(Panneau, QStringLiteral("Edit2"), 20, true);
    EditLibelle = CreerSaisie(Panneau, QStringLiteral("EditLibelle"), 40);
    ComboBoxDepartement = new QComboBox(Panneau);
    ComboBoxDepartement->setObjectName(QStringLiteral("ComboBoxDepartement"));
    Formulaire()->addRow(QStringLiteral("Code :"), Edit2);
    Formulaire()->addRow(QStringLiteral("Intitulé :"), EditLibelle);
    Formulaire()->addRow(QStringLiteral("Département :"), ComboBoxDepartement);
}

void TMatiereForm::Ouvrir(QWidget* parent) {
    TMatiereForm fenetre(parent);
    fenetre.Preparer();
    Lire([&] {
        Remplir(fenetre.ComboBoxDepartement, TCDepartement::Liste(Session::current().Annee),
                [](const TCDepartement& d) { return d.GetNom(); });
    });
    fenetre.Liste->setCritere(Intitule);  // clears the text, which fills the list
    fenetre.ViderChamps();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion des leçons"));
    runModal(fenetre);
}

RequeteListe TMatiereForm::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT code, intitule, D.nom AS nom_departement\n"
                           "FROM Lecon L LEFT JOIN Departement D ON D.num = L.id_departement\n");
    const QString texte = Liste->texte();
    if (!texte.isEmpty() && Liste->critere() == CodeLecon)
        AjouterRecherche(r, QStringLiteral("WHERE UPPER(code)="), QStringLiteral("WHERE UPPER(code) LIKE "), texte,
                         texte.size() > 9, MotifDebut(texte));
    else if (!texte.isEmpty())
        AjouterRecherche(r, QStringLiteral("WHERE UPPER(intitule) = "), QStringLiteral("WHERE UPPER(intitule) LIKE "),
                         texte, texte.size() >= 40, MotifDebut(texte));
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("intitule ASC"));
    return r;
}

void TMatiereForm::PreparerCreation() {
    // The department chosen last stays.
    Liste->setTexte(QString());
    ViderChamps();
    Edit2->setReadOnly(false);
    name.clear();
    Code.clear();
    Edit2->setFocus();
}

void TMatiereForm::PreparerModification(const SqlRow& ligne) {
    name = ligne.text(QStringLiteral("intitule"));
    Code = ligne.text(QStringLiteral("code"));
    ComboBoxDepartement->setCurrentIndex(ComboBoxDepartement->findText(ligne.text(QStringLiteral("nom_departement"))));
    EditLibelle->setText(name);
    Edit2->setText(Code);
    Edit2->setReadOnly(true);
    EditLibelle->setFocus();
}

void TMatiereForm::ViderChamps() {
    Edit2->clear();
    EditLibelle->clear();
}

void TMatiereForm::AnnulerSaisie() {
    Edit2->setText(Code);
    EditLibelle->setText(name);
}

bool TMatiereForm::ChampsRefuses() {
    return Refuser({{Edit2->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir le code de la leçon"),
                     GenreBoite::Erreur},
                    {EditLibelle->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir l'intitulé de la leçcon"),
                     GenreBoite::Erreur}});
}

QString TMatiereForm::RequeteDoublons() const {
    return QStringLiteral("SELECT code, intitule FROM lecon");
}

QList<TFenetreReference::Doublon> TMatiereForm::Doublons(bool creation) const {
    if (!creation)
        return {{{{QStringLiteral("intitule"), EditLibelle->text()}},
                 {QStringLiteral("Il existe une leçon avec cet intitulé."), GenreBoite::Erreur}}};
    return {{{{QStringLiteral("code"), Edit2->text()}, {QStringLiteral("intitule"), EditLibelle->text()}},
             {QStringLiteral("Il existe une leçon avec ce code ou cet intitulé."), GenreBoite::Erreur}}};
}

void TMatiereForm::Ecrire(bool creation) {
    auto& dm = TAPDataModule::instance();
    if (creation)
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO lecon (code, intitule, id_departement) VALUES(:code, :intitule, "
                                  ":id_departement)"),
                   {{QStringLiteral("code"), Edit2->text()},
                    {QStringLiteral("intitule"), EditLibelle->text()},
                    {QStringLiteral("id_departement"), NumDepartement(ComboBoxDepartement)}});
    else
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE lecon SET intitule = :intitule, id_departement = :id_departement\n"
                                  "WHERE code = :code"),
                   {{QStringLiteral("intitule"), EditLibelle->text()},
                    {QStringLiteral("id_departement"), NumDepartement(ComboBoxDepartement)},
                    {QStringLiteral("code"), Code}});
}

void TMatiereForm::ApresCreation() {
    Rafraichirtab();
    ViderChamps();
    Edit2->setFocus();
}

QList<TFenetreReference::Garde> TMatiereForm::Gardes() const {
    return {{QStringLiteral("SELECT code_lecon FROM classe_lecon  WHERE code_lecon = :code LIMIT 1"),
             {{QStringLiteral("code"), QStringLiteral("code")}},
             {QStringLiteral("Impossible d'effectuer cette opération.\r\nCette matière est enseignée dans des classes."),
              GenreBoite::Erreur}}};
}

void TMatiereForm::Supprimer(const SqlRow& ligne) {
    TAPDataModule::instance().execute(Connexion::Annee, QStringLiteral("DELETE FROM lecon WHERE code = :code"),
                                      {{QStringLiteral("code"), ligne.value(QStringLiteral("code"))}});
}
