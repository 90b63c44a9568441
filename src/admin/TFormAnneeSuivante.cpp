/*
 * Prepares a new school-year database from an existing year and makes a listed year the active
 * one. Charger fills the source combo and the years grid from ListerAnnees and keeps the active
 * code in m_codeActif, which both actions check against. Preparation runs PreparerAnnee inside the
 * click, using a copy of the session's connection settings with the server account typed in, and
 * shows progress through a callback. Each action calls Charger again after success so the grid,
 * the source list and the proposed new year follow.
 */
#include "admin/TFormAnneeSuivante.h"

#include "data/AnneesScolaires.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "model/PreparationAnnee.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A word-wrapped label for a group's explanation.
QLabel* Explication(const QString& texte, QWidget* parent) {
    auto* label = new QLabel(texte, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

TFormAnneeSuivante::TFormAnneeSuivante(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAnneeSuivante"));

    auto* preparation = new QGroupBox(QStringLiteral("Préparer l'année suivante"), this);
    ComboBoxSource = new QComboBox(preparation);
    ComboBoxSource->setObjectName(QStringLiteral("ComboBoxSource"));
    EditNouvelleAnnee = new QLineEdit(preparation);
    EditNouvelleAnnee->setObjectName(QStringLiteral("EditNouvelleAnnee"));
    // Four digits, a slash and four digits, with "_" shown for each blank. Whether the value is
    // acceptable is left to RefusDemandePreparation.
    EditNouvelleAnnee->setInputMask(QStringLiteral("9999/9999;_"));
    CheckBoxRepartition =
        new QCheckBox(QStringLiteral("Copier aussi la répartition des leçons par classe et par enseignant"), preparation);
    CheckBoxRepartition->setObjectName(QStringLiteral("CheckBoxRepartition"));
    EditCompteServeur = new QLineEdit(preparation);
    EditCompteServeur->setObjectName(QStringLiteral("EditCompteServeur"));
    EditCompteServeur->setPlaceholderText(QStringLiteral("par exemple root"));
    LimiterSaisie(EditCompteServeur, 80);
    EditMotDePasseServeur = new QLineEdit(preparation);
    EditMotDePasseServeur->setObjectName(QStringLiteral("EditMotDePasseServeur"));
    EditMotDePasseServeur->setEchoMode(QLineEdit::Password);
    BitBtnPreparer = CreerBouton(preparation, QStringLiteral("&Préparer l'année"), QStringLiteral("BitBtnPreparer"));
    ProgressBarPreparation = new QProgressBar(preparation);
    ProgressBarPreparation->setObjectName(QStringLiteral("ProgressBarPreparation"));
    ProgressBarPreparation->setValue(0);
    LabelEtape = new QLabel(preparation);
    LabelEtape->setObjectName(QStringLiteral("LabelEtape"));
    MemoRapport = new QPlainTextEdit(preparation);
    MemoRapport->setObjectName(QStringLiteral("MemoRapport"));
    MemoRapport->setReadOnly(true);
    MemoRapport->setMinimumHeight(120);
    MemoRapport->setPlaceholderText(QStringLiteral("Le compte rendu de la copie s'affiche ici."));

    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Année copiée :"), ComboBoxSource);
    champs->addRow(QStringLiteral("Nouvelle année :"), EditNouvelleAnnee);
    champs->addRow(QString(), CheckBoxRepartition);
    champs->addRow(QStringLiteral("Compte du serveur :"), EditCompteServeur);
    champs->addRow(QStringLiteral("Mot de passe :"), EditMotDePasseServeur);
    auto* colonnePreparation = new QVBoxLayout(preparation);
    colonnePreparation->addWidget(Explication(
        QStringLiteral("Crée la base de la nouvelle année et y copie l'identité et les paramètres de l'établissement, "
                       "les comptes et leurs droits, les niveaux, sections, classes, salles, matières, départements, "
                       "grades, fonctions, le personnel, les plages horaires et le calendrier (dates avancées d'un an, "
                       "à vérifier). Jamais les cours ni le cahier de texte. Le compte du serveur est celui qui peut "
                       "créer les bases de données ; son mot de passe n'est pas conservé."),
        preparation));
    colonnePreparation->addLayout(champs);
    colonnePreparation->addLayout(LigneBoutons({ProgressBarPreparation}, {BitBtnPreparer}));
    colonnePreparation->addWidget(LabelEtape);
    colonnePreparation->addWidget(MemoRapport, 1);

    auto* activation = new QGroupBox(QStringLiteral("Activer l'année"), this);
    GridAnnees = new QTableWidget(0, 2, activation);
    GridAnnees->setObjectName(QStringLiteral("GridAnnees"));
    GridAnnees->setHorizontalHeaderLabels({QStringLiteral("Année"), QStringLiteral("État")});
    GridAnnees->horizontalHeader()->setStretchLastSection(true);
    GridAnnees->verticalHeader()->hide();
    GridAnnees->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAnnees->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAnnees->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAnnees->setMinimumHeight(100);
    GridAnnees->setMaximumHeight(130);
    BitBtnActiver = CreerBouton(activation, QStringLiteral("&Activer l'année"), QStringLiteral("BitBtnActiver"));
    auto* colonneActivation = new QVBoxLayout(activation);
    colonneActivation->addWidget(Explication(
        QStringLiteral("L'année choisie devient l'année active de tous les postes et l'année active actuelle devient "
                       "une archive. Chaque poste prend la nouvelle année à sa prochaine connexion."),
        activation));
    colonneActivation->addWidget(GridAnnees);
    colonneActivation->addLayout(LigneBoutons({}, {BitBtnActiver}));

    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(preparation, 1);
    colonne->addWidget(activation);
    colonne->addLayout(LigneBoutons({}, {BitBtnFermer}));

    connect(BitBtnPreparer, &QPushButton::clicked, this, &TFormAnneeSuivante::BitBtnPreparerClick);
    // Return in the password field, the last one filled, starts the preparation.
    connect(EditMotDePasseServeur, &QLineEdit::returnPressed, this, &TFormAnneeSuivante::BitBtnPreparerClick);
    connect(BitBtnActiver, &QPushButton::clicked, this, &TFormAnneeSuivante::BitBtnActiverClick);
    // A double-click on a year asks to activate it, like the button does with the selected row.
    connect(GridAnnees, &QTableWidget::cellDoubleClicked, this, &TFormAnneeSuivante::BitBtnActiverClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    resize(660, 700);
}

void TFormAnneeSuivante::Ouvrir(QWidget* parent, const QString& titre, Partie partie) {
    TFormAnneeSuivante fenetre(parent);
    fenetre.setWindowTitle(titre);
    // If the years cannot be read, the window is not shown.
    if (!fenetre.Charger())
        return;
    // Both parts are always shown; only the focus differs.
    if (partie == Partie::Activation)
        fenetre.GridAnnees->setFocus();
    else
        fenetre.EditCompteServeur->setFocus();
    runModal(fenetre);
}

bool TFormAnneeSuivante::Charger() {
    return Lire([this] {
        const QList<AnneeScolaire> annees = ListerAnnees();
        m_codeActif = CodeAnneeActive(annees);
        // Keeps the source chosen before a reload, as after a preparation. On the first load the
        // text is empty and the active year is selected instead. A code no longer listed gives
        // findText -1 and leaves no selection.
        const QString source = ComboBoxSource->currentText();
        ComboBoxSource->clear();
        GridAnnees->setRowCount(0);
        for (const AnneeScolaire& a : annees) {
            ComboBoxSource->addItem(a.code);
            const int ligne = GridAnnees->rowCount();
            GridAnnees->insertRow(ligne);
            GridAnnees->setItem(ligne, 0, new QTableWidgetItem(a.code));
            GridAnnees->setItem(ligne, 1, new QTableWidgetItem(LibelleEtatAnnee(a.etat)));
        }
        ComboBoxSource->setCurrentIndex(ComboBoxSource->findText(source.isEmpty() ? m_codeActif : source));
        // The year after the last one listed: after a preparation, the next.
        const QString derniere = annees.isEmpty() ? m_codeActif : annees.last().code;
        EditNouvelleAnnee->setText(AnneeSuivante(derniere > m_codeActif ? derniere : m_codeActif));
    });
}

void TFormAnneeSuivante::BitBtnPreparerClick() {
    const Session& s = Session::current();
    const DemandePreparation demande{ComboBoxSource->currentText(), EditNouvelleAnnee->text(),
                                     CheckBoxRepartition->isChecked(), s.Login, PosteJournal()};
    // An empty refusal text means the request is acceptable. The preparation stops if this or the
    // missing server account holds.
    const QString refus = RefusDemandePreparation(demande, m_codeActif);
    if (Refuser({{!refus.isEmpty(), refus},
                 {EditCompteServeur->text().trimmed().isEmpty(),
                  QStringLiteral("Veuillez saisir le compte du serveur qui peut créer les bases de données.")}}))
        return;
    if (!dialogs().confirmYesNo(QStringLiteral("Préparer l'année scolaire %1 à partir de l'année %2 ?\r\nLa nouvelle "
                                               "année reste en préparation jusqu'à ce qu'elle soit activée.")
                                    .arg(demande.nouvelle, demande.source)))
        return;
    // The session's own settings are left untouched; only the account and password of this copy
    // change.
    ConnectionSettings creation = s;
    creation.Utilisateur = EditCompteServeur->text().trimmed();
    creation.MotDePasse = EditMotDePasseServeur->text();
    // Used for this preparation only.
    EditMotDePasseServeur->clear();
    MemoRapport->clear();
    // The run happens within this click. processEvents repaints but excludes user input, and the
    // disabled button keeps a second preparation from starting.
    BitBtnPreparer->setEnabled(false);
    RapportPreparation rapport;
    const bool fait = Executer([&] {
        // Each step gives its name, its number and the total, and the bar's maximum is set from
        // the total every time.
        rapport = PreparerAnnee(demande, creation, [this](const QString& etape, int n, int total) {
            ProgressBarPreparation->setMaximum(total);
            ProgressBarPreparation->setValue(n);
            LabelEtape->setText(etape);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    // Overwrites the copy's password with spaces of the same length once it is no longer needed.
    creation.MotDePasse.fill(QLatin1Char(' '));
    BitBtnPreparer->setEnabled(true);
    // On failure the progress is reset and the report stays empty.
    if (!fait) {
        ProgressBarPreparation->setValue(0);
        LabelEtape->clear();
        return;
    }
    MemoRapport->setPlainText(QStringLiteral("Copié (table : lignes) :\n") + rapport.texte());
    // The new year now appears in the grid and the source list, and the proposed new year moves on
    // to the one after it.
    Charger();
    dialogs().information(QStringLiteral("L'année scolaire %1 est prête : elle est en préparation. Les comptes copiés "
                                         "peuvent s'y connecter ; elle deviendra l'année de tous les postes quand elle "
                                         "sera activée.")
                              .arg(demande.nouvelle));
}

void TFormAnneeSuivante::BitBtnActiverClick() {
    const int ligne = GridAnnees->currentRow();
    // With no selected row, currentRow is -1 and the code is empty, which is refused below.
    const QString code = ligne < 0 ? QString() : GridAnnees->item(ligne, 0)->text();
    if (Refuser({{code.isEmpty(), QStringLiteral("Veuillez sélectionner l'année à activer.")},
                 {code == m_codeActif, QStringLiteral("L'année scolaire %1 est déjà l'année active.").arg(code)}}))
        return;
    // When a year is active, the confirmation adds what becomes of it, taken from
    // DevenirAncienneAnnee. With none, that sentence is left out.
    const QString suite = m_codeActif.isEmpty()
                              ? QString()
                              : QStringLiteral("\r\nL'année %1 %2.")
                                    .arg(m_codeActif, DevenirAncienneAnnee(m_codeActif, code, true));
    if (!dialogs().confirmYesNo(QStringLiteral("Rendre l'année scolaire %1 active ?%2\r\nChaque poste prendra la "
                                               "nouvelle année à sa prochaine connexion.")
                                    .arg(code, suite)))
        return;
    if (!Executer([&] { ActiverAnnee(code); }))
        return;
    // Reloads m_codeActif and the grid's states, so activating the same year again is refused.
    Charger();
    dialogs().information(QStringLiteral("L'année scolaire %1 est maintenant l'année active. Reconnectez-vous pour y "
                                         "travailler ; les autres postes la prennent à leur prochaine connexion.")
                              .arg(code));
}
