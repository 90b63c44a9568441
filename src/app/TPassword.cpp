/*
 * Runs the login window from start-up to a successful login. A timer started by main fires once
 * and runs the connection sequence, which may open the configuration assistant. Unless the
 * sequence asks for the login window, the program ends; otherwise the year list is filled and this
 * window replaces the main one. Choosing a year in the list moves the session to that year only
 * after a test connection to its database succeeds. Validation checks the login on the server,
 * counts the attempts, fills the session and dresses the main window, or opens the first-login
 * password dialog for a teacher. PeutFermer decides whether Escape and close events may actually
 * close the window.
 */
#include "app/TPassword.h"
#include "ui_TPassword.h"

#include "app/ConnectionSequence.h"
#include "app/TAccueil.h"
#include "app/TFormInitMotDePasse.h"
#include "data/APDataModule.h"
#include "data/AnneesScolaires.h"
#include "data/ServerClock.h"
#include "data/TParametre.h"
#include "data/Utilitaires.h"
#include "data/VerificationLogin.h"
#include "data/YearDatabase.h"
#include "platform/ApplicationExit.h"
#include "shell/TAssistantConfig.h"
#include "ui/CentrerFenetre.h"
#include "ui/DialogService.h"
#include "ui/Formulaire.h"
#include "ui/ModalRunner.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPixmap>

namespace {
// Shared by both failures in ComboBoxAnneesChange: the test connection refused and the year
// connection failing to open.
const QString kConnexionAnneeImpossible = QStringLiteral(
    "Impossible de se connecter au serveur de base de données.\r\nVeuillez vérifier les paramètres de connexion.");
}

TPassword::TPassword(TAccueil* accueil, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPassword>()), m_accueil(accueil) {
    m_accueil->setFenetreConnexion(this);
    ui->setupUi(this);
    PreparerFormulaire(this);
    setWindowTitle(kTitreApplication);
    // Frameless, so there is no title-bar close button; the window is left only through its
    // buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QString image = CheminImage(kImageLogoProgramme);
    // Without the image file the logo label keeps whatever the form gave it. With it, the image is
    // fitted into 72 by 72 pixels, keeping its proportions.
    if (QFileInfo::exists(image))
        ui->ImageLogo->setPixmap(QPixmap(image).scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The public pointers alias controls owned by ui and stay valid as long as ui lives.
    ComboBoxAnnees = ui->ComboBoxAnnees;
    LabelEtatAnnee = ui->LabelEtatAnnee;
    EditLogin = ui->EditLogin;
    EditPassword = ui->EditPassword;
    BitBtnValider = ui->BitBtnValider;
    BitBtnAnnuler = ui->BitBtnAnnuler;
    BitBtnQuitter = ui->BitBtnQuitter;

    TTTimerConnexion = new QTimer(this);
    TTTimerConnexion->setObjectName(QStringLiteral("TTTimerConnexion"));
    TTTimerConnexion->setInterval(10);

    connect(TTTimerConnexion, &QTimer::timeout, this, &TPassword::TTTimerConnexionTimer);
    connect(ComboBoxAnnees, &QComboBox::activated, this, &TPassword::ComboBoxAnneesChange);
    connect(BitBtnValider, &QPushButton::clicked, this, &TPassword::BitBtnValiderClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &TPassword::BitBtnAnnulerClick);
    connect(BitBtnQuitter, &QPushButton::clicked, this, &TPassword::BitBtnQuitterClick);
}

TPassword::~TPassword() = default;

void TPassword::TTTimerConnexionTimer() {
    // Stopped first because the sequence may run modal dialogs, whose event loop would otherwise
    // fire this slot again every 10 ms.
    TTTimerConnexion->stop();
    Deconnexion = false;

    Session& session = m_accueil->session();
    // The lambda lets the sequence open the assistant only when it needs it. Any outcome other
    // than AfficherConnexion ends the program without showing this window.
    if (SequenceConnexion(session, [this] { return ouvrirAssistant(); }) != IssueDemarrage::AfficherConnexion) {
        fermerEtTerminer();
        return;
    }
    InitData();
    m_accueil->hide();
    show();
    EditLogin->setFocus();
}

bool TPassword::ouvrirAssistant() {
    // Pre-fills the default school year. If VerifierServeur fails, it returns false without
    // showing the assistant; otherwise the result is the assistant's OK flag after its modal run.
    TAssistantConfig assistant(m_accueil->session(), this);
    assistant.AnneeScolaireEdit->setText(GetDefaultAnneeScolaire());
    if (!assistant.VerifierServeur())
        return false;
    runModal(assistant);
    return assistant.OK;
}

void TPassword::InitData() {
    const Session& session = m_accueil->session();
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Installation, QStringLiteral("SELECT code, active FROM annee_scolaire ORDER BY active DESC"));
    QStringList codes;
    for (const SqlRow& row : rows)
        codes.append(row.text(QStringLiteral("code")));
    codes.sort();  // the list keeps its years in alphabetical order
    ComboBoxAnnees->clear();
    ComboBoxAnnees->addItems(codes);
    // If the session's year is missing from the list, indexOf gives -1 and the combo shows no
    // selection.
    ComboBoxAnnees->setCurrentIndex(int(codes.indexOf(session.Annee)));
    afficherEtatAnnee();
}

void TPassword::afficherEtatAnnee() {
    const Session& s = m_accueil->session();
    if (s.AnneeEnPreparation) {
        LabelEtatAnnee->setText(QStringLiteral("Année en préparation :\npas encore l'année active."));
        LabelEtatAnnee->setStyleSheet(QStringLiteral("color: #a05a00; font-weight: bold;"));
    } else if (!s.AnneeActive) {
        LabelEtatAnnee->setText(QStringLiteral("Archive : année close."));
        LabelEtatAnnee->setStyleSheet(QStringLiteral("color: #555555;"));
    }
    // Visibility depends only on AnneeActive, so an active year hides the label whatever text it
    // last held.
    LabelEtatAnnee->setVisible(!s.AnneeActive);
}

// Triggered by activated, that is, only by a user choice, not by the setCurrentIndex calls made
// here or in InitData.
void TPassword::ComboBoxAnneesChange() {
    Session& session = m_accueil->session();
    TAPDataModule& dm = TAPDataModule::instance();
    bool change = false;
    try {
        const SqlRows rows = dm.select(Connexion::Installation,
                                       QStringLiteral("SELECT code, active FROM annee_scolaire WHERE code = :code"),
                                       {{QStringLiteral("code"), ComboBoxAnnees->currentText()}});
        // Zero or several rows give no message; the list just goes back to the session's year
        // below.
        if (rows.size() == 1) {
            const SqlRow& row = rows.first();
            const QString code = row.text(QStringLiteral("code"));
            const QString base = NomBaseDeDonneesAnnee(code);
            // The test uses a throwaway connection with the session's credentials, so a refusal
            // leaves the year connection untouched.
            if (!TestDatabaseConnection(base, session.Utilisateur, session.MotDePasse, session.Port,
                                        session.Serveur)) {
                dialogs().error(kConnexionAnneeImpossible);
            } else {
                // setParameters abandons any open transaction and closes the year connection
                // before pointing it at the new base. The connection is then opened and closed
                // once, to prove it works before the session switches.
                dm.setParameters(Connexion::Annee, session, base);
                try {
                    dm.connectAndDisconnect(Connexion::Annee);
                    DefinirAnneeSession(session, code, CodeAnneeActive());
                    change = true;
                } catch (const DbError&) {
                    dialogs().error(kConnexionAnneeImpossible);
                }
            }
        }
    } catch (const AppError& e) {
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
    if (!change) {
        // The session stays on its year: the list and the connection say so.
        ComboBoxAnnees->setCurrentIndex(ComboBoxAnnees->findText(session.Annee));
        // Needed because setParameters may already have pointed the year connection at the refused
        // base.
        dm.setParameters(Connexion::Annee, session, session.BaseDeDonnees);
    }
    afficherEtatAnnee();
}

// The caller has already counted this attempt. For example, attempts 1, 2 and 4 show the bare
// message, attempt 3 appends the two-left notice, and attempt 5 ends the program with only the
// failure sound.
void TPassword::refuserTentative(const QString& message, bool compteSuspendu) {
    PlayFailureSound();
    if (m_tentatives == 5) {
        fermerEtTerminer();
        return;
    }
    // After a suspended-account refusal, the typed password and the focus are kept.
    if (!compteSuspendu) {
        EditPassword->clear();
        EditPassword->setFocus();
    }
    const QString reste = QStringLiteral("\r\nIl vous reste 2 essais...");
    if (m_tentatives == 3 && compteSuspendu)
        dialogs().warning(message + reste);
    else if (m_tentatives == 3)
        dialogs().error(message + reste);
    else
        dialogs().error(message);
}

void TPassword::BitBtnValiderClick() {
    Session& session = m_accueil->session();
    TAPDataModule& dm = TAPDataModule::instance();
    const QString motDePasse = EditPassword->text();
    try {
        // The login is checked against the session's current year, which the year list may have
        // changed. If VerifierLogin throws, the catch below runs and no attempt is counted.
        const ResultatLogin resultat = VerifierLogin(session.Annee, EditLogin->text(), motDePasse);
        // Every answer counts as an attempt, a refused character too.
        ++m_tentatives;
        switch (resultat.issue) {
            case IssueLogin::MotDePasseInvalide:
            case IssueLogin::Incorrecte:
            case IssueLogin::CompteBloque:
                refuserTentative(resultat.message, false);
                return;
            case IssueLogin::CompteSuspendu:
                refuserTentative(resultat.message, true);
                return;
            // A server date problem ends the program at once, whatever the attempt count.
            case IssueLogin::DateServeur:
                dialogs().error(resultat.message + QStringLiteral("\r\nL'application va maintenant se terminer."));
                fermerEtTerminer();
                return;
            case IssueLogin::AnneeRefusee:
                // A refused login, though the password was right: it counts,
                // so that a known password does not open unlimited guesses.
                if (m_tentatives >= 5) {
                    PlayFailureSound();
                    fermerEtTerminer();
                    return;
                }
                dialogs().error(resultat.message);
                EditPassword->setFocus();
                return;
            case IssueLogin::Acceptee:
                break;
        }
        // The server matched the typed login regardless of case and trailing
        // blanks: from here on the session, the rights, the journal and the
        // first-login check use the login as stored.
        const QString login = resultat.login;

        // With no configuration row, nomFr stays empty, and the banner and title get an empty
        // school name.
        const SqlRows configuration = dm.select(Connexion::Annee, QStringLiteral("SELECT nom_fr FROM configuration"));
        const QString nomFr =
            configuration.isEmpty() ? QString() : configuration.first().text(QStringLiteral("nom_fr"));
        const ParametresLus parametres(session.Annee, {TParametre::LogoEtablissement, TParametre::NomEtablissementEn,
                                                      TParametre::DeviseFr, TParametre::DeviseEn});
        const QByteArray logo = parametres.image(TParametre::LogoEtablissement);
        // The first banner joins the French and English school names, and the second the French
        // and English mottos, each separated by " -- ".
        const QString banniere1 = nomFr + QStringLiteral(" -- ") + parametres.texte(TParametre::NomEtablissementEn);
        const QString banniere2 = parametres.texte(TParametre::DeviseFr) + QStringLiteral(" -- ") +
                                  parametres.texte(TParametre::DeviseEn);
        Deconnexion = false;

        // The session changes only once the login is accepted: a refused one
        // leaves nothing of the refused user behind.
        session.Login = login;
        session.Jeton = resultat.jeton;
        session.Name = resultat.nom;
        session.IsEnseignant = resultat.enseignant;
        session.Droits = resultat.droits;
        // Built from the program's own title, not the current one, so that
        // the school's name is not appended again at every login.
        session.TitreApplication = kTitreApplication + QStringLiteral(" - ") + nomFr;
        if (session.AnneeEnPreparation)
            session.TitreApplication += QStringLiteral(" - Année %1 en préparation").arg(session.Annee);

        m_accueil->AfficherEtablissement(banniere1, banniere2, logo);
        m_accueil->setWindowTitle(session.TitreApplication);
        m_accueil->AppliquerReglesMenus();
        PlayOpeningSound();
        // From here on, Escape and close events may close the window; the next non-spontaneous
        // showing sets PeutFermer back to false.
        PeutFermer = true;
        EditPassword->clear();
        hide();

        // The server told whether the password is still the initial one.
        if (session.IsEnseignant && resultat.premiereConnexion) {
            // The main window is the parent because this window is already hidden.
            TFormInitMotDePasse initialisation(m_accueil);
            initialisation.Login = session.Login;
            initialisation.setWindowTitle(session.TitreApplication +
                                          QStringLiteral(" -- Intialisation du mot de passe."));
            runModal(initialisation);
            return;  // the program ends whatever the teacher did
        }
        // The main window appears only after a login that needs no first password change.
        m_accueil->show();
    } catch (const AppError& e) {
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
}

// Clears the fields only; the attempt count is kept, so clearing gives no extra tries.
void TPassword::BitBtnAnnulerClick() {
    EditLogin->clear();
    EditPassword->clear();
    EditLogin->setFocus();
}

void TPassword::BitBtnQuitterClick() {
    if (dialogs().confirmYesNo(QStringLiteral("Êtes-vous sûr de vouloir fermer Horalinea?")))
        fermerEtTerminer();
}

// PeutFermer is set first so that any close event arriving while the program ends is accepted.
void TPassword::fermerEtTerminer() {
    PeutFermer = true;
    hide();
    TerminerApplication();
}

void TPassword::showEvent(QShowEvent* event) {
    // A window coming back from the task bar is not a new showing.
    if (!event->spontaneous()) {
        PeutFermer = false;
        m_tentatives = 0;
        CentrerFenetre(this);
    }
    QDialog::showEvent(event);
}

void TPassword::closeEvent(QCloseEvent* event) {
    // Until a login succeeds or the program ends, close requests are ignored.
    if (PeutFermer)
        event->accept();
    else
        event->ignore();
}

void TPassword::reject() {
    // Escape must not slip past the login: it is the keyboard's "Quitter",
    // which asks before ending the program.
    if (PeutFermer)
        QDialog::reject();
    else
        BitBtnQuitterClick();
}
