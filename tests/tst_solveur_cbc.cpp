// The CBC solver measured against our placement (bench/duel): its rooms on
// weeks where the room sizes decide, and the in-memory clash count that
// judges every solver's week. The solver's cases are skipped where the
// `cbc` command is not installed.

#include "ConflitsMemoire.h"
#include "ModeleLp.h"
#include "SolveurCbc.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// One day of three periods; classes of 40, 30 and 20 pupils with a teacher
// and two hours each; rooms of 40 and 30 places, and the 20's usual room
// of 10 places, which only that class may use. A fourth class, without
// allocations, is there to hold a room through a current course.
PlacementProbleme semaine() {
    PlacementProbleme p;
    p.nbJours = 1;
    p.nbPeriodes = 3;
    p.suiviDeLaSuivante = {true, true, false};
    p.classes = {QStringLiteral("C40"), QStringLiteral("C30"), QStringLiteral("C20"), QStringLiteral("Autre")};
    p.effectifs = {40, 30, 20, 0};
    p.enseignants = {QStringLiteral("E0"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")};
    p.salles = {{1, QStringLiteral("S40"), 40}, {2, QStringLiteral("S30"), 30}, {3, QStringLiteral("S10"), 10}};
    p.allocations = {{1, 0, 0, QStringLiteral("L0"), 2, 2, -1, {}, {}},
                     {2, 1, 1, QStringLiteral("L1"), 2, 2, -1, {}, {}},
                     {3, 2, 2, QStringLiteral("L2"), 2, 2, 2, {}, {}}};
    return p;
}

PlacementResultat resoudre(const PlacementProbleme& p) {
    PlacementOptions o;
    o.limiteSecondes = 30;
    return PlacerParCbc(p, o);
}

// Every hour in a room that may hold its class.
bool sallesConvenables(const PlacementProbleme& p, const PlacementResultat& r) {
    for (const PlacementPose& x : r.poses) {
        const PlacementProbleme::Allocation& a = p.allocations.at(x.allocation);
        if (x.salle != a.salle && !SalleAssezGrande(p, x.salle, p.effectifs.at(a.classe)))
            return false;
    }
    return true;
}

}  // namespace

class TestSolveurCbc : public QObject {
    Q_OBJECT

private slots:
    void init() {
        const QString test = QString::fromLatin1(QTest::currentTestFunction());
        if (test != QLatin1String("conflitsComptes") && QStandardPaths::findExecutable(QStringLiteral("cbc")).isEmpty())
            QSKIP("cbc n'est pas installé (paquet coinor-cbc).");
    }

    // Three classes at every moment for two rooms that fit by size: the
    // 20 must go to its small usual room, counted apart from the others.
    // A current course holding the large room at the first period keeps
    // the 40 out of it then. Exactly solvable, and solved.
    void sallesParTailleEtSalleHabituelle() {
        PlacementProbleme p = semaine();
        p.verrous.append({0, 0, {3}, {3}, 0, {}});
        const PlacementResultat r = resoudre(p);
        QCOMPARE(r.heuresDemandees, 6);
        QCOMPARE(r.poses.size(), 6);
        QVERIFY(r.manques.isEmpty());
        QCOMPARE(ConflitsEnMemoire(p, r.poses), 0);
        QVERIFY(sallesConvenables(p, r));
        for (const PlacementPose& x : r.poses)
            QVERIFY(!(x.allocation == 0 && x.periode == 0));
    }

    // Three hours each, and without its usual room the 20 competes for the
    // two rooms: one class in three stays out at each moment, and what is
    // left is said.
    void sallesTropPeu() {
        PlacementProbleme p = semaine();
        p.allocations[2].salle = -1;
        for (PlacementProbleme::Allocation& a : p.allocations)
            a.heures = a.heuresTotal = 3;
        const PlacementResultat r = resoudre(p);
        QCOMPARE(r.poses.size(), 6);
        QCOMPARE(ConflitsEnMemoire(p, r.poses), 0);
        QVERIFY(sallesConvenables(p, r));
        int manque = 0;
        for (const PlacementManque& m : r.manques) {
            manque += m.heures;
            QVERIFY(!m.raison.isEmpty());
        }
        QCOMPARE(manque, 3);
    }

    // Each booking beyond the first at a moment counts, the current
    // courses' included.
    void conflitsComptes() {
        PlacementProbleme p = semaine();
        p.verrous.append({0, 0, {3}, {3}, 0, {}});
        QCOMPARE(ConflitsEnMemoire(p, {{0, 0, 1, 0}, {1, 0, 2, 1}}), 0);
        // The room of the current course, and the 40 twice with its teacher.
        QCOMPARE(ConflitsEnMemoire(p, {{1, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 2}}), 3);
        QCOMPARE(ConflitsEnMemoire(p, {{0, 1, 0, 0}}), 1);  // no second day
    }
};

QTEST_MAIN(TestSolveurCbc)
#include "tst_solveur_cbc.moc"
