/*
 * A dialog that creates or edits one classe_lecon allocation, made of a lesson, a teacher, a
 * weekly volume and a room. OuvrirAjout and OuvrirModification each build the dialog on the stack,
 * call the matching Prepare method, and run it modally. The Prepare methods set the mode fields
 * (CodeClasse, CodeLecon, IDClasseLecon, Edit) before chargerCommun loads the departments,
 * teachers and rooms. BitBtn1Click validates the inputs, then inside Executer either inserts a
 * row, changes the class's room, or updates the allocation. In add mode the dialog stays open with
 * a reloaded lesson list, and in edit mode it closes.
 */
#include "schedule/TFormSelectLeconEnseignant.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TCClasseLecon.h"
#include "model/TCLecon.h"
#include "model/TCSalle.h"
#include "model/RequetesParametrage.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeEnseignants.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The indices follow the order of options.criteres, with 0 for name and 1 for matricule.
enum Critere { Noms = 0, Matricule = 1 };

// This text is appended to the application title in chargerCommun.
const QString kTitre = QStringLiteral(" -- Paramètrer une leçon dans une classe");

}  // namespace

TFormSelectLeconEnseignant::TFormSelectLeconEnseignant(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSelectLeconEnseignant"));
    ComboBoxLecon = new QComboBox(this);
    ComboBoxLecon->setObjectName(QStringLiteral("ComboBoxLecon"));

    ListeRecherche::Options options;
    options.nomCriteres = QStringLiteral("ComboBoxRecherche");
    options.criteresEnCombo = true;
    options.criteres = {{QStringLiteral("Noms"), 40}, {QStringLiteral("Matricule"), 5}};
    options.nomTexte = QStringLiteral("EditRecherche");
    options.nomGrille = QStringLiteral("DBGrid1");
    options.colonnes = {{QStringLiteral("mat"), QStringLiteral("Matricule"), 120},
                        {QStringLiteral("noms"), QStringLiteral("Nom(s) et Prénom(s)"), 0}};
    // Each sort key appends the other column as a tie-breaker, so equal names are ordered by
    // matricule and equal matricules by name.
    options.tris = {{QStringLiteral("noms"), QStringLiteral("noms"), QStringLiteral(", E.mat ASC")},
                    {QStringLiteral("mat"), QStringLiteral("E.mat"), QStringLiteral(", noms ASC")}};
    options.triInitial = QStringLiteral("noms");
    Liste = new ListeEnseignants(
        options, true,
        [this](const ListeRecherche& liste) {
            RequeteListe r;
            // A missing civility or first name must not blank the whole name.
            r.sql = QStringLiteral(
                "SELECT DISTINCT E.mat, CONCAT(IFNULL(E.civilite, ''),  ' ', P.nom, ' ', IFNULL(P.pnom, '')) AS noms "
                "FROM  personnel E INNER JOIN personne P\nON E.mat = P.mat\n");
            const QString texte = liste.texte();
            // Name searches compare against P.nom and matricule searches against E.mat. The flag
            // passed to AjouterRecherche is set from 40 characters for names and above 4 for
            // matricules, and both use a contains pattern.
            if (!texte.isEmpty() && liste.critere() == Noms)
                AjouterRecherche(r, QStringLiteral("WHERE P.nom = "), QStringLiteral("WHERE P.nom LIKE "), texte,
                                 texte.size() >= 40, MotifContient(texte));
            else if (!texte.isEmpty())
                AjouterRecherche(r, QStringLiteral("WHERE E.mat="), QStringLiteral("WHERE E.mat LIKE "), texte,
                                 texte.size() > 4, MotifContient(texte));
            // The member is refreshed on every reload, so it always holds the department that the
            // last query used.
            NumDepartement = Liste->NumDepartement();
            if (NumDepartement > 0) {
                r.sql += QStringLiteral("AND E.dept = :num\n");
                r.params.append({QStringLiteral("num"), NumDepartement});
            }
            // The sort comes last because it is always present, whatever filters came before it.
            r.sql += QStringLiteral("ORDER BY ") + liste.tri().Clause();
            return r;
        },
        this);
    // These are aliases to widgets that the list owns, exposed under the form's own field names.
    ComboBoxRecherche = Liste->ComboCriteres;
    EditRecherche = Liste->Texte;
    ComboBoxDepartement = Liste->ComboBoxDepartement;
    DBGrid1 = Liste->Grille;

    ComboBoxSalle = new QComboBox(this);
    ComboBoxSalle->setObjectName(QStringLiteral("ComboBoxSalle"));
    CheckBoxSameRoom = new QCheckBox(QStringLiteral("Meme salle pour cette classe"), this);
    CheckBoxSameRoom->setObjectName(QStringLiteral("CheckBoxSameRoom"));
    // Checked by default, but the box is enabled only in edit mode by PreparerModification. In add
    // mode it is disabled and never consulted.
    CheckBoxSameRoom->setChecked(true);
    JvValidateEditVolumeHoraire = new QLineEdit(QStringLiteral("1"), this);
    JvValidateEditVolumeHoraire->setObjectName(QStringLiteral("JvValidateEditVolumeHoraire"));
    // The validator limits typing to the range 1 to kVolumeHebdomadaireMax. It still accepts an
    // empty field, so BitBtn1Click checks the value again.
    JvValidateEditVolumeHoraire->setValidator(new QIntValidator(1, kVolumeHebdomadaireMax, JvValidateEditVolumeHoraire));
    JvValidateEditVolumeHoraire->setMaximumWidth(60);
    BitBtn1 = CreerBouton(this, QStringLiteral("&Enregistrer"), QStringLiteral("BitBtn1"));
    BitBtn2 = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSelectLeconEnseignant::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* haut = new QFormLayout;
    haut->addRow(QStringLiteral("Leçon :"), ComboBoxLecon);
    auto* bas = new QFormLayout;
    auto* salle = new QHBoxLayout;
    salle->addWidget(ComboBoxSalle, 1);
    salle->addWidget(CheckBoxSameRoom);
    bas->addRow(QStringLiteral("Salle :"), salle);
    bas->addRow(QStringLiteral("Volume horaire hebdomadaire :"), JvValidateEditVolumeHoraire);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(haut);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(bas);
    colonne->addLayout(LigneBoutons({}, {BitBtn1, BitBtn2}));
    resize(760, 560);
}

// Trich and Trisens report the list's current sort rather than a stored copy.
QString TFormSelectLeconEnseignant::Trich() const {
    return Liste->tri().Trich();
}

QString TFormSelectLeconEnseignant::Trisens() const {
    return Liste->tri().Trisens();
}

// Shared by both modes. The departments are loaded while the list is suspended, setCritere then
// clears the text and loads the teachers once, and after that the rooms are listed by name.
void TFormSelectLeconEnseignant::chargerCommun() {
    const QString annee = Session::current().Annee;
    Liste->suspendre(true);
    Liste->ChargerDepartements(annee);
    Liste->suspendre(false);
    Liste->setCritere(Noms);  // clears the search text, which loads the teachers
    Lire([&] {
        Remplir(ComboBoxSalle, TCSalle::Liste(annee), [](const TCSalle& s) { return s.GetNom(); }, {}, true);
    });
    setWindowTitle(Session::current().TitreApplication + kTitre);
}

// Switches to add mode: there is no lesson code yet, the id is -1 and the same-room box is
// disabled. The lesson combo lists only lessons not yet allocated to codeClasse, and the volume is
// reset to 1.
void TFormSelectLeconEnseignant::PreparerAjout(const QString& codeClasse) {
    CodeClasse = codeClasse;
    CodeLecon.clear();
    IDClasseLecon = -1;
    Edit = false;
    CheckBoxSameRoom->setEnabled(false);
    ComboBoxLecon->setEnabled(true);
    LoadLecon();
    chargerCommun();
    JvValidateEditVolumeHoraire->setText(QStringLiteral("1"));
}

// Switches to edit mode using the row's fields. The lesson combo holds only the row's lesson text
// and is disabled, so BitBtn1Click requires a selected lesson only when adding.
void TFormSelectLeconEnseignant::PreparerModification(const SqlRow& ligne) {
    CodeClasse = ligne.text(QStringLiteral("code_classe"));
    CodeLecon = ligne.text(QStringLiteral("codeLecon"));
    IDClasseLecon = ligne.integer(QStringLiteral("id_classe_lecon"));
    Edit = true;
    CheckBoxSameRoom->setEnabled(true);
    ComboBoxLecon->clear();
    ComboBoxLecon->addItem(ligne.text(QStringLiteral("lecon")));
    ComboBoxLecon->setCurrentIndex(0);
    ComboBoxLecon->setEnabled(false);
    chargerCommun();
    // When the room name is not found, findText returns -1, which leaves the combo with no current
    // room, and saving is then refused.
    ComboBoxSalle->setCurrentIndex(ComboBoxSalle->findText(ligne.text(QStringLiteral("nom_salle")), Qt::MatchExactly));
    JvValidateEditVolumeHoraire->setText(ligne.text(QStringLiteral("volume_horaire_hebdomadaire")));
    // This must run after chargerCommun has loaded the teachers, so that the grid can move to the
    // allocation's current teacher.
    DBGrid1->Positionner(QStringLiteral("mat"), ligne.value(QStringLiteral("mat")));
}

// The dialog lives on the stack and is destroyed as soon as runModal returns.
void TFormSelectLeconEnseignant::OuvrirAjout(QWidget* parent, const QString& codeClasse) {
    TFormSelectLeconEnseignant fenetre(parent);
    fenetre.PreparerAjout(codeClasse);
    runModal(fenetre);
}

void TFormSelectLeconEnseignant::OuvrirModification(QWidget* parent, const SqlRow& ligne) {
    TFormSelectLeconEnseignant fenetre(parent);
    fenetre.PreparerModification(ligne);
    runModal(fenetre);
}

void TFormSelectLeconEnseignant::RafraichirTab() {
    Liste->Rafraichir();
}

void TFormSelectLeconEnseignant::FreeComboboxLecon() {
    ViderComboBox(ComboBoxLecon);
}

// Excludes the lessons already allocated to CodeClasse, so a lesson drops out of the combo after
// it has been added. Items are shown as the code, then " -- ", then the title.
void TFormSelectLeconEnseignant::LoadLecon() {
    Lire([&] {
        QList<TCLecon> lecons;
        for (const SqlRow& row : TAPDataModule::instance().select(
                 Connexion::Annee,
                 QStringLiteral("SELECT L.code, L.intitule FROM Lecon L\n"
                                "WHERE L.code NOT IN (SELECT CL.code_lecon From Classe_Lecon CL where CL.code_classe = "
                                ":code_classe) \nORDER BY L.intitule ASC"),
                 {{QStringLiteral("code_classe"), CodeClasse}}))
            lecons.append(TCLecon(row.text("code"), row.text("intitule")));
        Remplir(ComboBoxLecon, lecons,
                [](const TCLecon& l) { return l.GetCode() + QStringLiteral(" -- ") + l.GetIntitule(); });
    });
}

void TFormSelectLeconEnseignant::BitBtn1Click() {
    const auto enseignant = DBGrid1->LigneCourante();
    const auto salle = ElementCourant<TCSalle>(ComboBoxSalle);
    const auto lecon = ElementCourant<TCLecon>(ComboBoxLecon);
    bool volumeLu = false;
    // The text is trimmed before parsing. An empty or non-numeric text leaves volumeLu false,
    // which gives the "incorrect" message.
    const int volume = JvValidateEditVolumeHoraire->text().trimmed().toInt(&volumeLu);
    if (Refuser({{!Edit && !lecon, QStringLiteral("Aucune leçon n'est sélectionnée.")},
                 {!enseignant, QStringLiteral("Aucun enseignant sélectionné")},
                 {!salle, QStringLiteral("Aucune salle n'est sélectionnée")},
                 {!volumeLu || volume < 1, QStringLiteral("Le volume horaire hebdomadaire est incorrect.")},
                 {volume > kVolumeHebdomadaireMax,
                  QStringLiteral("Le volume horaire hebdomadaire ne peut dépasser %1 heures.").arg(kVolumeHebdomadaireMax)}}))
        return;
    const QString dejaParametree = QStringLiteral("Cette leçon est déjà paramétrée dans cette classe.");
    const QString dejaProgrammee = QStringLiteral("Impossible de modifier ce paramétrage quand des cours ont déjà été "
                                                  "programmés pour cet enseignement.");
    // Used inside the Executer lambda: it plays the failure sound and shows the warning itself,
    // then throws Abandon to leave the lambda at once.
    const auto refuserDansTransaction = [](const QString& message) {
        PlayFailureSound();
        dialogs().warning(message);
        throw Abandon{};
    };
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            // FOR UPDATE locks any existing row for this class and lesson, so two workstations
            // adding the same lesson cannot both pass this check.
            if (!Edit) {
                // One allocation per lesson and class, also when two
                // workstations add the same lesson at once.
                if (!dm.select(Connexion::Annee,
                               QStringLiteral("SELECT id FROM classe_lecon WHERE code_classe = :code_classe AND "
                                              "code_lecon = :code_lecon FOR UPDATE"),
                               {{QStringLiteral("code_classe"), CodeClasse},
                                {QStringLiteral("code_lecon"), lecon->GetCode()}})
                         .isEmpty())
                    refuserDansTransaction(dejaParametree);
                dm.execute(Connexion::Annee,
                           QStringLiteral("INSERT INTO classe_lecon(code_classe, code_lecon, matricule_enseignant, "
                                          "volume_horaire_hebdomadaire, id_salle)\n"
                                          "VALUES(:code_classe, :code_lecon, :matricule_enseignant, "
                                          ":volume_horaire_hebdomadaire, :id_salle)"),
                           {{QStringLiteral("code_classe"), CodeClasse},
                            {QStringLiteral("code_lecon"), lecon->GetCode()},
                            {QStringLiteral("matricule_enseignant"), enseignant->text(QStringLiteral("mat"))},
                            {QStringLiteral("volume_horaire_hebdomadaire"), volume},
                            {QStringLiteral("id_salle"), salle->GetId()}});
            } else if (CheckBoxSameRoom->isChecked()) {
                // With "same room" checked, only the room is passed on through
                // AffecterSalleClasse. The teacher and volume entered are not written in this
                // branch.
                AffecterSalleClasse(CodeClasse, salle->GetId());
            } else {
                // Changing the teacher, room or volume is refused once courses have already been
                // scheduled for this allocation.
                if (AllocationProgrammee(IDClasseLecon, true))
                    refuserDansTransaction(dejaProgrammee);
                dm.execute(Connexion::Annee,
                           QStringLiteral("UPDATE classe_lecon SET matricule_enseignant =:matricule_enseignant, "
                                          "id_salle=:id_salle, volume_horaire_hebdomadaire=:volume_horaire_hebdomadaire\n"
                                          "Where id = :id_classe_lecon"),
                           {{QStringLiteral("matricule_enseignant"), enseignant->text(QStringLiteral("mat"))},
                            {QStringLiteral("id_salle"), salle->GetId()},
                            {QStringLiteral("volume_horaire_hebdomadaire"), volume},
                            {QStringLiteral("id_classe_lecon"), IDClasseLecon}});
            }
        },
        MessageEchec{QStringLiteral("Une erreur est survenue. Opération annulée.\r\n"), GenreBoite::Avertissement});
    // When Executer reports failure, the dialog stays as it was, with nothing cleared or reloaded.
    if (!fait)
        return;
    // In edit mode the dialog closes. In add mode the lessons are reloaded, so the one just saved
    // disappears and the next lesson can be entered.
    EditRecherche->clear();
    if (Edit)
        accept();
    else
        LoadLecon();
}
