/*
 * Runs the first-installation wizard as a stack of pages stepped by `Etape`. BitBtn4Click checks
 * the current page and moves forward, BitBtn3Click moves back, and BitBtn5Click or Escape asks
 * before closing. The year step tests both databases on the session's server and sets `flag` and
 * `ConfigurationVide`. These decide whether the school and administrator pages are visited (`Num`)
 * and what terminer writes. terminer makes every write in one transaction, then updates the held
 * Session and sets `OK`; no other path changes the session.
 */
#include "shell/TAssistantConfig.h"
#include "ui_TAssistantConfig.h"

#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/ExigencesServeur.h"
#include "data/MotDePasse.h"
#include "data/CatalogueDroits.h"
#include "data/ServerClock.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "ui/DialogService.h"
#include "ui/Formulaire.h"

#include <QFileInfo>
#include <QPixmap>

namespace {

// Put before every caught error message, which then starts on its own line.
const QString kErreur = QStringLiteral("Une erreur est survenue. \r\n");
const QString kQuestionTousLesDroits = QStringLiteral("Attribuer tous les droits à cet administrateur ?");

}  // namespace

TAssistantConfig::TAssistantConfig(Session& session, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TAssistantConfig>()), m_session(session) {
    ui->setupUi(this);
    PreparerFormulaire(this);
    // A title bar without its buttons, kept above the other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    // The program's picture on the coloured band of the welcome and end pages.
    const QString image = CheminImage(kImageLogoProgramme);
    if (QFileInfo::exists(image)) {
        const QPixmap logo = QPixmap(image).scaled(112, 112, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ui->ImageAccueil->setPixmap(logo);
        ui->ImageFin->setPixmap(logo);
    }
    // The public pointers alias widgets owned by the generated form, which lives as long as the
    // dialog.
    Pages = ui->Pages;
    Panel1 = ui->Panel1;
    Panel5 = ui->Panel5;
    Panel4 = ui->Panel4;
    Panel2 = ui->Panel2;
    Panel6 = ui->Panel6;
    AnneeScolaireEdit = ui->AnneeScolaireEdit;
    NomEtablissementEdit = ui->NomEtablissementEdit;
    DeviseEdit = ui->DeviseEdit;
    LocalisationEdit = ui->LocalisationEdit;
    TelephoneEdit = ui->TelephoneEdit;
    AdresseEdit = ui->AdresseEdit;
    FaxEdit = ui->FaxEdit;
    NomUtilisateurEdit = ui->NomUtilisateurEdit;
    LoginEdit = ui->LoginEdit;
    MotDePasseAPEdit = ui->MotDePasseAPEdit;
    ConfirmMotDePasseEdit = ui->ConfirmMotDePasseEdit;
    BitBtn3 = ui->BitBtn3;
    BitBtn4 = ui->BitBtn4;
    BitBtn5 = ui->BitBtn5;
    connect(BitBtn3, &QPushButton::clicked, this, &TAssistantConfig::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TAssistantConfig::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TAssistantConfig::BitBtn5Click);

    // As the start-up sequence opens it: welcome page, no way back yet.
    afficher(Panel1);
    BitBtn3->hide();
    BitBtn4->show();
    // Step 0 is the welcome page; Num starts at 1, as if the school and administrator pages were
    // on the path.
    Etape = 0;
    Num = 1;
}

TAssistantConfig::~TAssistantConfig() = default;

// Shows either a refusal from the case check or any AppError it throws in an error box, and
// returns false; only an empty refusal string passes.
bool TAssistantConfig::VerifierServeur() {
    try {
        if (const QString refus = RefusCasseDesTables(Connexion::Installation); !refus.isEmpty()) {
            dialogs().error(refus);
            return false;
        }
    } catch (const AppError& e) {
        dialogs().error(kErreur + e.message());
        return false;
    }
    return true;
}

void TAssistantConfig::afficher(QWidget* page) {
    Pages->setCurrentWidget(page);
}

void TAssistantConfig::BitBtn4Click() {
    switch (Etape) {
    // Leaving the welcome page, the Back button appears for the first time.
    case 0:
        afficher(Panel5);
        Etape = 1;
        BitBtn3->show();
        BitBtn4->show();
        AnneeScolaireEdit->setFocus();
        break;
    // etapeAnnee sets the next page and step itself, or leaves the wizard on the year page after a
    // message.
    case 1:
        etapeAnnee();
        break;
    case 2:
        // A name of blanks only would be stored empty once trimmed.
        if (NomEtablissementEdit->text().trimmed().isEmpty()) {
            dialogs().error(QStringLiteral("Veuillez entrer le nom de l'établissement scolaire."));
            return;
        }
        afficher(Panel2);
        Etape = 3;
        break;
    case 3:
        // Checked on the raw text, spaces included: "abc" (3) is refused and "abcd" (4) is
        // accepted.
        if (LoginEdit->text().length() <= 3) {
            dialogs().error(QStringLiteral("Veuillez entrer un login d'au moins quatre caractères."));
            return;
        }
        // The first account holds every administration right: an empty or
        // short password would leave the school's records open to anyone.
        if (MotDePasseAPEdit->text().size() < kLongueurMinimaleMotDePasse) {
            dialogs().error(kMotDePasseTropCourt);
            return;
        }
        if (MotDePasseAPEdit->text() != ConfirmMotDePasseEdit->text()) {
            dialogs().error(QStringLiteral("La confirmation du mot de passe est incorrecte."));
            return;
        }
        if (const QString refus = RefusMotDePasse(MotDePasseAPEdit->text()); !refus.isEmpty()) {
            dialogs().error(refus);
            return;
        }
        // Oui is the box's default button.
        TousLesDroits = dialogs().confirmYesNo(kQuestionTousLesDroits);
        // The answer is only remembered here; terminer uses it to pick the list of rights.
        afficher(Panel6);
        BitBtn4->setText(QStringLiteral("&Terminer"));
        Etape = 4;
        break;
    case 4:
        terminer();
        break;
    default:
        break;
    }
}

// Checks the installation database first, then the one named after the typed year, both with the
// session's credentials. A missing database is reported as information, and the wizard stays on
// the year page with Etape at 1.
void TAssistantConfig::etapeAnnee() {
    const QString code = annee();
    const ConnectionSettings& s = m_session;
    if (!TestDatabaseConnection(kBaseInstallation, s.Utilisateur, s.MotDePasse, s.Port, s.Serveur)) {
        dialogs().information(QStringLiteral("LA BASE DE DONNEE N'EXISTE PAS"));
        return;
    }
    const QString base = NomBaseDeDonneesAnnee(code);
    if (!TestDatabaseConnection(base, s.Utilisateur, s.MotDePasse, s.Port, s.Serveur)) {
        dialogs().information(QStringLiteral("LA BASE DE DONNEE POUR L'ANNEE ") + code +
                              QStringLiteral(" N'EXISTE PAS"));
        return;
    }
    TAPDataModule& dm = TAPDataModule::instance();
    try {
        // Both connections are pointed at their databases before either query runs.
        dm.setParameters(Connexion::Installation, s, kBaseInstallation);
        dm.setParameters(Connexion::Annee, s, base);
        // Decided again at each pass: the user may have come back and typed
        // another year.
        ConfigurationVide = dm.select(Connexion::Annee, QStringLiteral("SELECT nom_fr FROM configuration")).isEmpty();
        const bool connue =
            !dm.select(Connexion::Installation,
                       QStringLiteral("SELECT code, active, date_debut, date_fin FROM annee_scolaire WHERE code = :code"),
                       {{QStringLiteral("code"), code}})
                 .isEmpty();
        // `flag` tells terminer to add the year to the installation's list of years.
        flag = !connue;
        // A year that is new or has no configuration row goes through the school and administrator
        // pages (Num 1). A known, configured year jumps to the end page, and Num 0 makes Back
        // return to the year page.
        if (!connue || ConfigurationVide) {
            afficher(Panel4);
            Etape = 2;
            Num = 1;
        } else {
            Num = 0;
            afficher(Panel6);
            BitBtn4->setText(QStringLiteral("&Terminer"));
            Etape = 4;
        }
    } catch (const AppError& e) {
        dialogs().error(kErreur + e.message());
    }
}

void TAssistantConfig::terminer() {
    TAPDataModule& dm = TAPDataModule::instance();
    const QString code = annee();
    const QString nomEtablissement = NomEtablissementEdit->text().trimmed();
    const QString login = LoginEdit->text();
    try {
        // The date comes from the server, not the workstation, formatted like 2024/09/02; the same
        // string closes the previous year and opens the new one.
        const QString aujourdhui = GetServerDateTime().toString(QStringLiteral("yyyy/MM/dd"));
        // Every write runs in one transaction of the year connection, the
        // installation's list of years reached by its qualified name on the
        // same server: a failure at any statement leaves neither a year
        // without its administrator nor an administrator without its year.
        const QString annees = QStringLiteral("`") + kBaseInstallation + QStringLiteral("`.`annee_scolaire`");
        TransactionGuard transaction;
        // Every year still marked active is closed first, so after the insert the new year is the
        // one row with active '1'.
        if (flag) {
            dm.execute(Connexion::Annee,
                       QStringLiteral("UPDATE ") + annees +
                           QStringLiteral(" SET active = '0', date_fin = :date_fin WHERE active = '1'"),
                       {{QStringLiteral("date_fin"), aujourdhui}});
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO ") + annees +
                           QStringLiteral("(code, active, date_debut, nom_etablissement)\n"
                                          "VALUES(:code, :active, :date_debut, :nom_etablissement)"),
                       {{QStringLiteral("code"), code},
                        {QStringLiteral("active"), QStringLiteral("1")},
                        {QStringLiteral("date_debut"), aujourdhui},
                        {QStringLiteral("nom_etablissement"), nomEtablissement}});
        }
        // The configuration row and the administrator are written only for a year database without
        // configuration; a new year whose database is already configured gets only its list entry.
        if (ConfigurationVide) {
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO CONFIGURATION(nom_fr, devise_fr, localisation, telephone, fax, "
                                      "adresse)\nVALUES(:nom, :devise, :localisation, :telephone, :fax, :adresse)"),
                       {{QStringLiteral("nom"), nomEtablissement},
                        {QStringLiteral("devise"), DeviseEdit->text()},
                        {QStringLiteral("localisation"), LocalisationEdit->text()},
                        {QStringLiteral("telephone"), TelephoneEdit->text()},
                        {QStringLiteral("fax"), FaxEdit->text()},
                        {QStringLiteral("adresse"), AdresseEdit->text()}});
            // The server writes the account and its rights, in a year
            // that has no account yet only.
            comptes::installerAdministrateur(code, login, MotDePasseAPEdit->text(), NomUtilisateurEdit->text(),
                                             TousLesDroits ? CodesDuCatalogue() : DroitsPremierAdministrateur());
        }
        // Reached only when no statement threw; the session changes only after this point.
        transaction.commit();
    } catch (const AppError& e) {
        dialogs().error(kErreur + e.message());
        return;
    }

    dialogs().information(QStringLiteral("PARAMETRES ENREGISTRES AVEC SUCCES"));
    // The session now names the new year, its database, and the administrator as the logged-in
    // user.
    m_session.AnneeActive = true;
    m_session.Annee = code;
    m_session.BaseDeDonnees = NomBaseDeDonneesAnnee(code);
    m_session.Login = login;
    m_session.Name = NomUtilisateurEdit->text();
    // The administrator's password stays with the server, not in the session.
    MotDePasseAPEdit->clear();
    ConfirmMotDePasseEdit->clear();
    // Tells the caller that the wizard completed rather than being quit.
    OK = true;
    accept();
}

void TAssistantConfig::BitBtn3Click() {
    switch (Etape) {
    case 1:
        afficher(Panel1);
        Etape = 0;
        BitBtn3->hide();
        break;
    case 2:
        afficher(Panel5);
        Etape = 1;
        break;
    case 3:
        afficher(Panel4);
        Etape = 2;
        break;
    case 4:
        // Num, set by etapeAnnee, decides where Back leads from the end page: to the administrator
        // page, or straight to the year page.
        afficher(Num == 1 ? Panel2 : Panel5);
        Etape = Num == 1 ? 3 : 1;
        BitBtn4->setText(QStringLiteral("&Suivant"));
        break;
    default:
        break;
    }
    BitBtn4->show();
}

// A No answer keeps the wizard open on its current page.
void TAssistantConfig::BitBtn5Click() {
    // The caller ends the program when the wizard did not complete.
    if (dialogs().confirmYesNo(QStringLiteral("Voulez-vous quitter le logiciel et le paramètrer plus tard?")))
        QDialog::reject();
}

// Escape lands here and asks first; BitBtn5Click calls QDialog::reject directly, so this override
// is not entered again.
void TAssistantConfig::reject() {
    BitBtn5Click();
}
