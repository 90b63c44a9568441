/*
 * A dialog that edits one week's grid of courses, with time slots as rows and days 1 to 7 as
 * columns. Charger reads the slots and stored courses into OldHoralinea, keyed by CleGrille(row,
 * day), adds any proposed courses and copies the result to NewHoralinea. Each edit builds a new
 * table and goes through Modifier, which pushes the previous table onto the undo stack, and
 * Afficher redraws from NewHoralinea. Saving hands both tables to EnregistrerEmploiDuTemps, and a
 * conflict reloads the grid. After MontrerProposition the grid is a preview: the edit paths return
 * early and the edit buttons are hidden.
 */
#include "schedule/FenetreProgCours.h"

#include "data/Errors.h"
#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "model/Jours.h"
#include "model/OccupationsCours.h"
#include "ui/DialogService.h"
#include "ui/Clavier.h"
#include "ui/Disposition.h"
#include "ui/GrilleEdition.h"
#include "ui/Gestionnaires.h"

#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The line break used in every message of this window.
const QString kRetour = QStringLiteral("\r\n");

void echecEnregistrement(const QString& cause) {
    PlayFailureSound();
    dialogs().error(QStringLiteral("Opération annulée. Une erreur est survenue:") + kRetour + cause);
}

}  // namespace

FenetreProgCours::FenetreProgCours(VueGrille vue, int hauteurDefaut, QWidget* parent)
    : QDialog(parent), m_vue(vue) {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont gras = Label1->font();
    gras.setBold(true);
    gras.setPointSize(gras.pointSize() + 2);
    Label1->setFont(gras);
    ButtonEnregistrer = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("ButtonEnregistrer"));
    ButtonEnregistrer->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    ButtonAnnuler = CreerBouton(this, QStringLiteral("&Annuler"), QStringLiteral("ButtonAnnuler"));
    ButtonAnnuler->setToolTip(QStringLiteral("Annuler le dernier placement ou le dernier retrait (Ctrl+Z)"));
    ButtonRetablir = CreerBouton(this, QStringLiteral("&Rétablir"), QStringLiteral("ButtonRetablir"));
    ButtonRetablir->setToolTip(QStringLiteral("Rétablir ce qui vient d'être annulé (Ctrl+Y)"));
    StringGridEDT = new GrilleEdition(this);
    StringGridEDT->setHauteurDefaut(hauteurDefaut);
    // Breaks in green; selected cells in the inactive caption's colour;
    // a preview's proposed courses in amber.
    StringGridEDT->setCouleurs([this, grille = StringGridEDT](int ligne, int jour) {
        if (grille->EstPause(ligne))
            return CouleursCellule{QColor(0x4C, 0xAF, 0x50), Qt::black};
        if (grille->selectionModel()->isSelected(grille->model()->index(ligne - 1, jour)))
            return CouleursCellule{QColor(0x7A, 0x96, 0xB8), Qt::white};
        if (EstProposee(ligne, jour))
            return CouleursCellule{CouleurProposee(), Qt::black};
        return CouleursCellule{Qt::white, Qt::black};
    });

    PopupMenu = new QMenu(this);
    MenuSelectionnerMatiere = PopupMenu->addAction(QStringLiteral("Sélectionner une leçon"));
    MenuSelectionnerMatiere->setObjectName(QStringLiteral("MenuSelectionnerMatiere"));
    MenuEnleverMatiere = PopupMenu->addAction(QStringLiteral("Enlever la leçon sélectionnée"));
    MenuEnleverMatiere->setObjectName(QStringLiteral("MenuEnleverMatiere"));

    connect(ButtonEnregistrer, &QPushButton::clicked, this, &FenetreProgCours::ButtonEnregistrerClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &FenetreProgCours::ButtonFermerClick);
    connect(ButtonAnnuler, &QPushButton::clicked, this, &FenetreProgCours::Annuler);
    connect(ButtonRetablir, &QPushButton::clicked, this, &FenetreProgCours::Retablir);
    connect(MenuSelectionnerMatiere, &QAction::triggered, this, &FenetreProgCours::SelectionnerLecon);
    connect(MenuEnleverMatiere, &QAction::triggered, this, &FenetreProgCours::EnleverLecon);
    connect(StringGridEDT, &GrilleEdition::placementDemande, this, &FenetreProgCours::SelectionnerLecon);
    connect(StringGridEDT, &GrilleEdition::effacementDemande, this, &FenetreProgCours::EnleverLecon);
    connect(StringGridEDT, &GrilleEdition::annulationDemandee, this, &FenetreProgCours::Annuler);
    connect(StringGridEDT, &GrilleEdition::retablissementDemande, this, &FenetreProgCours::Retablir);
    // The position arrives in viewport coordinates and is mapped to the screen for the popup.
    connect(StringGridEDT, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(StringGridEDT->viewport()->mapToGlobal(pos)); });
    // The room grid offers the menu on course rows only.
    if (vue == VueGrille::Salle)
        connect(StringGridEDT, &QTableWidget::currentCellChanged, this, &FenetreProgCours::StringGridEDTSelectCell);
    // The keys also work from the buttons.
    auto* annuler = new QAction(this);
    annuler->setShortcuts({QKeySequence::Undo});
    connect(annuler, &QAction::triggered, this, &FenetreProgCours::Annuler);
    auto* retablir = new QAction(this);
    // Where the desktop's own redo keys include Ctrl+Y, giving it twice
    // would make the key ambiguous, and then it does nothing.
    QList<QKeySequence> touchesRetablir = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!touchesRetablir.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        touchesRetablir.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    retablir->setShortcuts(touchesRetablir);
    connect(retablir, &QAction::triggered, this, &FenetreProgCours::Retablir);
    // Added to the dialog itself, so with QAction's default window context the keys reach Annuler
    // and Retablir whichever child has focus.
    addActions({annuler, retablir});

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Label1);
    colonne->addLayout(LigneBoutons({ButtonEnregistrer, ButtonAnnuler, ButtonRetablir}, {ButtonFermer}));
    colonne->addSpacing(15);
    m_legende = new QLabel(this);
    m_legende->setObjectName(QStringLiteral("LabelLegende"));
    m_legende->setTextFormat(Qt::RichText);
    m_legende->hide();
    colonne->addWidget(m_legende);
    colonne->addWidget(StringGridEDT, 1);
    // Both stacks are empty here, so Annuler and Retablir start disabled.
    MettreAJourBoutons();
    OrdonnerClavier();
    // The week is what the window is for: the keys start there.
    StringGridEDT->setFocus();
}

// Tab order: the grid, then the edit buttons, then any buttons a view added, then Fermer last.
void FenetreProgCours::OrdonnerClavier() {
    QList<QWidget*> ordre{StringGridEDT, ButtonEnregistrer, ButtonAnnuler, ButtonRetablir};
    for (QPushButton* b : std::as_const(m_boutonsVue))
        ordre.append(b);
    ordre.append(ButtonFermer);
    OrdonnerTabulation(ordre);
}

FenetreProgCours::~FenetreProgCours() = default;

void FenetreProgCours::AjouterBouton(QPushButton* bouton) {
    // This relies on layout item 1 being the button row the constructor built, and inserts before
    // that row's last item. It also reorders the keyboard so the new button sits before Fermer.
    auto* ligne = qobject_cast<QHBoxLayout*>(layout()->itemAt(1)->layout());
    ligne->insertWidget(ligne->count() - 1, bouton);
    m_boutonsVue.append(bouton);
    OrdonnerClavier();
}

// Returns false when the read fails, leaving the grid as it was. On success it rebuilds both
// tables and clears the undo history, since old snapshots describe the previous load.
bool FenetreProgCours::Charger() {
    QList<TCHeure> creneaux;
    QList<TCCours> cours;
    if (!Lire([&] {
            creneaux = TCHeure::Liste();
            cours = LireCours();
        }))
        return false;
    StringGridEDT->setCreneaux(creneaux);
    StringGridEDT->RepartirHauteurs();
    ListePlageHoraire.clear();
    QHash<int, int> ligneDuCreneau;
    for (int i = 0; i < creneaux.size(); ++i) {
        ListePlageHoraire.insert(i + 1, creneaux.at(i));
        // Example: slots with ids 12, 7 and 30 in that order become rows 1, 2 and 3. An id missing
        // from the map looks up as 0, which the checks below treat as off the grid.
        ligneDuCreneau.insert(creneaux.at(i).GetId(), i + 1);
    }
    OldHoralinea.clear();
    m_nonAffiches.clear();
    int doublons = 0;
    int horsGrille = 0;
    for (const TCCours& c : cours) {
        // The row is the slot's place in the day, whatever its id.
        const int ligne = ligneDuCreneau.value(c.GetPlageHoraire().GetId());
        const int jour = NumeroJourStocke(c.GetJour());
        // A course on an unknown slot, an unrecognised day or a break row is counted and left out.
        if (ligne == 0 || jour == 0 || ListePlageHoraire.value(ligne).IsPause()) {
            ++horsGrille;
            continue;
        }
        const QString cle = CleGrille(ligne, jour);
        // The first course read for a cell is kept. Later ones are remembered in m_nonAffiches,
        // which InitSelection adds to the kept courses.
        if (OldHoralinea.contains(cle)) {
            ++doublons;
            m_nonAffiches.insert(c.GetId());
            continue;
        }
        // The copy takes the grid's own day name and slot while keeping the stored id.
        OldHoralinea.insert(cle, TCCours(c.GetId(), NomJour(jour), c.GetSalle(), ListePlageHoraire.value(ligne),
                                         c.GetListeClasseLecons()));
    }
    // A proposal never overlaps the week it was computed from; a cell taken
    // since (another workstation) keeps its stored course.
    m_clesProposees.clear();
    int proposesCaches = 0;
    for (const TCCours& c : m_proposes) {
        const int ligne = ligneDuCreneau.value(c.GetPlageHoraire().GetId());
        const int jour = NumeroJourStocke(c.GetJour());
        const QString cle = CleGrille(ligne, jour);
        if (ligne == 0 || jour == 0 || OldHoralinea.contains(cle)) {
            ++proposesCaches;
            continue;
        }
        // A proposed course enters with id -1, like a course placed by hand, and its key is
        // recorded only so its cell is coloured.
        OldHoralinea.insert(cle, TCCours(-1, NomJour(jour), c.GetSalle(), ListePlageHoraire.value(ligne),
                                         c.GetListeClasseLecons()));
        m_clesProposees.insert(cle);
    }
    // The edits start from a copy; Modifiee measures them against OldHoralinea.
    NewHoralinea = OldHoralinea;
    m_annulations.clear();
    m_retablissements.clear();
    Afficher();
    QStringList avis;
    if (doublons > 0)
        avis.append(QStringLiteral("Plusieurs cours enregistrés occupent une même case de cette grille : un seul est "
                                   "affiché par case.") +
                    kRetour +
                    QStringLiteral("Le menu Programmer et Modifier -> Rechercher les doublons liste ces cours et "
                                   "permet de supprimer ceux qui sont en trop."));
    if (horsGrille > 0)
        avis.append(QString::number(horsGrille) +
                    QStringLiteral(" cours enregistré(s) tombent sur une pause ou sur une plage horaire absente "
                                   "de la grille et ne sont pas affichés."));
    if (proposesCaches > 0)
        avis.append(QString::number(proposesCaches) +
                    QStringLiteral(" cours proposé(s) tombent sur une case occupée depuis par un cours enregistré "
                                   "et ne sont pas affichés : la proposition ne pourra pas être acceptée, relancez "
                                   "le placement."));
    if (!avis.isEmpty())
        dialogs().warning(avis.join(kRetour));
    return true;
}

// The same amber colours the proposed cells and the legend's swatch.
QColor FenetreProgCours::CouleurProposee() {
    return QColor(0xFF, 0xD5, 0x80);
}

bool FenetreProgCours::EstProposee(int ligne, int jour) const {
    return m_clesProposees.contains(CleGrille(ligne, jour));
}

// Must be called before Charger, which reads m_proposes. Calling it twice appends the title suffix
// twice.
void FenetreProgCours::MontrerProposition(const QList<TCCours>& proposes) {
    m_apercu = true;
    m_proposes = proposes;
    for (QPushButton* b : {ButtonEnregistrer, ButtonAnnuler, ButtonRetablir})
        b->hide();
    ButtonFermer->setDefault(true);
    MenuSelectionnerMatiere->setEnabled(false);
    MenuEnleverMatiere->setEnabled(false);
    Label1->setText(Label1->text().trimmed() + QStringLiteral(" — proposition non enregistrée"));
    m_legende->setText(QStringLiteral("<span style=\"background-color:%1\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</span>"
                                      "&nbsp; Cours proposés par le placement automatique, pas encore enregistrés. "
                                      "Les autres cours sont enregistrés. Cet aperçu ne modifie rien.")
                           .arg(CouleurProposee().name()));
    m_legende->show();
    setWindowTitle(Session::current().TitreApplication +
                   QStringLiteral(" - Aperçu de la proposition de placement automatique"));
}

// Every cell of rows 1 to nombreLignes and days 1 to 7 is rewritten, blank where NewHoralinea has
// no entry, so removed courses disappear.
void FenetreProgCours::Afficher() {
    for (int ligne = 1; ligne <= StringGridEDT->nombreLignes(); ++ligne) {
        for (int jour = 1; jour <= 7; ++jour) {
            const auto it = NewHoralinea.constFind(CleGrille(ligne, jour));
            StringGridEDT->setTexte(ligne, jour, it == NewHoralinea.constEnd() ? QString() : TexteCellule(*it));
        }
        UpdateRowHeights(ligne);
    }
    MettreAJourBoutons();
}

void FenetreProgCours::FillCellWithText(int Ligne, int Colonne, const QString& data) {
    StringGridEDT->FillCellWithText(Ligne, Colonne, data);
}

void FenetreProgCours::UpdateRowHeights(int Ligne) {
    StringGridEDT->UpdateRowHeights(Ligne);
}

int FenetreProgCours::NumLigne(const QTime& Debut, const QTime& Fin) const {
    return StringGridEDT->NumLigne(TexteHeure(Debut), TexteHeure(Fin));
}

// Only stored courses are listed, skipping those with id -1. Example: ids 4 and 9 give "4, 9".
QString FenetreProgCours::getListeIdNewCours() const {
    QStringList ids;
    for (const TCCours& c : NewHoralinea)
        if (c.GetId() != -1)
            ids.append(QString::number(c.GetId()));
    return ids.join(QStringLiteral(", "));
}

// True when a cell of OldHoralinea is gone or differs by egale in NewHoralinea, or when
// NewHoralinea has a cell OldHoralinea lacks. Undoing back to the loaded week therefore counts as
// unmodified.
bool FenetreProgCours::Modifiee() const {
    for (auto it = OldHoralinea.cbegin(); it != OldHoralinea.cend(); ++it) {
        const auto n = NewHoralinea.constFind(it.key());
        if (n == NewHoralinea.constEnd() || !n->egale(*it))
            return true;
    }
    for (auto it = NewHoralinea.cbegin(); it != NewHoralinea.cend(); ++it)
        if (!OldHoralinea.contains(it.key()))
            return true;
    return false;
}

// The teacher named in messages is the first allocation's; an empty list gives an empty name.
QString FenetreProgCours::EnseignantDuMessage(const QList<TCClasseLecon>& allocations) const {
    return allocations.isEmpty() ? QString() : NomCompletEnseignant(allocations.first());
}

// Returns false only when the occupations cannot be read. An empty choice, an empty selection or
// one holding only breaks returns true and changes nothing.
bool FenetreProgCours::InitSelection(const QRect& selection, const QList<TCClasseLecon>& ListeClasseLecons,
                                     const TCSalle& Salle) {
    if (ListeClasseLecons.isEmpty() || selection.isEmpty())
        return true;
    DemandePlacement d;
    d.vue = m_vue;
    d.allocations = ListeClasseLecons;
    d.salle = Salle;
    d.matricule = ListeClasseLecons.first().MatriculeEnseignant();
    d.nomEnseignant = EnseignantDuMessage(ListeClasseLecons);
    d.matriculeFenetre = MatriculeFenetre();
    for (const TCCours& c : NewHoralinea)
        if (c.GetId() != -1)
            d.coursConserves.insert(c.GetId());
    // Wrapped in parentheses when non-empty, for example "(4, 9)".
    ListeIdNewCours = d.coursConserves.isEmpty() ? QString() : QLatin1Char('(') + getListeIdNewCours() + QLatin1Char(')');
    // Courses hidden as duplicates are also counted as kept, although they are not shown.
    d.coursConserves.unite(m_nonAffiches);
    QStringList jours;
    QList<int> heures;
    // The selection is clamped to days 1 to 7 and to the grid's rows. Example: columns 0 to 2 give
    // days 1 and 2.
    for (int colonne = qMax(1, selection.left()); colonne <= qMin(7, selection.right()); ++colonne) {
        jours.append(NomJour(colonne));
        for (int ligne = qMax(1, selection.top()); ligne <= qMin(StringGridEDT->nombreLignes(), selection.bottom());
             ++ligne) {
            const TCHeure& h = ListePlageHoraire.value(ligne);
            if (h.IsPause())
                continue;
            // A day is listed in `jours` even when all its selected rows are breaks.
            d.cellules.append({ligne, colonne, NomJour(colonne), h.GetId(), StringGridEDT->DebutLigne(ligne)});
            if (!heures.contains(h.GetId()))
                heures.append(h.GetId());
        }
    }
    if (d.cellules.isEmpty())
        return true;
    QStringList classes;
    for (const TCClasseLecon& a : ListeClasseLecons)
        classes.append(a.CodeClasse());
    QList<OccupationCours> occupations;
    if (!Lire([&] { occupations = LireOccupations(jours, heures, classes, {d.matricule}, {Salle.GetId()}); }))
        return false;
    const ResultatPlacement resultat = ControlerPlacement(d, occupations);
    if (!resultat.placees.isEmpty()) {
        // All placed cells go into one table and one Modifier call, so a single undo removes the
        // whole placement.
        TTableSemaine semaine = NewHoralinea;
        for (const CelluleControlee& c : resultat.placees) {
            // The chosen classes replace whatever the cell held, the same
            // lesson and teacher included: the save then records the new
            // set of classes.
            QList<TCClasseLecon> copies;
            for (const TCClasseLecon& a : ListeClasseLecons)
                copies.append(TCClasseLecon(a.getId(), a.getClasse(), a.getLecon(), a.getEnseignant(), Salle));
            semaine.insert(CleGrille(c.ligne, c.colonne),
                           TCCours(-1, c.jour, Salle, ListePlageHoraire.value(c.ligne), copies));
        }
        Modifier(semaine);
    }
    // The controller's message is shown even when some cells were placed.
    if (!resultat.message.isEmpty())
        dialogs().warning(resultat.message);
    return true;
}

// The selection is not clamped: keys outside the grid are simply absent. Modifier runs only when a
// cell was actually removed, so an empty clear adds no undo step.
void FenetreProgCours::ClearSelection(const QRect& selection) {
    TTableSemaine semaine = NewHoralinea;
    for (int ligne = selection.top(); ligne <= selection.bottom(); ++ligne)
        for (int colonne = selection.left(); colonne <= selection.right(); ++colonne)
            semaine.remove(CleGrille(ligne, colonne));
    if (semaine.size() != NewHoralinea.size())
        Modifier(semaine);
}

// In a preview nothing changes. Otherwise the current table goes onto the undo stack, and a new
// edit empties the redo stack.
void FenetreProgCours::Modifier(const TTableSemaine& semaine) {
    if (m_apercu)
        return;
    m_annulations.append(NewHoralinea);
    m_retablissements.clear();
    NewHoralinea = semaine;
    Afficher();
}

// Undo and redo each move the current table onto the other stack. In a preview both stacks stay
// empty, because Modifier never pushes there.
void FenetreProgCours::Annuler() {
    if (m_annulations.isEmpty())
        return;
    m_retablissements.append(NewHoralinea);
    NewHoralinea = m_annulations.takeLast();
    Afficher();
}

void FenetreProgCours::Retablir() {
    if (m_retablissements.isEmpty())
        return;
    m_annulations.append(NewHoralinea);
    NewHoralinea = m_retablissements.takeLast();
    Afficher();
}

void FenetreProgCours::MettreAJourBoutons() {
    ButtonAnnuler->setEnabled(PeutAnnuler());
    ButtonRetablir->setEnabled(PeutRetablir());
}

// A selection touching row 0 or column 0 is refused.
bool FenetreProgCours::SelectionValide() const {
    const QRect s = StringGridEDT->Selection();
    return !s.isEmpty() && s.left() >= 1 && s.top() >= 1;
}

void FenetreProgCours::SelectionnerLecon() {
    if (!m_apercu && SelectionValide())
        OuvrirChoix();
}

void FenetreProgCours::EnleverLecon() {
    const QRect s = StringGridEDT->Selection();
    if (!s.isEmpty())
        ClearSelection(s);
}

void FenetreProgCours::StringGridEDTSelectCell() {
    // Connected only for the room grid: the menu entries are enabled only on a course row outside
    // a preview.
    const bool cours = !m_apercu && !StringGridEDT->EstPause(StringGridEDT->LigneCourante());
    MenuSelectionnerMatiere->setEnabled(cours);
    MenuEnleverMatiere->setEnabled(cours);
}

void FenetreProgCours::ButtonEnregistrerClick() {
    if (m_apercu)
        return;
    if (!dialogs().confirmYesNo(QStringLiteral("Voulez-vous vraiment enregistrer?")))
        return;
    try {
        // Both tables are passed so the save can tell what changed. columnCount() - 1 leaves out
        // column 0, which holds no day.
        EnregistrerEmploiDuTemps(OldHoralinea, NewHoralinea, StringGridEDT->rowCount(), StringGridEDT->columnCount() - 1,
                                 ListePlageHoraire.values());
    } catch (const ConflitEnregistrement& e) {
        PlayFailureSound();
        // The catch clauses are tried in order, and the last one takes any other AppError. The two
        // reloading cases differ only in the advice shown after the message.
        Recharger(e.message(), QStringLiteral("La grille a été rechargée pour montrer les cours enregistrés depuis : "
                                              "refaites les modifications refusées si elles sont encore possibles."));
        return;
    } catch (const EnregistrementIncertain& e) {
        PlayFailureSound();
        Recharger(e.message(), QStringLiteral("La grille a été rechargée pour montrer ce qui est enregistré : "
                                              "vérifiez-la avant de refaire vos modifications."));
        return;
    } catch (const EchecEnregistrement& e) {
        // The window's sentence already says an error occurred: the cause
        // follows it once.
        echecEnregistrement(e.cause());
        return;
    } catch (const AppError& e) {
        echecEnregistrement(e.message());
        return;
    }
    PlaySuccessSound();
    // accept() bypasses the unsaved-changes question in reject().
    accept();
}

// When the reload fails, the base QDialog::reject closes the window without asking about unsaved
// edits, since the loaded week can no longer be trusted.
void FenetreProgCours::Recharger(const QString& message, const QString& suite) {
    // The loaded week no longer tells what is stored: saving from it again
    // would undo or repeat what was written.
    if (Charger()) {
        dialogs().warning(message + kRetour + suite);
        return;
    }
    dialogs().warning(message + kRetour +
                      QStringLiteral("La grille n'a pas pu être rechargée et va être fermée : rouvrez-la pour voir "
                                     "les cours enregistrés avant de refaire vos modifications."));
    QDialog::reject();
}

void FenetreProgCours::ButtonFermerClick() {
    reject();
}

// Fermer and the Escape key both come through here, and both ask before discarding edits.
void FenetreProgCours::reject() {
    // Closing with edits not saved loses them: the user says so first.
    if (Modifiee() &&
        !dialogs().confirmYesNo(QStringLiteral("Les modifications de cette grille n'ont pas été enregistrées.") +
                                kRetour + QStringLiteral("Voulez-vous fermer sans les enregistrer?")))
        return;
    QDialog::reject();
}
