// The week in memory and in the database: loading a room's or a teacher's
// courses with their allocations, saving the difference between the loaded
// and the edited week, and the look-ups of the current schedule.

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "model/Jours.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TableSemaine.h"
#include "support/Banc.h"
#include "support/EtatCours.h"
#include "support/TestDatabase.h"
#include "ui/EntityItems.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QtTest>

#include <functional>

namespace {

// A year separate from the one the entity tests use.
const QString kAnnee = QStringLiteral("2031/2032");

// Builds this year's table name for the seed and the checks, so both always target the same
// tables.
QString T(const char* table) {
    return TableAnnee(kAnnee, QString::fromLatin1(table));
}

// The allocations of the fixture: id -> class, lesson, teacher.
struct Allocation {
    const char* classe;
    const char* lecon;
    const char* enseignant;
};
// Allocations 1 to 3 are the same lesson and teacher across three classes; allocation 4 is another
// lesson with another teacher in 6A.
const QHash<int, Allocation> kAllocations = {
    {1, {"6A", "MATH", "T1"}}, {2, {"6B", "MATH", "T1"}}, {3, {"6C", "MATH", "T1"}}, {4, {"6A", "HIST", "T2"}}};

// A course placed in a grid, as the choosers build it (id -1).
TCCours place(int slot, const QString& jour, int salle, const QList<int>& allocations) {
    // Names "S1"/"S2" and capacity 40 stand in for the room; only the id is compared by the state
    // strings, which print the room as a number.
    const TCSalle laSalle(salle, QStringLiteral("S%1").arg(salle), QString(), 40);
    QList<TCClasseLecon> liste;
    for (int id : allocations) {
        const Allocation& a = kAllocations.value(id);
        const TCEnseignant enseignant(TCPersonne(a.enseignant, "", "", "", "", ""), "", "", "", "", std::nullopt, "");
        // Only codes and the matricule are filled; each allocation keeps its fixture id and gets
        // the course's room.
        liste.append(TCClasseLecon(id, TCClasse(a.classe, ""), TCLecon(a.lecon, ""), enseignant, laSalle));
    }
    // Id -1 marks a course the save must insert; the slot is given by id with empty times.
    return TCCours(-1, jour, laSalle, TCHeure(slot, QTime(), QTime(), false), liste);
}

// The room's week as a grid holds it: slot id = row (the fixture's slots
// are numbered from 1 in order), day number = column.
TTableSemaine semaineDeLaSalle(int salle) {
    TTableSemaine semaine;
    // Keys come from CleGrille(slot, day number); for example course 11, slot 2 on Mardi (day 2),
    // becomes "2+2", the key the edits below use.
    for (const TCCours& cours : TCCours::findCoursDeLaSalle(salle, kAnnee))
        semaine.insert(CleGrille(cours.GetPlageHoraire().GetId(), NumeroJour(cours.GetJour())), cours);
    return semaine;
}

// The expected strings read id:slot:day:room:valid flag:allocation ids, as the init rows show. 101
// matches the AUTO_INCREMENT set in init, so courses the save creates are listed as "new".
QStringList etat() {
    return EtatCours(101);
}

using Edition = std::function<void(TTableSemaine&)>;

}  // namespace

// Needed to carry the edit lambdas in a QTest data column.
Q_DECLARE_METATYPE(Edition)

class TestModelSchedule : public Banc {
    Q_OBJECT

public:
    // Hands the test year to the Banc base.
    TestModelSchedule() : Banc(kAnnee) {}

private slots:
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.velmis = false, .acces = Ouverture::Module});
        // Some code reached from the save reads the year from the session;
        // failedLookupInsideTheSaveIsReported clears it to force that path to fail.
        Session::current().Annee = kAnnee;
        const QStringList seed = {
            QStringLiteral("INSERT INTO %1 (id, code, libelle) VALUES (1, 'FR', 'Français')").arg(T("langue")),
            QStringLiteral("INSERT INTO %1 (code, nom, ordre, id_section) VALUES ('6E', 'Sixième', 1, NULL)").arg(T("niveau")),
            QStringLiteral("INSERT INTO %1 (code, lib, niv, id_langue) VALUES ('6A', 'Sixième A', '6E', 1), "
                           "('6B', 'Sixième B', '6E', 1), ('6C', 'Sixième C', '6E', 1)").arg(T("classe")),
            QStringLiteral("INSERT INTO %1 (id, nom, description, capacite) VALUES (1, 'S1', 'Bâtiment A', 60), "
                           "(2, 'S2', 'Bâtiment B', 50)").arg(T("salle")),
            QStringLiteral("INSERT INTO %1 (id, code, intitule, volume_horaire_hebdomadaire) VALUES (1, 'PLEG', 'PLEG', 18)").arg(T("grade")),
            QStringLiteral("INSERT INTO %1 (id, code, nom) VALUES (1, 'ENS', 'Enseignant')").arg(T("fonction")),
            QStringLiteral("INSERT INTO %1 (num, nom, animateur_pedagogique) VALUES (1, 'Sciences', 'T1')").arg(T("departement")),
            QStringLiteral("INSERT INTO %1 (mat, nom, pnom, typ) VALUES ('T1', 'Mballa', 'Jean', 'personnel'), "
                           "('T2', 'Ngo Bassa', 'Awa', 'personnel')").arg(T("personne")),
            QStringLiteral("INSERT INTO %1 (mat, civilite, dept, id_fonction, id_grade) VALUES ('T1', 'Monsieur', 1, 1, 1), "
                           "('T2', 'Madame', NULL, 1, 1)").arg(T("personnel")),
            QStringLiteral("INSERT INTO %1 (code, intitule) VALUES ('MATH', 'Mathématiques'), ('HIST', 'Histoire')").arg(T("lecon")),
        };
        for (const QString& sql : seed)
            testdb::exec(sql);
        // Adds slots 1 to 10, which the grid keys use as rows; the week test expects slot 1 to
        // start at 8:00.
        testdb::insertTenSlots(kAnnee);
    }

    // Two stored courses in room 1: 10 on Monday slot 1 for 6A, 11 on
    // Tuesday slot 2 for 6A and 6B together (mathematics with T1).
    void init() {
        // Each test starts from the same two courses, with no lesson log and fresh allocations.
        testdb::clearYearTables(kAnnee, {"cours", "classe_lecon_cours", "enseignements", "enseignements_cours",
                                         "classe_lecon"});
        // Drops the refusing trigger in case an earlier test left it in place.
        testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(T("refus_cours")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, id_salle) VALUES "
                                    "(1, '6A', 'MATH', 'T1', 1), (2, '6B', 'MATH', 'T1', 1), (3, '6C', 'MATH', 'T1', 1), "
                                    "(4, '6A', 'HIST', 'T2', 1)")
                         .arg(T("classe_lecon")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES "
                                    "(10, 1, 'Lundi', 1, '1'), (11, 2, 'Mardi', 1, '1')")
                         .arg(T("cours")));
        // Links are (allocation, course): course 10 holds allocation 1; course 11 holds
        // allocations 1 and 2.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 10), (1, 11), (2, 11)").arg(T("classe_lecon_cours")));
        // New courses get ids from 101 on, which etat() reports as "new".
        testdb::exec(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = 101").arg(T("cours")));
    }

    void save_data() {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QList<int>>("suivis");  // courses the lesson log covers
        QTest::addColumn<QStringList>("attendu");
        // The untouched states of courses 10 and 11.
        const QString lundi = QStringLiteral("10:1:Lundi:1:1:1");
        const QString mardi = QStringLiteral("11:2:Mardi:1:1:1,2");

        QTest::newRow("untouched") << Edition([](TTableSemaine&) {}) << QList<int>{} << QStringList{lundi, mardi};
        // Moving a course to another cell deletes course 10 and inserts a new course; it is not
        // updated in place.
        QTest::newRow("moved")
            << Edition([](TTableSemaine& s) {
                   s.remove("1+1");
                   s.insert("2+3", place(2, "Mercredi", 1, {1}));
               })
            << QList<int>{} << QStringList{mardi, "new:2:Mercredi:1:1:1"};
        // A course the lesson log refers to is kept with valid flag 0 instead of being deleted.
        QTest::newRow("moved, in the lesson log")
            << Edition([](TTableSemaine& s) {
                   s.remove("1+1");
                   s.insert("2+3", place(2, "Mercredi", 1, {1}));
               })
            << QList<int>{10} << QStringList{"10:1:Lundi:1:0:1", mardi, "new:2:Mercredi:1:1:1"};
        QTest::newRow("new grouped course")
            << Edition([](TTableSemaine& s) { s.insert("4+4", place(4, "Jeudi", 1, {2, 3})); }) << QList<int>{}
            << QStringList{lundi, mardi, "new:4:Jeudi:1:1:2,3"};
        // Adding a class to the same lesson and teacher keeps course 10 and extends its
        // allocations.
        QTest::newRow("class added to the group")
            << Edition([](TTableSemaine& s) { s.insert("1+1", place(1, "Lundi", 1, {1, 3})); }) << QList<int>{}
            << QStringList{"10:1:Lundi:1:1:1,3", mardi};
        QTest::newRow("class removed from the group")
            << Edition([](TTableSemaine& s) { s.insert("2+2", place(2, "Mardi", 1, {2})); }) << QList<int>{}
            << QStringList{lundi, "11:2:Mardi:1:1:2"};
        // The lesson log keeps the classes its lessons were given to.
        QTest::newRow("class removed from the group, in the lesson log")
            << Edition([](TTableSemaine& s) { s.insert("2+2", place(2, "Mardi", 1, {2})); }) << QList<int>{11}
            << QStringList{lundi, "11:2:Mardi:1:0:1,2", "new:2:Mardi:1:1:2"};
        QTest::newRow("classes swapped in the group")
            << Edition([](TTableSemaine& s) { s.insert("2+2", place(2, "Mardi", 1, {3, 1})); }) << QList<int>{}
            << QStringList{lundi, "11:2:Mardi:1:1:1,3"};
        QTest::newRow("same classes in another order")
            << Edition([](TTableSemaine& s) { s.insert("2+2", place(2, "Mardi", 1, {2, 1})); }) << QList<int>{}
            << QStringList{lundi, mardi};
        // Unlike a class change, switching to allocation 4 (other teacher and lesson) recreates
        // the course.
        QTest::newRow("replaced by another teacher")
            << Edition([](TTableSemaine& s) { s.insert("1+1", place(1, "Lundi", 1, {4})); }) << QList<int>{}
            << QStringList{mardi, "new:1:Lundi:1:1:4"};
        QTest::newRow("replaced by another teacher, in the lesson log")
            << Edition([](TTableSemaine& s) { s.insert("1+1", place(1, "Lundi", 1, {4})); }) << QList<int>{10}
            << QStringList{"10:1:Lundi:1:0:1", mardi, "new:1:Lundi:1:1:4"};
        QTest::newRow("moved to another room")
            << Edition([](TTableSemaine& s) { s.insert("1+1", place(1, "Lundi", 2, {1})); }) << QList<int>{}
            << QStringList{mardi, "new:1:Lundi:2:1:1"};
        QTest::newRow("emptied, in the lesson log")
            << Edition([](TTableSemaine& s) { s.remove("2+2"); }) << QList<int>{11} << QStringList{lundi, "11:2:Mardi:1:0:1,2"};
        QTest::newRow("emptied")
            << Edition([](TTableSemaine& s) {
                   s.remove("1+1");
                   s.remove("2+2");
               })
            << QList<int>{} << QStringList{};
    }
    // Log entry and log link both use the course id, so each listed course is covered by one
    // entry.
    void save() {
        QFETCH(Edition, edition);
        QFETCH(QList<int>, suivis);
        QFETCH(QStringList, attendu);
        for (int id : suivis) {
            testdb::exec(QStringLiteral("INSERT INTO %1 (id, date, matricule_enseignant) VALUES (%2, '2031-10-06', 'T1')")
                             .arg(T("enseignements"))
                             .arg(id));
            testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (%2, %2)").arg(T("enseignements_cours")).arg(id));
        }
        // Loads the valid courses of room 1 as a grid; both init courses must be present.
        const TTableSemaine ancien = semaineDeLaSalle(1);
        QCOMPARE(ancien.size(), 2);
        TTableSemaine nouveau = ancien;
        edition(nouveau);
        // A copy kept to prove the save leaves the caller's edited week unchanged.
        const TTableSemaine copie = nouveau;

        const quint64 avant = TAPDataModule::instance().statementCount();
        EnregistrerEmploiDuTemps(ancien, nouveau, 10, 7);
        // An unchanged week must run no statement at all.
        if (QByteArray(QTest::currentDataTag()) == "untouched")
            QCOMPARE(TAPDataModule::instance().statementCount(), avant);
        QCOMPARE(etat(), attendu);
        // The save never leaves a transaction open, whatever the row.
        QVERIFY(!TAPDataModule::instance().inTransaction());
        // The weeks are the caller's and stay as they were.
        QCOMPARE(nouveau.keys(), copie.keys());
        // The saved valid courses of both rooms must equal the edited grid in number; invalidated
        // courses drop out, because findCoursDeLaSalle returns only valid ones.
        QCOMPARE(semaineDeLaSalle(1).size() + semaineDeLaSalle(2).size(), nouveau.size());
    }

    void failedSaveLeavesNoTrace() {
        // The third insert of the save is refused by the server.
        testdb::exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW "
                                    "IF NEW.idheure = 4 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus de test'; END IF")
                         .arg(T("refus_cours"), T("cours")));
        // Links course 11 to a log entry, so the save must invalidate it rather than delete it.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, date, matricule_enseignant) VALUES (1, '2031-10-06', 'T1')")
                         .arg(T("enseignements")));
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 11)").arg(T("enseignements_cours")));
        // Snapshot of the state before the failing save, to be compared after it.
        const QStringList avant = etat();
        const TTableSemaine ancien = semaineDeLaSalle(1);
        TTableSemaine nouveau = ancien;
        nouveau.remove("1+1");                              // 10 deleted
        nouveau.insert("2+2", place(2, "Mardi", 1, {4}));     // 11 invalidated, first insert
        nouveau.insert("1+3", place(1, "Mercredi", 1, {1}));  // second insert
        nouveau.insert("4+3", place(4, "Mercredi", 1, {2}));  // third insert, refused
        try {
            EnregistrerEmploiDuTemps(ancien, nouveau, 10, 7);
            QFAIL("the save went through");
        } catch (const AppError& e) {
            // The server's message is wrapped after a fixed prefix and a CRLF.
            QCOMPARE(e.message(), QStringLiteral("Une erreur est survenue :\r\nrefus de test"));
        }
        // The delete of course 10, the invalidation of 11 and the first two inserts are all
        // undone.
        QCOMPARE(etat(), avant);
        QVERIFY(!TAPDataModule::instance().inTransaction());
        // The connection is usable at once for the next save.
        testdb::exec(QStringLiteral("DROP TRIGGER %1").arg(T("refus_cours")));
        // The same two weeks saved again succeed once the trigger is gone: course 10 is deleted,
        // course 11 is invalidated, and three courses are new.
        EnregistrerEmploiDuTemps(ancien, nouveau, 10, 7);
        QCOMPARE(etat(), QStringList({"11:2:Mardi:1:0:1,2", "new:1:Mercredi:1:1:1", "new:2:Mardi:1:1:4",
                                      "new:4:Mercredi:1:1:2"}));
    }

    void failedLookupInsideTheSaveIsReported() {
        Session::current().Annee = QString();
        // Restores the year if a check returns early; after the checks it is dismissed and the
        // year is set again explicitly.
        auto anneeRemise = qScopeGuard([] { Session::current().Annee = kAnnee; });
        TTableSemaine nouveau = semaineDeLaSalle(1);
        const TTableSemaine ancien = nouveau;
        nouveau.remove("1+1");
        try {
            EnregistrerEmploiDuTemps(ancien, nouveau, 10, 7);
            QFAIL("the save went through");
        } catch (const AppError& e) {
            // A lookup error raised inside the save is reported with the same prefix as a server
            // error.
            QCOMPARE(e.message(),
                     QStringLiteral("Une erreur est survenue :\r\nVous devez Indiquer l'annéée scolaire."));
        }
        anneeRemise.dismiss();
        Session::current().Annee = kAnnee;
        // Course 10 is still stored and valid, so nothing from the failed save remains.
        QCOMPARE(etat(), QStringList({"10:1:Lundi:1:1:1", "11:2:Mardi:1:1:1,2"}));
    }

    // A full week of 60 courses of two classes each comes with its
    // allocations, classes, lessons, teachers and rooms in two statements,
    // built as the single finders build them.
    void loadingAWeekCostsTwoStatements() {
        testdb::clearYearTables(kAnnee, {"cours", "classe_lecon_cours"});
        QStringList cours;
        QStringList liens;
        // Six days of ten slots each give 60 courses numbered from 1000, all in room 2. Odd slots
        // hold allocations 1 and 2 (6A, 6B), even slots 4 and 3 (6A, 6C).
        int id = 1000;
        for (int jour = 1; jour <= 6; ++jour)
            for (int slot = 1; slot <= 10; ++slot, ++id) {
                cours.append(QStringLiteral("(%1, %2, '%3', 2, '1')").arg(id).arg(slot).arg(NomJour(jour)));
                liens.append(QStringLiteral("(%1, %2)").arg(slot % 2 ? 1 : 4).arg(id));
                liens.append(QStringLiteral("(%1, %2)").arg(slot % 2 ? 2 : 3).arg(id));
            }
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES %2")
                         .arg(T("cours"), cours.join(',')));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id_classe_lecon, id_cours) VALUES %2")
                         .arg(T("classe_lecon_cours"), liens.join(',')));

        const quint64 avant = TAPDataModule::instance().statementCount();
        const QList<TCCours> semaine = TCCours::findCoursDeLaSalle(2, kAnnee);
        // The whole week, with every sub-entity, must cost exactly two statements.
        QCOMPARE(TAPDataModule::instance().statementCount() - avant, quint64(2));

        QCOMPARE(semaine.size(), 60);
        const TCCours& premier = semaine.first();
        // Course 1000 is Monday, slot 1, so it comes first.
        QCOMPARE(premier.GetId(), 1000);
        QCOMPARE(premier.GetJour(), QStringLiteral("Lundi"));
        QCOMPARE(premier.GetPlageHoraire().GetDebut(), QTime(8, 0));
        QCOMPARE(premier.GetSalle().GetNom(), QStringLiteral("S2"));
        QCOMPARE(TCCours::getListeCLasses(premier), QStringLiteral("6A, 6B"));
        QCOMPARE(TCCours::getListeCLasses(semaine.at(1)), QStringLiteral("6A, 6C"));
        for (const TCCours& c : semaine) {
            QCOMPARE(c.GetListeClasseLecons().size(), 2);
            for (const TCClasseLecon& cl : c.GetListeClasseLecons()) {
                const auto classe = TCClasse::FindByCode(cl.CodeClasse());
                // kAllocations gives the teacher of each allocation, so the week's entities can be
                // compared with the single finders' results.
                const auto enseignant = TCEnseignant::findByMatricule(kAllocations.value(cl.getId()).enseignant);
                QVERIFY(cl.getClasse() && cl.getEnseignant());
                QCOMPARE(cl.getClasse()->GetLibelle(), classe->GetLibelle());
                QCOMPARE(cl.getClasse()->GetCNiveau()->GetNom(), classe->GetCNiveau()->GetNom());
                QCOMPARE(cl.getClasse()->GetLangue()->GetCode(), classe->GetLangue()->GetCode());
                QCOMPARE(cl.getEnseignant()->GetMatricule(), enseignant->GetMatricule());
                QCOMPARE(cl.getEnseignant()->GetCivilite(), enseignant->GetCivilite());
                QCOMPARE(cl.getEnseignant()->GetDepartement().has_value(), enseignant->GetDepartement().has_value());
                QCOMPARE(cl.getEnseignant()->GetGrade()->GetCode(), enseignant->GetGrade()->GetCode());
                // Allocations are stored with room 1, yet each one reports the course's room 2.
                QCOMPARE(cl.getSalle()->GetId(), 2);  // the course's room, not the usual one
            }
        }
        // Course 1001 is an even slot, so it holds allocation 4; the test expects the history
        // lesson first.
        QCOMPARE(TCCours::findListeClasseLecons(1001, kAnnee).first().getLecon()->GetIntitule(),
                 QStringLiteral("Histoire"));

        const quint64 avantEnseignant = TAPDataModule::instance().statementCount();
        // T2 teaches only allocation 4, which is in the 30 even-slot courses; this also costs two
        // statements.
        QCOMPARE(TCCours::findCoursDeLEnseignant("T2", kAnnee).size(), 30);
        QCOMPARE(TAPDataModule::instance().statementCount() - avantEnseignant, quint64(2));
    }

    void allocationsOfMissingPartsStayMissing() {
        // A teacher without staff record, a class that no longer exists.
        testdb::exec(QStringLiteral("UPDATE %1 SET matricule_enseignant = 'X9', code_classe = 'ZZ' WHERE id = 2")
                         .arg(T("classe_lecon")));
        // Course 11 still lists both allocations; the second keeps its lesson but has no class and
        // no teacher.
        const QList<TCClasseLecon> liste = TCCours::findListeClasseLecons(11, kAnnee);
        QCOMPARE(liste.size(), 2);
        QCOMPARE(liste.at(0).CodeClasse(), QStringLiteral("6A"));
        QVERIFY(!liste.at(1).getClasse());
        QVERIFY(!liste.at(1).getEnseignant());
        QCOMPARE(liste.at(1).getLecon()->GetCode(), QStringLiteral("MATH"));
        // An unknown course gives an empty list, not an error.
        QVERIFY(TCCours::findListeClasseLecons(999, kAnnee).isEmpty());
    }

    void logLink() {
        // Links log entry 7 to course 11 only.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (7, 11)").arg(T("enseignements_cours")));
        QVERIFY(TCCours::IsLinkToEnseignement(11, kAnnee));
        QVERIFY(!TCCours::IsLinkToEnseignement(10, kAnnee));
        // Only the ids that have a log link come back; id 12 has no course at all here.
        QCOMPARE(TCCours::IdsLiesAEnseignement({10, 11, 12}, kAnnee), QSet<int>{11});
    }

    // Only the current schedule answers; a withdrawn course (valide '0')
    // never does.
    void lookups() {
        // Course 12 is withdrawn (valid flag '0'); it holds allocation 4 in room 2 on Wednesday,
        // slot 1.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES (12, 1, 'Mercredi', 2, '0')")
                         .arg(T("cours")));
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (4, 12)").arg(T("classe_lecon_cours")));

        QCOMPARE(SalleEnseignantAuCreneau("T1", "Lundi", 1), QStringLiteral("S1"));
        QCOMPARE(SalleEnseignantAuCreneau("T1", "Lundi", 2), QString());
        // T2's only Wednesday course is the withdrawn one, so no room is found.
        QCOMPARE(SalleEnseignantAuCreneau("T2", "Mercredi", 1), QString());
        // Quotes and an always-true condition find no course; the value is compared as data.
        QCOMPARE(SalleEnseignantAuCreneau("' OR '1'='1", "Lundi", 1), QString());
        // The teacher is shown as an abbreviated civility, then surname, then first name.
        QCOMPARE(EnseignantSalleAuCreneau(1, "Mardi", 2), QStringLiteral("M. Mballa Jean"));
        QCOMPARE(EnseignantSalleAuCreneau(2, "Mercredi", 1), QString());
        // The week maps each (day, slot) pair to a room name, for valid courses only.
        QCOMPARE(SallesEnseignantSemaine("T1"),
                 (QHash<TCreneau, QString>{{{"Lundi", 1}, "S1"}, {{"Mardi", 2}, "S1"}}));
        QCOMPARE(EnseignantsSalleSemaine(1).value({"Lundi", 1}), QStringLiteral("M. Mballa Jean"));
        QVERIFY(EnseignantsSalleSemaine(2).isEmpty());
        // A day written otherwise by another tool is the same moment.
        testdb::exec(QStringLiteral("UPDATE %1 SET jour = CONCAT(' ', UPPER(jour))").arg(T("cours")));
        QCOMPARE(SallesEnseignantSemaine("T1"),
                 (QHash<TCreneau, QString>{{{"Lundi", 1}, "S1"}, {{"Mardi", 2}, "S1"}}));
        QCOMPARE(EnseignantsSalleSemaine(1).value({"Lundi", 1}), QStringLiteral("M. Mballa Jean"));
        // Puts the days back in capitalised, trimmed form for the checks that follow.
        testdb::exec(QStringLiteral("UPDATE %1 SET jour = CONCAT(LEFT(TRIM(jour), 1), LOWER(SUBSTRING(TRIM(jour), 2)))")
                         .arg(T("cours")));

        QComboBox combo;
        const TCEnseignant t1 = *TCEnseignant::findByMatricule("T1");
        // On Tuesday T1 teaches only course 11, in room 1.
        LoadComboboxSalleByEnseignantAndDay(&combo, t1, "Mardi");
        QCOMPARE(combo.count(), 1);
        QCOMPARE(ElementCourant<TCSalle>(&combo)->GetDescription(), QStringLiteral("Bâtiment A"));
        // T2's Wednesday course is withdrawn, so the list stays empty.
        LoadComboboxSalleByEnseignantAndDay(&combo, *TCEnseignant::findByMatricule("T2"), "Mercredi");
        QCOMPARE(combo.count(), 0);

        QCOMPARE(DepartementsAnimateurPedagogique("T1"), QStringLiteral("1"));

        // Moves every allocation of 6A (ids 1 and 4) to room 2, while 6B's allocation 2 keeps room
        // 1; rows are read ordered by id, so index 3 is id 4.
        AffecterSalleClasse("6A", 2);
        const SqlRows salles = TAPDataModule::instance().select(
            Connexion::Annee, "SELECT id, id_salle FROM classe_lecon ORDER BY id");
        QCOMPARE(salles.at(0).integer("id_salle"), 2);
        QCOMPARE(salles.at(1).integer("id_salle"), 1);
        QCOMPARE(salles.at(3).integer("id_salle"), 2);
    }

    void gridKeys() {
        // A grid key is the row and column joined with "+".
        QCOMPARE(CleGrille(3, 2), QStringLiteral("3+2"));
        int ligne = 0;
        int colonne = 0;
        QVERIFY(LireCleGrille("10+7", ligne, colonne));
        QCOMPARE(ligne, 10);
        QCOMPARE(colonne, 7);
        // Reading refuses a leading zero and any other separator, so only keys built by CleGrille
        // are accepted.
        QVERIFY(!LireCleGrille("03+2", ligne, colonne));
        QVERIFY(!LireCleGrille("3-2", ligne, colonne));
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestModelSchedule)
#include "tst_model_schedule.moc"
