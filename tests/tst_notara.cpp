// The import of the marks product's subjects and their teachers per class:
// lessons and allocations created, matched or given their teacher, the
// closing list, a second run, and a failure part-way that keeps nothing;
// rows naming no known class or teacher left aside, teachers of scheduled
// allocations changed only when free, the message shown once committed,
// and the same few statements whatever the number of rows.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/ChangementEnseignant.h"
#include "schedule/RecupererLeconsDepuisNotara.h"
#include "support/Banc.h"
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
    const qsizetype fin = box.text.indexOf(QStringLiteral("\r\n\r\n"));
    if (fin >= 0)
        return listeImportee(Box{box.kind, box.text.left(fin)});
    [&] { QVERIFY2(box.text.startsWith(kDebutListe), qPrintable(box.text)); }();
    QStringList entrees = box.text.mid(kDebutListe.size()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    entrees.sort();
    return entrees;
}

// The section of the closing message that follows `titre`, one entry a line.
QStringList section(const QString& texte, const QString& titre) {
    const qsizetype debut = texte.indexOf(titre + QStringLiteral("\r\n"));
    if (debut < 0)
        return {};
    const QString suite = texte.mid(debut + titre.size() + 2);
    return suite.left(suite.indexOf(QStringLiteral("\r\n\r\n"))).split(QStringLiteral("\r\n"));
}

const QString kIgnorees = QStringLiteral("Lignes de Notara non importées :");
const QString kNonChangees = QStringLiteral("Enseignants non changés, car leurs cours sont déjà programmés :");

// Records whether the year connection still had a transaction open when
// each box was shown.
class TemoinTransaction : public ScriptedDialogs {
public:
    QList<bool> ouverte;
    void information(const QString& text) override {
        ouverte.append(TAPDataModule::instance().inTransaction());
        ScriptedDialogs::information(text);
    }
    void warning(const QString& text) override {
        ouverte.append(TAPDataModule::instance().inTransaction());
        ScriptedDialogs::warning(text);
    }
};

CoursAllocation lien(int cours, int allocation, const QString& jour, int heure, const QString& classe,
                     const QString& matricule) {
    return {cours, allocation, jour, heure, QStringLiteral("07:30"), classe, QStringLiteral("Maths"), matricule};
}

}  // namespace

class TestNotara : public Banc {
    Q_OBJECT

    void lancerParLeMenu() {
        TAccueil accueil;
        QAction* action = accueil.findChild<QAction*>(QStringLiteral("MenuParamtresRecupererNotara"));
        QVERIFY(action);
        QVERIFY(accueil.EstBranchee(action));
        action->trigger();
    }

public:
    TestNotara() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    void init() {
        installerServices();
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
        ranger();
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

    // Rows that name nothing known here are left aside, listed with why;
    // the good rows beside them are imported.
    void badRowsAreSkippedAndListed_data() {
        QTest::addColumn<QString>("valeurs");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("unknown class") << "('9Z', 'MATH', 'T1')" << "9Z -- MATH -- T1 : classe inconnue";
        QTest::newRow("unknown teacher") << "('6_X', 'INFO', 'X99')" << "6_X -- INFO -- X99 : enseignant inconnu";
        QTest::newRow("teacher with no staff record")
            << "('6_X', 'INFO', 'P0')" << "6_X -- INFO -- P0 : enseignant inconnu";
        QTest::newRow("no teacher") << "('6_X', 'INFO', NULL)" << "6_X -- INFO -- (aucun enseignant) : enseignant manquant";
        QTest::newRow("blank teacher") << "('6_X', 'INFO', '  ')"
                                       << "6_X -- INFO -- (aucun enseignant) : enseignant manquant";
        QTest::newRow("subject without title")
            << "('6_X', 'VIDE', 'T1')" << "6_X -- VIDE -- T1 : matière sans libellé, aucune leçon créée";
        QTest::newRow("everything wrong")
            << "('9Z', 'VIDE', NULL)" << "9Z -- VIDE -- (aucun enseignant) : matière sans libellé, aucune leçon "
                                         "créée, classe inconnue, enseignant manquant";
    }
    void badRowsAreSkippedAndListed() {
        QFETCH(QString, valeurs);
        QFETCH(QString, ligne);
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, lib) VALUES ('VIDE', NULL)").arg(T(kAnnee, "matiere")));
        // A person who is no member of staff is no teacher either.
        testdb::exec(QStringLiteral("INSERT INTO %1 (mat, nom) VALUES ('P0', 'PARENT')").arg(T(kAnnee, "personne")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (classe, matiere, enseignant) VALUES %2")
                         .arg(T(kAnnee, "classe_matiere"), valeurs));
        lancerParLeMenu();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("warning"));
        QCOMPARE(section(vues.first().text, kIgnorees), QStringList{ligne});
        QVERIFY(!vues.first().text.contains(kNonChangees));
        QCOMPARE(listeImportee(vues.first()).size(), 4);
        // Nothing of the bad row reached the allocations; no lesson without
        // a title was made.
        QCOMPARE(allocations(), (QStringList{"5A-HIST-T2", "5A-L'AN-TT100", "6A-FRAN-T2", "6A-INFO-T4", "6A-MATH-T3",
                                             "6B-FRAN-T2", "6B-MATH-T3", "6B-PHYS-T1"}));
        QVERIFY(lecons().filter(QStringLiteral("VIDE")).isEmpty());
    }

    // An allocation with current courses takes the marks product's teacher
    // only when he is free at those moments; the message waits for the
    // commit.
    void scheduledAllocationKeepsItsTeacherWhenTheNewOneIsBusy() {
        // 6A-MATH (T1) on Monday 07:30; 6B-MATH (T3) then too, its day
        // written in capitals by another tool. 6A-FRAN (T2) on Tuesday
        // 08:30, when T4 is free but for a withdrawn course.
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1});
        petiteecole::placerCours(kAnnee, 2, 1, "LUNDI", 2, true, {3});
        petiteecole::placerCours(kAnnee, 3, 2, "Mardi", 1, true, {2});
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant) VALUES "
                                    "(9, '5A', 'MATH', 'T4')")
                         .arg(T(kAnnee, "classe_lecon")));
        petiteecole::placerCours(kAnnee, 4, 2, "mardi", 3, false, {9});
        testdb::exec(QStringLiteral("UPDATE %1 SET enseignant = 'T4' WHERE classe = '6B' AND matiere = 'FRAN'")
                         .arg(T(kAnnee, "classe_matiere")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (classe, matiere, enseignant) VALUES ('6A', 'FRAN', 'T4')")
                         .arg(T(kAnnee, "classe_matiere")));

        auto* temoin = new TemoinTransaction;
        auto ancien = setDialogService(std::unique_ptr<DialogService>(temoin));
        lancerParLeMenu();
        const QList<Box> vues = temoin->take();
        const QList<bool> ouverte = temoin->ouverte;
        setDialogService(std::move(ancien));
        QCOMPARE(ouverte, QList<bool>{false});
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("warning"));
        QCOMPARE(section(vues.first().text, kNonChangees),
                 QStringList{"6A -- MATH -- T3 : T3 a déjà cours le Lundi à 07:30 (6B, Mathématiques)"});
        QVERIFY(!vues.first().text.contains(kIgnorees));
        QCOMPARE(allocations(), (QStringList{"5A-HIST-T2", "5A-L'AN-TT100", "5A-MATH-T4", "6A-FRAN-T4", "6A-INFO-T4",
                                             "6A-MATH-T1", "6B-FRAN-T4", "6B-MATH-T3", "6B-PHYS-T1"}));
    }

    // The rule on its own: moments compared whatever the day's spelling,
    // a shared course keeps one teacher, two changes to the same moment
    // keep the first, and a change given up is judged again with the rest.
    void teacherChangeRule_data() {
        QTest::addColumn<QList<ChangementEnseignant>>("changements");
        QTest::addColumn<QList<CoursAllocation>>("cours");
        QTest::addColumn<QStringList>("refuses");
        const QList<CoursAllocation> lundi = {lien(1, 1, "Lundi", 1, "6A", "T1"), lien(2, 2, "mércredi", 1, "6B", "T2")};
        QTest::newRow("free at the moment") << QList<ChangementEnseignant>{{1, "T2"}} << lundi << QStringList{};
        QTest::newRow("busy, day spelt otherwise")
            << QList<ChangementEnseignant>{{1, "T2"}}
            << QList<CoursAllocation>{lien(1, 1, "Mercredi", 1, "6A", "T1"), lien(2, 2, "MERCREDI ", 1, "6B", "T2")}
            << QStringList{"1:T2 a déjà cours le Mercredi à 07:30 (6B, Maths)"};
        QTest::newRow("busy elsewhere, moved away in the same run")
            << QList<ChangementEnseignant>{{2, "T3"}, {1, "T2"}}
            << QList<CoursAllocation>{lien(1, 1, "Lundi", 1, "6A", "T1"), lien(2, 2, "Lundi", 1, "6B", "T2")}
            << QStringList{};
        QTest::newRow("two changes to one moment: the first wins")
            << QList<ChangementEnseignant>{{1, "T9"}, {2, "T9"}}
            << QList<CoursAllocation>{lien(1, 1, "Lundi", 1, "6A", "T1"), lien(2, 2, "Lundi", 1, "6B", "T2")}
            << QStringList{"2:T9 a déjà cours le Lundi à 07:30 (6A, Maths)"};
        QTest::newRow("shared course keeps one teacher")
            << QList<ChangementEnseignant>{{1, "T9"}}
            << QList<CoursAllocation>{lien(1, 1, "Lundi", 1, "6A", "T1"), lien(1, 2, "Lundi", 1, "6B", "T1")}
            << QStringList{"1:le cours du Lundi à 07:30 est commun avec la classe 6B, qui garde T1"};
        QTest::newRow("shared course changed for every class")
            << QList<ChangementEnseignant>{{1, "T9"}, {2, "T9"}}
            << QList<CoursAllocation>{lien(1, 1, "Lundi", 1, "6A", "T1"), lien(1, 2, "Lundi", 1, "6B", "T1")}
            << QStringList{};
        // 6B's change fails on Tuesday, so the course shared with 6A keeps
        // T1 and 6A's change, first accepted, fails too.
        QTest::newRow("a refusal taken back before the rest is judged")
            << QList<ChangementEnseignant>{{1, "T9"}, {2, "T9"}}
            << QList<CoursAllocation>{lien(1, 1, "Lundi", 1, "6A", "T1"), lien(1, 2, "Lundi", 1, "6B", "T1"),
                                      lien(7, 2, "Mardi", 2, "6B", "T1"), lien(8, 5, "Mardi", 2, "5A", "T9")}
            << QStringList{"1:le cours du Lundi à 07:30 est commun avec la classe 6B, qui garde T1",
                           "2:T9 a déjà cours le Mardi à 07:30 (5A, Maths)"};
    }
    void teacherChangeRule() {
        QFETCH(QList<ChangementEnseignant>, changements);
        QFETCH(QList<CoursAllocation>, cours);
        QFETCH(QStringList, refuses);
        QStringList obtenus;
        for (const ChangementRefuse& r : ChangementsRefuses(changements, cours))
            obtenus << QString::number(r.idAllocation) + QLatin1Char(':') + r.raison;
        QCOMPARE(obtenus, refuses);
    }

    // A few statements whatever the number of rows: the same count for the
    // fixture's rows as for two hundred more, scheduled allocation included.
    void statementsDoNotGrowWithTheRows() {
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1});
        const auto compter = [] {
            TAPDataModule& dm = TAPDataModule::instance();
            TransactionGuard transaction;  // rolled back: the next count starts alike
            const quint64 avant = dm.statementCount();
            const BilanNotara bilan = RecupererLeconsDepuisNotara();
            return std::pair{int(dm.statementCount() - avant), int(bilan.creees.size())};
        };
        const auto [peu, creesPeu] = compter();
        QStringList matieres, lignes;
        for (int i = 0; i < 50; ++i) {
            matieres << QStringLiteral("('S%1', 'Sujet %1')").arg(i);
            for (const char* classe : {"6A", "6B", "5A", "6_X"})
                lignes << QStringLiteral("('%1', 'S%2', 'T%3')").arg(QLatin1String(classe)).arg(i).arg(1 + i % 4);
        }
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, lib) VALUES ").arg(T(kAnnee, "matiere")) +
                     matieres.join(QStringLiteral(", ")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (classe, matiere, enseignant) VALUES ").arg(T(kAnnee, "classe_matiere")) +
                     lignes.join(QStringLiteral(", ")));
        const auto [beaucoup, creesBeaucoup] = compter();
        QCOMPARE(creesPeu, 4);
        QCOMPARE(creesBeaucoup, 204);
        QCOMPARE(beaucoup, peu);
        QVERIFY2(peu <= 6, qPrintable(QString::number(peu)));
    }
};

QTEST_MAIN(TestNotara)
#include "tst_notara.moc"
