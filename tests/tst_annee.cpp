// The next school year: prepared from a year (what is copied and what is
// not, refused when it exists, nothing kept after a failure), opened while
// in preparation, made active (one active year afterwards, even with two
// workstations at once), from the window and from the command line.

#include "admin/TFormAnneeSuivante.h"
#include "app/ConnectionSequence.h"
#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/AnneesScolaires.h"
#include "data/ComptesServeur.h"
#include "data/VerificationLogin.h"
#include "data/YearDatabase.h"
#include "model/PreparationAnnee.h"
#include "support/Banc.h"
#include "support/OutilLigneDeCommande.h"
#include "support/PetiteEcole.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// kArchive comes before kSource and kNouvelle comes after it. initTestCase registers kSource as
// the active year and kArchive as an inactive one. Every test is expected to create kNouvelle, and
// init and cleanup remove it again.
const QString kArchive = QStringLiteral("2045/2046");
const QString kSource = QStringLiteral("2046/2047");
const QString kNouvelle = QStringLiteral("2047/2048");
// The right that shows the two year menus and allows activation. Both admin accounts hold it,
// while lecteur and T1 do not.
const QString kDroit = QStringLiteral("ACTIVER_ANNEE_SCOLAIRE");
using Box = ScriptedDialogs::Box;

// Counts the rows of a table in one year's database, named through TableAnnee. The filter is
// pasted after the table name, for example "WHERE libelle LIKE 'Activation%'". With no filter the
// query simply ends in a space.
qlonglong compter(const QString& annee, const QString& table, const QString& filtre = QString()) {
    return testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(TableAnnee(annee, table), filtre)).toLongLong();
}

// Returns the first value of a query as text. The tests therefore compare counts and boolean
// expressions with strings such as "1" or "0".
QString texte(const QString& sql, const QVariantList& valeurs = {}) {
    return testdb::scalar(sql, valeurs).toString();
}

// Asks the server's information_schema whether the schema for that year exists. This is how the
// tests prove that a refused or failed preparation created no database.
bool baseExiste(const QString& annee) {
    return testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                          {NomBaseDeDonneesAnnee(annee)})
               .toInt() > 0;
}

// Joins the codes of every row marked active with commas, and IFNULL turns "none" into an empty
// string. Comparing the result with one code checks that exactly that year is active, because two
// active years would read "a,b".
QString actives() {
    return texte(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(code), '') FROM velmis.annee_scolaire WHERE active = '1'"));
}

// The journal row checked in preparationCopieCeQueLEcoleGarde expects the user "admin" and the
// workstation "poste-test" given here.
DemandePreparation demande(bool repartition = false) {
    return {kSource, kNouvelle, repartition, QStringLiteral("admin"), QStringLiteral("poste-test")};
}

// The year as the login window would leave it after a login of `login`.
ResultatLogin ouvrirSession(const QString& annee, const QString& login, const QString& motDePasse) {
    testdb::connectModule(annee);
    Session& s = Session::current();
    // The active year's code is passed so that the session can tell the year it opens apart from
    // the active one. The tests then read AnneeActive and AnneeEnPreparation from it.
    DefinirAnneeSession(s, annee, CodeAnneeActive());
    const ResultatLogin r = VerifierLogin(annee, login, motDePasse);
    // Copying login, token and rights into the current session makes later calls such as
    // ActiverAnnee and comptes::modifierUtilisateur act as this user. The result is still returned
    // so callers can check its issue.
    s.Login = r.login;
    s.Jeton = r.jeton;
    s.Droits = r.droits;
    return r;
}

}  // namespace

// The bench is bound to kSource. Each test starts with kSource as the only active year and with no
// kNouvelle, because init and cleanup both call oublierNouvelle.
class TestAnnee : public Banc {
    Q_OBJECT

public:
    TestAnnee() : Banc(kSource) {}

private slots:
    // The seeded data is chosen so that copying is visible. last_num_ap is 12 so that its reset to
    // 0 shows. The calendar starts on 2046-09-03 so that the date shift shows. Year-bound rows
    // exist so that their absence in the copy means something.
    void initTestCase() {
        ouvrirAnnee(kSource);
        testdb::recreateYear(kArchive);
        testdb::executer(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, nom_etablissement) VALUES "
                                        "(?, '0', 'Lycée de test'), (?, '1', 'Lycée de test')"),
                         {kArchive, kSource});
        petiteecole::semer(kSource);
        const auto T = [](const char* table) { return petiteecole::T(kSource, table); };
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom_fr, last_num_ap) VALUES ('Lycée de test', 12)").arg(T("configuration")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom, valeur_text) VALUES ('VELMIS_SCHOOL_NAME_EN', 'Test school')")
                         .arg(T("parametres")));
        // The only calendar row. Preparation turns its dates into 2047-09-02 and 2048-06-30 in the
        // new year.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, '2046-09-03', '2047-06-30', '1111110')")
                         .arg(T("calendrier_scolaire")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom, premier_jour, dernier_jour) VALUES ('Noël', '2046-12-20', "
                                    "'2047-01-03')")
                         .arg(T("conges_scolaires")));
        // What stays with its year: a course, its lesson log, a journal row, a pupil.
        petiteecole::placerCours(kSource, 1, 1, QStringLiteral("Lundi"), 1, true, {1});
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, `date`, matricule_enseignant, nb_heures) VALUES (1, "
                                    "'2046-09-07', 'T1', 1)")
                         .arg(T("enseignements")));
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 1)").arg(T("enseignements_cours")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (utilisateur, libelle) VALUES ('admin', 'Ajout')").arg(T("journal")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (matricule, nom, idclasse) VALUES ('E1', 'Élève', '6A')").arg(T("eleve")));
        // admin can activate years, lecteur can only print, and T1 has no rights at all. These
        // three profiles drive the refusal cases further down.
        OutilLigneDeCommande::ajouterCompte(kSource, QStringLiteral("admin"), QStringLiteral("secret1"), true,
                                            {kDroit, QStringLiteral("USR_MODIFICATION")});
        OutilLigneDeCommande::ajouterCompte(kSource, QStringLiteral("lecteur"), QStringLiteral("secret1"), true,
                                            {QStringLiteral("USR_IMPRESSION")});
        OutilLigneDeCommande::ajouterCompte(kSource, QStringLiteral("T1"), QStringLiteral("prof-T1"), true, {});
        // Marks T1 as a teacher. The login tests use its own password, prof-T1, rather than
        // secret1.
        testdb::exec(QStringLiteral("UPDATE %1 SET is_enseignant = '1' WHERE login = 'T1'").arg(T("utilisateur")));
        // The archive admin also holds the activation right. The "depuis une archive" refusal
        // therefore comes from the year's state and not from a missing right.
        OutilLigneDeCommande::ajouterCompte(kArchive, QStringLiteral("admin"), QStringLiteral("secret1"), true,
                                            {kDroit, QStringLiteral("CONSULTER_LES_ARCHIVES")});
    }
    void cleanupTestCase() {
        oublierNouvelle();
        testdb::dropYear(kArchive);
        testdb::dropYear(kSource);
    }
    // Removes any leftover new year and reconnects the module to kSource, so no test depends on
    // what ran before it.
    void init() {
        oublierNouvelle();
        testdb::connectModule(kSource);
    }
    // Clears the bench first and then the new year and the registry, so that a failed assertion
    // cannot leave a second active year behind.
    void cleanup() {
        ranger();
        oublierNouvelle();
    }

    // --- Preparation ----------------------------------------------------------

    void preparationCopieCeQueLEcoleGarde_data() {
        // Each row runs the whole preparation check once, with the lesson distribution copied or
        // not copied.
        QTest::addColumn<bool>("repartition");
        QTest::newRow("sans la répartition") << false;
        QTest::newRow("avec la répartition") << true;
    }
    void preparationCopieCeQueLEcoleGarde() {
        QFETCH(bool, repartition);
        const qlonglong journalSource = compter(kSource, QStringLiteral("journal"));
        const RapportPreparation rapport = PreparerAnnee(demande(repartition), testdb::adminSettings());

        // These tables must be copied in full. Also requiring the source count to be above zero
        // stops an empty table from passing as "equal".
        for (const char* table : {"configuration", "parametres", "utilisateur", "droits", "niveau", "classe", "salle",
                                  "departement", "personne", "personnel", "lecon", "heures", "calendrier_scolaire",
                                  "conges_scolaires"})
            QVERIFY2(compter(kNouvelle, table) == compter(kSource, table) && compter(kSource, table) > 0, table);
        // classe_lecon is copied only when the distribution is asked for. The seeded source holds
        // 4 rows.
        QCOMPARE(compter(kNouvelle, QStringLiteral("classe_lecon")), repartition ? 4 : 0);
        // These tables were filled in kSource by initTestCase. They must come out empty, because
        // courses, lesson logs and pupils stay with their year.
        for (const char* table : {"cours", "classe_lecon_cours", "enseignements", "enseignements_cours", "eleve"})
            QVERIFY2(compter(kNouvelle, table) == 0, table);
        // The report lists one "table : count" line per copied table, for example "niveau : 2".
        QVERIFY(rapport.texte().contains(QStringLiteral("niveau : 2\n")));
        QCOMPARE(rapport.texte().contains(QStringLiteral("classe_lecon : 4")), repartition);

        // Dated for the new year; the certificates' numbers start again.
        const QString nouvelle = NomBaseDeDonneesAnnee(kNouvelle);
        QCOMPARE(texte(QStringLiteral("SELECT CONCAT(premier_jour, ' ', dernier_jour) FROM `%1`.calendrier_scolaire").arg(nouvelle)),
                 QStringLiteral("2047-09-02 2048-06-30"));  // a Monday, as 2046-09-03 was
        // The holidays move by one calendar year, 2046-12-20 becoming 2047-12-20. The first day of
        // the calendar instead moves to the same weekday.
        QCOMPARE(texte(QStringLiteral("SELECT CONCAT(premier_jour, ' ', dernier_jour) FROM `%1`.conges_scolaires").arg(nouvelle)),
                 QStringLiteral("2047-12-20 2048-01-03"));
        // The school name is copied as it is, while last_num_ap goes from 12 to 0.
        QCOMPARE(texte(QStringLiteral("SELECT CONCAT(nom_fr, '|', last_num_ap) FROM `%1`.configuration").arg(nouvelle)),
                 QStringLiteral("Lycée de test|0"));

        // Registered, not active; a journal row in each year.
        QCOMPARE(texte(QStringLiteral("SELECT CONCAT(active, '|', nom_etablissement) FROM velmis.annee_scolaire WHERE code = ?"),
                       {kNouvelle}),
                 QStringLiteral("0|Lycée de test"));
        // Preparing must not change which year is active.
        QCOMPARE(actives(), kSource);
        // The new year's journal holds one row, carrying the user and workstation from the
        // request. The wording gains a suffix only when the distribution was copied.
        QCOMPARE(texte(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(utilisateur, '|', poste, '|', libelle)) FROM `%1`.journal").arg(nouvelle)),
                 QStringLiteral("admin|poste-test|Préparation de l'année scolaire 2047/2048 depuis l'année 2046/2047") +
                     (repartition ? QStringLiteral(", répartition des leçons comprise") : QString()));
        // The source year records the preparation too, with exactly one more row.
        QCOMPARE(compter(kSource, QStringLiteral("journal")), journalSource + 1);

        // The program's account reaches the new year as any other, without
        // the password digests.
        testdb::connectModule(kNouvelle);
        VerifierDroitsDuCompte(nouvelle);
        // Two niveau rows read through the program's own connection show that the new year is
        // reachable after the rights check.
        QCOMPARE(TAPDataModule::instance().select(Connexion::Annee, QStringLiteral("SELECT code FROM niveau")).size(), 2);
    }

    void preparationRefuseeQuandLAnneeExiste() {
        // The first preparation succeeds, so the lambda below meets an existing year.
        PreparerAnnee(demande(), testdb::adminSettings());
        // Returns the AppError message, or an empty string when nothing is thrown. A refusal that
        // does not happen then fails the comparison as an empty text.
        const auto refus = [] {
            try {
                PreparerAnnee(demande(), testdb::adminSettings());
            } catch (const AppError& e) {
                return e.message();
            }
            return QString();
        };
        QCOMPARE(refus(), QStringLiteral("L'année scolaire 2047/2048 existe déjà : elle ne peut pas être préparée une "
                                         "seconde fois."));
        // The database alone, or the row alone, is enough; what exists stays.
        testdb::executer(QStringLiteral("DELETE FROM velmis.annee_scolaire WHERE code = ?"), {kNouvelle});
        QCOMPARE(refus(), QStringLiteral("La base de données bd_2047_2048 existe déjà sur le serveur : l'année scolaire "
                                         "2047/2048 ne peut pas être préparée une seconde fois."));
        // The refused attempt left the existing copy untouched: it still has its 2 niveau rows.
        QCOMPARE(compter(kNouvelle, QStringLiteral("niveau")), 2);
        // This is the opposite case: a registry row with no database. The refusal is the year one,
        // and no database is created.
        testdb::dropYear(kNouvelle);
        testdb::executer(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active) VALUES (?, '0')"), {kNouvelle});
        QVERIFY(refus().startsWith(QStringLiteral("L'année scolaire 2047/2048 existe déjà")));
        QVERIFY(!baseExiste(kNouvelle));
    }

    void demandeRefusee_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("nouvelle");
        QTest::addColumn<QString>("message");
        // The format message shared by the first three rows, with the rejected code inserted.
        const QString forme = QStringLiteral("Le code d'année scolaire « %1 » n'est pas valide : il s'écrit AAAA/AAAA, "
                                             "deux années qui se suivent (par exemple 2027/2028).");
        QTest::newRow("séparateur") << kSource << "2047-2048" << forme.arg("2047-2048");
        QTest::newRow("années qui ne se suivent pas") << kSource << "2047/2049" << forme.arg("2047/2049");
        // A stray quote in the source code is refused as a format error, before any SQL uses it.
        QTest::newRow("source illisible") << "2046/2047'" << kNouvelle << forme.arg("2046/2047'");
        QTest::newRow("la même") << kNouvelle << kNouvelle << "L'année à préparer doit être différente de l'année copiée.";
        // kArchive comes before the active year kSource, so it cannot be prepared.
        QTest::newRow("avant l'année active") << kSource << kArchive
                                               << "L'année à préparer doit venir après l'année active 2046/2047.";
    }
    void demandeRefusee() {
        QFETCH(QString, source);
        QFETCH(QString, nouvelle);
        QFETCH(QString, message);
        // RefusDemandePreparation takes the request and the active year's code, and returns the
        // refusal text that is compared here.
        QCOMPARE(RefusDemandePreparation({source, nouvelle, false, {}, {}}, kSource), message);
    }

    // An account that may not create databases, a wrong password, a failure
    // in the middle of the copy: nothing of the new year is left behind.
    void echecNeLaisseRien() {
        // Taken before the attempts, to show that none of them adds a journal row to the source
        // year.
        const qlonglong journalSource = compter(kSource, QStringLiteral("journal"));
        const auto echec = [](const ConnectionSettings& compte) {
            try {
                PreparerAnnee(demande(), compte);
            } catch (const AppError& e) {
                return e.message();
            }
            return QString();
        };
        // The program's account lacks the right to create databases, so the message names that
        // account and the database.
        QVERIFY(echec(testdb::settings())
                    .startsWith(QStringLiteral("Le compte « horalinea » ne peut pas créer la base de données bd_2047_2048 :")));
        // The admin account with one extra character in its password is refused at connection
        // time.
        ConnectionSettings mauvais = testdb::adminSettings();
        mauvais.MotDePasse += QStringLiteral("x");
        QVERIFY(echec(mauvais).startsWith(QStringLiteral("Connexion refusée au serveur avec le compte « horalinea_admin » :")));
        {
            // The staff's persons are chosen by the staff table: without it
            // the copy fails half-way.
            const QString base = NomBaseDeDonneesAnnee(kSource);
            // Renaming the staff table makes the copy fail after it has started. The rename is
            // kept in its own block so that only this attempt runs without the table.
            testdb::RenamedTable cachee(QStringLiteral("`%1`.personnel").arg(base), QStringLiteral("`%1`.personnel_cache").arg(base));
            QVERIFY(echec(testdb::adminSettings())
                        .startsWith(QStringLiteral("La préparation de l'année scolaire 2047/2048 a échoué ; rien n'a été gardé.")));
        }
        // After all three failures there is no database, no registry row and no journal row in the
        // source.
        QVERIFY(!baseExiste(kNouvelle));
        QCOMPARE(texte(QStringLiteral("SELECT COUNT(*) FROM velmis.annee_scolaire WHERE code = ?"), {kNouvelle}), QStringLiteral("0"));
        QCOMPARE(compter(kSource, QStringLiteral("journal")), journalSource);
    }

    // --- The year in preparation ---------------------------------------------

    // A copied teacher account opens the year in preparation, which is no
    // archive: the server takes changes there too. The archive rule stays.
    void anneeEnPreparationOuverteAuxComptesCopies() {
        PreparerAnnee(demande(), testdb::adminSettings());
        // T1 was copied with the other accounts, so its kSource password still opens kNouvelle.
        const ResultatLogin enseignant = ouvrirSession(kNouvelle, QStringLiteral("T1"), QStringLiteral("prof-T1"));
        QCOMPARE(int(enseignant.issue), int(IssueLogin::Acceptee));
        const Session& s = Session::current();
        // The year is marked in preparation and not active, yet the session may still write.
        QVERIFY(s.AnneeEnPreparation && !s.AnneeActive && s.PeutModifier());

        // Changing a user while logged into the new year must write to bd_2047_2048. The
        // apostrophe in the name also goes through the query.
        QCOMPARE(int(ouvrirSession(kNouvelle, QStringLiteral("admin"), QStringLiteral("secret1")).issue), int(IssueLogin::Acceptee));
        comptes::modifierUtilisateur(QStringLiteral("T1"), QStringLiteral("Madame N'DIAYE"));
        QCOMPARE(texte(QStringLiteral("SELECT nom FROM `bd_2047_2048`.utilisateur WHERE login = 'T1'")),
                 QStringLiteral("Madame N'DIAYE"));

        // T1 is given an archive account so that the refusal below comes from the archive rule and
        // not from an unknown login.
        OutilLigneDeCommande::ajouterCompte(kArchive, QStringLiteral("T1"), QStringLiteral("prof-T1"), true, {});
        const ResultatLogin archive = ouvrirSession(kArchive, QStringLiteral("T1"), QStringLiteral("prof-T1"));
        QCOMPARE(int(archive.issue), int(IssueLogin::AnneeRefusee));
        QVERIFY(!Session::current().PeutModifier());
    }

    // --- Activation -------------------------------------------------------------

    void activationLaisseUneSeuleAnneeActive() {
        PreparerAnnee(demande(), testdb::adminSettings());
        installerServices();
        ouvrirSession(kSource, QStringLiteral("admin"), QStringLiteral("secret1"));
        // ActiverAnnee returns the code of the year that was active before the call.
        QCOMPARE(ActiverAnnee(kNouvelle), kSource);

        QCOMPARE(actives(), kNouvelle);
        // The former active year gets today as its end date.
        QCOMPARE(texte(QStringLiteral("SELECT date_fin = CURDATE() FROM velmis.annee_scolaire WHERE code = ?"), {kSource}),
                 QStringLiteral("1"));
        const QString libelle =
            QStringLiteral("admin|Activation de l'année scolaire 2047/2048 ; l'année 2046/2047 devient une archive");
        // The same row, user and wording, becomes the newest journal entry in both years.
        for (const QString& annee : {kSource, kNouvelle})
            QCOMPARE(texte(QStringLiteral("SELECT CONCAT(utilisateur, '|', libelle) FROM %1 ORDER BY numero DESC LIMIT 1")
                               .arg(TableAnnee(annee, QStringLiteral("journal")))),
                     libelle);

        // The start-up check opens the new year; the old one is an archive.
        const OutilLigneDeCommande poste;
        Session demarrage;
        // A fresh session goes through start-up with a callback that returns false. It must reach
        // the login window without any message box, on the newly active year.
        QCOMPARE(int(SequenceConnexion(demarrage, [] { return false; })), int(IssueDemarrage::AfficherConnexion));
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(demarrage.Annee, kNouvelle);
        QVERIFY(demarrage.AnneeActive && !demarrage.AnneeEnPreparation);
        // T1 has no archive right, so the old year now refuses it.
        QCOMPARE(int(ouvrirSession(kSource, QStringLiteral("T1"), QStringLiteral("prof-T1")).issue),
                 int(IssueLogin::AnneeRefusee));

        // Going back: the later year is in preparation again, not closed.
        ouvrirSession(kNouvelle, QStringLiteral("admin"), QStringLiteral("secret1"));
        // Activating the older year again returns kNouvelle as the previous active year.
        // kNouvelle's end date is cleared rather than set, and its journal says that it went back
        // to preparation.
        QCOMPARE(ActiverAnnee(kSource), kNouvelle);
        QCOMPARE(actives(), kSource);
        QCOMPARE(texte(QStringLiteral("SELECT date_fin IS NULL FROM velmis.annee_scolaire WHERE code = ?"), {kNouvelle}),
                 QStringLiteral("1"));
        QCOMPARE(texte(QStringLiteral("SELECT libelle FROM %1 ORDER BY numero DESC LIMIT 1")
                           .arg(TableAnnee(kNouvelle, QStringLiteral("journal")))),
                 QStringLiteral("Activation de l'année scolaire 2046/2047 ; l'année 2047/2048 redevient une année en "
                                "préparation"));
    }

    // Each row names the year to log into, the account, the year to activate and the expected
    // refusal. activationRefusee then checks that kSource is still the only active year.
    void activationRefusee_data() {
        QTest::addColumn<QString>("depuis");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("annee");
        QTest::addColumn<QString>("message");
        QTest::newRow("sans le droit") << kSource << "lecteur" << kNouvelle
                                       << "Vous n'avez pas le droit d'effectuer cette opération.";
        QTest::newRow("depuis une archive") << kArchive << "admin" << kSource
                                            << "L'année scolaire 2045/2046 n'est pas l'année active : rien n'y est "
                                               "enregistré.";
        QTest::newRow("déjà active") << kSource << "admin" << kSource
                                     << "L'année scolaire 2046/2047 est déjà l'année active.";
        QTest::newRow("inconnue") << kSource << "admin" << "2050/2051" << "L'année scolaire 2050/2051 n'existe pas.";
        // A code carrying a quote is refused by its format, with the text shown back as it was
        // given.
        QTest::newRow("code forgé") << kSource << "admin" << "2047/2048' OR '1"
                                    << "Le code d'année scolaire « 2047/2048' OR '1 » n'est pas valide.";
    }
    void activationRefusee() {
        QFETCH(QString, depuis);
        QFETCH(QString, login);
        QFETCH(QString, annee);
        QFETCH(QString, message);
        // All three accounts used by the data rows have secret1 as their password.
        ouvrirSession(depuis, login, QStringLiteral("secret1"));
        try {
            ActiverAnnee(annee);
            // Reached only if no AppError was thrown, so an accepted activation fails the row.
            QFAIL("activation acceptée");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(actives(), kSource);
    }

    // Two workstations at once: the second waits for the first's commit,
    // then acts on what it committed; no reader ever sees two active years.
    void deuxPostesEnMemeTemps() {
        PreparerAnnee(demande(), testdb::adminSettings());
        Session premier;
        // Two sessions are built by hand, one per workstation, each holding a server token from
        // testdb::jetonServeur.
        premier.Annee = kSource, premier.BaseDeDonnees = NomBaseDeDonneesAnnee(kSource), premier.Login = "admin";
        testdb::jetonServeur(premier);
        Session second;
        second.Annee = kNouvelle, second.BaseDeDonnees = NomBaseDeDonneesAnnee(kNouvelle), second.Login = "admin";
        testdb::jetonServeur(second);

        const ConnectionSettings programme = testdb::settings();
        // Workstation A starts a transaction and activates kNouvelle through the stored procedure.
        // It does not commit, so whatever the procedure locks stays locked.
        QSqlDatabase a = testdb::openAdminConnection(QStringLiteral("POSTE_A"), programme);
        QVERIFY(a.isOpen());
        QSqlQuery qa(a);
        QVERIFY(qa.exec(QStringLiteral("START TRANSACTION")));
        qa.prepare(QStringLiteral("CALL horalinea_securite.activer_annee(?, ?)"));
        qa.addBindValue(premier.Jeton);
        qa.addBindValue(kNouvelle);
        QVERIFY(qa.exec());

        // Set by the thread once its call returns. Reading it after the wait shows whether
        // workstation B was blocked.
        std::atomic<bool> fini = false;
        QString refusSecond = QStringLiteral("pas de réponse");
        // A Qt database connection is used in the thread that opened it, so workstation B opens
        // its own connection inside the thread. The inner braces destroy b and qb before
        // removeDatabase.
        std::thread posteB([&] {
            {
                QSqlDatabase b = testdb::openAdminConnection(QStringLiteral("POSTE_B"), programme);
                QSqlQuery qb(b);
                qb.prepare(QStringLiteral("CALL horalinea_securite.activer_annee(?, ?)"));
                qb.addBindValue(second.Jeton);
                qb.addBindValue(kSource);
                // The procedure reports a refusal through the session variable @horalinea_refus.
                // An empty value means that the call was accepted.
                if (qb.exec() && qb.exec(QStringLiteral("SELECT IFNULL(@horalinea_refus, '')")) && qb.next())
                    refusSecond = qb.value(0).toString();
                fini = true;
                b.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("POSTE_B"));
        });
        // After 400 ms, B not having finished means that it is waiting on A's transaction.
        QTest::qWait(400);
        const bool secondAttendait = !fini;
        // Read while A is still uncommitted, so it must show only kSource.
        const QString pendant = actives();
        const bool valide = qa.exec(QStringLiteral("COMMIT"));
        posteB.join();
        QVERIFY(valide);
        QVERIFY(secondAttendait);
        QCOMPARE(pendant, kSource);  // the first was not committed yet
        QCOMPARE(refusSecond, QString());
        // B acted after A's commit: kNouvelle became active and then kSource again. Each
        // activation wrote one row to kNouvelle's journal, which gives 2.
        QCOMPARE(actives(), kSource);
        QCOMPARE(compter(kNouvelle, QStringLiteral("journal"), QStringLiteral("WHERE libelle LIKE 'Activation%'")), 2);
        // The query and the handle are released before removeDatabase, since Qt refuses to drop a
        // connection that is still referenced.
        qa = QSqlQuery();
        a.close();
        a = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("POSTE_A"));
    }

    // --- The window -------------------------------------------------------------

    void menuSelonLeDroit() {
        installerServices();
        // The same window is built twice: once without the right, where both entries must be
        // hidden, and once with it, where both must be visible.
        for (const bool droit : {false, true}) {
            Session& s = testdb::openSession(kSource);
            s.Login = QStringLiteral("admin");
            s.Droits = droit ? QStringList{kDroit} : QStringList{QStringLiteral("USR_IMPRESSION")};
            TAccueil accueil;
            accueil.AppliquerReglesMenus();
            for (const char* nom : {"MenuAdministrationPreparerAnnee", "MenuAdministrationActiverAnnee"})
                QVERIFY2(accueil.entree(QString::fromLatin1(nom))->isVisible() == droit, nom);
        }
    }

    void fenetrePrepareEtActive() {
        testdb::openSession(kSource);
        debuter({kDroit});
        TFormAnneeSuivante fenetre;
        // Loading proposes the active year as the source and the year after it as the one to
        // prepare.
        QVERIFY(fenetre.Charger());
        QCOMPARE(fenetre.ComboBoxSource->currentText(), kSource);
        QCOMPARE(fenetre.EditNouvelleAnnee->text(), kNouvelle);

        // With no server account entered, the click only warns and prepares nothing.
        fenetre.BitBtnPreparerClick();
        QCOMPARE(boxes().take(), (QList<Box>{{"warning", "Veuillez saisir le compte du serveur qui peut créer les bases "
                                                          "de données."}}));
        const ConnectionSettings compte = testdb::adminSettings();
        fenetre.EditCompteServeur->setText(compte.Utilisateur);
        fenetre.EditMotDePasseServeur->setText(compte.MotDePasse);
        fenetre.CheckBoxRepartition->setChecked(true);
        // The queued answer accepts the confirmation. Two boxes follow: the question and the
        // success notice.
        boxes().answers.enqueue(true);
        fenetre.BitBtnPreparerClick();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 2);
        QCOMPARE(vues.first().text, QStringLiteral("Préparer l'année scolaire 2047/2048 à partir de l'année 2046/2047 ?\r\n"
                                                   "La nouvelle année reste en préparation jusqu'à ce qu'elle soit activée."));
        QVERIFY(vues.last().text.startsWith(QStringLiteral("L'année scolaire 2047/2048 est prête : elle est en préparation.")));
        // The server password field is emptied after the preparation.
        QVERIFY(fenetre.EditMotDePasseServeur->text().isEmpty());
        QVERIFY(fenetre.MemoRapport->toPlainText().contains(QStringLiteral("classe_lecon : 4")));
        QCOMPARE(compter(kNouvelle, QStringLiteral("classe_lecon")), 4);

        // Each grid row is read as its code and its state, in year order.
        QStringList lignes;
        for (int i = 0; i < fenetre.GridAnnees->rowCount(); ++i)
            lignes << fenetre.GridAnnees->item(i, 0)->text() + QStringLiteral(" ") + fenetre.GridAnnees->item(i, 1)->text();
        QCOMPARE(lignes, (QStringList{"2045/2046 archive", "2046/2047 active", "2047/2048 en préparation"}));

        // Row 2 is the year in preparation; activating it turns row 1 into an archive.
        fenetre.GridAnnees->setCurrentCell(2, 0);
        boxes().answers.enqueue(true);
        fenetre.BitBtnActiverClick();
        QCOMPARE(boxes().take(),
                 (QList<Box>{{"yesno", "Rendre l'année scolaire 2047/2048 active ?\r\nL'année 2046/2047 deviendra une "
                                       "archive.\r\nChaque poste prendra la nouvelle année à sa prochaine connexion."},
                             {"information", "L'année scolaire 2047/2048 est maintenant l'année active. Reconnectez-vous "
                                             "pour y travailler ; les autres postes la prennent à leur prochaine "
                                             "connexion."}}));
        QCOMPARE(actives(), kNouvelle);
        QCOMPARE(fenetre.GridAnnees->item(1, 1)->text(), QStringLiteral("archive"));
    }

    // The login window and the main window say that the year is in
    // preparation.
    void connexionDitEnPreparation() {
        PreparerAnnee(demande(), testdb::adminSettings());
        installerServices();
        Session& s = testdb::openSession(kNouvelle);
        // The session opens kNouvelle while kSource is the active year. This is the case where
        // both windows must say "en préparation".
        DefinirAnneeSession(s, kNouvelle, kSource);
        TAccueil accueil;
        TPassword connexion(&accueil);
        connexion.InitData();
        QCOMPARE(connexion.ComboBoxAnnees->currentText(), kNouvelle);
        QCOMPARE(connexion.LabelEtatAnnee->text(), QStringLiteral("Année en préparation :\npas encore l'année active."));
        connexion.EditLogin->setText(QStringLiteral("T1"));
        connexion.EditPassword->setText(QStringLiteral("prof-T1"));
        // T1's login on the new year shows no message box, and the main window's title names the
        // year's state.
        connexion.BitBtnValiderClick();
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(accueil.windowTitle(), QStringLiteral("VELMIS Horalinea 2019 - Lycée de test - Année 2047/2048 en préparation"));
        accueil.hide();
    }

    // --- The command --------------------------------------------------------------

    void commandeListePrepareEtActive() {
        const OutilLigneDeCommande outil;
        const auto lister = [&] { return outil.lancer(QStringLiteral("horalinea-annee"), {QStringLiteral("--lister")}).texte; };
        // Before any preparation, only the archive and the active year are listed, each with its
        // state.
        QCOMPARE(lister(), QStringLiteral("2045/2046  archive\n2046/2047  active\n"));

        const ConnectionSettings compte = testdb::adminSettings();
        // By default the year after the active one, from the active one.
        const QStringList preparer{"--login", "admin", "--preparer", "--compte-serveur", compte.Utilisateur};
        // Standard input supplies the login password first and then the server account's password,
        // one per line.
        const QByteArray motsDePasse = "secret1\n" + compte.MotDePasse.toUtf8() + "\n";
        OutilLigneDeCommande::Sortie s = outil.lancer(QStringLiteral("horalinea-annee"), preparer, motsDePasse);
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QVERIFY2(s.texte.contains(QStringLiteral("niveau : 2\n")), qPrintable(s.texte));
        // Neither output may repeat the server password that was typed.
        QVERIFY(!s.texte.contains(compte.MotDePasse) && !s.erreurs.contains(compte.MotDePasse));
        QCOMPARE(lister(), QStringLiteral("2045/2046  archive\n2046/2047  active\n2047/2048  en préparation\n"));

        // Naming the same year explicitly fails with exit code 1, because it now exists.
        s = outil.lancer(QStringLiteral("horalinea-annee"), preparer + QStringList{kNouvelle, "--depuis", kSource},
                         motsDePasse);
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QStringLiteral("existe déjà")), qPrintable(s.erreurs));
        // lecteur lacks the activation right and is refused with exit code 1.
        s = outil.lancer(QStringLiteral("horalinea-annee"), {"--login", "lecteur", "--activer", kNouvelle}, "secret1\n");
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QStringLiteral("Vous n'êtes pas autorisé à préparer ou activer une année scolaire.")),
                 qPrintable(s.erreurs));

        // Activating through the command makes kSource an archive, as the window does.
        s = outil.lancer(QStringLiteral("horalinea-annee"), {"--login", "admin", "--activer", kNouvelle}, "secret1\n");
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QCOMPARE(lister(), QStringLiteral("2045/2046  archive\n2046/2047  archive\n2047/2048  active\n"));
    }

private:
    // Drops the new year's database and its registry row, then makes kSource the only active year.
    // It also clears every end date, which undoes both activations and closings so each test
    // starts from the same registry.
    static void oublierNouvelle() {
        testdb::dropYear(kNouvelle);
        testdb::executer(QStringLiteral("DELETE FROM velmis.annee_scolaire WHERE code = ?"), {kNouvelle});
        testdb::executer(QStringLiteral("UPDATE velmis.annee_scolaire SET active = IF(code = ?, '1', '0'), date_fin = NULL"),
                         {kSource});
    }
};

QTEST_MAIN(TestAnnee)
#include "tst_annee.moc"
