// The import of the marks product's subjects and their teachers per class:
// lessons and allocations created, matched or given their teacher, the
// closing list, a second run, and a failure part-way that keeps nothing.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "schedule/RecupererLeconsDepuisNotara.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QtTest>

#include <memory>

namespace {

const QString kAnnee = QStringLiteral("2040/2041");
using Box = ScriptedDialogs::Box;
using petiteecole::T;
const QString kDebutListe = QStringLiteral("Liste des lecons par classe et enseignant importées : \r\n");

QStringList lignes(const QString& sql) {
    QStringList resultat;
    for (const SqlRow& r : TAPDataModule::instance().select(Connexion::Annee, sql))
        resultat << r.text(QStringLiteral("ligne"));
    return resultat;
}

QStringList lecons() {
    return lignes(QStringLiteral("SELECT CONCAT(code, '=', intitule) AS ligne FROM lecon ORDER BY code"));
}

QStringList allocations() {
    return lignes(QStringLiteral("SELECT CONCAT(code_classe, '-', code_lecon, '-', IFNULL(matricule_enseignant, "
                                 "'?')) AS ligne FROM classe_lecon ORDER BY code_classe, code_lecon"));
}

// The entries of the closing list, sorted (the subjects come in the
// server's order).
QStringList listeImportee(const Box& box) {
    [&] { QVERIFY2(box.text.startsWith(kDebutListe), qPrintable(box.text)); }();
    QStringList entrees = box.text.mid(kDebutListe.size()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    entrees.sort();
    return entrees;
}

}  // namespace

class TestNotara : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServices> m_services;
    ScriptedDialogs& boxes() { return m_services->dialogs(); }

    void lancerParLeMenu() {
        TAccueil accueil;
        QAction* action = accueil.findChild<QAction*>(QStringLiteral("MenuParamtresRecupererNotara"));
        QVERIFY(action);
        QVERIFY(accueil.EstBranchee(action));
        action->trigger();
    }

private slots:
    void initTestCase() {
        testdb::recreateYear(kAnnee);
        testdb::openSession(kAnnee);
    }
    void cleanupTestCase() { testdb::dropYear(kAnnee); }
    void init() {
        m_services = std::make_unique<ScriptedServices>();
        petiteecole::semer(kAnnee);
        testdb::clearYearTables(kAnnee, {"matiere", "classe_matiere"});
        // MATH: same code; PHYS2: the title of lesson PHYS only; FRAN: same
        // code, another title; INFO and ANG: new, ANG with quotes.
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, lib) VALUES ('MATH', 'Mathématiques'), ('PHYS2', "
                                    "'Physique'), ('FRAN', 'Français et littérature'), ('INFO', 'Informatique'), "
                                    "('L''AN', 'L''anglais d''abord')")
                         .arg(T(kAnnee, "matiere")));
        // 6A-MATH exists with T1: gets T3. 6B-PHYS2 becomes 6B-PHYS.
        testdb::exec(QStringLiteral("INSERT INTO %1 (classe, matiere, enseignant) VALUES ('6A', 'MATH', 'T3'), "
                                    "('6B', 'PHYS2', 'T1'), ('6B', 'FRAN', 'T2'), ('6A', 'INFO', 'T4'), "
                                    "('5A', 'L''AN', 'TT100')")
                         .arg(T(kAnnee, "classe_matiere")));
    }
    void cleanup() {
        testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(T(kAnnee, "refus_phys")));
        m_services.reset();
    }

    void importCreatesMatchesAndReassigns() {
        lancerParLeMenu();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("information"));
        QCOMPARE(listeImportee(vues.first()),
                 (QStringList{"(FRAN, Français et littérature) -- 6B -- T2", "(INFO, Informatique) -- 6A -- T4",
                              "(L'AN, L'anglais d'abord) -- 5A -- TT100", "(PHYS2, Physique) -- 6B -- T1"}));
        // A lesson found by code or title is left as it is; no lesson named
        // PHYS2 is made.
        QCOMPARE(lecons(), (QStringList{"FRAN=Français", "HIST=Histoire", "INFO=Informatique",
                                        "L'AN=L'anglais d'abord", "MATH=Mathématiques", "PHYS=Physique"}));
        // The subject matched by title is allocated under the lesson's code.
        QCOMPARE(allocations(), (QStringList{"5A-HIST-T2", "5A-L'AN-TT100", "6A-FRAN-T2", "6A-INFO-T4",
                                             "6A-MATH-T3", "6B-FRAN-T2", "6B-MATH-T3", "6B-PHYS-T1"}));
        QCOMPARE(m_services->sounds().played.size(), 1);  // the success sound, once

        // A second run creates nothing.
        const QStringList apresLecons = lecons();
        const QStringList apresAllocations = allocations();
        lancerParLeMenu();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kDebutListe})});
        QCOMPARE(lecons(), apresLecons);
        QCOMPARE(allocations(), apresAllocations);
    }

    void emptySubjectsWriteNothing() {
        testdb::clearYearTables(kAnnee, {"matiere"});
        const QStringList avant = allocations();
        lancerParLeMenu();
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", kDebutListe})});
        QCOMPARE(allocations(), avant);
    }

    void failurePartWayKeepsNothing() {
        const QStringList avantLecons = lecons();
        const QStringList avantAllocations = allocations();
        // The last subject in code order fails, after the others wrote.
        testdb::exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW IF NEW.code_lecon = 'PHYS' "
                                    "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'; END IF")
                         .arg(T(kAnnee, "refus_phys"), T(kAnnee, "classe_lecon")));
        lancerParLeMenu();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("warning"));
        QVERIFY2(vues.first().text.startsWith("Une erreur est survenue. Opération annulée.\r\n"),
                 qPrintable(vues.first().text));
        QVERIFY2(vues.first().text.contains("refus"), qPrintable(vues.first().text));
        QVERIFY(!TAPDataModule::instance().inTransaction());
        // Neither the lessons created before the failure nor any teacher
        // change stays.
        QCOMPARE(lecons(), avantLecons);
        QCOMPARE(allocations(), avantAllocations);
    }

    void missingMarksTableIsReportedAndRolledBack() {
        testdb::RenamedTable cache(T(kAnnee, "classe_matiere"), T(kAnnee, "classe_matiere_cache"));
        const QStringList avant = lecons();
        lancerParLeMenu();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("warning"));
        QCOMPARE(lecons(), avant);
    }
};

QTEST_MAIN(TestNotara)
#include "tst_notara.moc"
