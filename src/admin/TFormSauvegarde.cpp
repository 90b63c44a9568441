/*
 * Backs up and restores the server's databases from a modal dialog. The dialog gathers a server
 * account, with server and port taken from the session, and a backup folder whose files are listed
 * in a grid. Saving hands a MariaDB client to SauvegarderServeur. Restoring first reads the file
 * header, asks the server which of its databases already exist and asks for confirmation, then
 * calls RestaurerServeur. Both run on the GUI thread. occupe() locks the inputs, sets the wait
 * cursor and blocks closing, and avancer() repaints the progress between steps. An AppError from
 * either path resets the progress and is shown.
 */
#include "admin/TFormSauvegarde.h"

#include "data/Errors.h"
#include "data/Session.h"
#include "model/FichierSauvegarde.h"
#include "model/RestaurationServeur.h"
#include "model/SauvegardeServeur.h"
#include "data/Utilitaires.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLineEdit* Saisie(QWidget* parent, const QString& nom) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nom);
    return e;
}

// French locale, one decimal and base 1024, so 1536 bytes gives "1,5" with a comma and the
// locale's kilobyte unit.
QString TailleLisible(qint64 octets) {
    return QLocale(QLocale::French).formattedDataSize(octets, 1, QLocale::DataSizeTraditionalFormat);
}

}  // namespace

TFormSauvegarde::TFormSauvegarde(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSauvegarde"));
    const Session& s = Session::current();
    EditServeur = Saisie(this, QStringLiteral("EditServeur"));
    // Server and port come from the current session, so usually only the server login and password
    // must be typed.
    EditServeur->setText(s.Serveur);
    EditPort = Saisie(this, QStringLiteral("EditPort"));
    EditPort->setText(s.Port);
    EditPort->setMaximumWidth(80);
    EditCompte = Saisie(this, QStringLiteral("EditCompte"));
    EditMotDePasse = Saisie(this, QStringLiteral("EditMotDePasse"));
    EditMotDePasse->setEchoMode(QLineEdit::Password);
    EditDossier = Saisie(this, QStringLiteral("EditDossier"));
    EditDossier->setText(fichier_sauvegarde::dossierParDefaut());
    BitBtnParcourir = CreerBouton(this, QStringLiteral("&Parcourir…"), QStringLiteral("BitBtnParcourir"));

    auto* boiteCompte = new QGroupBox(QStringLiteral("Compte du serveur de base de données"), this);
    auto* champs = new QFormLayout(boiteCompte);
    auto* ligneServeur = new QHBoxLayout;
    ligneServeur->addWidget(EditServeur, 1);
    ligneServeur->addWidget(new QLabel(QStringLiteral("Port :"), this));
    ligneServeur->addWidget(EditPort);
    champs->addRow(QStringLiteral("Serveur :"), ligneServeur);
    champs->addRow(QStringLiteral("Login :"), EditCompte);
    champs->addRow(QStringLiteral("Mot de passe :"), EditMotDePasse);
    auto* aide = new QLabel(QStringLiteral("Un compte du serveur MariaDB, pas un compte d'Horalinea : la sauvegarde doit "
                                           "pouvoir lire toutes les bases, la restauration être faite par un "
                                           "administrateur du serveur (elle recrée les comptes)."),
                            this);
    aide->setWordWrap(true);
    champs->addRow(aide);

    auto* boiteDossier = new QGroupBox(QStringLiteral("Sauvegardes"), this);
    auto* colonneDossier = new QVBoxLayout(boiteDossier);
    auto* ligneDossier = new QHBoxLayout;
    ligneDossier->addWidget(new QLabel(QStringLiteral("Dossier :"), this));
    ligneDossier->addWidget(EditDossier, 1);
    ligneDossier->addWidget(BitBtnParcourir);
    colonneDossier->addLayout(ligneDossier);
    // Column 0 keeps the full path of each file under Qt::UserRole, because the displayed date and
    // name do not give it back.
    GrilleSauvegardes = new QTableWidget(0, 3, this);
    GrilleSauvegardes->setObjectName(QStringLiteral("GrilleSauvegardes"));
    GrilleSauvegardes->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Fichier"), QStringLiteral("Taille")});
    GrilleSauvegardes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrilleSauvegardes->setSelectionMode(QAbstractItemView::SingleSelection);
    GrilleSauvegardes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrilleSauvegardes->verticalHeader()->hide();
    GrilleSauvegardes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GrilleSauvegardes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    GrilleSauvegardes->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    colonneDossier->addWidget(GrilleSauvegardes);

    BarreAvancement = new QProgressBar(this);
    BarreAvancement->setObjectName(QStringLiteral("BarreAvancement"));
    // Percent, as the backup and restore callbacks report it to avancer.
    BarreAvancement->setRange(0, 100);
    BarreAvancement->setValue(0);
    LabelEtape = new QLabel(this);
    LabelEtape->setObjectName(QStringLiteral("LabelEtape"));

    BitBtnSauvegarder = CreerBouton(this, QStringLiteral("&Sauvegarder maintenant"), QStringLiteral("BitBtnSauvegarder"));
    BitBtnRestaurer = CreerBouton(this, QStringLiteral("&Restaurer la sauvegarde choisie…"), QStringLiteral("BitBtnRestaurer"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    connect(BitBtnSauvegarder, &QPushButton::clicked, this, &TFormSauvegarde::BitBtnSauvegarderClick);
    connect(BitBtnRestaurer, &QPushButton::clicked, this, &TFormSauvegarde::BitBtnRestaurerClick);
    connect(BitBtnParcourir, &QPushButton::clicked, this, &TFormSauvegarde::BitBtnParcourirClick);
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // editingFinished comes on Enter or when focus leaves, so typing a folder by hand relists it
    // without a keystroke-by-keystroke scan.
    connect(EditDossier, &QLineEdit::editingFinished, this, &TFormSauvegarde::ListerSauvegardes);
    // Enter on a backup of the list restores it (after the confirmation).
    connect(GrilleSauvegardes, &QTableWidget::itemActivated, this, &TFormSauvegarde::BitBtnRestaurerClick);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(boiteCompte);
    colonne->addWidget(boiteDossier, 1);
    colonne->addWidget(LabelEtape);
    colonne->addWidget(BarreAvancement);
    colonne->addLayout(LigneBoutons({}, {BitBtnSauvegarder, BitBtnRestaurer, BitBtnFermer}));
    resize(720, 560);
    // Listed at once, with the folder from fichier_sauvegarde::dossierParDefaut.
    ListerSauvegardes();
    (EditCompte->text().isEmpty() ? EditCompte : EditMotDePasse)->setFocus();
}

void TFormSauvegarde::Ouvrir(QWidget* parent, const QString& titre) {
    TFormSauvegarde fenetre(parent);
    fenetre.setWindowTitle(titre);
    runModal(fenetre);
}

// Escape, the Fermer button and the window's close button all end up in reject, so none of them
// closes the dialog while m_occupe is set.
void TFormSauvegarde::reject() {
    if (!m_occupe)
        QDialog::reject();
}

void TFormSauvegarde::ListerSauvegardes() {
    // Emptied first; a missing folder therefore leaves an empty grid rather than the previous
    // folder's files.
    GrilleSauvegardes->setRowCount(0);
    for (const QFileInfo& f : fichier_sauvegarde::dansLeDossier(EditDossier->text().trimmed())) {
        const int ligne = GrilleSauvegardes->rowCount();
        GrilleSauvegardes->insertRow(ligne);
        auto* date = new QTableWidgetItem(f.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        date->setData(Qt::UserRole, f.absoluteFilePath());
        GrilleSauvegardes->setItem(ligne, 0, date);
        GrilleSauvegardes->setItem(ligne, 1, new QTableWidgetItem(f.fileName()));
        auto* taille = new QTableWidgetItem(TailleLisible(f.size()));
        taille->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GrilleSauvegardes->setItem(ligne, 2, taille);
    }
    // The first row is preselected so restoring has a choice without a click.
    if (GrilleSauvegardes->rowCount() > 0)
        GrilleSauvegardes->selectRow(0);
}

void TFormSauvegarde::BitBtnParcourirClick() {
    const QString dossier = dialogs().existingDirectory(QStringLiteral("Dossier des sauvegardes"), EditDossier->text());
    // Empty means the folder chooser was cancelled; the folder stays as it was.
    if (dossier.isEmpty())
        return;
    EditDossier->setText(dossier);
    ListerSauvegardes();
}

bool TFormSauvegarde::compteSaisi() {
    // Only server, login and folder are required. Port and password may be empty. Returns true
    // when no condition is refused.
    return !Refuser({{EditServeur->text().trimmed().isEmpty(), QStringLiteral("Veuillez saisir le serveur.")},
                     {EditCompte->text().trimmed().isEmpty(),
                      QStringLiteral("Veuillez saisir le login du compte du serveur.")},
                     {EditDossier->text().trimmed().isEmpty(), QStringLiteral("Veuillez choisir le dossier des sauvegardes.")}});
}

CompteServeur TFormSauvegarde::compte() const {
    CompteServeur c;
    c.serveur = EditServeur->text().trimmed();
    c.port = EditPort->text().trimmed();
    c.utilisateur = EditCompte->text().trimmed();
    // The password is kept as typed, without trimming, since spaces may belong to it.
    c.motDePasse = EditMotDePasse->text();
    return c;
}

void TFormSauvegarde::occupe(bool oui) {
    // Each occupe(true) pushes one override cursor and each occupe(false) pops one, so every call
    // with true must be matched by exactly one with false or the wait cursor stays.
    m_occupe = oui;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnSauvegarder, BitBtnRestaurer, BitBtnFermer, BitBtnParcourir,
                                                      EditServeur, EditPort, EditCompte, EditMotDePasse, EditDossier,
                                                      GrilleSauvegardes})
        w->setEnabled(!oui);
    if (oui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TFormSauvegarde::avancer(int pourcent, const QString& etape) {
    BarreAvancement->setValue(pourcent);
    LabelEtape->setText(etape);
    // The work runs on this thread: let the window draw its progress.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormSauvegarde::BitBtnSauvegarderClick() {
    // m_occupe also stops a second start through a signal that reaches this slot while work is
    // under way.
    if (m_occupe || !compteSaisi())
        return;
    occupe(true);
    try {
        const ResultatSauvegarde r = SauvegarderServeur(ClientMariaDB(compte()), EditDossier->text().trimmed(),
                                                        [this](int p, const QString& e) { avancer(p, e); });
        // Unlocked before relisting and before the message box, so the box is not shown under the
        // wait cursor.
        occupe(false);
        ListerSauvegardes();
        PlaySuccessSound();
        // A backup of two databases reads, for example, "Bases : annee, commun", and each warning
        // from the server adds its own paragraph.
        QString message = QStringLiteral("La sauvegarde est terminée.\r\nFichier : %1 (%2)\r\nBases : %3")
                              .arg(r.fichier, TailleLisible(r.octets), r.bases.join(QStringLiteral(", ")));
        for (const QString& a : r.avertissements)
            message += QStringLiteral("\r\n\r\nAttention : ") + a;
        LabelEtape->setText(QStringLiteral("Sauvegarde terminée : %1").arg(QFileInfo(r.fichier).fileName()));
        dialogs().information(message);
    } catch (const AppError& e) {
        occupe(false);
        // The bar goes back to zero so a failed run does not look partly done.
        BarreAvancement->setValue(0);
        LabelEtape->setText(QStringLiteral("La sauvegarde a échoué."));
        PlayFailureSound();
        dialogs().error(e.message());
    }
}

void TFormSauvegarde::BitBtnRestaurerClick() {
    if (m_occupe)
        return;
    const QList<QTableWidgetItem*> choisis = GrilleSauvegardes->selectedItems();
    if (Refuser({{choisis.isEmpty(), QStringLiteral("Veuillez choisir une sauvegarde dans la liste.")}}) || !compteSaisi())
        return;
    // The path is read from column 0 of the selected row, whichever cell of it was selected.
    const QString fichier = GrilleSauvegardes->item(choisis.first()->row(), 0)->data(Qt::UserRole).toString();
    occupe(true);
    try {
        // The file is checked and the server asked before anything is dropped.
        const ClientMariaDB client(compte());
        const EnteteSauvegarde entete = fichier_sauvegarde::lire(fichier);
        const QStringList remplacees = BasesPresentes(client, entete.bases);
        // Unlocked for the question, so a "No" just returns with the dialog usable and the cursor
        // restored.
        occupe(false);
        QString question = QStringLiteral("Restaurer la sauvegarde du %1 ?")
                               .arg(entete.date.toString(QStringLiteral("dd/MM/yyyy à HH:mm")));
        // When none of the backup's bases exists on the server, the question only asks about the
        // date.
        if (!remplacees.isEmpty())
            question += QStringLiteral("\r\n\r\nCes bases seront remplacées : %1.\r\nCe qu'elles contiennent sera d'abord "
                                       "sauvegardé dans le dossier. Les postes doivent fermer Horalinea.")
                            .arg(remplacees.join(QStringLiteral(", ")));
        if (!dialogs().confirmYesNo(question))
            return;
        occupe(true);
        const ResultatRestauration r = RestaurerServeur(client, fichier, true, EditDossier->text().trimmed(),
                                                        [this](int p, const QString& e) { avancer(p, e); });
        occupe(false);
        // Relisted so the folder's files are shown as they are after the restore.
        ListerSauvegardes();
        PlaySuccessSound();
        QString message = QStringLiteral("La restauration est terminée : %1.").arg(r.sauvegarde.bases.join(QStringLiteral(", ")));
        if (!r.copieAvant.isEmpty())
            message += QStringLiteral("\r\nCopie des bases remplacées : %1").arg(r.copieAvant);
        for (const QString& a : r.avertissements)
            message += QStringLiteral("\r\n\r\nAttention : ") + a;
        message += QStringLiteral("\r\n\r\nFermez Horalinea sur tous les postes et reconnectez-vous.");
        LabelEtape->setText(QStringLiteral("Restauration terminée."));
        dialogs().information(message);
    } catch (const AppError& e) {
        // An error can come while locked or after the unlock at 454; occupe(false) runs only when
        // locked, so the override cursor is never popped without a matching push.
        if (m_occupe)
            occupe(false);
        BarreAvancement->setValue(0);
        LabelEtape->setText(QStringLiteral("La restauration a échoué."));
        PlayFailureSound();
        dialogs().error(e.message());
    }
}
