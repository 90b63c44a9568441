/*
 * Builds the list as a vertical layout of filter row, grid and count label, then routes every
 * change of criterion, text, added filter or sort into Rafraichir. Rafraichir asks the window's
 * Constructeur for a statement built from the current state and loads its rows into the grid.
 * Internal batches save and restore m_suspendu rather than clearing it, so a window's own
 * suspension survives them.
 */
#include "ui/ListeRecherche.h"

#include "data/APDataModule.h"
#include "ui/Clavier.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

ListeRecherche::ListeRecherche(const Options& options, Constructeur requete, QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_requete(std::move(requete)),
      m_tri(options.tris, options.triInitial) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    m_ligneFiltres = new QHBoxLayout;
    colonne->addLayout(m_ligneFiltres);

    // With no criteria neither widget exists and critere() returns -1; criteresEnCombo only picks
    // which one is built.
    if (!options.criteres.isEmpty() && options.criteresEnCombo) {
        ComboCriteres = new QComboBox(this);
        ComboCriteres->setObjectName(options.nomCriteres);
        for (const CritereRecherche& c : options.criteres)
            ComboCriteres->addItem(c.libelle);
        m_ligneFiltres->addWidget(ComboCriteres);
        connect(ComboCriteres, &QComboBox::activated, this, [this](int index) { setCritere(index); });
    } else if (!options.criteres.isEmpty()) {
        GroupeCriteres = new QGroupBox(options.titreCriteres, this);
        GroupeCriteres->setObjectName(options.nomCriteres);
        auto* radios = new QHBoxLayout(GroupeCriteres);
        m_boutons = new QButtonGroup(this);
        for (int i = 0; i < options.criteres.size(); ++i) {
            auto* radio = new QRadioButton(options.criteres.at(i).libelle, GroupeCriteres);
            // Each button's id is its criterion index, passed by idClicked to setCritere and read
            // back by checkedId.
            m_boutons->addButton(radio, i);
            radios->addWidget(radio);
        }
        m_ligneFiltres->addWidget(GroupeCriteres);
        connect(m_boutons, &QButtonGroup::idClicked, this, [this](int index) { setCritere(index); });
    }

    Texte = new QLineEdit(this);
    Texte->setObjectName(options.nomTexte);
    // The first criterion's limit set here is applied again by setCritere(0) below.
    LimiterSaisie(Texte, options.criteres.isEmpty() ? options.longueurTexte : options.criteres.first().longueurMax);
    Texte->setClearButtonEnabled(true);
    Texte->setPlaceholderText(QStringLiteral("Rechercher..."));
    m_ligneFiltres->addWidget(Texte, 1);
    connect(Texte, &QLineEdit::textChanged, this, [this] { texteModifie(); });

    Grille = new GrilleSql(options.nomGrille, options.colonnes, this);
    colonne->addWidget(Grille, 1);
    Compte = new QLabel(this);
    Compte->setObjectName(QStringLiteral("LabelNombre"));
    colonne->addWidget(Compte);

    connect(Grille, &GrilleSql::activee, this, &ListeRecherche::activee);
    // Enter after typing acts on the row found, as Enter in the grid does.
    connect(Texte, &QLineEdit::returnPressed, this, &ListeRecherche::activee);
    connect(Grille, &GrilleSql::ligneCouranteChangee, this, &ListeRecherche::ligneCouranteChangee);
    connect(Grille, &GrilleSql::titreClique, this, [this](const QString& champ) {
        if (m_tri.Cliquer(champ))
            Rafraichir();
    });
    // No refresh before the window has set its filters.
    const bool suspendu = m_suspendu;
    m_suspendu = true;
    // Until this call no radio is checked, so critere() would give -1.
    if (!options.criteres.isEmpty())
        setCritere(0);
    m_suspendu = suspendu;
}

int ListeRecherche::critere() const {
    if (ComboCriteres)
        return ComboCriteres->currentIndex();
    if (m_boutons)
        return m_boutons->checkedId();
    return -1;
}

QString ListeRecherche::libelleCritere() const {
    const int index = critere();
    return index >= 0 && index < m_options.criteres.size() ? m_options.criteres.at(index).libelle : QString();
}

void ListeRecherche::setCritere(int index) {
    if (index < 0 || index >= m_options.criteres.size())
        return;
    if (ComboCriteres)
        ComboCriteres->setCurrentIndex(index);
    // Neither setCurrentIndex nor setChecked emits activated or idClicked, so this does not
    // re-enter setCritere.
    if (m_boutons)
        m_boutons->button(index)->setChecked(true);
    const bool suspendu = m_suspendu;
    // The textChanged that the new limit and the clearing cause would otherwise query on its own;
    // the one refresh comes after critereChange, so listeners can adjust first.
    m_suspendu = true;
    LimiterSaisie(Texte, m_options.criteres.at(index).longueurMax);
    Texte->clear();
    m_suspendu = suspendu;
    emit critereChange(index);
    if (!m_suspendu)
        Rafraichir();
}

QString ListeRecherche::texte() const {
    return Texte->text();
}

void ListeRecherche::setTexte(const QString& texte) {
    Texte->setText(texte);
}

void ListeRecherche::texteModifie() {
    // The rewrite runs with the field's signals blocked, so textChanged does not re-enter here,
    // and it restores the cursor that setText would move to the end.
    if (m_options.majuscules) {
        const QString majuscules = Texte->text().toUpper();
        if (majuscules != Texte->text()) {
            const int curseur = Texte->cursorPosition();
            const QSignalBlocker bloque(Texte);
            Texte->setText(majuscules);
            Texte->setCursorPosition(curseur);
        }
    }
    if (!m_suspendu)
        Rafraichir();
}

bool ListeRecherche::Rafraichir() {
    SqlRows lignes;
    // Whatever Lire reports, the grid is reloaded from lignes, which stays empty unless the select
    // inside returned.
    const bool ok = Lire([&] {
        const RequeteListe requete = m_requete(*this);
        lignes = TAPDataModule::instance().select(Connexion::Annee, requete.sql, requete.params);
    });
    Grille->setLignes(std::move(lignes));
    const int n = Grille->nombreLignes();
    // For example 0 and 1 give "enregistrement", while 5 gives "5 enregistrements".
    Compte->setText(QStringLiteral("%1 enregistrement%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString()));
    return ok;
}

void ListeRecherche::FiltreModifie() {
    if (!m_suspendu)
        Rafraichir();
}

void ListeRecherche::showEvent(QShowEvent* event) {
    // Runs on every show, not only the first, so filters added to the row after construction take
    // their place in the order.
    OrdonnerTabulation(m_ligneFiltres, {Grille});
    QWidget::showEvent(event);
}
