/*
 * A staff consultation window. A searchable grid fills from a SQL query built from the search
 * text, the chosen criterion and the sort. A row change refills read-only detail fields and
 * reloads only that member's photo. The Nouveau, Modifier and Supprimer buttons, and their
 * keyboard twins on the grid, are enabled only for managers who are not teachers. After each
 * action the window calls Rafraichirtab, which keeps the same member selected. Deletion is guarded
 * twice: once by a plain read before confirmation, then by a locked re-read inside the transaction
 * that runs the deletes.
 */
#include "personnel/TConsultationEnseignantForm.h"

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/ComptesServeur.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "personnel/TEnregPers.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Search setup for ListeRecherche. Criterion index 0 is the name and index 1 is the matricule,
// which Requete tests with `critere() == 1`.
ListeRecherche::Options options() {
    ListeRecherche::Options o;
    o.nomCriteres = QStringLiteral("ComboBoxCritere");
    o.criteresEnCombo = true;
    o.criteres = {{QStringLiteral("Nom(s)"), 40}, {QStringLiteral("Matricule"), 5}};
    o.nomTexte = QStringLiteral("EditRecherche");
    o.majuscules = true;
    o.nomGrille = QStringLiteral("DBGrid1");
    // Each column's first string is the SQL alias from Requete. A width of 0 leaves that column's
    // width unset here.
    o.colonnes = {{QStringLiteral("matricule"), QStringLiteral("Matricule"), 90},
                  {QStringLiteral("nom"), QStringLiteral("Nom(s)"), 0},
                  {QStringLiteral("prenom"), QStringLiteral("Prénom(s)"), 0}};
    // Sorting by name adds first names in ascending order as a tie-break. The other two sorts have
    // no second key.
    o.tris = {{QStringLiteral("nom"), QStringLiteral("nom"), QStringLiteral(", pnom ASC")},
              {QStringLiteral("matricule"), QStringLiteral("matricule"), {}},
              {QStringLiteral("prenom"), QStringLiteral("prenom"), {}}};
    o.triInitial = QStringLiteral("nom");
    return o;
}

// The detail tabs: (tab, caption, field of the row).
struct DetailAffiche {
    // Index into the three tab forms built in the constructor; it must be 0, 1 or 2.
    int onglet;
    const char* libelle;
    const char* champ;
};
// Each `champ` must be a column alias produced by Requete's SELECT. For example, "nom_departement"
// is `D.nom AS nom_departement`, otherwise the field always shows the row's text for an unknown
// column.
const DetailAffiche kDetails[] = {
    {0, "Civilité :", "civilite"},
    {0, "Nom(s) :", "nom"},
    {0, "Prénom(s) :", "prenom"},
    {0, "Nationalité :", "nationalite"},
    {0, "CNI :", "cni"},
    {1, "Matricule Prof. :", "matricule_professionnel"},
    {1, "Statut :", "statut"},
    {1, "Grade :", "code_grade"},
    {1, "Spécialité :", "specialite"},
    {1, "Département :", "nom_departement"},
    {1, "Fonction :", "nom_fonction"},
    {2, "Téléphone :", "numero_telephone"},
    {2, "Adresse :", "adresse"},
};

// Creates a keyboard action owned by the grid. WidgetWithChildrenShortcut makes the key fire only
// while the grid or one of its children has focus.
QAction* Entree(QWidget* parent, const QString& texte, const QString& nom, QKeySequence touche) {
    auto* action = new QAction(texte, parent);
    action->setObjectName(nom);
    action->setShortcut(touche);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    parent->addAction(action);
    return action;
}

}  // namespace

// Builds the window. The query callback is only a reference to Requete, so the list reads the
// search box and sort at each refresh.
TConsultationEnseignantForm::TConsultationEnseignantForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConsultationEnseignantForm"));
    Liste = new ListeRecherche(options(), [this](const ListeRecherche&) { return Requete(); }, this);

    PageControlDetails = new QTabWidget(this);
    PageControlDetails->setObjectName(QStringLiteral("PageControlDetails"));
    QFormLayout* formes[3];
    const char* titres[3] = {"Etat Civil", "Informations Professionnelles", "Contact"};
    // Three pages, in the order of the onglet numbers 0, 1 and 2 used by kDetails.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget;
        formes[i] = new QFormLayout(page);
        PageControlDetails->addTab(page, QString::fromUtf8(titres[i]));
    }
    for (const DetailAffiche& d : kDetails) {
        // Created with the dialog as parent; addRow then places it in its tab page.
        auto* champ = new QLineEdit(this);
        champ->setReadOnly(true);
        champ->setObjectName(QStringLiteral("Detail_") + QLatin1String(d.champ));
        formes[d.onglet]->addRow(QString::fromUtf8(d.libelle), champ);
        // Keeps the column name with its field, so AfficherDetails and Detail can look fields up
        // by column alias.
        m_details.append({QLatin1String(d.champ), champ});
    }
    ImagePhoto = new QLabel(this);
    ImagePhoto->setObjectName(QStringLiteral("ImagePhoto"));
    ImagePhoto->setFixedSize(120, 150);
    ImagePhoto->setFrameShape(QFrame::Box);
    ImagePhoto->setAlignment(Qt::AlignCenter);

    BitBtnNouveau = CreerBouton(this, QStringLiteral("&Nouveau"), QStringLiteral("BitBtnNouveau"));
    BitBtnModifier = CreerBouton(this, QStringLiteral("&Modifier"), QStringLiteral("BitBtnModifier"));
    BitBtnSupprimer = CreerBouton(this, QStringLiteral("&Supprimer"), QStringLiteral("BitBtnSupprimer"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnNouveau, &QPushButton::clicked, this, &TConsultationEnseignantForm::BitBtnNouveauClick);
    connect(BitBtnModifier, &QPushButton::clicked, this, &TConsultationEnseignantForm::BitBtnModifierClick);
    connect(BitBtnSupprimer, &QPushButton::clicked, this, &TConsultationEnseignantForm::BitBtnSupprimerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    // The grid's pop-up entries act only when their button is enabled.
    Nouveau = Entree(Liste->Grille, QStringLiteral("Nouveau"), QStringLiteral("Nouveau1"), Qt::Key_Insert);
    // F2 edits and Delete deletes, but only while the grid has focus, because of the shortcut
    // context set in Entree.
    Modifier = Entree(Liste->Grille, QStringLiteral("Modifier"), QStringLiteral("Modifier1"), Qt::Key_F2);
    Supprimer = Entree(Liste->Grille, QStringLiteral("Supprimer"), QStringLiteral("Supprimer1"), Qt::Key_Delete);
    Fermer = Entree(Liste->Grille, QStringLiteral("Fermer"), QStringLiteral("Fermer1"), Qt::Key_Escape);
    connect(Nouveau, &QAction::triggered, this, [this] { if (BitBtnNouveau->isEnabled()) BitBtnNouveauClick(); });
    connect(Modifier, &QAction::triggered, this, [this] { if (BitBtnModifier->isEnabled()) BitBtnModifierClick(); });
    connect(Supprimer, &QAction::triggered, this, [this] { if (BitBtnSupprimer->isEnabled()) BitBtnSupprimerClick(); });
    // Escape closes without the enabled check, because Fermer has no rights rule.
    connect(Fermer, &QAction::triggered, this, &QDialog::reject);
    // The four actions added to the grid become its right-click menu.
    Liste->Grille->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Each change of current row refills the detail fields and the photo.
    connect(Liste, &ListeRecherche::ligneCouranteChangee, this, &TConsultationEnseignantForm::AfficherDetails);

    // The same rule as the main menu's "&Nouveau" under "&Personnel", which
    // a teacher account never sees, whatever rights it was given.
    const bool gestion =
        DroitDetenuAnneeActive(QStringLiteral("GESTION_PERSONNEL")) && !Session::current().IsEnseignant;
    for (QPushButton* b : {BitBtnNouveau, BitBtnModifier, BitBtnSupprimer})
        b->setEnabled(gestion);

    auto* details = new QHBoxLayout;
    details->addWidget(PageControlDetails, 1);
    details->addWidget(ImagePhoto);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(details);
    colonne->addLayout(LigneBoutons({}, {BitBtnNouveau, BitBtnModifier, BitBtnSupprimer, BitBtnFermer}));
    resize(760, 620);
}

// Loads the list before the window shows, so it opens already filled. The window lives on the
// stack and is gone once runModal returns.
void TConsultationEnseignantForm::Ouvrir(QWidget* parent) {
    TConsultationEnseignantForm fenetre(parent);
    fenetre.Rafraichirtab();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Gestion du personnel"));
    runModal(fenetre);
}

// Linear search over the detail fields; returns nullptr for a name not in kDetails.
QLineEdit* TConsultationEnseignantForm::Detail(const QString& champ) const {
    for (const auto& [nom, edit] : m_details)
        if (nom == champ)
            return edit;
    return nullptr;
}

// The checks run in a fixed order (course, subject, logged hours), and only the first reason found
// is returned. An empty string means deletion is allowed.
QString RefusSuppressionPersonnel(const QString& matricule, bool verrouiller) {
    auto& dm = TAPDataModule::instance();
    const SqlParams mat{{QStringLiteral("matricule"), matricule}};
    // Locking reads see what other workstations committed, and hold off
    // their new rows for this member until the deletion is done.
    const QString verrou = verrouiller ? QStringLiteral(" FOR UPDATE") : QString();
    // Every query gets the same lock suffix and the single `matricule` parameter. "Exists" means
    // at least one row comes back.
    const auto existe = [&](const QString& sql) { return !dm.select(Connexion::Annee, sql + verrou, mat).isEmpty(); };
    // The existence check only runs in the locked pass. The unlocked pass reads from a grid row
    // that was present a moment ago.
    if (verrouiller && !existe(QStringLiteral("SELECT mat FROM personnel WHERE mat = :matricule")))
        return QStringLiteral("Ce personnel a été supprimé depuis un autre poste.");
    if (existe(QStringLiteral("SELECT DISTINCT matricule_enseignant FROM classe_lecon C WHERE C.matricule_enseignant = "
                              ":matricule")))
        return QStringLiteral("Impossible d'effectuer cette opération\r\nCet enseignant est responsable d'un cours.\r\n"
                              "Bien vouloir annuler tous les cours en question via VELMIS Horalinea");
    if (existe(QStringLiteral("SELECT DISTINCT enseignant FROM classe_matiere CM WHERE CM.enseignant = :matricule")))
        return QStringLiteral("Impossible d'effectuer cette opération\r\nCet enseignant est responsable d'une matière.\r\n"
                              "Bien vouloir annuler tous les cours en question via VELMIS Notara");
    // Logged hours are the teacher's pay and the inspector's proof: they
    // keep the member (and the number) for as long as they exist.
    if (existe(QStringLiteral("SELECT id FROM enseignements WHERE matricule_enseignant = :matricule LIMIT 1")))
        return QStringLiteral("Impossible d'effectuer cette opération\r\nCet enseignant a des enseignements inscrits au "
                              "cahier de texte.\r\nLes heures effectuées doivent être conservées.");
    return QString();
}

// References to the member are cleared before the personnel row is deleted. Then the photo and the
// personne row that Requete joins to it are deleted, personne last.
void SupprimerPersonnel(const QString& matricule) {
    auto& dm = TAPDataModule::instance();
    const SqlParams mat{{QStringLiteral("matricule"), matricule}};
    dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM classe_lecon WHERE matricule_enseignant = :matricule"), mat);
    // The teacher's own account and its rights go with the member: a login
    // nobody holds any more must not stay open. Another kind of account
    // that happens to bear the same name is not the member's.
    comptes::supprimerCompteEnseignant(matricule);
    // The department and the classes it led are left without a leader
    // rather than pointing at nobody.
    dm.execute(Connexion::Annee,
               QStringLiteral("UPDATE departement SET animateur_pedagogique = NULL WHERE animateur_pedagogique = :matricule"),
               mat);
    dm.execute(Connexion::Annee, QStringLiteral("UPDATE classe SET prof_titulaire = NULL WHERE prof_titulaire = :matricule"),
               mat);
    // Deletes the member row itself, after every other table shown here that refers to the
    // matricule has been cleared.
    dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM personnel WHERE mat = :matricule"), mat);
    dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM photos WHERE matricule = :matricule"), mat);
    dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM personne WHERE mat = :matricule"), mat);
}

// Builds the grid query. Each column's alias matches a name used by the grid, kDetails, or the
// matricule lookups elsewhere in this file.
RequeteListe TConsultationEnseignantForm::Requete() const {
    RequeteListe r;
    r.sql = QStringLiteral(
        "SELECT E.mat AS matricule, P.nom, pnom AS prenom, adr AS adresse, dept AS num_departement,\n"
        "D.nom AS nom_departement, G.intitule as intitule_grade, civilite, tel AS numero_telephone, nat AS nationalite, "
        "stat AS statut,\n"
        "G.code AS code_grade, spec AS specialite, cni, E.date_naissance, E.diplome, E.matricule_professionnel,\n"
        "E.date_entree_administration, E.date_nomination, E.date_prise_service, E.situation_matrimoniale, F.id AS "
        "id_fonction, F.code AS code_fonction, F.nom AS nom_fonction\n"
        "FROM personnel E\n"
        "INNER JOIN personne P ON P.mat = E.mat\n"
        "LEFT JOIN departement D ON D.num = E.dept\n"
        "LEFT JOIN grade G ON G.id = E.id_grade\n"
        "LEFT JOIN fonction F ON F.id = E.id_fonction\n");
    // Uppercased to compare with the UPPER() applied to the columns, because the search box also
    // forces capitals. Blank text means no WHERE clause and the full list.
    const QString texte = Liste->texte().trimmed().toUpper();
    if (!texte.isEmpty()) {
        // Criterion 1 matches the matricule. Otherwise it matches the surname and first names
        // joined by one space: nom "MBALLA" with pnom "JEAN" is tested as "MBALLA JEAN", and a
        // NULL pnom leaves just "MBALLA".
        r.sql += Liste->critere() == 1 ? QStringLiteral("WHERE UPPER(E.mat) LIKE :texte\n")
                                       : QStringLiteral("WHERE UPPER(CONCAT(P.nom, IF(P.pnom IS NULL, '', CONCAT(' ', "
                                                        "P.pnom)))) LIKE :texte\n");
        r.params.append({QStringLiteral("texte"), MotifDebut(texte)});
    }
    // The ORDER BY always closes the query, after any WHERE clause.
    r.sql += QStringLiteral("ORDER BY ") + Liste->tri().Clause();
    return r;
}

// Captures the current row before the list reloads, then finds that matricule again in the new
// rows.
void TConsultationEnseignantForm::Rafraichirtab() {
    // The member being worked on stays the current row (gone when deleted).
    const auto avant = Liste->LigneCourante();
    Liste->Rafraichir();
    if (avant)
        Liste->Grille->Positionner(QStringLiteral("matricule"), avant->value(QStringLiteral("matricule")));
    // Called explicitly so the details and photo match the row where the grid ends up after
    // positioning.
    AfficherDetails();
}

// With no current row, every field is emptied and disabled, and the photo falls back to the
// default image.
void TConsultationEnseignantForm::AfficherDetails() {
    const auto ligne = Liste->LigneCourante();
    for (const auto& [champ, edit] : m_details) {
        edit->setText(ligne ? ligne->text(champ) : QString());
        edit->setEnabled(ligne.has_value());
    }
    // Only the current member's portrait is read: a list of every portrait
    // would move megabytes at each letter typed in the search.
    QByteArray photo;
    // A failed or empty read leaves `photo` empty, which sends the code to the default image
    // below.
    if (ligne)
        Lire([&] { photo = PhotoDuPersonnel(ligne->text(QStringLiteral("matricule"))).value_or(QByteArray()); });
    QPixmap image;
    // If the stored bytes are not a readable image, the default staff image is loaded. If that
    // fails as well, the label is cleared.
    if (!image.loadFromData(photo))
        image.load(CheminImage(kImagePhotoPersonnel));
    ImagePhoto->setPixmap(image.isNull() ? QPixmap()
                                         : image.scaled(ImagePhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Repeats the enabled check, so a direct call to the slot also respects the rights.
void TConsultationEnseignantForm::BitBtnNouveauClick() {
    if (!BitBtnNouveau->isEnabled())
        return;
    TEnregPers fenetre(this);
    // If preparation fails, no window opens. The list is still refreshed.
    if (fenetre.PreparerCreation(true)) {
        fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Enregistrement du Personnel"));
        runModal(fenetre);
    }
    // Refreshes even when the dialog was cancelled. This keeps the list in step with any record
    // saved from the dialog.
    Rafraichirtab();
}

void TConsultationEnseignantForm::BitBtnModifierClick() {
    if (!BitBtnModifier->isEnabled())
        return;
    const auto ligne = Liste->LigneCourante();
    // Without a current row the user is told, and nothing opens.
    if (Refuser({{!ligne, QStringLiteral("Vous devez sélectionner un personnel.")}}))
        return;
    TEnregPers fenetre(this);
    // Passes a copy of the current row. If PreparerModification refuses, no window opens, but the
    // refresh below still runs.
    if (fenetre.PreparerModification(*ligne)) {
        fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Modification du Personnel"));
        runModal(fenetre);
    }
    Rafraichirtab();
}

void TConsultationEnseignantForm::BitBtnSupprimerClick() {
    if (!BitBtnSupprimer->isEnabled())
        return;
    const auto ligne = Liste->LigneCourante();
    if (Refuser({{!ligne, QStringLiteral("Aucune ligne sélectionnée.")}}))
        return;
    const QString matricule = ligne->text(QStringLiteral("matricule"));
    QString refus;
    // A first, unlocked check, so the reason appears before the confirmation question. A read
    // error stops here.
    if (!Lire([&] { refus = RefusSuppressionPersonnel(matricule, false); }))
        return;
    if (Refuser({{!refus.isEmpty(), refus}}))
        return;
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous cette suppression?")))
        return;
    // The locked re-check and the deletes run together in one Executer block. This is the
    // transaction that the functions' declarations refer to.
    Executer([&] {
        // Read again under lock: an allocation or a lesson-log entry may have
        // been added on another workstation while the question was shown.
        if (const QString encore = RefusSuppressionPersonnel(matricule, true); !encore.isEmpty())
            Abandonner(encore, GenreBoite::Avertissement);
        SupprimerPersonnel(matricule);
    });
    // Refreshes after success, refusal or error alike. The deleted member is no longer found, so
    // the cursor lands elsewhere.
    Rafraichirtab();
}
