/*
 * Dialog that lists the lesson log entries of one class over a date range and lets the user
 * validate, delete, edit or fill them in. A ListeRecherche rebuilds its SQL from a lambda on every
 * refresh, reading the date, room, class, teacher-search and state filters. Filter changes refresh
 * only after Initialiser has set m_pret. A row change sets the buttons, the summary memo and
 * ListeClasses, which the actions then reuse in journal texts and titles. Each write re-checks the
 * entry in the database first. It refreshes on success, and also when another workstation changed
 * the entry meanwhile.
 */
#include "records/TListeEnseignements.h"
#include "ui_TListeEnseignements.h"

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "data/ServerClock.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "data/TriEtRecherche.h"
#include "data/Utilitaires.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TCClasse.h"
#include "model/TCNiveau.h"
#include "model/TCSalle.h"
#include "model/TCSection.h"
#include "model/RequetesCahierDeTexte.h"
#include "records/TModificationResumeLecon.h"
#include "records/TSaisirCahierDeTexte.h"
#include "schedule/Choix.h"
#include "ui/Clavier.h"
#include "ui/DialogService.h"
#include "ui/EntityItems.h"
#include "ui/Formulaire.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

// Right codes passed to DroitDetenu and DroitDetenuAnneeActive to enable and check each action.
const QString kDroitRemplir = QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE");
const QString kDroitValider = QStringLiteral("HORA_LINEA_VALIDER_CAHIER_DE_TEXTE");
const QString kDroitModifier = QStringLiteral("HORA_LINEA_MODIFIER_CAHIER_DE_TEXTE");
const QString kDroitSupprimer = QStringLiteral("HORA_LINEA_SUPPRIMER_CAHIER_DE_TEXTE");
const QString kAucuneLigne = QStringLiteral("Aucune ligne sélectionnée.");
const QString kEchec = QStringLiteral("Une erreur est survenue. Opération annulée.\r\n");

// Values match the order of o.criteres: Nom(s) is 0 and Matricule is 1.
enum Critere { Noms = 0, Matricule = 1 };
// Values match the button ids added in the constructor, in the order Tout, Validé, Non Validé.
enum Etat { Tout = 0, Valide = 1, NonValide = 2 };

// The entry's date as the journal writes it (the title shows TexteDate).
QString texteDate(const SqlRow& ligne) {
    // Zero-padded year/month/day with slashes, the same format the list query uses for its date
    // bounds.
    return ligne.date(QStringLiteral("date")).toString(QStringLiteral("yyyy/MM/dd"));
}

// The list query turns the column into 'Non'/'Oui', unlike the table's '0'/'1', so list rows are
// tested against "Non".
bool nonValide(const SqlRow& ligne) {
    return ligne.text(QStringLiteral("valide")) == QLatin1String("Non");
}

ListeRecherche::Options optionsListe() {
    ListeRecherche::Options o;
    o.nomCriteres = QStringLiteral("RadioGroupCritereRecherche");
    o.titreCriteres = QStringLiteral("Enseignant");
    o.criteres = {{QStringLiteral("Nom(s)"), 60}, {QStringLiteral("Matricule"), 30}};
    o.nomTexte = QStringLiteral("EditRecherche");
    o.majuscules = true;
    o.nomGrille = QStringLiteral("DBGrid1");
    o.colonnes = {{QStringLiteral("date"), QStringLiteral("Date"), 80},
                  {QStringLiteral("debut"), QStringLiteral("Debut"), 75},
                  {QStringLiteral("fin"), QStringLiteral("Fin"), 75},
                  {QStringLiteral("nom_salle"), QStringLiteral("Salle"), 130},
                  {QStringLiteral("matiere"), QStringLiteral("Matiere"), 160},
                  {QStringLiteral("nom_enseignant"), QStringLiteral("Enseignant"), 200},
                  {QStringLiteral("nb_heures"), QStringLiteral("NB Heures"), 70},
                  {QStringLiteral("valide"), QStringLiteral("Validé"), 0}};
    return o;
}

}  // namespace

TListeEnseignements::TListeEnseignements(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TListeEnseignements>()) {
    ui->setupUi(this);
    PreparerFormulaire(this);
    DateTimePickerDebut = ui->DateTimePickerDebut;
    DateTimePickerFin = ui->DateTimePickerFin;
    ComboBoxSalle = ui->ComboBoxSalle;
    ComboBoxSection = ui->ComboBoxSection;
    ComboBoxNiveau = ui->ComboBoxNiveau;
    ComboBoxClasse = ui->ComboBoxClasse;
    DBMemo1 = ui->DBMemo1;
    LabelListeClasse = ui->LabelListeClasse;
    BitBtnRemplir = ui->BitBtnRemplir;
    BitBtnValider = ui->BitBtnValider;
    BitBtnToutValider = ui->BitBtnToutValider;
    BitBtnModifier = ui->BitBtnModifier;
    BitBtnSupprimer = ui->BitBtnSupprimer;
    BitBtnFermer = ui->BitBtnFermer;

    // Called on every refresh; returns the SQL and its named parameters.
    Liste = new ListeRecherche(optionsListe(), [this](const ListeRecherche&) {
        RequeteListe r;
        // With no rooms loaded or no class selected, the query returns no rows but still names an
        // id column, so the grid just empties.
        if (ComboBoxSalle->count() == 0 || !ElementCourant<TCClasse>(ComboBoxClasse)) {
            r.sql = QStringLiteral("SELECT NULL AS id FROM DUAL WHERE FALSE");
            return r;
        }
        // Teacher name, matricule and lesson come from per-course subqueries. IF(P.nom IS NULL,
        // ...) gives NULL when the person has no name.
        r.sql = QStringLiteral(
            "SELECT DISTINCT E.id, E.date, E.debut, E.fin, E.resume, E.nb_heures, S.nom AS nom_salle,\n"
            "(select distinct IF(P.nom IS NULL, P.nom, concat(E.civilite, ' ', P.nom, ' ', P.pnom))\n"
            "FROM Personne P INNER JOIN Personnel E ON E.mat=P.mat INNER JOIN CLasse_Lecon CL ON CL.matricule_enseignant = E.mat\n"
            "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon  = CL.id WHERE CLC.id_cours = C.id) AS nom_enseignant,\n"
            "(select distinct CL.matricule_enseignant FROM CLasse_Lecon CL INNER JOIN Classe_Lecon_Cours CLC\n"
            " ON CLC.id_classe_lecon  = CL.id WHERE CLC.id_cours = C.id) AS matricule_enseignant,\n"
            "IF(E.valide='0', 'Non', 'Oui') AS valide,\n"
            "(select distinct L.intitule FROM Lecon L INNER JOIN CLasse_Lecon CL ON CL.code_lecon = L.code\n"
            "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon  = CL.id WHERE CLC.id_cours = C.id) AS Matiere\n"
            "FROM Enseignements E INNER JOIN Enseignements_Cours EC ON EC.id_enseignement = E.id\n"
            "INNER JOIN Cours C ON C.id = EC.id_cours INNER JOIN Salle S ON C.id_salle = S.id\n"
            "WHERE (E.date between :debut and :fin) \n");
        // BETWEEN includes both ends, so an entry on the end date is listed.
        r.params = {{QStringLiteral("debut"), DateTimePickerDebut->date().toString(QStringLiteral("yyyy/MM/dd"))},
                    {QStringLiteral("fin"), DateTimePickerFin->date().toString(QStringLiteral("yyyy/MM/dd"))}};
        const QString texte = Liste->texte().trimmed();
        if (!texte.isEmpty()) {
            // Matricule search matches the teacher's matricule. Name search matches "nom pnom"
            // without the civility that the displayed name carries.
            if (Liste->critere() == Matricule)
                r.sql += QStringLiteral(
                    " AND UPPER((select distinct EE.mat  FROM Personnel EE INNER JOIN CLasse_Lecon CL ON "
                    "CL.matricule_enseignant = EE.mat  INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon  = "
                    "CL.id WHERE CLC.id_cours = C.id)) LIKE :motif\n");
            else
                r.sql += QStringLiteral(
                    "AND UPPER((select distinct IF(P.nom IS NULL, P.nom, concat(P.nom, ' ', P.pnom))  FROM Personne P "
                    "INNER JOIN Personnel EE ON EE.mat=P.mat INNER JOIN CLasse_Lecon CL ON CL.matricule_enseignant = "
                    "EE.mat INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon  = CL.id WHERE CLC.id_cours = "
                    "C.id)) LIKE :motif\n");
            r.params.append({QStringLiteral("motif"), MotifContient(texte)});
        }
        // Tout adds no condition on valide.
        if (EtatEnseignement() == Valide)
            r.sql += QStringLiteral("AND E.valide = '1' \n");
        else if (EtatEnseignement() == NonValide)
            r.sql += QStringLiteral("AND E.valide = '0' \n");
        const Session& s = Session::current();
        // Teachers see only some courses: those of lessons in the departments they lead as
        // animateur pédagogique, or otherwise only their own (matricule = login). Other users are
        // not restricted here.
        if (s.IsEnseignant) {
            const QList<int> departements = NumerosDepartementsAnimateurPedagogique(s.Login);
            if (!departements.isEmpty()) {
                r.sql += QStringLiteral(
                             "AND C.id IN (SELECT CLCC.id_cours FROM Classe_Lecon_Cours CLCC INNER JOIN Classe_Lecon "
                             "CLL ON CLL.id=CLCC.id_classe_lecon INNER JOIN Lecon L ON (L.code=CLL.code_lecon AND "
                             "L.id_departement IN ") +
                         ListeIdsSql(departements) + QStringLiteral("))\n");
            } else {
                r.sql += QStringLiteral(
                    "AND C.id IN (SELECT CLCC.id_cours FROM Classe_Lecon_Cours CLCC INNER JOIN Classe_Lecon CLL ON "
                    "CLL.id=CLCC.id_classe_lecon AND CLL.matricule_enseignant = :login)\n");
                r.params.append({QStringLiteral("login"), s.Login});
            }
        }
        // Index 0 adds no room condition; any later index filters on that room's id.
        if (ComboBoxSalle->currentIndex() > 0) {
            r.sql += QStringLiteral("AND C.id_salle = :id_salle\n");
            r.params.append({QStringLiteral("id_salle"), ElementCourant<TCSalle>(ComboBoxSalle)->GetId()});
        }
        // The class condition is always added, because the early return above guarantees a
        // selected class.
        r.sql += QStringLiteral(
            "AND C.id IN (SELECT CLCC.id_cours FROM Classe_Lecon_Cours CLCC INNER JOIN Classe_Lecon CLL ON "
            "CLL.id=CLCC.id_classe_lecon AND CLL.code_classe = :code_classe)\n"
            "ORDER BY date ASC, nom_salle ASC, nom_enseignant ASC, matiere ASC");
        r.params.append({QStringLiteral("code_classe"), ElementCourant<TCClasse>(ComboBoxClasse)->GetCode()});
        return r;
    }, this);
    // Suspended until Initialiser has filled the combos, so loading them runs no query.
    Liste->suspendre(true);
    RadioGroupCritereRecherche = Liste->GroupeCriteres;
    EditRecherche = Liste->Texte;
    DBGrid1 = Liste->Grille;
    ui->dispositionRecherche->addWidget(Liste);

    // The state filter joins the list's own row, right of the search text.
    RadioGroupEtatEnseignement = new QGroupBox(QStringLiteral("Etat"), this);
    RadioGroupEtatEnseignement->setObjectName(QStringLiteral("RadioGroupEtatEnseignement"));
    auto* etats = new QHBoxLayout(RadioGroupEtatEnseignement);
    // The button ids are the Etat values, so checkedId() can be compared directly with Valide and
    // NonValide.
    m_etats = new QButtonGroup(this);
    const QStringList libellesEtats = {QStringLiteral("Tout"), QStringLiteral("Validé"), QStringLiteral("Non Validé")};
    for (int i = 0; i < libellesEtats.size(); ++i) {
        auto* radio = new QRadioButton(libellesEtats.at(i), RadioGroupEtatEnseignement);
        m_etats->addButton(radio, i);
        etats->addWidget(radio);
    }
    m_etats->button(Tout)->setChecked(true);
    Liste->ligneFiltres()->addWidget(RadioGroupEtatEnseignement);
    // Built after the form, the list takes its place in the Tab order:
    // after the filters, before the summary.
    OrdonnerTabulation({ComboBoxClasse, Liste, DBMemo1});

    connect(Liste, &ListeRecherche::ligneCouranteChangee, this, &TListeEnseignements::DBGrid1RowChange);
    // m_pret is false while Initialiser loads the combos, so each programmatic change does not
    // refresh the list.
    auto filtre = [this] {
        if (m_pret)
            Rafraichirtab();
    };
    connect(DateTimePickerDebut, &QDateEdit::dateChanged, this, filtre);
    connect(DateTimePickerFin, &QDateEdit::dateChanged, this, filtre);
    connect(ComboBoxSalle, &QComboBox::currentIndexChanged, this, filtre);
    connect(ComboBoxClasse, &QComboBox::currentIndexChanged, this, filtre);
    // activated fires only on user choice, so the reloads in ChargerNiveaux do not re-enter these
    // handlers.
    connect(ComboBoxSection, &QComboBox::activated, this, &TListeEnseignements::ComboBoxSectionChange);
    connect(ComboBoxNiveau, &QComboBox::activated, this, &TListeEnseignements::ComboBoxNiveauChange);
    connect(m_etats, &QButtonGroup::idClicked, this, &TListeEnseignements::RadioGroupEtatEnseignementClick);
    connect(BitBtnRemplir, &QPushButton::clicked, this, &TListeEnseignements::BitBtnRemplirClick);
    connect(BitBtnValider, &QPushButton::clicked, this, &TListeEnseignements::BitBtnValiderClick);
    connect(BitBtnToutValider, &QPushButton::clicked, this, &TListeEnseignements::BitBtnToutValiderClick);
    connect(BitBtnModifier, &QPushButton::clicked, this, &TListeEnseignements::BitBtnModifierClick);
    connect(BitBtnSupprimer, &QPushButton::clicked, this, &TListeEnseignements::BitBtnSupprimerClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

TListeEnseignements::~TListeEnseignements() = default;

int TListeEnseignements::EtatEnseignement() const {
    return m_etats->checkedId();
}

// Checks the button and applies it as a click would, which also clears the search text.
void TListeEnseignements::setEtatEnseignement(int etat) {
    m_etats->button(etat)->setChecked(true);
    RadioGroupEtatEnseignementClick();
}

void TListeEnseignements::Ouvrir(QWidget* parent) {
    TListeEnseignements fenetre(parent);
    fenetre.Initialiser();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral("Gestion des enseignements"));
    runModal(fenetre);
}

// Order matters: dates, then section, levels and classes, then rooms, all with refreshes off. The
// list is then unsuspended and refreshed once.
void TListeEnseignements::Initialiser() {
    const Session& s = Session::current();
    m_pret = false;
    Lire([&] {
        const QDate aujourdhui = GetServerDateTime().date();
        // The range runs from the first of the current month to today, both taken from the server
        // clock rather than the local one.
        DateTimePickerDebut->setDate(QDate(aujourdhui.year(), aujourdhui.month(), 1));
        DateTimePickerFin->setDate(aujourdhui);
        LoadComboboxSection(ComboBoxSection, s.Annee, false);
        if (ComboBoxSection->count() > 0)
            ComboBoxSection->setCurrentIndex(0);
        ChargerNiveaux();
        LoadComboboxSalle(ComboBoxSalle, s.Annee, true);
    });
    m_pret = true;
    Liste->suspendre(false);
    Rafraichirtab();
    ActiverBoutonsOuverture();
}

void TListeEnseignements::ChargerNiveaux() {
    const auto section = ElementCourant<TCSection>(ComboBoxSection);
    {
        // Blocking stops clear() and the reload from firing signals per item. The caller refreshes
        // once afterwards.
        const QSignalBlocker bloque(ComboBoxNiveau);
        ComboBoxNiveau->clear();
        if (section)
            LoadComboNiveauBySection(ComboBoxNiveau, Session::current().Annee, section->GetId());
    }
    ChargerClasses();
}

void TListeEnseignements::ChargerClasses() {
    const auto niveau = ElementCourant<TCNiveau>(ComboBoxNiveau);
    // Blocked as well, so a new class list refreshes nothing by itself; ComboBoxSectionChange and
    // ComboBoxNiveauChange call Rafraichirtab after.
    const QSignalBlocker bloque(ComboBoxClasse);
    ComboBoxClasse->clear();
    if (niveau)
        LoadComboboxClasse(ComboBoxClasse, Session::current().Annee, niveau->GetCode(), false);
}

// State before any row is chosen. Remplir and Modifier need an editable year and either the
// teacher role or the right. The others need the right for the active year. DBGrid1RowChange
// narrows these once a row is current.
void TListeEnseignements::ActiverBoutonsOuverture() {
    const Session& s = Session::current();
    const bool active = s.PeutModifier();
    BitBtnRemplir->setEnabled(active && (s.IsEnseignant || DroitDetenu(kDroitRemplir)));
    BitBtnValider->setEnabled(DroitDetenuAnneeActive(kDroitValider));
    BitBtnToutValider->setEnabled(DroitDetenuAnneeActive(kDroitValider));
    BitBtnModifier->setEnabled(active && (s.IsEnseignant || DroitDetenu(kDroitModifier)));
    BitBtnSupprimer->setEnabled(DroitDetenuAnneeActive(kDroitSupprimer));
}

void TListeEnseignements::Rafraichirtab() {
    Liste->Rafraichir();
}

void TListeEnseignements::DBGrid1RowChange() {
    const auto ligne = DBGrid1->LigneCourante();
    const bool nonValidee = ligne && nonValide(*ligne);
    // Validate and delete are offered only for a non-validated row. Modifier here depends only on
    // kDroitModifier for the active year.
    BitBtnValider->setEnabled(nonValidee && DroitDetenuAnneeActive(kDroitValider));
    BitBtnToutValider->setEnabled(DroitDetenuAnneeActive(kDroitValider));
    BitBtnSupprimer->setEnabled(nonValidee && DroitDetenuAnneeActive(kDroitSupprimer));
    BitBtnModifier->setEnabled(DroitDetenuAnneeActive(kDroitModifier));
    // Cleared first so that no row, or a failed read, leaves the label and the actions' class text
    // empty.
    ListeClasses.clear();
    DBMemo1->setPlainText(ligne ? ligne->text(QStringLiteral("resume")) : QString());
    if (ligne)
        Lire([&] { ListeClasses = GetListeClassesEnseignement(ligne->integer(QStringLiteral("id"))); });
    LabelListeClasse->setText(ListeClasses);
}

void TListeEnseignements::ComboBoxSectionChange() {
    // Refuser stops the handler when its condition holds.
    if (Refuser({{ComboBoxSection->currentIndex() < 0, QStringLiteral("Aucune section sélectionnée.")}}))
        return;
    Lire([&] { ChargerNiveaux(); });
    Rafraichirtab();
}

void TListeEnseignements::ComboBoxNiveauChange() {
    if (Refuser({{ComboBoxNiveau->currentIndex() < 0, QStringLiteral("Aucun niveau sélectionné.")}}))
        return;
    Lire([&] { ChargerClasses(); });
    Rafraichirtab();
}

void TListeEnseignements::RadioGroupEtatEnseignementClick() {
    // The search text is cleared, and the rows follow the state chosen at
    // once: a list that kept rows of another state would be validated as
    // they stand.
    Liste->suspendre(true);
    EditRecherche->clear();
    Liste->suspendre(false);
    Rafraichirtab();
}

// Needs a current, non-validated row and the validate right for the active year, then a
// confirmation.
void TListeEnseignements::BitBtnValiderClick() {
    const auto ligne = DBGrid1->LigneCourante();
    if (Refuser({{!ligne, kAucuneLigne},
                 {!DroitDetenuAnneeActive(kDroitValider),
                  QStringLiteral("Vous n'êtes pas autorisé à valider le cahier de texte.")},
                 {ligne && !nonValide(*ligne), QStringLiteral("Cet enseignement est déjà validé.")}}))
        return;
    if (!dialogs().confirmYesNo(QStringLiteral(
            "Après cette validation, vous ne pourrez plus supprimer cette enseignement.\r\nConfirmez-vous cette "
            "validation?")))
        return;
    // Row and class text are copied so the work uses the values the user confirmed, whatever the
    // grid shows later.
    const SqlRow l = *ligne;
    const QString classes = ListeClasses;
    bool changeAilleurs = false;
    const bool fait = Executer(
            [&] {
                TAPDataModule& dm = TAPDataModule::instance();
                const SqlParams id = {{QStringLiteral("id"), l.integer(QStringLiteral("id"))}};
                // Deleted or validated on another workstation since the
                // refresh: nothing to validate, nothing to journal.
                const SqlRows encore = dm.select(
                    Connexion::Annee, QStringLiteral("SELECT valide FROM Enseignements WHERE id = :id FOR UPDATE"), id);
                if (encore.isEmpty() || encore.first().text(QStringLiteral("valide")) != QLatin1String("0")) {
                    // Set before Abandonner so the list is still refreshed and shows the other
                    // workstation's change.
                    changeAilleurs = true;
                    Abandonner(encore.isEmpty()
                                   ? QStringLiteral("Cet enseignement a été supprimé depuis un autre poste : il n'a pas "
                                                    "été validé.")
                                   : QStringLiteral("Cet enseignement a déjà été validé depuis un autre poste."));
                }
                dm.execute(Connexion::Annee, QStringLiteral("UPDATE Enseignements set valide = '1' WHERE id=:id"), id);
                TJournal::UpdateJournal(
                    Session::current().Login,
                    QStringLiteral("Validation  d'un enseignement du cahier de texte en salle : ") +
                        l.text(QStringLiteral("nom_salle")) + QStringLiteral(", Enseignement du [") + texteDate(l) +
                        QStringLiteral("], Pour la matière [") + l.text(QStringLiteral("Matiere")) +
                        QStringLiteral("], Par [") + l.text(QStringLiteral("matricule_enseignant")) +
                        QStringLiteral(" -- ") + l.text(QStringLiteral("nom_enseignant")) +
                        QStringLiteral(", pour les classes de : ") + classes + QStringLiteral("]"),
                    TJournal::DomaineCahierDeTexte, TJournal::OperationModification);
            },
            MessageEchec{kEchec});
    // On any other failure the list is left as it was.
    if (fait || changeAilleurs)
        Rafraichirtab();
}

// Needs a current row only as a guard; it validates every non-validated row on screen.
void TListeEnseignements::BitBtnToutValiderClick() {
    if (Refuser({{!DBGrid1->LigneCourante(), kAucuneLigne},
                 {!DroitDetenuAnneeActive(kDroitValider),
                  QStringLiteral("Vous n'êtes pas autorisé à valider le cahier de texte.")}}))
        return;
    // Exactly the rows on screen: an entry another workstation added since
    // the last refresh is not validated unseen.
    QList<int> ids;
    QHash<int, QString> descriptions;
    for (const SqlRow& l : DBGrid1->lignes()) {
        const int id = l.integer(QStringLiteral("id"));
        // Skips validated rows, and ids already seen, so an entry listed twice is validated and
        // journalled once. A description reads "[date**Matiere**matricule -- nom]".
        if (!nonValide(l) || descriptions.contains(id))
            continue;
        ids.append(id);
        descriptions.insert(id, QStringLiteral("[") + texteDate(l) + QStringLiteral("**") + l.text(QStringLiteral("Matiere")) +
                                    QStringLiteral("**") + l.text(QStringLiteral("matricule_enseignant")) +
                                    QStringLiteral(" -- ") + l.text(QStringLiteral("nom_enseignant")) + QStringLiteral("]"));
    }
    if (ids.isEmpty()) {
        dialogs().information(QStringLiteral("Tous les enseignements affichés sont déjà validés."));
        return;
    }
    if (!dialogs().confirmYesNo(QStringLiteral(
            "Après cette validation, vous ne pourrez plus supprimer les enseignements validés.\r\nConfirmez-vous cette "
            "validation?")))
        return;
    const QString salle = ComboBoxSalle->currentText();
    QList<int> valides;
    bool changeAilleurs = false;
    const bool fait = Executer(
            [&] {
                TAPDataModule& dm = TAPDataModule::instance();
                // Only the entries still there and still open: one deleted or
                // validated elsewhere since the refresh is neither validated
                // nor journalled again.
                valides.clear();
                // Keeps only the ids still present and still open; valides is cleared first so it
                // holds only this attempt's result.
                for (const SqlRow& r :
                     dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM Enseignements WHERE id IN ") +
                                                     ListeIdsSql(ids) + QStringLiteral(" AND valide = '0' FOR UPDATE")))
                    valides.append(r.integer(QStringLiteral("id")));
                if (valides.isEmpty()) {
                    changeAilleurs = true;
                    Abandonner(QStringLiteral("Ces enseignements ont été supprimés ou validés depuis un autre poste : "
                                              "aucun n'a été validé."));
                }
                QStringList textes;
                // Journal texts follow the screen order of ids, not the order the database
                // returned.
                for (const int id : ids)
                    if (valides.contains(id))
                        textes.append(descriptions.value(id));
                // Only the rows that are still open and locked are updated.
                dm.execute(Connexion::Annee,
                           QStringLiteral("UPDATE Enseignements set valide = '1' WHERE id IN ") + ListeIdsSql(valides));
                TJournal::UpdateJournal(Session::current().Login,
                                        QStringLiteral("Validation du cahier de texte de la salle de ") + salle +
                                            QStringLiteral(", ") + QStringLiteral("[") + textes.join(QStringLiteral(", ")) +
                                            QStringLiteral("]"),
                                        TJournal::DomaineCahierDeTexte, TJournal::OperationModification);
            },
            MessageEchec{kEchec});
    // For example, 5 rows on screen with 3 still open reports 2 not validated here.
    if (fait && valides.size() < ids.size())
        dialogs().information(QStringLiteral("%1 enseignement(s) supprimé(s) ou validé(s) depuis un autre poste n'ont pas "
                                             "été validés ici.")
                                  .arg(ids.size() - valides.size()));
    if (fait || changeAilleurs)
        Rafraichirtab();
}

// Refused for a validated row; that message shows as an error box.
void TListeEnseignements::BitBtnSupprimerClick() {
    const auto ligne = DBGrid1->LigneCourante();
    if (Refuser({{!ligne, kAucuneLigne},
                 {!DroitDetenuAnneeActive(kDroitSupprimer),
                  QStringLiteral("Vous n'êtes pas autorisé à supprimer une ligne du cahier de texte.")},
                 {ligne && !nonValide(*ligne), QStringLiteral("Impossible de supprimer un enseignement déjà validé"),
                  GenreBoite::Erreur}}))
        return;
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous cette suppression?")))
        return;
    const SqlRow l = *ligne;
    const QString classes = ListeClasses;
    bool changeAilleurs = false;
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            const SqlParams id = {{QStringLiteral("id"), l.integer(QStringLiteral("id"))}};
            // Validated on another workstation since the refresh: it stays.
            if (dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM Enseignements WHERE id = :id AND valide = '0'"),
                           id) == 0) {
                changeAilleurs = true;
                PlayFailureSound();
                dialogs().error(QStringLiteral(
                    "Cet enseignement a été validé ou supprimé depuis un autre poste : il n'a pas été supprimé."));
                // This path shows its own error box, then ends the work with Abandon.
                throw Abandon{};
            }
            // Its course links go with it, or the courses would still count
            // as logged.
            dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM Enseignements_Cours WHERE id_enseignement = :id"),
                       id);
            TJournal::UpdateJournal(
                Session::current().Login,
                QStringLiteral("Suppression d'un enseignement du cahier de texte de la classe de , Enseignement du [") +
                    texteDate(l) + QStringLiteral("], Pour la matière [") + l.text(QStringLiteral("Matiere")) +
                    QStringLiteral("], Par [") + l.text(QStringLiteral("matricule_enseignant")) +
                    QStringLiteral(" -- ") + l.text(QStringLiteral("nom_enseignant")) +
                    QStringLiteral(", pour les classes de :") + classes + QStringLiteral("]"),
                TJournal::DomaineCahierDeTexte, TJournal::OperationSuppression);
        },
        MessageEchec{kEchec});
    if (fait || changeAilleurs)
        Rafraichirtab();
}

// The enabled state of the Modifier button doubles as the permission check.
void TListeEnseignements::BitBtnModifierClick() {
    const auto ligne = DBGrid1->LigneCourante();
    if (Refuser({{!ligne, kAucuneLigne},
                 {!BitBtnModifier->isEnabled(),
                  QStringLiteral("Vous n'êtes pas autorisé à modifier le cahier de texte.")}}))
        return;
    TModificationResumeLecon fenetre(this);
    const SqlRow& l = *ligne;
    fenetre.ID_Enseignement = l.integer(QStringLiteral("id"));
    fenetre.Intitule_Lecon = l.text(QStringLiteral("Matiere"));
    fenetre.ListeClasse = ListeClasses;
    fenetre.CSalle.SetNom(l.text(QStringLiteral("nom_salle")));
    fenetre.date_enseignement = texteDate(l);
    // If the read fails, the editor is not shown. If no teacher is found, the title falls back to
    // the list's name.
    if (!Lire([&] { fenetre.CEnseignant = TCEnseignant::findByMatricule(l.text(QStringLiteral("matricule_enseignant"))); }))
        return;
    fenetre.MemoResume->setPlainText(l.text(QStringLiteral("resume")));
    const QString enseignant = fenetre.CEnseignant
                                   ? fenetre.CEnseignant->GetCivilite() + QLatin1Char(' ') +
                                         fenetre.CEnseignant->GetNom() + QLatin1Char(' ') +
                                         fenetre.CEnseignant->GetPrenom()
                                   : l.text(QStringLiteral("nom_enseignant"));
    fenetre.LabelTitre->setText(QStringLiteral("Enseignement de ") + fenetre.Intitule_Lecon +
                                QStringLiteral(", effectué dans la salle ") + fenetre.CSalle.GetNom() +
                                QStringLiteral(", le ") + TexteDate(l.date(QStringLiteral("date"))) +
                                QStringLiteral(" par ") +
                                enseignant + QStringLiteral(", pour l(a)es classe(s) de ") + ListeClasses);
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" -- Modification du résumé de la matière"));
    runModal(fenetre);
    // Refreshes whatever the editor's outcome, so a saved summary shows at once.
    Rafraichirtab();
}

// Teachers fill in their own log. Other users first pick a teacher, and the form opens for that
// teacher's matricule. The list is refreshed afterwards.
void TListeEnseignements::BitBtnRemplirClick() {
    const Session& s = Session::current();
    if (s.IsEnseignant)
        TSaisirCahierDeTexte::Ouvrir(this, s.Login);
    else
        ChoisirEnseignant(this, 3, [](QWidget* fenetre, const SqlRow& enseignant) {
            TSaisirCahierDeTexte::Ouvrir(fenetre, enseignant.text(QStringLiteral("mat")));
        });
    Rafraichirtab();
}
