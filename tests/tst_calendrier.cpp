// The school calendar of a year: which days are school days and why the
// others are not, the school days and holidays of a period, and the
// calendar read back from a year database (or the missing tables named).

#include "data/Errors.h"
#include "data/YearDatabase.h"
#include "model/TCCalendrierScolaire.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// Year label for this file's own year database; only the load tests create it, and cleanupTestCase
// drops it once all slots have run.
const QString kAnnee = QStringLiteral("2047/2048");

// 2026/2027: classes from Monday 7 September to 30 June, Monday to Saturday,
// Christmas holidays and a single closed day.
TCCalendrierScolaire calendrier() {
    // Arguments are the first day, the last day, a seven-character weekday mask read from Monday,
    // and the holidays. "1111110" leaves Saturday open and Sunday closed, as the Saturday and
    // Sunday rows below expect. The holidays are given out of date order so that CongesEntre can
    // be seen to sort them.
    return TCCalendrierScolaire(QDate(2026, 9, 7), QDate(2027, 6, 30), QStringLiteral("1111110"),
                                {{2, QStringLiteral("Fête de la jeunesse"), QDate(2027, 2, 11), QDate(2027, 2, 11),
                                  QStringLiteral("Jour férié")},
                                 {1, QStringLiteral("Congés de Noël"), QDate(2026, 12, 19), QDate(2027, 1, 3),
                                  QStringLiteral("Vacances")}});
}

}  // namespace

class TestCalendrier : public QObject {
    Q_OBJECT

private slots:
    // Runs once after every slot, so the year created by the load tests does not outlive the run.
    void cleanupTestCase() { testdb::dropYear(kAnnee); }

    // An empty expected reason means a school day. The bounds are inclusive: 7 September and 30
    // June are school days, and 5 September and 1 July are refused with both bounds quoted as
    // dd/MM/yyyy.
    void raisonHorsClasse_data() {
        QTest::addColumn<QDate>("jour");
        QTest::addColumn<QString>("raison");
        QTest::newRow("first day") << QDate(2026, 9, 7) << QString();
        QTest::newRow("last day") << QDate(2027, 6, 30) << QString();
        QTest::newRow("a Saturday") << QDate(2026, 9, 12) << QString();
        QTest::newRow("before the first day")
            << QDate(2026, 9, 5) << "Le 05/09/2026 est en dehors de l'année de classe (du 07/09/2026 au 30/06/2027).";
        QTest::newRow("after the last day")
            << QDate(2027, 7, 1) << "Le 01/07/2027 est en dehors de l'année de classe (du 07/09/2026 au 30/06/2027).";
        // 13 September 2026 is the Sunday after Monday 7 September. It is refused by the weekday
        // mask, not by a holiday.
        QTest::newRow("a Sunday") << QDate(2026, 9, 13) << "Le 13/09/2026 est un dimanche : ce n'est pas un jour de classe.";
        // Holiday bounds are inclusive and may span the new year. Its first day (19/12) and 2
        // January both fall inside, and the day after its last day (4 January, a Monday) is open
        // again.
        QTest::newRow("Christmas") << QDate(2026, 12, 25) << "Le 25/12/2026 tombe pendant « Congés de Noël ».";
        QTest::newRow("holiday's first day") << QDate(2026, 12, 19) << "Le 19/12/2026 tombe pendant « Congés de Noël ».";
        QTest::newRow("across the new year") << QDate(2027, 1, 2) << "Le 02/01/2027 tombe pendant « Congés de Noël ».";
        QTest::newRow("day after the holidays") << QDate(2027, 1, 4) << QString();
        QTest::newRow("one-day closure") << QDate(2027, 2, 11) << "Le 11/02/2027 tombe pendant « Fête de la jeunesse ».";
    }
    void raisonHorsClasse() {
        QFETCH(QDate, jour);
        QFETCH(QString, raison);
        const TCCalendrierScolaire c = calendrier();
        // Both queries are checked together: EstJourDeClasse must be true exactly when
        // RaisonHorsClasse is empty.
        QCOMPARE(c.RaisonHorsClasse(jour), raison);
        QCOMPARE(c.EstJourDeClasse(jour), raison.isEmpty());
    }

    // A default-built calendar is not Defini and refuses nothing, not even Christmas or a date in
    // 1900.
    void sansCalendrierToutJourEstDeClasse() {
        const TCCalendrierScolaire vide;
        QVERIFY(!vide.Defini());
        QVERIFY(vide.EstJourDeClasse(QDate(2026, 12, 25)));
        QCOMPARE(vide.RaisonHorsClasse(QDate(1900, 1, 7)), QString());
    }

    // A negative jours skips the count check. conges holds the expected holiday names in the order
    // CongesEntre returns them.
    void joursEtCongesDUnePeriode_data() {
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<int>("jours");
        QTest::addColumn<QStringList>("conges");
        // Monday 14 to Sunday 20 September: Monday to Saturday are open, so 6 days.
        QTest::newRow("a whole week") << QDate(2026, 9, 14) << QDate(2026, 9, 20) << 6 << QStringList();
        QTest::newRow("part of a week") << QDate(2026, 9, 16) << QDate(2026, 9, 18) << 3 << QStringList();
        // Monday 8 to Sunday 14 February: six open weekdays minus the closure on Thursday 11, so
        // 5. That closure is the one holiday listed.
        QTest::newRow("week with a holiday")
            << QDate(2027, 2, 8) << QDate(2027, 2, 14) << 5 << QStringList{QStringLiteral("Fête de la jeunesse")};
        // Only Monday 7 and Tuesday 8 fall inside the year, so 2.
        QTest::newRow("around the year's start")
            << QDate(2026, 9, 1) << QDate(2026, 9, 8) << 2 << QStringList();
        // 14–18 December (Monday to Friday; Saturday 19 starts the holidays) gives 5. 4–9 January
        // (Monday to Saturday) gives 6. The total is 11.
        QTest::newRow("across the new year")
            << QDate(2026, 12, 14) << QDate(2027, 1, 9) << 5 + 6 << QStringList{QStringLiteral("Congés de Noël")};
        // Covers the whole year, so the count is left unchecked. The names come back by first day:
        // Noël (December) before the February closure.
        QTest::newRow("whole year, holidays by first day")
            << QDate(2026, 1, 1) << QDate(2027, 12, 31) << -1
            << QStringList{QStringLiteral("Congés de Noël"), QStringLiteral("Fête de la jeunesse")};
        // Reversed bounds yield neither days nor holidays.
        QTest::newRow("empty period") << QDate(2026, 9, 20) << QDate(2026, 9, 14) << 0 << QStringList();
    }
    void joursEtCongesDUnePeriode() {
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(int, jours);
        QFETCH(QStringList, conges);
        const TCCalendrierScolaire c = calendrier();
        const QList<QDate> ouverts = c.JoursDeClasseEntre(debut, fin);
        if (jours >= 0)
            QCOMPARE(ouverts.size(), jours);
        // Each returned day must itself be a school day within the bounds, and the list must be
        // ascending.
        for (const QDate& d : ouverts)
            QVERIFY2(c.EstJourDeClasse(d) && d >= debut && d <= fin, qPrintable(d.toString()));
        QVERIFY(std::is_sorted(ouverts.begin(), ouverts.end()));
        QStringList noms;
        for (const TCConge& g : c.CongesEntre(debut, fin))
            noms.append(g.Nom);
        QCOMPARE(noms, conges);
    }

    void chargeLeCalendrierDeLAnnee() {
        testdb::recreateYear(kAnnee);
        testdb::connectModule(kAnnee);
        // A freshly recreated year has no calendrier_scolaire row, so Charger returns an undefined
        // calendar rather than failing.
        QVERIFY(!TCCalendrierScolaire::Charger(kAnnee).Defini());
        const QString base = IdentifiantBaseAnnee(kAnnee);
        // The mask ends in two zeros; JourOuvre(6) is expected false below.
        testdb::exec(QStringLiteral("INSERT INTO `%1`.calendrier_scolaire (premier_jour, dernier_jour, "
                                    "jours_de_classe) VALUES ('2047-09-02', '2048-06-30', '1111100')")
                         .arg(base));
        testdb::exec(QStringLiteral("INSERT INTO `%1`.conges_scolaires (nom, premier_jour, dernier_jour, nature) "
                                    "VALUES ('Fête nationale', '2048-05-20', '2048-05-20', 'Jour férié')")
                         .arg(base));
        // Read back after the inserts: the stored bounds and the holiday's name in the refusal
        // text.
        const TCCalendrierScolaire c = TCCalendrierScolaire::Charger(kAnnee);
        QVERIFY(c.Defini());
        QCOMPARE(c.PremierJour(), QDate(2047, 9, 2));
        QCOMPARE(c.DernierJour(), QDate(2048, 6, 30));
        QVERIFY(!c.JourOuvre(6));
        QCOMPARE(c.RaisonHorsClasse(QDate(2048, 5, 20)), QStringLiteral("Le 20/05/2048 tombe pendant « Fête nationale »."));
    }

    void tablesManquantesNommees() {
        testdb::recreateYear(kAnnee);
        testdb::connectModule(kAnnee);
        const QString base = IdentifiantBaseAnnee(kAnnee);
        // Only the holiday table is dropped. Charger must then throw an AppError that names it,
        // points to db/annee.sql and names the database. It must not list calendrier_scolaire
        // among the missing tables.
        testdb::exec(QStringLiteral("DROP TABLE `%1`.conges_scolaires").arg(base));
        try {
            TCCalendrierScolaire::Charger(kAnnee);
            // Reached only when Charger returned instead of throwing.
            QFAIL("a year without the calendar's tables was read");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(QLatin1String("conges_scolaires")) &&
                         !e.message().contains(QLatin1String("calendrier_scolaire,")) &&
                         e.message().contains(QLatin1String("db/annee.sql")) && e.message().contains(base),
                     qPrintable(e.message()));
        }
    }
};

// No widget is built here, so the non-GUI main is enough.
QTEST_GUILESS_MAIN(TestCalendrier)
#include "tst_calendrier.moc"
