// The installation wizard: its five pages forward and back, missing
// databases, a year that is already set up, and the final writes, which are
// all-or-nothing across the installation and the year databases.

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/CatalogueDroits.h"
#include "data/MotDePasse.h"
#include "data/ServerClock.h"
#include "data/YearDatabase.h"
#include "shell/TAssistantConfig.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/ServeurTls.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QTemporaryDir>
#include <QtTest>

using Box = ScriptedDialogs::Box;

namespace {

// The final write's error box starts with this text and carries the server's own message after it,
// as failureAtTheLastStatementLeavesNothingBehind checks with startsWith and contains.
const QString kErreur = QStringLiteral("Une erreur est survenue. \r\n");
const QString kSucces = QStringLiteral("PARAMETRES ENREGISTRES AVEC SUCCES");
// Asked as the administrator page is left. The answer queued in boxes().answers decides the
// rights: true gives the whole catalogue, false only DroitsPremierAdministrateur.
const QString kTousLesDroits = QStringLiteral("Attribuer tous les droits à cet administrateur ?");

// Reads column "n" of the first row on the installation connection, so every query passed here
// must alias its count as n and return a row.
int count(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Installation, sql).first().integer("n");
}

// Reads only the first four characters, so "2024/2025" gives 2025 and then "2025/2026". A code
// whose first four characters are not a number makes toInt return 0 and the result "1/2".
QString nextYear(const QString& code) {
    const int start = code.left(4).toInt() + 1;
    return QStringLiteral("%1/%2").arg(start).arg(start + 1);
}

}  // namespace

// Each test slot gets a fresh wizard from init(), over an empty year list and empty configuration,
// utilisateur and droits tables in both year databases. cleanup() drops the trigger one test may
// leave and destroys the wizard before the bench is tidied.
class TestAssistant : public Banc {
    Q_OBJECT

    QString m_year;   // the default year code, as start-up proposes it
    // Always nextYear(m_year), so it differs from m_year and initTestCase gives it a database; it
    // stands for a year that exists but is not listed.
    QString m_other;  // another year whose database exists
    // Built in init and reset in cleanup, so no wizard outlives the session it was given.
    std::unique_ptr<TAssistantConfig> m_wizard;

    // Valid only between init and cleanup, while m_wizard holds a wizard.
    TAssistantConfig& w() { return *m_wizard; }

    // BitBtn4 is the forward button, labelled "&Suivant" and "&Terminer" on the last page. A click
    // runs the current page's checks, and on the last page it runs the final write.
    void next() { w().BitBtn4Click(); }

    // From the welcome page through the year page.
    void typeYear(const QString& code) {
        // Step 0 is the welcome page. Skipping the click when already on the year page lets a test
        // call this again after going back to step 1.
        if (w().Etape == 0)
            next();
        w().AnneeScolaireEdit->setText(code);
        // Leaving the year page decides the route: the school page for a year not yet set up, the
        // last page for one already set up, or staying with an information box when a database is
        // missing.
        next();
    }

    // From the school page to the last one, with a valid administrator,
    // given every right or not.
    void fillSchoolAndAdministrator(const QString& login = "admin", const QString& pass = "secret",
                                    bool tousLesDroits = true) {
        // The caller must have reached the school page, that is, typed a year that is not yet
        // configured.
        QCOMPARE(w().PageCourante(), w().Panel4);
        next();
        QCOMPARE(w().PageCourante(), w().Panel2);
        w().LoginEdit->setText(login);
        w().MotDePasseAPEdit->setText(pass);
        w().ConfirmMotDePasseEdit->setText(pass);
        // Queued before the click because the yes/no box is answered during next() from the front
        // of the queue.
        boxes().answers.enqueue(tousLesDroits);
        next();
        // take() returns the boxes recorded so far and empties the list, so each check sees only
        // the boxes of the step just taken.
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", kTousLesDroits})});
        QCOMPARE(w().PageCourante(), w().Panel6);
    }

    // The login is bound as a parameter, so a quoted login such as d'Arc needs no escaping. The
    // list is sorted so comparisons ignore row order.
    QStringList droitsDe(const QString& login) {
        QStringList droits;
        for (const SqlRow& row :
             TAPDataModule::instance().select(Connexion::Installation,
                                              "SELECT droit FROM " + yearTable("droits") + " WHERE utilisateur = :login",
                                              {{"login", login}}))
            droits << row.text("droit");
        droits.sort();
        return droits;
    }

    // Object names are compared so that a failure prints readable page names; the page and the
    // step number must both agree.
    void expectStep(QWidget* page, int etape) {
        QCOMPARE(w().PageCourante()->objectName(), page->objectName());
        QCOMPARE(w().Etape, etape);
    }

    // A table of m_year's year database, for queries run on the installation connection.
    QString yearTable(const QString& table) const { return TableAnnee(m_year, table); }

private slots:
    // Runs once. m_year is the year start-up would propose, and both year databases are recreated,
    // so only an unrelated code such as 2031/2032 lacks a database.
    void initTestCase() {
        testdb::recreateVelmis();
        testdb::connectModule("2000/2001");
        m_year = GetDefaultAnneeScolaire();
        m_other = nextYear(m_year);
        testdb::recreateYear(m_year);
        testdb::recreateYear(m_other);
    }

    // Runs before every test: the year list and the three per-year tables are emptied in both
    // years, the current session is reset, and a new wizard is built on it.
    void init() {
        installerServices();
        testdb::exec("DELETE FROM velmis.annee_scolaire");
        for (const QString& year : {m_year, m_other})
            testdb::clearYearTables(year, {"configuration", "utilisateur", "droits"});
        testdb::connectModule("2000/2001");
        Session& s = Session::current();
        s = Session{};
        // Assigns only the ConnectionSettings part, so the otherwise empty session carries the
        // test server's connection settings.
        static_cast<ConnectionSettings&>(s) = testdb::settings();
        m_wizard = std::make_unique<TAssistantConfig>(s);
        // Pins the year field to m_year whatever the wizard proposed on its own.
        m_wizard->AnneeScolaireEdit->setText(m_year);
    }

    void cleanup() {
        // IF EXISTS keeps this harmless for the tests that never create the trigger. Dropping it
        // here, even after a failed test, keeps later inserts into droits from being refused.
        testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS `%1`.refuser_droits").arg(IdentifiantBaseAnnee(m_year)));
        m_wizard.reset();
        ranger({.boitesVues = true});
    }

    // Before any step: Back is hidden, the default school and administrator values are filled in,
    // and OK stays false until the final write succeeds.
    void opensOnTheWelcomePage() {
        expectStep(w().Panel1, 0);
        QVERIFY(w().BitBtn3->isHidden());
        QCOMPARE(w().BitBtn4->text(), QStringLiteral("&Suivant"));
        QCOMPARE(w().windowTitle(), QStringLiteral("AcademiaPilot Version 1.0 -- Assistant de Configuration"));
        QCOMPARE(w().NomEtablissementEdit->text(), QStringLiteral("ETABLISSEMENT DU SUCCES"));
        QCOMPARE(w().LocalisationEdit->text(), QStringLiteral("Quartier du succès"));
        QCOMPARE(w().NomUtilisateurEdit->text(), QStringLiteral("Administrateur"));
        QCOMPARE(w().LoginEdit->text(), QStringLiteral("admin"));
        QVERIFY(!w().OK);
    }

    void fullInstallationRecordsYearSchoolAndAdministrator() {
        // An earlier active year gives way to the new one.
        testdb::exec("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('2019/2020', '1')");
        typeYear(m_year);
        expectStep(w().Panel4, 2);
        // Both are set after the year page for a year that is neither listed nor configured.
        QVERIFY(w().flag);
        QVERIFY(w().ConfigurationVide);

        // Spaces alone count as no name, and the spaces around the later name are trimmed: it is
        // stored as "Lycée de l'Espoir".
        w().NomEtablissementEdit->setText("   ");
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Veuillez entrer le nom de l'établissement scolaire."})});
        expectStep(w().Panel4, 2);
        w().NomEtablissementEdit->setText("  Lycée de l'Espoir  ");
        w().DeviseEdit->setText("Savoir - Vouloir");
        w().TelephoneEdit->setText("222 33 44 55");
        next();
        expectStep(w().Panel2, 3);

        // Three characters are refused; the message asks for at least four.
        w().LoginEdit->setText("abc");
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Veuillez entrer un login d'au moins quatre caractères."})});
        // The first account holds the administration rights: no empty or
        // short password, even confirmed.
        w().LoginEdit->setText("admin");
        // Neither the empty password nor a five-character one passes, even with a matching
        // confirmation, and the page stays at step 3.
        for (const QString& court : {QString(), QStringLiteral("12345")}) {
            w().MotDePasseAPEdit->setText(court);
            w().ConfirmMotDePasseEdit->setText(court);
            next();
            QCOMPARE(boxes().take(), QList<Box>{Box({"error", kMotDePasseTropCourt})});
            expectStep(w().Panel2, 3);
        }
        // Values are bound: a quote in the login or the password is stored as typed.
        w().LoginEdit->setText("d'Arc");
        w().NomUtilisateurEdit->setText("Jeanne d'Arc");
        w().MotDePasseAPEdit->setText("p@ss'1");
        // Both passwords are long enough, so this pair reaches the confirmation check, which fails
        // on the last character only.
        w().ConfirmMotDePasseEdit->setText("p@ss'2");
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "La confirmation du mot de passe est incorrecte."})});
        w().ConfirmMotDePasseEdit->setText("p@ss'1");
        // Only the administration rights, as before every right was offered.
        boxes().answers.enqueue(false);
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", kTousLesDroits})});
        expectStep(w().Panel6, 4);
        QCOMPARE(w().BitBtn4->text(), QStringLiteral("&Terminer"));

        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kSucces})});
        QVERIFY(w().OK);
        QCOMPARE(w().result(), int(QDialog::Accepted));

        // Each comparison with CURDATE() yields 1 or 0, which the checks below read as "today" and
        // "ended".
        const SqlRows years = TAPDataModule::instance().select(
            Connexion::Installation,
            "SELECT code, active, date_debut = CURDATE() AS today, date_fin = CURDATE() AS ended, nom_etablissement "
            "FROM annee_scolaire ORDER BY code");
        // Ordered by code, 2019/2020 comes first and m_year second, as the checks on years[1]
        // require.
        QCOMPARE(years.size(), 2);
        QCOMPARE(years[0].text("active"), QStringLiteral("0"));
        QCOMPARE(years[0].integer("ended"), 1);
        QCOMPARE(years[1].text("code"), m_year);
        QCOMPARE(years[1].text("active"), QStringLiteral("1"));
        QCOMPARE(years[1].integer("today"), 1);
        QCOMPARE(years[1].text("nom_etablissement"), QStringLiteral("Lycée de l'Espoir"));

        const SqlRows configuration = TAPDataModule::instance().select(
            Connexion::Installation,
            "SELECT nom_fr, devise_fr, localisation, telephone FROM " + yearTable("configuration"));
        QCOMPARE(configuration.size(), 1);
        QCOMPARE(configuration[0].text("nom_fr"), QStringLiteral("Lycée de l'Espoir"));
        QCOMPARE(configuration[0].text("devise_fr"), QStringLiteral("Savoir - Vouloir"));
        QCOMPARE(configuration[0].text("localisation"), QStringLiteral("Quartier du succès"));
        QCOMPARE(configuration[0].text("telephone"), QStringLiteral("222 33 44 55"));

        const SqlRows users = TAPDataModule::instance().select(
            Connexion::Installation, "SELECT login, etat, nom, is_enseignant FROM " + yearTable("utilisateur"));
        // The doubled quote is SQL escaping for p@ss'1; the check requires the stored pass to
        // equal its SHA1 hash.
        QCOMPARE(testdb::scalar("SELECT pass = SHA1('p@ss''1') FROM " + yearTable("utilisateur")).toInt(), 1);
        QCOMPARE(users.size(), 1);
        QCOMPARE(users[0].text("login"), QStringLiteral("d'Arc"));
        QCOMPARE(users[0].text("etat"), QStringLiteral("1"));
        QCOMPARE(users[0].text("nom"), QStringLiteral("Jeanne d'Arc"));
        QCOMPARE(users[0].text("is_enseignant"), QStringLiteral("0"));

        QStringList expected = DroitsPremierAdministrateur();
        expected.sort();
        QCOMPARE(droitsDe("d'Arc"), expected);
        // Nine rows in the whole table, all belonging to d'Arc, so no other login received rights.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("droits")), 9);

        // A successful finish moves the current session to the new year, its database and the new
        // account.
        const Session& s = Session::current();
        QCOMPARE(s.Annee, m_year);
        QCOMPARE(s.BaseDeDonnees, NomBaseDeDonneesAnnee(m_year));
        QVERIFY(s.AnneeActive);
        QCOMPARE(s.Login, QStringLiteral("d'Arc"));
        QCOMPARE(s.Name, QStringLiteral("Jeanne d'Arc"));
        QVERIFY(w().MotDePasseAPEdit->text().isEmpty());
    }

    // The rights question comes back with the administrator page: the
    // last answer given is the one kept.
    void rightsFollowTheLastAnswer() {
        typeYear(m_year);
        fillSchoolAndAdministrator("admin", "secret", false);
        // Back returns to the administrator page, and leaving it again asks the rights question
        // again, this time answered yes.
        w().BitBtn3Click();
        boxes().answers.enqueue(true);
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", kTousLesDroits})});
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kSucces})});
        QCOMPARE(droitsDe("admin").size(), CodesDuCatalogue().size());
        // The catalogue has 90 codes, so the full grant is told apart from the 9
        // first-administrator rights.
        QCOMPARE(CodesDuCatalogue().size(), 90);
    }

    // A server that compares table names with regard to case would let the
    // wizard run to its last page and fail there on `CONFIGURATION`: it is
    // refused as the wizard opens, saying what to change, and the program
    // ends without showing it.
    void serverComparingTableNamesWithCaseIsRefusedAtOpening() {
        ServeurTls serveur(ServeurTls::Presente::SansTls);  // a bare server keeps Linux's default, 0
        QVERIFY2(serveur.demarre(), qPrintable(serveur.erreur()));
        ConnectionSettings s = serveur.settings();
        // Start-up needs an installation database with an annee_scolaire table to get as far as
        // the server check.
        s.BaseDeDonneesAP = "velmis";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "casse");
            db.setHostName(s.Serveur);
            db.setPort(s.Port.toInt());
            db.setUserName(s.Utilisateur);
            db.setPassword(s.MotDePasse);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("CREATE DATABASE velmis"));
            QVERIFY(q.exec("CREATE TABLE velmis.annee_scolaire (code VARCHAR(9), active CHAR(1))"));
            QVERIFY(q.exec("SELECT @@lower_case_table_names") && q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
        QSqlDatabase::removeDatabase("casse");
        QTemporaryDir systemDir;
        // Start-up reads its settings file from VELMIS_SYSTEM_DIR, here a temporary directory
        // holding settings for this server.
        testdb::ScopedEnv systemDirectory("VELMIS_SYSTEM_DIR", systemDir.path().toUtf8());
        QVERIFY(WriteConnectionSettings(systemDir.filePath("config_velmis.ini"), s, ProgramPassPhrase()));
        TAccueil accueil;
        TPassword password(&accueil);
        bool shown = false;
        // Records any modal dialog and rejects it; the test requires that none is shown.
        setModalHandler([&](QDialog&) {
            shown = true;
            return int(QDialog::Rejected);
        });
        accueil.show();
        // Calls the timer slot directly, so start-up connects now without waiting for the timer.
        password.TTTimerConnexionTimer();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues[0].kind, QStringLiteral("error"));
        // The single error box must name the server's current value, the line to add under
        // [mysqld], and the restart.
        for (const QString& part : {QStringLiteral("lower_case_table_names = 0"),
                                    QStringLiteral("« lower_case_table_names = 1 » à la section [mysqld]"),
                                    QStringLiteral("redémarrez-le")})
            QVERIFY2(vues[0].text.contains(part), qPrintable(vues[0].text));
        QVERIFY(!shown);
        // The program is asked to end exactly once.
        QCOMPARE(m_services->terminations, 1);
        password.PeutFermer = true;
        // The test server ignores case: the same check lets the wizard open.
        testdb::connectModule("2000/2001");
        QVERIFY(w().VerifierServeur());
        QVERIFY(boxes().take().isEmpty());
    }

    // One row types a year code that has no database; the other drops the installation database
    // and keeps m_year.
    void missingDatabaseKeepsTheYearPage_data() {
        QTest::addColumn<bool>("dropInstallation");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::newRow("year database") << false << "2031/2032"
                                       << "LA BASE DE DONNEE POUR L'ANNEE 2031/2032 N'EXISTE PAS";
        QTest::newRow("installation database") << true << m_year << "LA BASE DE DONNEE N'EXISTE PAS";
    }
    void missingDatabaseKeepsTheYearPage() {
        QFETCH(bool, dropInstallation);
        QFETCH(QString, year);
        QFETCH(QString, message);
        if (dropInstallation)
            testdb::exec("DROP DATABASE velmis");
        typeYear(year);
        if (dropInstallation)
            testdb::recreateVelmis();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", message})});
        expectStep(w().Panel5, 1);
        // Nothing is added to the year list when the wizard stops on the year page.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM velmis.annee_scolaire"), 0);
    }

    void yearAlreadySetUpJumpsToTheEndAndWritesNothing() {
        // A listed year with a configuration row counts as already set up.
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('%1', '1')").arg(m_year));
        testdb::exec("INSERT INTO " + yearTable("configuration") + "(nom_fr) VALUES ('Lycée existant')");
        typeYear(m_year);
        expectStep(w().Panel6, 4);
        QCOMPARE(w().Num, 0);
        QCOMPARE(w().BitBtn4->text(), QStringLiteral("&Terminer"));
        // Back goes to the year page, not to the skipped ones.
        w().BitBtn3Click();
        expectStep(w().Panel5, 1);
        QCOMPARE(w().BitBtn4->text(), QStringLiteral("&Suivant"));
        // From the year page, next goes straight back to the last page, and Terminer only reports
        // success.
        next();
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kSucces})});
        QVERIFY(w().OK);
        // Nothing is written: one listed year, the existing configuration row and no account, yet
        // the session still moves to m_year.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM velmis.annee_scolaire"), 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("configuration")), 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("utilisateur")), 0);
        QCOMPARE(Session::current().Annee, m_year);
    }

    // The year, the school, the account and its rights are one change: the
    // server refusing the last statement leaves none of them, so the next
    // start opens the wizard again instead of a year nobody can log into.
    void failureAtTheLastStatementLeavesNothingBehind() {
        testdb::exec("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('2019/2020', '1')");
        // Every insert into m_year's droits table now fails with SQLSTATE 45000, so the rights,
        // written last, are refused.
        testdb::exec(QStringLiteral("CREATE TRIGGER `%1`.refuser_droits BEFORE INSERT ON `%1`.droits FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Droits refuses par le serveur'")
                         .arg(IdentifiantBaseAnnee(m_year)));
        typeYear(m_year);
        fillSchoolAndAdministrator();
        // Terminer fails: one error box, OK stays false, and the wizard stays on its last page so
        // it can be retried.
        next();
        const QList<Box> shown = boxes().take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("error"));
        QVERIFY2(shown[0].text.startsWith(kErreur), qPrintable(shown[0].text));
        QVERIFY2(shown[0].text.contains("Droits refuses par le serveur"), qPrintable(shown[0].text));
        QVERIFY(!w().OK);
        expectStep(w().Panel6, 4);

        // All or nothing: the earlier year is still active with no end date, and no configuration,
        // account or session login is left.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM velmis.annee_scolaire"), 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM velmis.annee_scolaire WHERE code = '2019/2020' AND active = '1' "
                       "AND date_fin IS NULL"),
                 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("configuration")), 0);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("utilisateur")), 0);
        QVERIFY(Session::current().Login.isEmpty());

        // Once the cause is gone, the same wizard finishes.
        testdb::exec(QStringLiteral("DROP TRIGGER `%1`.refuser_droits").arg(IdentifiantBaseAnnee(m_year)));
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kSucces})});
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("droits")), int(CodesDuCatalogue().size()));
        // Only the new year is left active, because the earlier one was turned off in the same
        // write.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM velmis.annee_scolaire WHERE active = '1'"), 1);
    }

    void anotherYearTypedAfterComingBackIsDecidedAgain() {
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire(code, active) VALUES ('%1', '1')").arg(m_year));
        // Leaving the year page again after going back repeats the decision for the newly typed
        // code instead of keeping the earlier one.
        typeYear(m_other);  // not listed yet: it would be added
        QVERIFY(w().flag);
        w().BitBtn3Click();
        typeYear(m_year);  // listed, with no school yet: only the school and the account
        QVERIFY(!w().flag);
        fillSchoolAndAdministrator();
        next();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kSucces})});
        // m_other was never added to the list and received no account; only m_year's tables were
        // written.
        QCOMPARE(count("SELECT COUNT(*) AS n FROM velmis.annee_scolaire"), 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + yearTable("utilisateur")), 1);
        QCOMPARE(count("SELECT COUNT(*) AS n FROM " + TableAnnee(m_other, "utilisateur")), 0);
    }

    // Back retraces the pages one by one. Back is hidden only on the welcome page, and Next's
    // label returns to "&Suivant" away from the last page.
    void backRetracesEachStep() {
        typeYear(m_year);
        fillSchoolAndAdministrator();
        expectStep(w().Panel6, 4);
        w().BitBtn3Click();
        expectStep(w().Panel2, 3);
        QCOMPARE(w().BitBtn4->text(), QStringLiteral("&Suivant"));
        w().BitBtn3Click();
        expectStep(w().Panel4, 2);
        w().BitBtn3Click();
        expectStep(w().Panel5, 1);
        QVERIFY(!w().BitBtn3->isHidden());
        w().BitBtn3Click();
        expectStep(w().Panel1, 0);
        QVERIFY(w().BitBtn3->isHidden());
        QVERIFY(!w().BitBtn4->isHidden());
    }

    // The quit button and Escape both ask the same question; only a yes closes the wizard, and OK
    // stays false.
    void quitAsksFirst() {
        const Box question{"yesno", "Voulez-vous quitter le logiciel et le paramètrer plus tard?"};
        boxes().answers.enqueue(false);
        w().BitBtn5Click();
        QCOMPARE(w().result(), 0);
        // Escape asks the same question.
        boxes().answers.enqueue(false);
        w().reject();
        QCOMPARE(w().result(), 0);
        boxes().answers.enqueue(true);
        w().BitBtn5Click();
        QCOMPARE(w().result(), int(QDialog::Rejected));
        QVERIFY(!w().OK);
        // One question for each of the three attempts, in order.
        QCOMPARE(boxes().take(), QList<Box>({question, question, question}));
    }

    // From an empty installation to a logged-in administrator: start-up
    // opens the wizard, which completes; the login window follows and the
    // new account opens the user administration.
    void startUpThroughTheWizardToTheFirstLogin() {
        // Start-up reads these settings from the temporary directory and reaches the test
        // databases with an empty year list.
        QTemporaryDir systemDir;
        testdb::ScopedEnv systemDirectory("VELMIS_SYSTEM_DIR", systemDir.path().toUtf8());
        QVERIFY(WriteConnectionSettings(systemDir.filePath("config_velmis.ini"), testdb::settings(),
                                        ProgramPassPhrase()));
        TAccueil accueil;
        TPassword password(&accueil);
        QString proposed;
        // Runs in place of the wizard's modal loop. Three clicks go from the welcome page through
        // the year page and the school page with its default values; then the passwords are set,
        // the rights question is answered, and Terminer is clicked. The wizard's own result goes
        // back to start-up.
        setModalHandler([&](QDialog& dialog) {
            auto* wizard = qobject_cast<TAssistantConfig*>(&dialog);
            // Any dialog other than the wizard is rejected.
            if (!wizard)
                return int(QDialog::Rejected);
            proposed = wizard->AnneeScolaireEdit->text();
            wizard->BitBtn4Click();
            wizard->BitBtn4Click();
            wizard->BitBtn4Click();
            wizard->MotDePasseAPEdit->setText("secret");
            wizard->ConfirmMotDePasseEdit->setText("secret");
            boxes().answers.enqueue(true);  // every right, the box's default
            wizard->BitBtn4Click();
            wizard->BitBtn4Click();
            return wizard->result();
        });
        accueil.show();
        password.TTTimerConnexionTimer();
        // Start-up proposed the same year that GetDefaultAnneeScolaire gave in initTestCase.
        QCOMPARE(proposed, m_year);
        QCOMPARE(boxes().take(), QList<Box>({{"yesno", kTousLesDroits}, {"information", kSucces}}));
        // After the wizard, the login window opens with the new year selected.
        QVERIFY(password.isVisible());
        QCOMPARE(password.ComboBoxAnnees->currentText(), m_year);

        password.EditLogin->setText("admin");
        password.EditPassword->setText("secret");
        // The new account logs in: the main window shows and the login window hides.
        password.BitBtnValiderClick();
        QVERIFY(accueil.isVisible());
        QVERIFY(!password.isVisible());
        // Every right from the first login: the school's menus are there
        // without granting them and logging in again.
        QVERIFY(accueil.entree("MenuAdministrationUtilisateurs")->isVisible());
        QVERIFY(accueil.entree("MenuAdministrationUtilisateursDroits")->isVisible());
        QVERIFY(accueil.entree("MenuFichierNiveau")->isVisible());
        QStringList catalogue = CodesDuCatalogue();
        catalogue.sort();
        QCOMPARE(droitsDe("admin"), catalogue);
        // The title carries the default school name the wizard stored.
        QCOMPARE(accueil.windowTitle(), QStringLiteral("VELMIS Horalinea 2019 - ETABLISSEMENT DU SUCCES"));
        // This start-up never asked the program to end.
        QCOMPARE(m_services->terminations, 0);
        password.PeutFermer = true;
    }
};

// QTEST_MAIN supplies main() and runs each private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAssistant)
#include "tst_assistant.moc"
