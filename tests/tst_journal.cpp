// The operations journal and the check log of logins. The server clock is
// moved with SET timestamp on the module's sessions.

#include "data/APDataModule.h"
#include "data/ServerClock.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/Gestionnaires.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {
// Tests the operations journal and the login check log through the module's two sessions, with the
// server clock pinned by SET timestamp. Journal tests write through TJournal::UpdateJournal and
// read the year's journal back in numero order. They also show that a journal row shares the
// caller's transaction, and that a failed insert or a deadlock victim leaves neither the change
// nor the row. Check-log tests call VerifierDateServeur and EcrireLogger and read the
// installation's logger table in id order. init() empties the journal, the levels and the logger,
// and pins the clock to kJour before every test function.
const QString kAnnee = QStringLiteral("2011/2012");

TAPDataModule& dm() {
    return TAPDataModule::instance();
}

// Both sessions of the module see the same clock.
void setServerClock(const QDateTime& moment) {
    // An invalid QDateTime puts the sessions back on the real clock with DEFAULT. A valid one pins
    // them to its seconds since the epoch.
    const QString sql = moment.isValid() ? QStringLiteral("SET timestamp = %1").arg(moment.toSecsSinceEpoch())
                                         : QStringLiteral("SET timestamp = DEFAULT");
    // Each connection is set on its own, because SET timestamp applies only to the session that
    // runs it.
    dm().execute(Connexion::Installation, sql);
    dm().execute(Connexion::Annee, sql);
}

// Ordered by numero, so rows[0] is the first row written.
SqlRows journal() {
    return dm().select(Connexion::Annee,
                       "SELECT utilisateur, libelle, poste, operation, domaine, `date`, heure FROM journal "
                       "ORDER BY numero");
}

// Counts levels, the change that the transaction tests make alongside their journal row.
int niveaux() {
    return dm().select(Connexion::Annee, "SELECT code FROM niveau").size();
}

SqlRows logger() {
    return dm().select(Connexion::Installation,
                       "SELECT remote_date_time, server_date_time, remote_address, remote_name, remote_user, is_ok "
                       "FROM logger ORDER BY id");
}

// The code is also used as the name; both are bound through the :code placeholder.
void ajouterNiveau(const QString& code) {
    dm().execute(Connexion::Annee, "INSERT INTO niveau (code, nom) VALUES (:code, :code)", {{"code", code}});
}

// A fixed moment that includes seconds. The journal's hours-and-minutes time and the log's
// date-only server time each visibly drop part of it.
const QDateTime kJour(QDate(2019, 9, 2), QTime(14, 7, 31));
}  // namespace

class TestJournal : public Banc {
    Q_OBJECT

public:
    // The harness opens the test year with module access.
    TestJournal() : Banc(kAnnee, {.acces = Ouverture::Module}) {}

private slots:
    // The real clock is restored before the year is dropped.
    void cleanupTestCase() {
        setServerClock(QDateTime());
        testdb::dropYear(kAnnee);
    }
    void init() {
        testdb::clearYearTables(kAnnee, {"journal", "niveau"});
        testdb::exec("DELETE FROM velmis.logger");
        setServerClock(kJour);
    }

    // Operations journal -----------------------------------------------------

    void writesOneRow() {
        // The poste column must hold the workstation name and the local IP joined by '-'. The
        // domain and operation constants must be stored as their display texts.
        TJournal::UpdateJournal("admin", QStringLiteral("[admin] - Horalinea - Déconnexion"),
                                TJournal::DomaineAdministration, TJournal::OperationDeconnexion);
        const SqlRows rows = journal();
        QCOMPARE(rows.size(), 1);
        const SqlRow& r = rows[0];
        QCOMPARE(r.text("utilisateur"), QStringLiteral("admin"));
        QCOMPARE(r.text("libelle"), QStringLiteral("[admin] - Horalinea - Déconnexion"));
        QCOMPARE(r.text("poste"), GetNomPoste() + "-" + GetLocalIPAddress());
        QCOMPARE(r.text("operation"), QStringLiteral("Déconnexion"));
        QCOMPARE(r.text("domaine"), QStringLiteral("Administration de la Base de donnees"));
        QCOMPARE(r.date("date"), kJour.date());
        QCOMPARE(r.time("heure"), QTime(14, 7));  // hours and minutes only
    }

    void emptyLoginWritesNothing() {
        // ScriptedServices records any box, so the check shows an empty login neither writes a row
        // nor reports anything.
        ScriptedServices services;
        TJournal::UpdateJournal("", "texte", TJournal::DomaineAdministration, TJournal::OperationArret);
        QCOMPARE(journal().size(), 0);
        QVERIFY(services.dialogs().boxes.isEmpty());
    }

    void rowFollowsTheCallersTransaction_data() {
        QTest::addColumn<bool>("valider");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    void rowFollowsTheCallersTransaction() {
        QFETCH(bool, valider);
        {
            // The journal row is written inside the guard's transaction. Leaving the block without
            // a commit rolls back the level and the row together, so "rolled back" gives 0 and 0.
            TransactionGuard transaction;
            ajouterNiveau("6EME");
            TJournal::UpdateJournal("admin", "Ajout du niveau 6EME", TJournal::DomaineElementsDeBase,
                                    TJournal::OperationAjout);
            if (valider)
                transaction.commit();
        }
        QCOMPARE(niveaux(), valider ? 1 : 0);
        QCOMPARE(journal().size(), valider ? 1 : 0);
        // In both cases the guard must leave no transaction open.
        QVERIFY(!dm().inTransaction());
    }

    // A change is never kept without its journal row: the insert's failure
    // reaches the caller, whose transaction is rolled back (a window's
    // handler says so); outside a transaction the change was already made.
    void failedInsertRefusesTheChange_data() {
        QTest::addColumn<int>("profondeur");  // transactions open around the change
        QTest::newRow("no transaction") << 0;
        QTest::newRow("in a transaction") << 1;
        QTest::newRow("in a nested transaction") << 2;
    }
    void failedInsertRefusesTheChange() {
        QFETCH(int, profondeur);
        ScriptedServices services;
        // Renaming the journal table makes the insert fail. The optional lets the table come back
        // after the rollbacks and before journal() reads it.
        std::optional<testdb::RenamedTable> absent;
        absent.emplace(TableAnnee(kAnnee, "journal"), TableAnnee(kAnnee, "journal_absent"));
        // Opens profondeur nested transactions. With 0, the level insert is kept at once.
        for (int i = 0; i < profondeur; ++i)
            dm().startTransaction();
        ajouterNiveau("6EME");
        try {
            TJournal::UpdateJournal("admin", "Ajout du niveau 6EME", TJournal::DomaineElementsDeBase,
                                    TJournal::OperationAjout);
            QFAIL("the journal's failure did not reach the caller");
        } catch (const AppError& e) {
            // The error message must begin with kJournalNonEcrit; qPrintable shows the message
            // when it does not.
            QVERIFY2(e.message().startsWith(kJournalNonEcrit), qPrintable(e.message()));
        }
        for (int i = 0; i < profondeur; ++i)
            dm().rollbackTransaction();
        absent.reset();
        QVERIFY(!dm().inTransaction());
        // With profondeur 0 the level was already kept, giving 1. With 1 or 2, the rollbacks undo
        // it, giving 0.
        QCOMPARE(niveaux(), profondeur == 0 ? 1 : 0);
        QCOMPARE(journal().size(), 0);
    }

    void aWindowsChangeIsRefusedWithoutItsRow() {
        installerServices();
        testdb::RenamedTable absent(TableAnnee(kAnnee, "journal"), TableAnnee(kAnnee, "journal_absent"));
        // Executer runs the change the way a window's handler does and returns false on failure.
        QVERIFY(!Executer([] {
            ajouterNiveau("6EME");
            TJournal::UpdateJournal("admin", "Ajout du niveau 6EME", TJournal::DomaineElementsDeBase,
                                    TJournal::OperationAjout);
        }));
        QCOMPARE(niveaux(), 0);
        const QList<ScriptedDialogs::Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        // The level must be gone, and exactly one box shown, whose text is the cancellation line
        // followed by kJournalNonEcrit.
        QVERIFY(vues.first().text.startsWith(
            QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + kJournalNonEcrit));
    }

    void transactionLostWithTheInsertIsNotCommitted() {
        // The journal insert is chosen as a deadlock victim: the server
        // rolls back the whole transaction. The caller's commit must then
        // fail instead of reporting a change that is gone.
        const QString tableJournal = TableAnnee(kAnnee, "journal");
        const QString tableNiveau = TableAnnee(kAnnee, "niveau");
        const QString tableSalle = TableAnnee(kAnnee, "salle");
        ajouterNiveau("6EME");

        // The other workstation uses its own named connection on a thread with the test database
        // settings. The inner block ends before removeDatabase, so no QSqlDatabase copy is still
        // alive.
        const ConnectionSettings s = testdb::settings();
        // Steps: 1 when the other side holds its locks or failed to connect, 2 when the module
        // holds the level's lock or the test is unwinding, 3 when the thread is done.
        std::atomic<int> etape = 0;
        std::thread autrePoste([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "AUTRE_POSTE");
                db.setHostName(s.Serveur);
                db.setPort(s.Port.toInt());
                db.setUserName(s.Utilisateur);
                db.setPassword(s.MotDePasse);
                if (db.open()) {
                    QSqlQuery q(db);
                    q.exec("START TRANSACTION");
                    // A bigger transaction than the module's, so that the
                    // server sacrifices the module's one.
                    for (int i = 0; i < 30; ++i)
                        q.exec(QStringLiteral("INSERT INTO %1 (nom) VALUES ('S%2')").arg(tableSalle).arg(i));
                    // Locks the journal's rows, so the module's journal insert has to wait on this
                    // session.
                    q.exec(QStringLiteral("SELECT numero FROM %1 FOR UPDATE").arg(tableJournal));
                    etape = 1;
                    while (etape < 2)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    // Waits for the module's lock on the level.
                    q.exec(QStringLiteral("UPDATE %1 SET nom = 'autre' WHERE code = '6EME'").arg(tableNiveau));
                    // Whatever its UPDATE gives, the other side rolls back, so its rooms never
                    // stay in the table.
                    q.exec("ROLLBACK");
                } else {
                    qWarning() << "Second poste:" << db.lastError().text();
                    etape = 1;
                }
                db.close();
            }
            QSqlDatabase::removeDatabase("AUTRE_POSTE");
            etape = 3;
        });
        // Whatever happens below, release and join the other workstation.
        const auto rejoindre = qScopeGuard([&] {
            // Releases the thread if the test stopped early, and rolls back the module first, so
            // the thread's UPDATE on the level can finish and join returns.
            if (etape < 2)
                etape = 2;
            if (dm().inTransaction())
                dm().rollbackTransaction();
            autrePoste.join();
        });
        // The module starts only once the other side holds its journal lock.
        while (etape < 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));

        // The module locks the level, and the other side then waits for it. The module's journal
        // insert waits for the other side, which closes the cycle.
        dm().startTransaction();
        dm().execute(Connexion::Annee, "UPDATE niveau SET nom = 'modifié' WHERE code = '6EME'");
        etape = 2;
        // The pause gives the other side time to block on the level before the insert is tried.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the other one now waits for us
        QVERIFY_THROWS_EXCEPTION(DbError, TJournal::UpdateJournal("admin", "Modification du niveau 6EME",
                                                                  TJournal::DomaineElementsDeBase,
                                                                  TJournal::OperationModification));
        // After the server's rollback, the commit must throw and leave no transaction.
        QVERIFY_THROWS_EXCEPTION(DbError, dm().commitTransaction());
        QVERIFY(!dm().inTransaction());
        // The level keeps its original name, so the module's update is gone as well.
        QCOMPARE(dm().select(Connexion::Annee, "SELECT nom FROM niveau").first().text("nom"),
                 QStringLiteral("6EME"));
        QCOMPARE(journal().size(), 0);
    }

    // Check log --------------------------------------------------------------

    void emptyLogPasses() {
        // With an empty log, the last accepted date is the server's today. The check passes and
        // writes one accepted row.
        QCOMPARE(TJournal::GetDerniereDateServeur().date(), kJour.date());
        QVERIFY(TJournal::VerifierDateServeur());
        const SqlRows rows = logger();
        QCOMPARE(rows.size(), 1);
        const SqlRow& r = rows[0];
        QCOMPARE(r.text("is_ok"), QStringLiteral("1"));
        QCOMPARE(r.dateTime("server_date_time"), QDateTime(kJour.date(), QTime(0, 0)));  // date only
        QCOMPARE(r.dateTime("remote_date_time"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(r.text("remote_address"), GetLocalIPAddress());
        QCOMPARE(r.text("remote_name"), GetNomPoste());
        QCOMPARE(r.text("remote_user"), GetNomUtilisateurSysteme());
    }

    void serverDateAgainstTheLastAcceptedCheck_data() {
        QTest::addColumn<QList<QDateTime>>("horloges");
        QTest::addColumn<QList<bool>>("resultats");
        const QDate d = kJour.date();
        // "same day twice": the second check, later the same day, is accepted.
        QTest::newRow("same day twice")
            << QList<QDateTime>{QDateTime(d, QTime(8, 0)), QDateTime(d, QTime(17, 30))} << QList<bool>{true, true};
        QTest::newRow("earlier hour of the same day")
            << QList<QDateTime>{QDateTime(d, QTime(17, 30)), QDateTime(d, QTime(8, 0))} << QList<bool>{true, true};
        // The earlier day fails twice. Midnight of the original day then passes, so the refused
        // rows did not move the reference.
        QTest::newRow("one day back fails and changes no reference")
            << QList<QDateTime>{QDateTime(d, QTime(8, 0)), QDateTime(d.addDays(-1), QTime(23, 59)),
                                QDateTime(d.addDays(-1), QTime(23, 59)), QDateTime(d, QTime(0, 0))}
            << QList<bool>{true, false, false, true};
        QTest::newRow("later days pass")
            << QList<QDateTime>{QDateTime(d, QTime(8, 0)), QDateTime(d.addDays(1), QTime(8, 0)),
                                QDateTime(d.addYears(1), QTime(8, 0))}
            << QList<bool>{true, true, true};
        // A day three days later sets the reference, and the original day is refused after it.
        QTest::newRow("after a later day, the earlier one fails")
            << QList<QDateTime>{QDateTime(d.addDays(3), QTime(8, 0)), QDateTime(d, QTime(9, 0))}
            << QList<bool>{true, false};
    }
    void serverDateAgainstTheLastAcceptedCheck() {
        QFETCH(QList<QDateTime>, horloges);
        QFETCH(QList<bool>, resultats);
        QStringList drapeaux;
        // Each check runs under its own clock. The expected flags are collected as text so they
        // can be matched against is_ok.
        for (int i = 0; i < horloges.size(); ++i) {
            setServerClock(horloges[i]);
            QCOMPARE(TJournal::VerifierDateServeur(), resultats[i]);
            drapeaux << (resultats[i] ? "1" : "0");
        }
        QStringList ecrits;
        for (const SqlRow& row : logger())
            ecrits << row.text("is_ok");
        QCOMPARE(ecrits, drapeaux);  // one row per check, refused ones too
    }

    void lastAcceptedDateIgnoresRefusedRows() {
        // The fifth argument becomes the remote time cut to its date, while the server date comes
        // from the clock. The last accepted date is therefore kJour's day from the first row, not
        // the refused row's later day.
        TJournal::EcrireLogger("10.0.0.1", "POSTE1", "marie", true, QDateTime(QDate(2019, 8, 30), QTime(9, 0)));
        setServerClock(QDateTime(QDate(2019, 9, 9), QTime(9, 0)));
        TJournal::EcrireLogger("10.0.0.2", "POSTE2", "paul", false, QDateTime(QDate(2019, 9, 9), QTime(9, 0)));
        QCOMPARE(TJournal::GetDerniereDateServeur(), QDateTime(kJour.date(), QTime(0, 0)));
        const SqlRow r = logger().first();
        QCOMPARE(r.dateTime("remote_date_time"), QDateTime(QDate(2019, 8, 30), QTime(0, 0)));
        QCOMPARE(r.text("remote_address"), QStringLiteral("10.0.0.1"));
        QCOMPARE(r.text("remote_name"), QStringLiteral("POSTE1"));
        QCOMPARE(r.text("remote_user"), QStringLiteral("marie"));
    }

    void checkLogFailuresReachTheCaller() {
        // With the logger table renamed, the check and a direct write must each throw DbError
        // rather than carry on.
        testdb::RenamedTable absent("velmis.logger", "velmis.logger_absent");
        QVERIFY_THROWS_EXCEPTION(DbError, TJournal::VerifierDateServeur());
        QVERIFY_THROWS_EXCEPTION(DbError, TJournal::EcrireLogger("", "", "", true, QDateTime::currentDateTime()));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
