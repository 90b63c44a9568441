// What the server itself enforces on accounts and rights, whatever program
// speaks to it with the program's database account.

#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/Session.h"
#include "data/VerificationLogin.h"
#include "data/YearDatabase.h"
#include "support/Banc.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Every year table below is named from this code through TableAnnee, and init makes it the only
// school year row, marked active.
const QString kAnnee = QStringLiteral("2044/2045");

// Short form for the name of one of this year's tables.
QString T(const QString& table) {
    return TableAnnee(kAnnee, table);
}

// Inserts an account whose password digest is computed by the server with SHA1, whose nom repeats
// the login and which is not a teacher, then one droits row per right, so an empty list leaves the
// account without rights.
void compte(const QString& login, const QString& pass, const QString& etat, const QStringList& droits) {
    testdb::executer(QStringLiteral("INSERT INTO %1 (login, pass, etat, nom, is_enseignant) VALUES "
                                    "(?, SHA1(?), ?, ?, '0')")
                         .arg(T(QStringLiteral("utilisateur"))),
                     {login, pass, etat, login});
    for (const QString& d : droits)
        testdb::executer(QStringLiteral("INSERT INTO %1 (utilisateur, droit) VALUES (?, ?)").arg(T(QStringLiteral("droits"))),
                         {login, d});
}

// Logs `login` in through the server, as the login window does, and makes
// it the session's user.
ResultatLogin ouvrir(const QString& login, const QString& pass) {
    // The result is returned unchecked; callers compare its issue, because even a refused login
    // overwrites the session's login and token.
    const ResultatLogin r = VerifierLogin(kAnnee, login, pass);
    Session& s = Session::current();
    s.Login = r.login;
    s.Jeton = r.jeton;
    return r;
}

}  // namespace

class TestDroitsServeur : public Banc {
    Q_OBJECT

public:
    TestDroitsServeur() : Banc(kAnnee) {}

private slots:
    // Qt Test runs this before each test function and before each data row, so every row starts
    // from the same three accounts and an empty journal.
    void init() {
        testdb::clearYearTables(kAnnee, {QStringLiteral("utilisateur"), QStringLiteral("droits"), QStringLiteral("journal")});
        // Removing every school year first leaves this one as the only active year.
        testdb::executer(QStringLiteral("DELETE FROM velmis.annee_scolaire"));
        testdb::executer(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active) VALUES (?, '1')"), {kAnnee});
        // The accounts are ranked: chef holds all four account-administration rights, adjoint only
        // USR_MODIFICATION, prof none. Each password is the login followed by -secret.
        compte(QStringLiteral("chef"), QStringLiteral("chef-secret"), QStringLiteral("1"),
               {QStringLiteral("USR_CREATION"), QStringLiteral("USR_MODIFICATION"), QStringLiteral("USR_SUSPENSION_ACTIVATION"),
                QStringLiteral("ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES")});
        compte(QStringLiteral("adjoint"), QStringLiteral("adjoint-secret"), QStringLiteral("1"),
               {QStringLiteral("USR_MODIFICATION")});
        compte(QStringLiteral("prof"), QStringLiteral("prof-secret"), QStringLiteral("1"), {});
        installerServices();
    }

    // Declared first: the check of the account's own grants is made once per
    // year and run, and only when it passes.
    void anAccountGrantedTooMuchIsRefusedAtLogin() {
        // The program's database account in MySQL's user syntax, limited to connections from
        // 127.0.0.1.
        const QString compte = QStringLiteral("'%1'@'127.0.0.1'").arg(testdb::settings().Utilisateur);
        // As a careless administrator would: the whole year's database.
        const QString base = IdentifiantBaseAnnee(kAnnee).replace(QLatin1Char('_'), QStringLiteral("\\_"));
        testdb::exec(QStringLiteral("GRANT SELECT ON `%1`.* TO %2").arg(base, compte));
        QString refus;
        try {
            VerifierLogin(kAnnee, QStringLiteral("chef"), QStringLiteral("chef-secret"));
        } catch (const AppError& e) {
            refus = e.message();
        }
        // Revoked before any assertion, since a failing QVERIFY returns at once and would leave
        // the grant in place for the tests that follow.
        testdb::exec(QStringLiteral("REVOKE SELECT ON `%1`.* FROM %2").arg(base, compte));
        QVERIFY2(refus.startsWith(QStringLiteral("Le compte de base de données du programme a trop de droits sur le "
                                                 "serveur")),
                 qPrintable(refus));
        // The message names the script an administrator runs on the server.
        QVERIFY(refus.contains(QStringLiteral("tools/mettre-a-niveau-serveur.sh")));
        // With the grant gone, the same credentials are accepted, which ties the refusal to the
        // extra grant rather than to the account.
        QCOMPARE(int(VerifierLogin(kAnnee, QStringLiteral("chef"), QStringLiteral("chef-secret")).issue),
                 int(IssueLogin::Acceptee));
    }

    // A server without a procedure says what is missing; nothing falls back.
    void aMissingProcedureIsNamed() {
        QString refus;
        try {
            // No procedure of this name exists; the call must throw AppError with the exact
            // message below, which qualifies the name with the security schema.
            AppelerProcedure(QStringLiteral("procedure_absente"), {});
        } catch (const AppError& e) {
            refus = e.message();
        }
        QCOMPARE(refus, QStringLiteral("Le serveur de base de données n'est pas à jour : la procédure "
                                       "horalinea_securite.procedure_absente manque ou le compte du programme ne peut "
                                       "pas l'exécuter. Un administrateur du serveur doit exécuter "
                                       "tools/mettre-a-niveau-serveur.sh (voir README)."));
    }

    // The program's account, used by hand: none of the shortcuts works.
    void theProgramsAccountCannotTouchAccountsDirectly_data() {
        QTest::addColumn<QString>("sql");
        // Each statement tries a direct route to accounts, rights or sessions; %1 becomes the
        // year's database identifier, while the session rows name the security schema directly.
        QTest::newRow("read the digests") << "SELECT pass FROM %1.utilisateur";
        QTest::newRow("read every column") << "SELECT * FROM %1.utilisateur";
        QTest::newRow("grant oneself a right") << "INSERT INTO %1.droits (utilisateur, droit) VALUES ('prof', 'USR_CREATION')";
        QTest::newRow("change a password") << "UPDATE %1.utilisateur SET pass = SHA1('x') WHERE login = 'chef'";
        QTest::newRow("create an account") << "INSERT INTO %1.utilisateur (login, pass) VALUES ('intrus', SHA1('x'))";
        QTest::newRow("remove a right") << "DELETE FROM %1.droits WHERE utilisateur = 'chef'";
        QTest::newRow("read the sessions") << "SELECT * FROM horalinea_securite.session_ouverte";
        QTest::newRow("forge a session")
            << "INSERT INTO horalinea_securite.session_ouverte VALUES (SHA2('x', 256), 'b', 'chef', 'p', '2999-01-01')";
    }
    void theProgramsAccountCannotTouchAccountsDirectly() {
        QFETCH(QString, sql);
        const ConnectionSettings s = testdb::settings();
        // A connection of its own, using the program's credentials and no default database, so
        // every table in the statements is qualified.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("client_nu"));
        db.setHostName(s.Serveur);
        db.setPort(s.Port.toInt());
        db.setUserName(s.Utilisateur);
        db.setPassword(s.MotDePasse);
        // The account may connect; only the statements must be refused.
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        {
            // The query lives in this block, so it is destroyed before its connection is removed.
            QSqlQuery q(db);
            QVERIFY(!q.exec(sql.arg(IdentifiantBaseAnnee(kAnnee))));
            // Only native codes 1142 and 1143 pass; a statement that fails for any other reason,
            // such as a typo or an unknown table, fails the row instead.
            QVERIFY2(q.lastError().nativeErrorCode().toInt() >= 1142 && q.lastError().nativeErrorCode().toInt() <= 1143,
                     qPrintable(q.lastError().text()));
        }
        db.close();
        // Dropping the last handle before removeDatabase keeps Qt from warning about a connection
        // still in use.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("client_nu"));
        // Checked through the test's own connection: whatever the row tried, prof still holds no
        // right, so an insert that went through would show here.
        QCOMPARE(testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE utilisateur = 'prof'").arg(T("droits"))).toInt(), 0);
    }

    // The procedures accept and refuse as the windows do, whoever calls them.
    void proceduresCheckTheCallersRights_data() {
        // refus is the exact message of the expected RefusServeur, or empty when the server must
        // accept the call.
        QTest::addColumn<QString>("appelant");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("refus");
        const QString pasLeDroit = QStringLiteral("Vous n'avez pas le droit d'effectuer cette opération.");
        QTest::newRow("create: holder") << "chef" << "creer" << "";
        QTest::newRow("create: without the right") << "prof" << "creer" << pasLeDroit;
        // adjoint may reset prof, who holds no right adjoint lacks, but not chef, who holds rights
        // adjoint does not.
        QTest::newRow("reset: a lesser account") << "adjoint" << "reinitialiser prof" << "";
        QTest::newRow("reset: a more privileged account")
            << "adjoint" << "reinitialiser chef"
            << "Le compte chef détient des droits que vous n'avez pas : vous ne pouvez pas changer son mot de passe.";
        QTest::newRow("reset: without the right") << "prof" << "reinitialiser adjoint" << pasLeDroit;
        QTest::newRow("suspend: holder") << "chef" << "suspendre" << "";
        QTest::newRow("suspend: oneself") << "chef" << "suspendre soi"
                                         << "Vous ne pouvez pas suspendre ou activer votre propre compte.";
        QTest::newRow("rights: grant") << "chef" << "droits prof" << "";
        QTest::newRow("rights: without the right") << "adjoint" << "droits prof" << pasLeDroit;
        // chef is the only active holder of the right to edit privileges, so taking it from
        // himself would leave no account able to grant rights.
        QTest::newRow("rights: the last holder takes it away")
            << "chef" << "retirer chef" << "Aucun compte actif ne pourrait plus attribuer les droits : enregistrement refusé.";
        QTest::newRow("own password: wrong old one") << "prof" << "changer faux" << "L'ancien mot de passe est erronné.";
        QTest::newRow("own password") << "prof" << "changer" << "";
        // An empty caller means no login at all, only a token the server never issued.
        QTest::newRow("forged token") << "" << "creer" << "Votre session a expiré. Veuillez vous reconnecter.";
    }
    void proceduresCheckTheCallersRights() {
        QFETCH(QString, appelant);
        QFETCH(QString, action);
        QFETCH(QString, refus);
        // Named callers log in first with their login followed by -secret, as init created them,
        // and the login must be accepted.
        if (appelant.isEmpty())
            Session::current().Jeton = QStringLiteral("0123456789abcdef");
        else
            QCOMPARE(int(ouvrir(appelant, appelant + QStringLiteral("-secret")).issue), int(IssueLogin::Acceptee));
        QString obtenu;
        // Only RefusServeur is caught; any other exception escapes and fails the row.
        try {
            // commit is reached only when the call did not throw.
            TransactionGuard transaction;
            // The action picks the call; for reinitialiser the target is the word after the first
            // space, so reinitialiser chef resets chef.
            if (action == QLatin1String("creer"))
                comptes::creerUtilisateur(QStringLiteral("nouveau"), QStringLiteral("nouveau-1"), QStringLiteral("Nouveau"), false);
            else if (action.startsWith(QLatin1String("reinitialiser ")))
                comptes::reinitialiserMotDePasse(action.section(' ', 1), QStringLiteral("change-1"));
            else if (action == QLatin1String("suspendre"))
                comptes::changerEtat(QStringLiteral("prof"), false);
            else if (action == QLatin1String("suspendre soi"))
                comptes::changerEtat(appelant, false);
            else if (action == QLatin1String("droits prof"))
                comptes::modifierDroits(QStringLiteral("prof"), {QStringLiteral("USR_CREATION")}, {});
            else if (action == QLatin1String("retirer chef"))
                comptes::modifierDroits(QStringLiteral("chef"), {},
                                        {QStringLiteral("ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES")});
            else if (action == QLatin1String("changer faux"))
                comptes::changerMotDePasse(QStringLiteral("faux-secret"), QStringLiteral("change-1"));
            else if (action == QLatin1String("changer"))
                comptes::changerMotDePasse(appelant + QStringLiteral("-secret"), QStringLiteral("change-1"));
            transaction.commit();
        } catch (const RefusServeur& e) {
            obtenu = e.message();
        }
        QCOMPARE(obtenu, refus);
        // A refusal writes nothing; an accepted change writes its journal row.
        const int lignes = testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(T("journal"))).toInt();
        // init emptied the journal, so any row here comes from this row's call: rows must exist
        // exactly when no refusal was expected.
        QCOMPARE(lignes > 0, refus.isEmpty());
        // A granted USR_CREATION leaves prof exactly one droits row; a refused grant leaves none.
        if (action == QLatin1String("droits prof"))
            QCOMPARE(testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE utilisateur = 'prof'").arg(T("droits"))).toInt(),
                     refus.isEmpty() ? 1 : 0);
    }

    // Five refused passwords within 15 minutes lock the account for every
    // workstation: the right password is refused too, and it is journaled.
    void fiveRefusalsLockTheAccountEverywhere() {
        // Attempts 1 to 4 are reported as incorrect, and the fifth, where i is 4, as a locked
        // account.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(int(VerifierLogin(kAnnee, QStringLiteral("prof"), QStringLiteral("faux")).issue),
                     int(i == 4 ? IssueLogin::CompteBloque : IssueLogin::Incorrecte));
        // Another workstation: a connection of its own.
        TAPDataModule::instance().close(Connexion::Annee);
        // Even the right password is refused now.
        const ResultatLogin r = VerifierLogin(kAnnee, QStringLiteral("prof"), QStringLiteral("prof-secret"));
        QCOMPARE(int(r.issue), int(IssueLogin::CompteBloque));
        QVERIFY2(r.message.startsWith(QStringLiteral("Ce compte est bloqué après 5 connexions refusées.")), qPrintable(r.message));
        QVERIFY(r.jeton.isEmpty());
        // Exactly one journal row records the lock.
        QCOMPARE(testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE libelle LIKE 'Blocage du compte prof%'")
                                    .arg(T("journal")))
                     .toInt(),
                 1);
        // Another account is not affected.
        QCOMPARE(int(VerifierLogin(kAnnee, QStringLiteral("chef"), QStringLiteral("chef-secret")).issue),
                 int(IssueLogin::Acceptee));
    }
};

// QTEST_MAIN runs the private slots in declaration order, which is what puts the
// over-granted-account test first.
QTEST_MAIN(TestDroitsServeur)
#include "tst_droits_serveur.moc"
