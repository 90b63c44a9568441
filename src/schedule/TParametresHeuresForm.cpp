/*
 * Edits the day's slots table, made of course slots and breaks. Ouvrir runs Initialiser inside
 * Lire, which loads the rows in id order and decides whether editing is allowed: only when no
 * course exists yet. Rows are only appended at the end or removed from the end through the pop-up
 * menu, and times are set with TSelectHeureForm when Space is pressed. The counters nbDeCours and
 * nbDePause follow each addition and removal. Saving checks that the rows are complete and in
 * order, then, in one unit of work, confirms under lock that there are still no courses, deletes
 * every slot and inserts the grid's rows.
 */
#include "schedule/TParametresHeuresForm.h"

#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/FormatsAffichage.h"
#include "data/ServerClock.h"
#include "data/Session.h"
#include "schedule/TSelectHeureForm.h"
#include "ui/Clavier.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Marks a break in the first column. It is written for rows stored with pause '1' and read back
// when deleting a row and when saving.
const QString kPause = QStringLiteral("Pause");
const QString kCoursExistent = QStringLiteral(
    "Des cours ont été programmés depuis l'ouverture de cette fenêtre : les plages horaires ne peuvent plus être "
    "modifiées.");

// Empty or unreadable text gives an invalid QTime. The completeness check and the picker's bounds
// rely on this.
QTime heure(const QString& texte) {
    return QTime::fromString(texte, kFormatHeureAffichee);
}

// True as soon as the cours table holds one row. LIMIT 1 is enough to know that.
bool coursExistent(bool verrouiller) {
    // Inside the save, the locking read also holds off any course insert of
    // another workstation until the new slots are committed.
    return !TAPDataModule::instance()
                .select(Connexion::Annee, verrouiller ? QStringLiteral("SELECT id FROM cours LIMIT 1 FOR UPDATE")
                                                      : QStringLiteral("SELECT id FROM cours LIMIT 1"))
                .isEmpty();
}

}  // namespace

TParametresHeuresForm::TParametresHeuresForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ParametresHeuresForm"));
    // Three columns: the slot number or the break mark, the start, and the end.
    StringGridParametresHeures = new QTableWidget(0, 3, this);
    StringGridParametresHeures->setObjectName(QStringLiteral("StringGridParametresHeures"));
    StringGridParametresHeures->setHorizontalHeaderLabels(
        {QStringLiteral("N°"), QStringLiteral("Début"), QStringLiteral("Fin")});
    StringGridParametresHeures->verticalHeader()->hide();
    // Cells cannot be typed into; times change only through the picker and rows only through the
    // menu.
    StringGridParametresHeures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridParametresHeures->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move among the cells; Tab goes on to the buttons.
    StringGridParametresHeures->setTabKeyNavigation(false);
    StringGridParametresHeures->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #A6CAF0; }"));
    StringGridParametresHeures->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGridParametresHeures->setColumnWidth(0, 50);
    StringGridParametresHeures->setColumnWidth(1, 110);
    StringGridParametresHeures->horizontalHeader()->setStretchLastSection(true);
    StringGridParametresHeures->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches Space and the context-menu key before the table handles them.
    StringGridParametresHeures->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Insrer1 = PopupMenu1->addAction(QStringLiteral("Insérer une horaire de &cours"));
    Insrer1->setObjectName(QStringLiteral("Insrer1"));
    Insrerunepause1 = PopupMenu1->addAction(QStringLiteral("Insérer une horaire de &pause"));
    Insrerunepause1->setObjectName(QStringLiteral("Insrerunepause1"));
    Supprimer1 = PopupMenu1->addAction(QStringLiteral("&Supprimer la dernière ligne"));
    Supprimer1->setObjectName(QStringLiteral("Supprimer1"));
    connect(Insrer1, &QAction::triggered, this, &TParametresHeuresForm::Insrer1Click);
    connect(Insrerunepause1, &QAction::triggered, this, &TParametresHeuresForm::Insrerunepause1Click);
    connect(Supprimer1, &QAction::triggered, this, &TParametresHeuresForm::Supprimer1Click);
    // Opens the menu at the click position, mapped from viewport to screen coordinates.
    connect(StringGridParametresHeures, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(StringGridParametresHeures->viewport()->mapToGlobal(pos)); });

    ButtonEnregistrer = CreerBouton(this, QStringLiteral("Enregistrer"), QStringLiteral("ButtonEnregistrer"));
    ButtonEnregistrer->setDefault(true);
    ButtonFermer = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("ButtonFermer"));
    connect(ButtonEnregistrer, &QPushButton::clicked, this, &TParametresHeuresForm::ButtonEnregistrerClick);
    connect(ButtonFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(StringGridParametresHeures, 1);
    colonne->addLayout(LigneBoutons({}, {ButtonEnregistrer, ButtonFermer}));
    resize(420, 520);
}

void TParametresHeuresForm::Ouvrir(QWidget* parent) {
    TParametresHeuresForm fenetre(parent);
    // When the reading fails, the window is not shown.
    if (!Lire([&] { fenetre.Initialiser(); }))
        return;
    fenetre.setWindowTitle(Session::current().TitreApplication +
                           QStringLiteral(" - Paramètrer les différentes plages horaires."));
    runModal(fenetre);
}

void TParametresHeuresForm::Initialiser() {
    StringGridParametresHeures->setRowCount(0);
    nbDeCours = 0;
    nbDePause = 0;
    CanEdit = !coursExistent(false);
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee, QStringLiteral("SELECT debut, fin, pause FROM heures ORDER BY id"));
    for (const SqlRow& row : rows) {
        QString numero;
        if (row.text("pause") == QStringLiteral("1")) {
            numero = kPause;
            ++nbDePause;
        } else {
            // A course row is numbered by its position, with breaks counted. Course, break, course
            // reads "1", "Pause", "3".
            numero = QString::number(NombreLignes() + 1);
            ++nbDeCours;
        }
        ajouterLigne(numero, TexteHeure(row.time("debut")), TexteHeure(row.time("fin")));
    }
    // An empty table gets one default row from 07:30 to 08:30, not yet saved, so there is a last
    // row to continue from.
    if (rows.isEmpty()) {
        ajouterLigne(QStringLiteral("1"), QStringLiteral("07:30"), QStringLiteral("08:30"));
        nbDeCours = 1;
    }
    appliquerEtat(CanEdit);
}

// Saving, inserting a course and deleting need both CanEdit and the PARAMETRES_HORAIRES right for
// the active year. Inserting a break needs only CanEdit.
void TParametresHeuresForm::appliquerEtat(bool peutModifier) {
    CanEdit = peutModifier;
    const bool autorise = CanEdit && DroitDetenuAnneeActive(Session::current(), QStringLiteral("PARAMETRES_HORAIRES"));
    ButtonEnregistrer->setEnabled(autorise);
    Insrer1->setEnabled(autorise);
    Supprimer1->setEnabled(autorise);
    Insrerunepause1->setEnabled(CanEdit);
}

int TParametresHeuresForm::NombreLignes() const {
    return StringGridParametresHeures->rowCount();
}

// Rows are counted from 1 and mapped to table row ligne - 1. A missing item reads as an empty
// string.
QString TParametresHeuresForm::Cellule(int ligne, int colonne) const {
    const QTableWidgetItem* item = StringGridParametresHeures->item(ligne - 1, colonne);
    return item ? item->text() : QString();
}

// Creates the item the first time a cell is written.
void TParametresHeuresForm::setCellule(int ligne, int colonne, const QString& texte) {
    QTableWidgetItem* item = StringGridParametresHeures->item(ligne - 1, colonne);
    if (!item) {
        item = new QTableWidgetItem;
        StringGridParametresHeures->setItem(ligne - 1, colonne, item);
    }
    item->setText(texte);
}

void TParametresHeuresForm::colorerLigne(int ligne) {
    // Odd rows white, even rows the pale blue of inactive captions.
    const QColor fond = ligne % 2 ? QColor(Qt::white) : QColor(0xD7, 0xE4, 0xF2);
    for (int colonne = 0; colonne < 3; ++colonne)
        StringGridParametresHeures->item(ligne - 1, colonne)->setBackground(fond);
}

void TParametresHeuresForm::ajouterLigne(const QString& numero, const QString& debut, const QString& fin) {
    const int ligne = NombreLignes() + 1;
    StringGridParametresHeures->setRowCount(ligne);
    setCellule(ligne, 0, numero);
    setCellule(ligne, 1, debut);
    setCellule(ligne, 2, fin);
    colorerLigne(ligne);
}

void TParametresHeuresForm::ajouterLigneApres(bool pause) {
    // The new row starts where the last one ends and lasts one hour: a last end of 10:00 gives
    // 10:00–11:00. With no rows, or an empty end, the time is invalid and the new end is left
    // empty.
    const QTime debut = heure(Cellule(NombreLignes(), 2));
    QString numero;
    if (pause) {
        ++nbDePause;
        numero = kPause;
    } else {
        ++nbDeCours;
        numero = QString::number(nbDeCours);
    }
    ajouterLigne(numero, TexteHeure(debut),
                 debut.isValid() ? TexteHeure(debut.addSecs(60 * 60)) : QString());
    // Moves to the new row's start cell; the table's row index is 0-based.
    StringGridParametresHeures->setCurrentCell(NombreLignes() - 1, 1);
}

void TParametresHeuresForm::Insrer1Click() {
    // The enabled state is checked again, so a direct call follows the same rule as the menu.
    if (Insrer1->isEnabled())
        ajouterLigneApres(false);
}

void TParametresHeuresForm::Insrerunepause1Click() {
    if (Insrerunepause1->isEnabled())
        ajouterLigneApres(true);
}

void TParametresHeuresForm::Supprimer1Click() {
    // At least one row always stays. The counter matching the removed row's kind is decreased.
    if (!Supprimer1->isEnabled() || NombreLignes() < 2)
        return;
    if (Cellule(NombreLignes(), 0) == kPause)
        --nbDePause;
    else
        --nbDeCours;
    StringGridParametresHeures->setRowCount(NombreLignes() - 1);
}

bool TParametresHeuresForm::eventFilter(QObject* objet, QEvent* event) {
    if (objet == StringGridParametresHeures && event->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(event);
        const int key = touche->key();
        // Space is consumed so that the table does not also act on it.
        if (key == Qt::Key_Space) {
            StringGridParametresHeuresKeyDown(key);
            return true;
        }
        // The pop-up menu on the current cell.
        if (ToucheMenuContextuel(touche)) {
            // The menu key opens the menu at the centre of the current cell, through the same
            // signal a right click sends.
            const QRect cellule = StringGridParametresHeures->visualItemRect(StringGridParametresHeures->currentItem());
            emit StringGridParametresHeures->customContextMenuRequested(cellule.center());
            return true;
        }
    }
    return QDialog::eventFilter(objet, event);
}

void TParametresHeuresForm::StringGridParametresHeuresKeyDown(int key) {
    if (key != Qt::Key_Space || !CanEdit)
        return;
    const int colonne = StringGridParametresHeures->currentColumn();
    const int ligne = StringGridParametresHeures->currentRow() + 1;
    // Only the start and end columns take a time.
    if (ligne < 1 || (colonne != 1 && colonne != 2))
        return;
    QTime depart = heure(Cellule(ligne, colonne));
    // An empty cell starts the picker at the server's current time, cut to whole minutes. If that
    // reading fails, nothing opens.
    if (!depart.isValid()) {
        if (!Lire([&] {
                const QTime maintenant = GetServerDateTime().time();
                depart = QTime(maintenant.hour(), maintenant.minute());
            }))
            return;
    }
    ShowSelectHeure(depart);
}

void TParametresHeuresForm::ShowSelectHeure(const QTime& Heure) {
    const int colonne = StringGridParametresHeures->currentColumn();
    const int ligne = StringGridParametresHeures->currentRow() + 1;
    if (ligne < 1 || (colonne != 1 && colonne != 2))
        return;
    TSelectHeureForm picker(this);
    picker.Appel = 1;
    picker.setHeure(Heure);
    // The bound in the row's other column limits the choice: a start must be strictly before the
    // end, and an end strictly after the start. With an end at 09:00, a start of 09:00 is refused
    // and 08:55 accepted. An empty other cell allows any time.
    const QTime autreBorne = heure(Cellule(ligne, colonne == 1 ? 2 : 1));
    picker.Valider = [colonne, autreBorne](const QTime& choisie) {
        if (!autreBorne.isValid())
            return true;
        return colonne == 1 ? choisie < autreBorne : choisie > autreBorne;
    };
    // The cell changes only when the picker is accepted.
    if (runModal(picker) == QDialog::Accepted)
        setCellule(ligne, colonne, TexteHeure(picker.Heure()));
}

void TParametresHeuresForm::ButtonEnregistrerClick() {
    if (!ButtonEnregistrer->isEnabled())
        return;
    const int n = NombreLignes();
    bool complet = true;
    // Every start and end must hold a readable time, checked over all rows.
    for (int ligne = 1; ligne <= n; ++ligne)
        complet = complet && heure(Cellule(ligne, 1)).isValid() && heure(Cellule(ligne, 2)).isValid();
    if (!complet) {
        dialogs().warning(QStringLiteral("Vous devez remplir toutes les cellules avant de valider."));
        return;
    }
    // Gaps between slots are allowed; overlaps and empty slots are not.
    for (int ligne = 1; ligne <= n; ++ligne) {
        const QTime debut = heure(Cellule(ligne, 1));
        // Each start must not come before the previous row's end and must come before its own end.
        // 08:00–09:00 then 09:00–10:00 passes; a second start of 08:30 fails.
        const bool apresPrecedente = ligne == 1 || debut >= heure(Cellule(ligne - 1, 2));
        if (!apresPrecedente || !(debut < heure(Cellule(ligne, 2)))) {
            dialogs().warning(QStringLiteral("Les valeurs saisies sont incorrectes."));
            return;
        }
    }
    if (!dialogs().confirmYesNo(QStringLiteral("Une fois les cours programmés, vous n'aurez plus la possibilité de "
                                               "modifier ces plages\r\nVoulez-vous continuer?")))
        return;

    // Builds one multi-row INSERT with numbered parameters (debut1, fin1, pause1, …) in grid
    // order. Times are sent as ISO text and the break flag as '1' or '0'.
    QStringList valeurs;
    SqlParams params;
    for (int ligne = 1; ligne <= n; ++ligne) {
        const QString i = QString::number(ligne);
        valeurs.append(QStringLiteral("(:debut%1, :fin%1, :pause%1)").arg(i));
        params.append({QStringLiteral("debut") + i, heure(Cellule(ligne, 1)).toString(Qt::ISODate)});
        params.append({QStringLiteral("fin") + i, heure(Cellule(ligne, 2)).toString(Qt::ISODate)});
        params.append({QStringLiteral("pause") + i,
                       Cellule(ligne, 0) == kPause ? QStringLiteral("1") : QStringLiteral("0")});
    }
    bool coursApparus = false;
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            // Courses inserted since the window opened stop the save. The flag separates this case
            // from a failure, so it gets its own message instead of the error box.
            if (coursExistent(true)) {
                coursApparus = true;
                throw Abandon{};
            }
            // Every existing slot is removed before the grid's rows are inserted.
            dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM heures"));
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO heures (debut, fin, pause) VALUES") + valeurs.join(QLatin1Char(',')),
                       params);
        },
        MessageEchec{QStringLiteral("Une erreure est survenue"), GenreBoite::Avertissement, false});
    // Editing is switched off for the rest of this window, since courses now exist.
    if (coursApparus) {
        Refuser({{true, kCoursExistent}});
        appliquerEtat(false);
        return;
    }
    // Closes only after a completed save.
    if (fait)
        accept();
}
