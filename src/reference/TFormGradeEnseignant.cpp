/*
 * Configures the teacher grades window on FenetreReference. forme sets search by code or label,
 * the grade table keyed on id, duplicate rules, and a guard that keeps a grade held by staff from
 * being deleted. The constructor adds code, label and a digits-only weekly-hours field, and
 * declares the three fields with their refusal rules. Requete filters by the chosen criterion, and
 * ApresCreation clears the panel for the next grade with the hours reset to 1.
 */
#include "reference/TFormGradeEnseignant.h"

#include "data/Session.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The values match the order of f.liste.criteres: Code first, Intitule second.
enum Critere { Code = 0, Intitule = 1 };

FenetreReference::Forme forme() {
    FenetreReference::Forme f;
    f.liste.nomCriteres = QStringLiteral("RadioGroup1");
    f.liste.titreCriteres = QStringLiteral("Critère");
    f.liste.criteres = {{QStringLiteral("Code"), 40}, {QStringLiteral("Intitulé"), 40}};
    f.liste.nomTexte = QStringLiteral("Edit1");
    f.liste.majuscules = true;
    f.liste.nomGrille = QStringLiteral("DBGrid1");
    f.liste.colonnes = {{QStringLiteral("code"), QStringLiteral("Code"), 100},
                        {QStringLiteral("intitule"), QStringLiteral("Intitulé"), 340},
                        {QStringLiteral("volume_horaire_hebdomadaire"), QStringLiteral("Volume horaire"), 0}};
    f.titreRecherche = QStringLiteral("Recherche");
    f.tris = {{QStringLiteral("code"), QStringLiteral("code"), QStringLiteral(", intitule ASC ")},
              {QStringLiteral("intitule"), QStringLiteral("intitule"), QString()},
              {QStringLiteral("volume_horaire_hebdomadaire"), QStringLiteral("volume_horaire_hebdomadaire"), QString()}};
    f.triInitial = QStringLiteral("code");
    f.nomNouveau = QStringLiteral("BitBtn3");
    f.nomModifier = QStringLiteral("BitBtn4");
    f.nomSupprimer = QStringLiteral("BitBtn5");
    f.nomFermer = QStringLiteral("BitBtn6");
    f.nomValider = QStringLiteral("BitBtn1");
    f.texteValider = QStringLiteral("&Enregistrer");
    f.nomAnnuler = QStringLiteral("BitBtn2");
    f.nomFermerPanneau = QStringLiteral("BitBtn7");
    f.texteFermerPanneau = QStringLiteral("&Fermer");
    f.hauteurConsultation = 382;
    f.hauteurEdition = 553;
    f.droit = QStringLiteral("GESTION_PERSONNEL");
    f.table = QStringLiteral("grade");
    f.cle = QStringLiteral("id");
    // The duplicate walks read every grade with its four columns.
    f.requeteDoublons = QStringLiteral("SELECT id, code, intitule, volume_horaire_hebdomadaire FROM grade");
    // Creation refuses a repeated code and a repeated label, each with its own message.
    f.doublonsCreation = {{{QStringLiteral("code")}, {QStringLiteral("Il existe un grade avec ce code.")}},
                          {{QStringLiteral("intitule")}, {QStringLiteral("Il existe un grade avec cet intitulé.")}}};
    // A grade may share its label with another.
    f.doublonsModification = {
        {{QStringLiteral("code")}, {QStringLiteral("Il existe un grade ayant ce code."), GenreBoite::Erreur}}};
    // Binds :id_grade to the row's id; any personnel row with that grade blocks the deletion.
    f.gardes = {{QStringLiteral("SELECT P.id_grade FROM personnel P WHERE P.id_grade = :id_grade"),
                 {{QStringLiteral("id_grade"), QStringLiteral("id")}},
                 {QStringLiteral("Impossible d'effectuer cette opération.\r\nIl existe des enseignants ayant ce grade."),
                  GenreBoite::Erreur}}};
    f.focusModification = QStringLiteral("EditIntitule");
    return f;
}

}  // namespace

TFormGradeEnseignant::TFormGradeEnseignant(QWidget* parent) : FenetreReference(forme(), parent) {
    setObjectName(QStringLiteral("FormGradeEnseignant"));
    Edit1 = Liste->Texte;
    EditCode = CreerSaisie(Panneau, QStringLiteral("EditCode"), 20);
    EditIntitule = CreerSaisie(Panneau, QStringLiteral("EditIntitule"), 100);
    // The field is created with a 2-character limit, to match two-digit hours.
    JvValidateEditVolomeHoraireHebdomadaire =
        CreerSaisie(Panneau, QStringLiteral("JvValidateEditVolomeHoraireHebdomadaire"), 2);
    // The validator accepts digits only, and with the 2-character limit at most 99 can be typed;
    // the refusal rule narrows this further.
    FormatSaisie(JvValidateEditVolomeHoraireHebdomadaire,
                 new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")),
                                                 JvValidateEditVolomeHoraireHebdomadaire));
    JvValidateEditVolomeHoraireHebdomadaire->setMaximumWidth(60);
    DeclarerChamps({{.colonne = QStringLiteral("code"),
                     .widget = QStringLiteral("EditCode"),
                     .libelle = QStringLiteral("Code :"),
                     .refus = {QStringLiteral("Veuillez saisir le code du grade")},
                     .rogneEnCreation = true},
                    {.colonne = QStringLiteral("intitule"),
                     .widget = QStringLiteral("EditIntitule"),
                     .libelle = QStringLiteral("Intitulé :"),
                     .refus = {QStringLiteral("Veuillez saisir l'intitulé du grade")},
                     .rogneEnCreation = true},
                    {.colonne = QStringLiteral("volume_horaire_hebdomadaire"),
                     .widget = QStringLiteral("JvValidateEditVolomeHoraireHebdomadaire"),
                     .libelle = QStringLiteral("Volume horaire hebdomadaire :"),
                     .refus = {QStringLiteral("Le volume horaire hebdomadaire est incorrect.")},
                     .lire = EntierSaisi,
                     .refuse = [](const QVariant& heures) {
                         // Null, 0 and 31 are refused; 1 and 30 pass.
                         return heures.isNull() || heures.toInt() < 1 || heures.toInt() > 30;
                     }}});
}

void TFormGradeEnseignant::Ouvrir(QWidget* parent) {
    TFormGradeEnseignant fenetre(parent);
    fenetre.Preparer();
    // Opens searching by label, criterion 1.
    fenetre.Liste->setCritere(Intitule);  // clears the text, which fills the list
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" - Gestion des grades des enseignants"));
    runModal(fenetre);
}

RequeteListe TFormGradeEnseignant::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT id, code, intitule, volume_horaire_hebdomadaire FROM grade\n");
    const QString texte = Liste->texte();
    if (!texte.isEmpty())
        AjouterRecherche(r, QString(),
                         Liste->critere() == Code ? QStringLiteral("WHERE UPPER(code) LIKE ")
                                                  : QStringLiteral("WHERE UPPER(intitule) LIKE "),
                         texte, false, MotifDebut(texte));
    // Clause receives code then label as its default ordering.
    r.sql += QStringLiteral("ORDER BY ") + tri().Clause(QStringLiteral("code ASC, intitule ASC"));
    return r;
}

void TFormGradeEnseignant::ApresCreation() {
    // Unlike the functions window, this override does not call the base ApresCreation; it
    // refreshes the list and clears the fields itself.
    Rafraichirtab();
    EditCode->clear();
    EditIntitule->clear();
    // The hours start at 1, the lowest value the refusal rule accepts, so the next grade can be
    // saved without typing them.
    JvValidateEditVolomeHoraireHebdomadaire->setText(QStringLiteral("1"));
    EditIntitule->setFocus();
}
