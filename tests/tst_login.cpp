// Login and the school-year session: attempts, suspended accounts, the
// server-date check, archive years, the first login of a teacher and a
// second login on the same run, against the test server.

#include "app/TAccueil.h"
#include "app/TFormInitMotDePasse.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/TParametre.h"
#include "data/YearDatabase.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QFile>
#include <QtTest>

using Box = ScriptedDialogs::Box;

namespace {
// The only year marked active in initTestCase; kArchive is stored as inactive, so choosing it
// leaves the session's AnneeActive false.
const QString kCurrent = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");
// Played once for each refused attempt, so five refusals give five entries, the fifth included,
// even though that one shows no box.
const QString kEchec = QStringLiteral("son/echec.wav");
const QString kIncorrect = QStringLiteral("Nom d'utilisateur ou mot de passe incorrect...");
const QString kInactif = QStringLiteral("Votre compte n'est pas actif.");
// Appended to the refusal shown on the third attempt of a count, whatever the cause: wrong
// password, suspended account or refused character.
const QString kDeuxEssais = QStringLiteral("\r\nIl vous reste 2 essais...");
// Shown as an information box after a first-login password change is accepted, just before the
// program ends.
const QString kMotDePasseChange =
    QStringLiteral("Votre mot de passe a été changé. Connectez-vous de nouveau avec le nouveau mot de passe.");
// Refusal for a user without CONSULTER_LES_ARCHIVES who logs in to kArchive; it is built from
// kArchive, so it follows that constant.
const QString kArchiveRefusee =
    QStringLiteral("Vous n'êtes pas autorisé à vous connecter pour  l'année scolaire ") + kArchive;

// Expected text when a password holds a refused character; the login window and the first-login
// form both use it. Example: refusCaractere("ł") puts ł between the guillemets.
QString refusCaractere(const QString& caractere) {
    return QStringLiteral("Le mot de passe ne peut pas contenir le caractère « %1 ».\r\n"
                          "Utilisez des lettres (accentuées ou non), des chiffres et les signes du clavier.")
        .arg(caractere);
}

// boxes().take() returns every box shown since the last take, so a single expected box is compared
// as a one-element list.
QList<Box> only(const char* kind, const QString& text) {
    return {Box{QString::fromLatin1(kind), text}};
}

// Turns text into a SQL string literal by doubling each single quote: O'Neil becomes 'O''Neil'.
// This keeps addUser's values from breaking the statement.
QString quoted(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Inserts a user into one year's tables, with its password hashed by the server's SHA1. etat "1"
// is an active account and "0" a suspended one in these tests, and is_enseignant defaults to "0".
// The accented-password test inserts a ready digest instead.
void addUser(const QString& year, const QString& login, const QString& pass, const QString& etat, const QString& nom,
             const QString& enseignant = QStringLiteral("0"), const QStringList& droits = {}) {
    testdb::exec(QStringLiteral("INSERT INTO %1(login, pass, etat, nom, is_enseignant) VALUES (%2, SHA1(%3), %4, %5, %6)")
                     .arg(TableAnnee(year, "utilisateur"), quoted(login), quoted(pass), quoted(etat), quoted(nom),
                          quoted(enseignant)));
    // One droits row per right; an empty list leaves the user with no rights at all.
    for (const QString& droit : droits)
        testdb::exec(QStringLiteral("INSERT INTO %1(utilisateur, droit) VALUES (%2, %3)")
                         .arg(TableAnnee(year, "droits"), quoted(login), quoted(droit)));
}

// Reads column n of the first row on the installation connection, so each query must alias its
// count as n.
int count(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Installation, sql).first().integer("n");
}
}  // namespace

// Each test gets a new main window and login window in init, and both are destroyed in cleanup.
// Because of this, the attempt counter and the Deconnexion flag never carry over from one test to
// the next.
class TestLogin : public Banc {
    Q_OBJECT

    std::unique_ptr<TAccueil> m_accueil;
    // Built with m_accueil as its owner window, and reset before it in cleanup.
    std::unique_ptr<TPassword> m_password;

    // Fills both fields and runs the validate handler directly. Each call counts as one attempt
    // for the window's counter.
    void login(const QString& user, const QString& pass) {
        m_password->EditLogin->setText(user);
        m_password->EditPassword->setText(pass);
        m_password->BitBtnValiderClick();
    }

    // Sets the year and runs the change handler, which switches the session to that year; the
    // archive test checks AnneeActive right after.
    void chooseYear(const QString& code) {
        m_password->ComboBoxAnnees->setCurrentText(code);
        m_password->ComboBoxAnneesChange();
    }

    // Success is read from visibility alone: the main window is shown and the login window is
    // hidden.
    bool loggedIn() const { return m_accueil->isVisible() && !m_password->isVisible(); }

private slots:
    // Runs once for the class. It creates both years and marks only kCurrent active. It gives both
    // years a French school name. It stores the English name, the mottos and the logo as kCurrent
    // parameters, which the successful-login test reads back in the title, labels and logo.
    void initTestCase() {
        ouvrirAnnee(kCurrent, {.acces = Ouverture::Aucun});
        testdb::recreateYear(kArchive);
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('%1', '1'), ('%2', '0')")
                         .arg(kCurrent, kArchive));
        for (const QString& year : {kCurrent, kArchive})
            testdb::exec(QStringLiteral("INSERT INTO %1(nom_fr) VALUES ('Lycée de la Réussite')")
                             .arg(TableAnnee(year, "configuration")));
        // The module is connected to kCurrent before the parameter updates that follow, each of
        // which names that year.
        testdb::connectModule(kCurrent);
        TParametre::Update(kCurrent, "VELMIS_SCHOOL_NAME_EN", "Success High School", {}, "CH", "");
        TParametre::Update(kCurrent, "VELMIS_SCHOOL_DEVISE_FR", "Travail - Succès", {}, "CH", "");
        TParametre::Update(kCurrent, "VELMIS_SCHOOL_DEVISE_EN", "Work - Success", {}, "CH", "");
        // The logo file comes from the source tree; its raw bytes are stored as an "IM" parameter.
        // The successful-login test expects a non-null pixmap from it.
        QFile logo(testdb::sourcePath("images/logo_horalinea.png"));
        QVERIFY(logo.open(QIODevice::ReadOnly));
        TParametre::Update(kCurrent, "VELMIS_LOGO_ETABLISSEMENT", {}, logo.readAll(), "IM", "");
    }

    // Runs before every test. It empties the users, rights and journal of both years. It also
    // clears the logger, so date-check counts start at zero, and opens a fresh session on
    // kCurrent.
    void init() {
        installerServices();
        testdb::clearYearTables(kCurrent, {"utilisateur", "droits", "journal"});
        testdb::clearYearTables(kArchive, {"utilisateur", "droits", "journal"});
        testdb::exec("DELETE FROM velmis.logger");
        testdb::openSession(kCurrent);

        m_accueil = std::make_unique<TAccueil>();
        m_password = std::make_unique<TPassword>(m_accueil.get());
        m_password->InitData();
        m_password->show();

        // Present in every test: active, not a teacher, and holding three rights that decide which
        // menus the successful-login test expects to see.
        addUser(kCurrent, "admin", "secret", "1", "Administrateur", "0",
                {"USR_IMPRESSION", "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES", "GESTION_NIVEAUX"});
    }

    // m_password is released before m_accueil, the window it was given at construction.
    void cleanup() {
        m_password.reset();
        m_accueil.reset();
        ranger({.boitesVues = true});
    }

    void successfulLoginFillsTheSessionAndShowsTheMainWindow() {
        login("admin", "secret");
        QVERIFY(loggedIn());
        const Session& s = Session::current();
        QCOMPARE(s.Login, QStringLiteral("admin"));
        QCOMPARE(s.Name, QStringLiteral("Administrateur"));
        QVERIFY(!s.IsEnseignant);
        QCOMPARE(QSet<QString>(s.Droits.begin(), s.Droits.end()),
                 QSet<QString>({"USR_IMPRESSION", "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES",
                                "GESTION_NIVEAUX"}));
        // The session must hold a server token, and that token must not carry the plain password.
        QVERIFY2(!s.Jeton.isEmpty() && !s.Jeton.contains(QStringLiteral("secret")), "no server session token");
        QVERIFY(m_password->EditPassword->text().isEmpty());
        // False after a plain login; the second-login test shows it true after a logout and false
        // again after the next login.
        QVERIFY(!m_password->Deconnexion);

        QCOMPARE(s.TitreApplication, QStringLiteral("VELMIS Horalinea 2019 - Lycée de la Réussite"));
        QCOMPARE(m_accueil->windowTitle(), s.TitreApplication);
        QCOMPARE(m_accueil->Label1->text(), QStringLiteral("Lycée de la Réussite -- Success High School"));
        QCOMPARE(m_accueil->Label2->text(), QStringLiteral("Travail - Succès -- Work - Success"));
        QVERIFY(!m_accueil->ImageLogo->pixmap().isNull());
        // The first status panel repeats the school-name label; the second holds the login and the
        // year.
        QCOMPARE(m_accueil->Panneaux[0]->texte(), m_accueil->Label1->text());
        QCOMPARE(m_accueil->Panneaux[1]->texte(), QStringLiteral("admin ---- Année académique 2026/2027"));
        // The menu rules of this user were applied.
        QVERIFY(m_accueil->entree("MenuFichierNiveau")->isVisible());
        QVERIFY(!m_accueil->entree("MenuFichierClasse")->isVisible());
        QVERIFY(m_accueil->entree("MenuAdministration")->isVisible());

        // A successful login plays only the opening sound and no failure sound.
        QCOMPARE(m_services->sounds().played, QStringList{"son/ouverture.wav"});
        // One accepted check of the server's date.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM logger WHERE is_ok = '1'"), 1);
        QCOMPARE(m_services->terminations, 0);
    }

    // Attempts 1, 2 and 4 get the plain refusal, attempt 3 adds the two-left notice, and the fifth
    // shows no box and ends the program.
    void fiveWrongPasswordsEndTheProgramOnTheFifth() {
        const QList<Box> expected = {{"error", kIncorrect},
                                     {"error", kIncorrect},
                                     {"error", kIncorrect + kDeuxEssais},
                                     {"error", kIncorrect}};
        for (int attempt = 1; attempt <= 4; ++attempt) {
            // Attempt 2 sends a quote-injection string, which must be refused like any other wrong
            // password.
            login("admin", attempt == 2 ? "admin' OR '1'='1" : "mauvais");
            // expected is indexed from zero, so attempt 3 takes expected[2], the one with
            // kDeuxEssais.
            QCOMPARE(boxes().take(), QList<Box>{expected[attempt - 1]});
            QVERIFY2(m_password->EditPassword->text().isEmpty(), "the wrong password stays in its field");
            QVERIFY(m_password->isVisible());
            QCOMPARE(m_services->terminations, 0);
        }
        login("admin", "mauvais");
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(m_services->terminations, 1);
        QCOMPARE(m_services->sounds().played, QStringList(5, kEchec));
        QVERIFY(!m_accueil->isVisible());
        // No password was accepted, so no date check ran and the logger stays empty.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM logger"), 0);  // no password passed
    }

    // A suspended account with the right password is refused with kInactif and uses up one
    // attempt.
    void suspendedAccountIsRefusedAndCountsAsAnAttempt() {
        addUser(kCurrent, "suspendu", "secret", "0", "Compte suspendu", "0", {"GESTION_NIVEAUX"});
        login("suspendu", "secret");
        QCOMPARE(boxes().take(), only("error", kInactif));
        login("inconnu", "secret");
        QCOMPARE(boxes().take(), only("error", kIncorrect));
        // The counter is shared: the third attempt, on the suspended account,
        // warns that two are left.
        login("suspendu", "secret");
        // On a suspended account, the third-attempt notice comes as a warning box, while a wrong
        // password gets an error box.
        QCOMPARE(boxes().take(), only("warning", kInactif + kDeuxEssais));
        // A suspended refusal keeps the typed password in its field, whereas a wrong password
        // clears it (compare the five-wrong-passwords test).
        QCOMPARE(m_password->EditPassword->text(), QStringLiteral("secret"));
        login("suspendu", "secret");
        QCOMPARE(boxes().take(), only("error", kInactif));
        login("suspendu", "secret");
        // The fifth attempt shows nothing and ends the program, leaving no user in the session.
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(Session::current().Login.isEmpty());
    }

    // Two wrong attempts, then hide and show: the next refusal carries no two-left notice, so
    // showing the window again resets the count.
    void showingTheWindowAgainRestartsTheCount() {
        login("admin", "mauvais");
        login("admin", "mauvais");
        // Discards the two refusals of the first round.
        boxes().take();
        m_password->hide();
        m_password->show();
        login("admin", "mauvais");
        QCOMPARE(boxes().take(), only("error", kIncorrect));  // first again, not third
    }

    void archiveYearNeedsTheArchivesRight() {
        addUser(kArchive, "ancien", "secret", "1", "Sans archives", "0", {"GESTION_NIVEAUX"});
        addUser(kArchive, "archiviste", "secret", "1", "Archiviste", "0", {"CONSULTER_LES_ARCHIVES"});
        chooseYear(kArchive);
        // kArchive was stored inactive, so the session switched year as soon as the handler ran.
        QVERIFY(!Session::current().AnneeActive);

        login("ancien", "secret");
        QCOMPARE(boxes().take(), only("error", kArchiveRefusee));
        QVERIFY(m_password->isVisible());
        QVERIFY(!m_accueil->isVisible());
        QVERIFY2(Session::current().Login.isEmpty(), "a refused user is left in the session");
        // A refused login counts although its password was right: the next
        // wrong password is the second attempt, the one after the third.
        login("ancien", "mauvais");
        QCOMPARE(boxes().take(), only("error", kIncorrect));
        login("ancien", "mauvais");
        QCOMPARE(boxes().take(), only("error", kIncorrect + kDeuxEssais));
        QCOMPARE(m_services->terminations, 0);

        // The archivist succeeds on the fourth attempt of the same count, so a count below five
        // does not block a user with the right.
        login("archiviste", "secret");
        QVERIFY(loggedIn());
        QCOMPARE(Session::current().Annee, kArchive);
        QCOMPARE(Session::current().Login, QStringLiteral("archiviste"));
    }

    // Each attempt has the correct password, yet all five are refused for lack of the right, and
    // the fifth ends the program as wrong passwords do.
    void refusedArchiveLoginsEndTheProgramOnTheFifthAttempt() {
        addUser(kArchive, "ancien", "secret", "1", "Sans archives", "0", {"GESTION_NIVEAUX"});
        chooseYear(kArchive);
        for (int attempt = 1; attempt <= 4; ++attempt) {
            login("ancien", "secret");
            QCOMPARE(boxes().take(), only("error", kArchiveRefusee));
        }
        login("ancien", "secret");
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(Session::current().Login.isEmpty());
    }

    void serverDateSetBackEndsTheProgram() {
        // Records an accepted date check for the server's current date.
        login("admin", "secret");  // today's accepted check
        QVERIFY(loggedIn());
        m_accueil->hide();
        m_password->show();
        // The installation connection reads the server's clock: move it back
        // one day for this session only.
        TAPDataModule::instance().execute(Connexion::Installation,
                                          "SET timestamp = UNIX_TIMESTAMP(NOW() - INTERVAL 1 DAY)");
        // The server date is now one day before the accepted check. The login is refused, logged
        // with is_ok '0', and the program ends.
        login("admin", "secret");
        QCOMPARE(boxes().take(), only("error", "Veuillez vouz assurer que la date du serveur est correcte."
                                                "\r\nL'application va maintenant se terminer."));
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_accueil->isVisible());
        QCOMPARE(count("SELECT COUNT(*) AS n FROM logger WHERE is_ok = '0'"), 1);
        // Puts the connection's clock back, so later tests on the same connection are not shifted
        // a day.
        TAPDataModule::instance().execute(Connexion::Installation, "SET timestamp = DEFAULT");
    }

    void teacherFirstLoginMustChooseANewPassword() {
        // A teacher whose password equals his login is sent to the first-login form.
        addUser(kCurrent, "12K07", "12K07", "1", "ONANA Paul", "1");
        QString caption;
        QString formLogin;
        bool startedEmpty = false;
        QList<Box> shownInside;
        // Receives each modal dialog; the lambda's return value is taken as that dialog's result,
        // and any dialog other than the first-login form is rejected.
        setModalHandler([&](QDialog& dialog) {
            auto* form = qobject_cast<TFormInitMotDePasse*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            caption = form->windowTitle();
            formLogin = form->Login;
            // Both new-password fields must be empty when the form opens.
            startedEmpty = form->EditNouveauMotDePasse->text().isEmpty() && form->EditConfirmerMotDePasse->text().isEmpty();
            // The confirmation differs from the new password, which gives the first warning.
            form->EditNouveauMotDePasse->setText("nouveau1");
            form->EditConfirmerMotDePasse->setText("nouveau2");
            form->BitBtnInitialiserClick();
            // The new password equals the matricule, which gives the second warning.
            form->EditNouveauMotDePasse->setText("12K07");
            form->EditConfirmerMotDePasse->setText("12K07");
            form->BitBtnInitialiserClick();
            // Takes the boxes of the two refusals before the accepted try, and records the
            // termination count to show that refusals inside the form do not end the program.
            shownInside = boxes().take();
            shownInside.append(Box{"terminations", QString::number(m_services->terminations)});
            // An accepted password; the form then sets its own result, which is returned.
            form->EditNouveauMotDePasse->setText("cahier2027");
            form->EditConfirmerMotDePasse->setText("cahier2027");
            form->BitBtnInitialiserClick();
            return form->result();
        });
        login("12K07", "12K07");
        QCOMPARE(caption, QStringLiteral("VELMIS Horalinea 2019 - Lycée de la Réussite -- Intialisation du mot de passe."));
        QCOMPARE(formLogin, QStringLiteral("12K07"));
        QVERIFY(startedEmpty);
        QCOMPARE(shownInside,
                 QList<Box>({{"warning", "La confirmation du mot de passe est incorrecte."},
                             {"warning", "BV saisir un mot de passe différent de votre matricule."},
                             {"terminations", "0"}}));
        // The new password is stored, journaled, the teacher is told to log
        // in again, and the program ends.
        QCOMPARE(boxes().take(), only("information", kMotDePasseChange));
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_accueil->isVisible());
        // After the change, the success sound follows the opening sound.
        QCOMPARE(m_services->sounds().played, QStringList({"son/ouverture.wav", "son/succes.wav"}));
        TAPDataModule& dm = TAPDataModule::instance();
        // Compares the stored hash on the server with SHA1 of the new password.
        QCOMPARE(testdb::scalar(QStringLiteral("SELECT pass = SHA1('cahier2027') FROM %1 WHERE login = '12K07'")
                                    .arg(TableAnnee(kCurrent, "utilisateur")))
                     .toInt(),
                 1);
        // Exactly one journal row describes the change.
        const SqlRows journal = dm.select(Connexion::Annee, "SELECT utilisateur, libelle, domaine, operation FROM journal");
        QCOMPARE(journal.size(), 1);
        QCOMPARE(journal.first().text("libelle"), QStringLiteral("Initialisation du mot de passe par l'utilisateur: 12K07"));
        QCOMPARE(journal.first().text("operation"), QStringLiteral("Modification"));
    }

    void loginTypedInAnotherCaseUsesTheStoredLogin() {
        addUser(kCurrent, "12K07", "12K07", "1", "ONANA Paul", "1", {"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"});
        QString formLogin;
        QList<Box> refusals;
        setModalHandler([&](QDialog& dialog) {
            auto* form = qobject_cast<TFormInitMotDePasse*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            formLogin = form->Login;
            // The matricule in another case or between blanks, and nothing.
            for (const char* refused : {"12k07", " 12K07 ", "", "   "}) {
                form->EditNouveauMotDePasse->setText(refused);
                form->EditConfirmerMotDePasse->setText(refused);
                form->BitBtnInitialiserClick();
            }
            refusals = boxes().take();
            // Closes the form without a new password; its result is what the handler returns.
            form->BitBtnFermerClick();
            return form->result();
        });
        // The server finds the account regardless of case and trailing blanks.
        login("12k07 ", "12K07");
        // The form receives the stored login, not the typed text.
        QCOMPARE(formLogin, QStringLiteral("12K07"));
        QCOMPARE(refusals, QList<Box>(4, Box{"warning", "BV saisir un mot de passe différent de votre matricule."}));
        const Session& s = Session::current();
        QCOMPARE(s.Login, QStringLiteral("12K07"));
        QCOMPARE(s.Droits, QStringList{"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"});
        QCOMPARE(m_accueil->Panneaux[1]->texte(), QStringLiteral("12K07 ---- Année académique 2026/2027"));
        // The session is filled from the stored account, and the program still ends because the
        // form was closed.
        QCOMPARE(m_services->terminations, 1);
    }

    // The sibling programs store SHA-1 of the Windows-1252 bytes. The digests
    // below were computed apart from the program, with Python:
    //   hashlib.sha1("Élève2026".encode("cp1252")).hexdigest()
    void passwordsAreHashedAsWindows1252Text() {
        // The accented user's digest is given as text, while the teacher's is computed by the
        // server from an ASCII password.
        testdb::exec("INSERT INTO " + TableAnnee(kCurrent, "utilisateur") +
                     "(login, pass, etat, nom, is_enseignant) VALUES "
                     "('eleve', 'fb66337cec5988e59bfb67e0a57e4f573bd7aecd', '1', 'Compte accentué', '0'),"
                     "('12K07', SHA1('12K07'), '1', 'ONANA Paul', '1')");
        // This succeeds only if the typed text is hashed from its Windows-1252 bytes.
        login("eleve", "Élève2026");
        QVERIFY(loggedIn());

        m_accueil->hide();
        m_password->show();
        QList<Box> shownInside;
        setModalHandler([&](QDialog& dialog) {
            auto* form = qobject_cast<TFormInitMotDePasse*>(&dialog);
            if (!form)
                return int(QDialog::Rejected);
            // ł has no Windows-1252 byte, so the form refuses it before checking anything else.
            form->EditNouveauMotDePasse->setText("cahier ł");
            form->EditConfirmerMotDePasse->setText("cahier ł");
            form->BitBtnInitialiserClick();
            shownInside = boxes().take();
            // Œ and € both exist in Windows-1252, so this password is accepted and stored as the
            // digest below.
            form->EditNouveauMotDePasse->setText("Œuvre€2027");
            form->EditConfirmerMotDePasse->setText("Œuvre€2027");
            form->BitBtnInitialiserClick();
            return form->result();
        });
        login("12K07", "12K07");
        QCOMPARE(shownInside, only("warning", refusCaractere("ł")));
        // hashlib.sha1("Œuvre€2027".encode("cp1252")).hexdigest()
        QCOMPARE(testdb::scalar("SELECT pass FROM " + TableAnnee(kCurrent, "utilisateur") + " WHERE login = '12K07'")
                     .toString(),
                 QStringLiteral("ccaf7a2e4657d188a0d5013b5bfa30c3ce2b3306"));
        // Ends like any accepted first-login change: information box, then termination.
        QCOMPARE(boxes().take(), only("information", kMotDePasseChange));
        QCOMPARE(m_services->terminations, 1);
    }

    // A refused character counts as an attempt, so the third try, with an emoji outside
    // Windows-1252, also carries the two-left notice.
    void passwordOutsideWindows1252IsRefusedAndCounts() {
        login("admin", "secret ł");
        QCOMPARE(boxes().take(), only("error", refusCaractere("ł")));
        login("admin", "mauvais");
        QCOMPARE(boxes().take(), only("error", kIncorrect));
        login("admin", "mauvais 😀");
        QCOMPARE(boxes().take(), only("error", refusCaractere("😀") + kDeuxEssais));
    }

    void teacherWhoClosesTheFirstLoginWindowCannotWork() {
        addUser(kCurrent, "12K07", "12K07", "1", "ONANA Paul", "1");
        bool opened = false;
        setModalHandler([&](QDialog& dialog) {
            auto* form = qobject_cast<TFormInitMotDePasse*>(&dialog);
            // Records whether the first-login form opened at all; any other dialog is left as it
            // is.
            opened = form != nullptr;
            if (form)
                form->BitBtnFermerClick();
            // After the close handler, the dialog's own result is returned.
            return dialog.result();
        });
        login("12K07", "12K07");
        QVERIFY(opened);
        QCOMPARE(m_services->terminations, 1);
        QVERIFY(!m_accueil->isVisible());
        // Closing the form leaves the password unchanged on the server.
        QCOMPARE(testdb::scalar("SELECT pass = SHA1('12K07') FROM " + TableAnnee(kCurrent, "utilisateur") +
                                " WHERE login = '12K07'")
                     .toInt(),
                 1);
    }

    void teacherWithAChosenPasswordLogsInDirectly() {
        addUser(kCurrent, "12K07", "cahier2027", "1", "ONANA Paul", "1");
        login("12K07", "cahier2027");  // the scripted modal handler would warn about any window
        QVERIFY(loggedIn());
        QVERIFY(Session::current().IsEnseignant);
        // An administrator whose password happens to equal his login is not asked.
        m_accueil->hide();
        m_password->show();
        // Not a teacher (is_enseignant defaults to "0"), so a password equal to the login opens no
        // form.
        addUser(kCurrent, "gestion", "gestion", "1", "Gestionnaire");
        login("gestion", "gestion");
        QVERIFY(loggedIn());
    }

    void secondLoginReplacesTheSession() {
        addUser(kCurrent, "12K07", "cahier2027", "1", "ONANA Paul", "1", {"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"});
        login("admin", "secret");
        QVERIFY(loggedIn());
        // Queues a yes answer for the confirmation box that the logout shows.
        boxes().answers.enqueue(true);
        m_accueil->DeconnexionClick();
        QCOMPARE(boxes().take(),
                 only("yesno", QStringLiteral("Êtes-vous sûr de vouloir vous déconnecter?")));
        QVERIFY(m_password->isVisible());
        // Set during a logout; the next successful login clears it again.
        QVERIFY(m_password->Deconnexion);
        QVERIFY(m_password->EditPassword->text().isEmpty());

        login("12K07", "cahier2027");
        QVERIFY(loggedIn());
        const Session& s = Session::current();
        QCOMPARE(s.Login, QStringLiteral("12K07"));
        QCOMPARE(s.Name, QStringLiteral("ONANA Paul"));
        QVERIFY(s.IsEnseignant);
        QCOMPARE(s.Droits, QStringList{"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"});
        QVERIFY(!m_password->Deconnexion);
        // The title names the school once, however many logins.
        QCOMPARE(s.TitreApplication, QStringLiteral("VELMIS Horalinea 2019 - Lycée de la Réussite"));
        QCOMPARE(m_accueil->Panneaux[1]->texte(), QStringLiteral("12K07 ---- Année académique 2026/2027"));
        // The teacher's menus, not the administrator's.
        QVERIFY(!m_accueil->entree("MenuAdministration")->isVisible());
        QVERIFY(!m_accueil->entree("MenuFichierNiveau")->isVisible());
        QVERIFY(m_accueil->entree("MenuEDTCahierDeTexteRemplir")->isVisible());
    }

    // The cancel handler empties both fields and leaves the window open.
    void cancelClearsBothFields() {
        m_password->EditLogin->setText("admin");
        m_password->EditPassword->setText("secret");
        m_password->BitBtnAnnulerClick();
        QVERIFY(m_password->EditLogin->text().isEmpty());
        QVERIFY(m_password->EditPassword->text().isEmpty());
    }
};

// Builds the application and runs each private slot as a test, with init and cleanup around each
// one and initTestCase once before all of them.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
