/*
 * A chooser for a given teacher, made of a room combo, a lesson combo and a checklist of the
 * classes to which that teacher gives the chosen lesson in that room. Initialiser stores the
 * teacher and the callback, fills both combos, then fills the checklist. Any change in either
 * combo refills the checklist. "Sélectionner" passes the checked allocations and the current room
 * to the callback, which decides whether the dialog closes.
 */
#include "schedule/TFormSelectSalleLeconClasse.h"

#include "data/Session.h"
#include "schedule/TFormChoixClasses.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ChargementCombos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QVBoxLayout>

TFormSelectSalleLeconClasse::TFormSelectSalleLeconClasse(QWidget* parent) : TFormChoixClasses(parent) {
    setObjectName(QStringLiteral("FormSelectSalleLeconClasse"));
    ComboBoxSalle = new QComboBox(this);
    ComboBoxSalle->setObjectName(QStringLiteral("ComboBoxSalle"));

    // Both combos feed the same refill, since the checklist depends on the room and on the lesson.
    connect(ComboBoxSalle, &QComboBox::currentIndexChanged, this, &TFormSelectSalleLeconClasse::RemplirClasses);
    connect(ComboBoxLecon, &QComboBox::currentIndexChanged, this, &TFormSelectSalleLeconClasse::RemplirClasses);
    connect(ButtonSelectionner, &QPushButton::clicked, this, &TFormSelectSalleLeconClasse::ButtonSelectionnerClick);

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Salle :"), ComboBoxSalle);
    champs->addRow(QStringLiteral("Leçon :"), ComboBoxLecon);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addWidget(CheckListBoxClasseLecons, 1);
    colonne->addWidget(CheckBoxClasseSelectionner);
    colonne->addLayout(LigneBoutons({}, {ButtonSelectionner, Button2}));
    resize(620, 460);
}

bool TFormSelectSalleLeconClasse::Initialiser(const TCEnseignant& enseignant, Choix choix) {
    UnEnseignant = enseignant;
    m_choix = std::move(choix);
    const QString annee = Session::current().Annee;
    if (!Lire([&] {
            LoadComboboxSalle(ComboBoxSalle, annee, false);
            LoadComboboxLecon(ComboBoxLecon, annee);
        }))
        return false;
    CheckBoxClasseSelectionner->setChecked(false);
    // m_pret is set only after both combos are filled, so the index changes fired while they load
    // do not query a half-filled pair.
    m_pret = true;
    // This explicit call is needed because the refills triggered during loading returned early.
    RemplirClasses();
    setWindowTitle(Session::current().TitreApplication +
                   QStringLiteral(" - Selectionnez, la salle, la lecon et les classes concernées"));
    return true;
}

void TFormSelectSalleLeconClasse::RemplirClasses() {
    ViderCheckListBox(CheckListBoxClasseLecons);
    const auto salle = ElementCourant<TCSalle>(ComboBoxSalle);
    const auto lecon = ElementCourant<TCLecon>(ComboBoxLecon);
    // The checklist is always emptied. It is refilled only once the dialog is ready and both a
    // room and a lesson are current.
    if (!m_pret || !salle || !lecon)
        return;
    Lire([&] { RemplirClassesLecon(CheckListBoxClasseLecons, *lecon, UnEnseignant, *salle); });
}

// An empty selection is refused. The callback is called only when a room is current, and its false
// result keeps the dialog open.
void TFormSelectSalleLeconClasse::ButtonSelectionnerClick() {
    const QList<TCClasseLecon> cochees = ClassesCochees(CheckListBoxClasseLecons);
    if (Refuser({{cochees.isEmpty(), kAucuneClasseCochee}}))
        return;
    const auto salle = ElementCourant<TCSalle>(ComboBoxSalle);
    if (m_choix && salle && !m_choix(cochees, *salle))
        return;
    accept();
}
