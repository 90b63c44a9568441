// The data module against the real test server: binding, transactions,
// ids of inserted rows, lost connections, and the year database names.

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "support/Banc.h"
#include "support/TestDatabase.h"

#include <QtTest>

#include <thread>

namespace {
// Year code used by every test; the name tests below expect it to map to the database
// bd_2011_2012.
const QString kYear = QStringLiteral("2011/2012");
}

// Runs the data module against the real server for kYear, on Module access, with the salle and
// classe tables emptied before each test.
class TestDataModule : public Banc {
    Q_OBJECT

    TAPDataModule& dm = TAPDataModule::instance();

    // Row count of salle on the year connection, used as the witness of which writes survived. It
    // reads through the bare table name, so it also depends on the year connection pointing at
    // kYear's database.
    int countSalles() {
        return dm.select(Connexion::Annee, "SELECT COUNT(*) AS n FROM salle").first().integer("n");
    }

public:
    TestDataModule() : Banc(kYear, {.acces = Ouverture::Module}) {}

private slots:
    // Runs before every test so that each count starts at 0; several tests expect exactly 0 or 1
    // rows.
    void init() { testdb::clearYearTables(kYear, {"salle", "classe"}); }

    void yearDatabaseNames_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // The database name is "bd_" followed by the code with each slash turned into an
        // underscore, so "2011/2012" gives "bd_2011_2012".
        QTest::newRow("usual") << "2011/2012" << "bd_2011_2012";
        QTest::newRow("no slash") << "2011" << "bd_2011";
        QTest::newRow("several slashes") << "2011/2012/b" << "bd_2011_2012_b";
    }
    void yearDatabaseNames() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        // The two functions must agree on every accepted code.
        QCOMPARE(NomBaseDeDonneesAnnee(code), name);
        QCOMPARE(IdentifiantBaseAnnee(code), name);
    }

    void yearCodesThatWouldChangeAStatementAreRefused_data() {
        QTest::addColumn<QString>("code");
        // Each code here holds a character that is not a digit, letter or slash, or holds nothing
        // at all. Both name builders must throw AppError on it rather than return a name.
        QTest::newRow("quote") << "2011'/2012";
        QTest::newRow("backquote") << "2011`/2012";
        QTest::newRow("semicolon") << "2011/2012; DROP DATABASE velmis";
        QTest::newRow("dot") << "2011.x/2012";
        QTest::newRow("empty") << "";
        QTest::newRow("trailing newline") << "2011/2012\n";
        QTest::newRow("leading newline") << "\n2011/2012";
    }
    void yearCodesThatWouldChangeAStatementAreRefused() {
        QFETCH(QString, code);
        QVERIFY_THROWS_EXCEPTION(AppError, IdentifiantBaseAnnee(code));
        QVERIFY_THROWS_EXCEPTION(AppError, TableAnnee(code, "classe"));
    }

    void tableNamesMustBePlainIdentifiers_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("accepted");
        // Accepted names keep their case and are wrapped in backquotes after the backquoted
        // database, e.g. "`bd_2011_2012`.`classe_lecon`".
        QTest::newRow("plain") << "classe_lecon" << true;
        QTest::newRow("mixed case") << "Classe_Lecon" << true;
        QTest::newRow("backquote") << "classe`; DROP DATABASE velmis; --" << false;
        QTest::newRow("dot") << "velmis.logger" << false;
        QTest::newRow("trailing newline") << "classe\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void tableNamesMustBePlainIdentifiers() {
        QFETCH(QString, table);
        QFETCH(bool, accepted);
        if (accepted)
            QCOMPARE(TableAnnee(kYear, table), "`bd_2011_2012`.`" + table + "`");
        else
            QVERIFY_THROWS_EXCEPTION(AppError, TableAnnee(kYear, table));
    }

    void qualifiedAndBareNamesReachTheSameTable() {
        // Written through "Salle" and read back through the qualified "SALLE" with column S.NOM,
        // so the row lookup text("nom") must also ignore case.
        dm.execute(Connexion::Annee, "INSERT INTO Salle(nom, capacite) VALUES (:nom, :capacite)",
                   {{"nom", "Salle 1"}, {"capacite", 60}});
        const SqlRows rows = dm.select(Connexion::Annee, "SELECT S.NOM FROM " + TableAnnee(kYear, "SALLE") + " S");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text("nom"), QStringLiteral("Salle 1"));
        // Table names are resolved without regard to case.
        QVERIFY(dm.select(Connexion::Annee, "SELECT * FROM Classe_Lecon_COurs").isEmpty());
    }

    // Each value is bound as a parameter. "a :nom b" checks that a placeholder-like word inside a
    // value is not substituted.
    void valuesNeverChangeTheStatement_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "Salle d'Histoire";
        QTest::newRow("stacked statement") << "x'); DROP TABLE salle; --";
        QTest::newRow("backquote and semicolon") << "`salle`; DELETE FROM salle";
        QTest::newRow("accents") << "Réfectoire Œuvre";
        QTest::newRow("colon word") << "a :nom b";
    }
    void valuesNeverChangeTheStatement() {
        QFETCH(QString, value);
        dm.execute(Connexion::Annee, "INSERT INTO salle(nom, capacite) VALUES (:nom, 10)", {{"nom", value}});
        const SqlRows rows =
            dm.select(Connexion::Annee, "SELECT nom FROM salle WHERE nom = :nom", {{"nom", value}});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text("nom"), value);
        // Exactly one row proves that neither the stacked statement nor the DELETE ran.
        QCOMPARE(countSalles(), 1);
    }

    // insert() must return the id of its own row, taken on its own connection, not the last id on
    // the server. With the other connection's row in between, the second id is first + 2.
    void insertGivesItsOwnIdEvenWhenAnotherWorkstationInserts() {
        const qlonglong first =
            dm.insert(Connexion::Annee, "INSERT INTO salle(nom) VALUES (:nom)", {{"nom", "A"}});
        // Another workstation inserts in between, on its own connection.
        testdb::exec("INSERT INTO " + TableAnnee(kYear, "salle") + "(nom) VALUES ('autre poste')");
        const qlonglong second =
            dm.insert(Connexion::Annee, "INSERT INTO salle(nom) VALUES (:nom)", {{"nom", "B"}});
        QCOMPARE(dm.select(Connexion::Annee, "SELECT nom FROM salle WHERE id = :id", {{"id", first}}).first().text("nom"),
                 QStringLiteral("A"));
        QCOMPARE(dm.select(Connexion::Annee, "SELECT nom FROM salle WHERE id = :id", {{"id", second}}).first().text("nom"),
                 QStringLiteral("B"));
        QCOMPARE(second, first + 2);
    }

    void serverErrorsCarryTheServerMessage() {
        try {
            dm.select(Connexion::Annee, "SELECT * FROM table_absente");
            QFAIL("the statement should fail");
        } catch (const DbError& e) {
            // The DbError must carry the server's text, which names the missing table.
            QVERIFY2(e.message().contains("table_absente"), qPrintable(e.message()));
        }
        // A misspelt column name is an error, not an empty value.
        const SqlRows rows = dm.select(Connexion::Annee, "SELECT 1 AS un");
        // Asking for a column the row does not have throws DbError instead of returning an empty
        // value. The next line shows that names are matched without regard to case ("UN" finds
        // "un").
        QVERIFY_THROWS_EXCEPTION(DbError, rows.first().text("deux"));
        QCOMPARE(rows.first().integer("UN"), 1);
    }

    // A guard that reaches commit() keeps its work. A guard left without commit rolls back when it
    // is destroyed. Afterwards rollbackTransaction() with no open transaction changes nothing.
    void transactions() {
        {
            TransactionGuard tx;
            dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('gardée')");
            tx.commit();
        }
        {
            TransactionGuard tx;
            dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('abandonnée')");
        }  // no commit: rolled back
        QCOMPARE(countSalles(), 1);
        QVERIFY(!dm.inTransaction());
        dm.rollbackTransaction();  // outside a transaction: nothing happens
        QCOMPARE(countSalles(), 1);
    }

    // When an inner guard ends without commit, the whole transaction is marked as failed. The
    // outer commit then throws DbError, leaves no transaction open and keeps neither row.
    void nestedRollbackUndoesTheWholeChange() {
        TransactionGuard outer;
        dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('externe')");
        {
            TransactionGuard inner;
            dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('interne')");
        }  // inner gives up
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
        QVERIFY(!dm.inTransaction());
        QCOMPARE(countSalles(), 0);
    }

    // An inner commit only ends its own level: the transaction stays open, and rolling it back at
    // the outer level removes the inner row too.
    void nestedCommitCommitsOnlyAtTheOutermostLevel() {
        TransactionGuard outer;
        {
            TransactionGuard inner;
            dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('interne')");
            inner.commit();
        }
        QVERIFY(dm.inTransaction());
        dm.rollbackTransaction();
        QCOMPARE(countSalles(), 0);
    }

    void lostConnectionIsReopenedOutsideATransaction() {
        const QString bound = QStringLiteral("SELECT :valeur AS valeur");
        QCOMPARE(dm.select(Connexion::Annee, bound, {{"valeur", 6}}).first().integer("valeur"), 6);
        const qlonglong id = dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id");
        // The KILL is sent on the test's own connection, so the module's connection is dropped.
        // The next select must reopen it transparently.
        testdb::exec(QStringLiteral("KILL %1").arg(id));
        QCOMPARE(dm.select(Connexion::Annee, "SELECT 7 AS sept").first().integer("sept"), 7);
        // A statement prepared on the lost connection is prepared again.
        testdb::exec(QStringLiteral("KILL %1").arg(
            dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id")));
        // The bound statement was prepared on the killed connection; it must be prepared again on
        // the new one and return the new value.
        QCOMPARE(dm.select(Connexion::Annee, bound, {{"valeur", 8}}).first().integer("valeur"), 8);
    }

    // Reads the session counter of server-side prepares. The first run of sql prepares it, and the
    // three later runs with new values must leave the counter unchanged.
    void repeatedStatementIsPreparedOnce() {
        auto prepares = [&] {
            return dm.select(Connexion::Annee, "SHOW SESSION STATUS LIKE 'Com_stmt_prepare'").first().integer("value");
        };
        const QString sql = QStringLiteral("SELECT nom FROM salle WHERE nom = :nom");
        dm.select(Connexion::Annee, sql, {{"nom", "a"}});
        const int before = prepares();
        for (const char* nom : {"b", "c", "d"})
            dm.select(Connexion::Annee, sql, {{"nom", nom}});
        QCOMPARE(prepares(), before);
    }

    // Inside a transaction a lost connection is not reopened silently. The next statement throws
    // DbError because the earlier insert died with the connection. After rollbackTransaction() no
    // transaction is left and the table is empty.
    void lostConnectionInsideATransactionIsReported() {
        dm.startTransaction();
        dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('perdue')");
        const qlonglong id = dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id");
        testdb::exec(QStringLiteral("KILL %1").arg(id));
        // The work of the transaction is gone with the connection: say so.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('x')"));
        dm.rollbackTransaction();
        QVERIFY(!dm.inTransaction());
        QCOMPARE(countSalles(), 0);
    }

    // After a lost connection a statement is sent again only where it
    // cannot do its work twice.
    void whenAStatementMayRunAgain_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("lecture");
        QTest::addColumn<bool>("preparation");
        QTest::addColumn<bool>("transaction");
        QTest::addColumn<bool>("relance");
        // Rows follow the rule being tested. Gone before sending: run again for reads and writes.
        // Lost during a run: run again only for a read, or while still preparing. Inside a
        // transaction: never. Any other code: never.
        QTest::newRow("gone before sending, write") << 2006 << false << false << false << true;
        QTest::newRow("gone before sending, read") << 2006 << true << false << false << true;
        QTest::newRow("lost during a write") << 2013 << false << false << false << false;
        QTest::newRow("lost during a read") << 2013 << true << false << false << true;
        QTest::newRow("lost while preparing a write") << 2013 << false << true << false << true;
        QTest::newRow("inside a transaction") << 2006 << true << false << true << false;
        QTest::newRow("another error") << 1062 << true << false << false << false;
    }
    void whenAStatementMayRunAgain() {
        QFETCH(int, code);
        QFETCH(bool, lecture);
        QFETCH(bool, preparation);
        QFETCH(bool, transaction);
        QFETCH(bool, relance);
        QCOMPARE(MayRunAgain(code, lecture ? StatementKind::Read : StatementKind::Write, preparation, transaction),
                 relance);
    }

    void writeLostDuringItsRunIsReportedNotRunAgain() {
        const qlonglong id = dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id");
        // The helper kills the connection while the SLEEP runs. It is joined on both paths because
        // a std::thread destroyed while still joinable ends the program.
        std::thread killer = testdb::killWhileRunning(id, "SLEEP");
        try {
            dm.execute(Connexion::Annee, "INSERT INTO salle(nom) SELECT 'coupée' FROM (SELECT SLEEP(3)) AS attente");
            killer.join();
            QFAIL("the lost write was reported as done");
        } catch (const DbError& e) {
            killer.join();
            // The write surfaces the lost-connection code rather than being sent a second time.
            QCOMPARE(e.serverCode(), 2013);
        }
        QCOMPARE(countSalles(), 0);  // sent once, and that once was stopped
    }

    void readLostDuringItsRunIsRunAgain() {
        const qlonglong id = dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id");
        std::thread killer = testdb::killWhileRunning(id, "SLEEP");
        const SqlRows rows = dm.select(Connexion::Annee, "SELECT SLEEP(0.5) AS attente, 4 AS quatre");
        killer.join();
        QCOMPARE(rows.first().integer("quatre"), 4);
        // The read succeeded on a new connection, which has a different id from the killed one.
        QVERIFY(dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id") != id);
    }

    // A connection the server dropped while the workstation was idle must
    // not fail the next save: nothing was written yet, so it is reopened.
    void transactionStartsOnAConnectionDroppedWhileIdle_data() {
        QTest::addColumn<bool>("killed");
        QTest::newRow("killed") << true;
        QTest::newRow("idle time-out") << false;
    }
    void transactionStartsOnAConnectionDroppedWhileIdle() {
        QFETCH(bool, killed);
        const qlonglong id = dm.select(Connexion::Annee, "SELECT CONNECTION_ID() AS id").first().id("id");
        if (killed) {
            testdb::exec(QStringLiteral("KILL %1").arg(id));
        } else {
            // A one-second wait_timeout and a 2.5 s wait let the server close the idle connection
            // itself.
            dm.execute(Connexion::Annee, "SET SESSION wait_timeout = 1");
            QTest::qWait(2500);
        }
        {
            // Starting the transaction must reopen the dropped connection, since nothing had been
            // written yet; then the commit keeps the row.
            TransactionGuard tx;
            dm.execute(Connexion::Annee, "INSERT INTO salle(nom) VALUES ('après coupure')");
            tx.commit();
        }
        QCOMPARE(countSalles(), 1);
        QVERIFY(!dm.inTransaction());
    }

    void applicationAccountCannotChangeTheSchema_data() {
        QTest::addColumn<QString>("statement");
        QTest::newRow("drop a table") << "DROP TABLE salle";
        QTest::newRow("empty a table") << "TRUNCATE TABLE salle";
        QTest::newRow("change a table") << "ALTER TABLE salle ADD COLUMN x INT";
        QTest::newRow("drop a year") << "DROP DATABASE bd_2011_2012";
        QTest::newRow("create a year") << "CREATE DATABASE bd_2099_2100";
    }
    void applicationAccountCannotChangeTheSchema() {
        QFETCH(QString, statement);
        // The year connection's account lacks rights on the schema, so each statement throws
        // DbError. countSalles() still finding salle with 0 rows shows it was left intact.
        QVERIFY_THROWS_EXCEPTION(DbError, dm.execute(Connexion::Annee, statement));
        QCOMPARE(countSalles(), 0);
    }

    void testDatabaseConnection() {
        const ConnectionSettings s = testdb::settings();
        // The check succeeds only for an existing database with the right password; a missing year
        // or a wrong password gives false.
        QVERIFY(TestDatabaseConnection("bd_2011_2012", s.Utilisateur, s.MotDePasse, s.Port, s.Serveur));
        QVERIFY(!TestDatabaseConnection("bd_1999_2000", s.Utilisateur, s.MotDePasse, s.Port, s.Serveur));
        QVERIFY(!TestDatabaseConnection("bd_2011_2012", s.Utilisateur, "mauvais", s.Port, s.Serveur));
    }
};

// No widgets are used, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
