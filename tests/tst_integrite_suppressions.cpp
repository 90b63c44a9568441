// Deletes around the week and the lesson log: a class, a room, an
// allocation and duplicated courses, each with courses and logged lessons
// in place. A refusal names what blocks; a delete that goes through leaves
// no row pointing at nothing; and every hours document counts the same
// logged lessons before and after. A course placed or a lesson logged from
// another workstation while the confirmation is on screen is seen by the
// delete, which waits for it.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/TCCours.h"
#include "model/TCEnseignant.h"
#include "model/HeuresDuesPerdues.h"
#include "records/TImprimeHoraires.h"
#include "records/TImprimeProgression.h"
#include "records/TListeEnseignements.h"
#include "reference/TFormManageClasse.h"
#include "reference/TFormSalle.h"
#include "schedule/TFormRechercheChevauchementCours.h"
#include "schedule/TParametresParClasseForm.h"
#include "support/AutrePoste.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/DialogService.h"
#include "ui/GrilleSql.h"
#include "ui/ListeRecherche.h"

#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Drives the user's delete windows for a class, a room, a class's lesson allocation and duplicated
// courses against a seeded school year. After each delete it checks the message boxes shown, a
// counted row state, and that no row points at nothing. comptes() takes a text snapshot of every
// hours document before and after, so a delete that goes through must leave what the lesson log
// counts unchanged. PendantLaQuestion wraps the scripted boxes so that a Yes confirmation can
// trigger another workstation's writes. supprimerPendantLAutrePoste uses it to start an AutrePoste
// whose locks the window's delete must wait for. init() reseeds the school before every test
// function and cleanup() puts it away after.
const QString kAnnee = QStringLiteral("2044/2045");
using Box = ScriptedDialogs::Box;
// The documents are read over the thirty days that end on cahier::kLundi, the same day init() sets
// as the server's today.
const QDate kDebut = cahier::kLundi.addDays(-30);

// Refusal texts the scripted boxes must record exactly. The class ones break lines with \r alone
// and the room ones with \r\n, so a change to either separator makes the comparison fail.
const QString kClasseCahier = QStringLiteral(
    "Impossible d'effectuer cette opération\rDes enseignements de cette classe sont consignés dans le cahier de texte.");
const QString kClasseCours = QStringLiteral(
    "Impossible d'effectuer cette opération\rDes cours de cette classe sont programmés dans l'emploi de temps.");
const QString kSalleCahier = QStringLiteral("Impossible d'effectuer cette opération.\r\nDes enseignements consignés "
                                            "dans le cahier de texte ont eu lieu dans cette salle.");
const QString kSalleCours =
    QStringLiteral("Impossible d'effectuer cette opération.\r\nIl existe des cours programmés dans cette salle.");
// This refusal names class 6A in its text, so it can only match rows that withdraw a lesson of 6A.
const QString kAllocationCahier = QStringLiteral("Impossible de retirer cette leçon de la classe de 6A : des "
                                                 "enseignements de cette leçon sont consignés dans le cahier de texte.");

// Qualifies a table with the test year's schema. Statements sent by testdb::exec or by AutrePoste
// need this, while valeur() and orphelins() use bare names on the module's year connection.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// A course and its class links, as another workstation writes them.
QStringList cours(int id, int heure, const QString& jour, int salle, bool valide, const QList<int>& allocations) {
    // Builds one course insert, then one classe_lecon_cours link per allocation id. An empty
    // allocation list yields a course with no class, which orphelins() reports as "cours sans
    // classe". valide is written as the text '1' or '0'.
    QStringList sql{QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES (%2, %3, '%4', %5, '%6')")
                        .arg(T("cours"))
                        .arg(id)
                        .arg(heure)
                        .arg(jour)
                        .arg(salle)
                        .arg(valide ? QStringLiteral("1") : QStringLiteral("0"))};
    for (int a : allocations)
        sql.append(QStringLiteral("INSERT INTO %1 (id_classe_lecon, id_cours) VALUES (%2, %3)")
                       .arg(T("classe_lecon_cours"))
                       .arg(a)
                       .arg(id));
    return sql;
}

// A lesson-log entry of one hour, the Friday before the server's today.
QStringList entree(int id, const QString& matricule, int idCours) {
    // Returns two statements: the unvalidated one-hour entry itself and its link to the course.
    // The date is fixed in the text rather than read from the server clock.
    return {QStringLiteral("INSERT INTO %1 (id, date, matricule_enseignant, nb_heures, valide, debut, fin) "
                           "VALUES (%2, '2031-03-14', '%3', 1, '0', '09:45', '10:45')")
                .arg(T("enseignements"))
                .arg(id)
                .arg(matricule),
            QStringLiteral("INSERT INTO %1 (id_enseignement, id_cours) VALUES (%2, %3)")
                .arg(T("enseignements_cours"))
                .arg(id)
                .arg(idCours)};
}

// Runs a statement on the year connection and returns column n of its first row as text. For this
// reason every state query and count in this file aliases its single result as n.
QString valeur(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Annee, sql).first().text("n");
}

// What the hours documents show of the lesson log over the month up to
// the server's today, one line per document line.
QStringList comptes() {
    // Collects one text line per row of each document. Comparing the lists before and after a
    // delete catches any logged lesson that is gained, lost, or moved to another class, subject,
    // room or teacher.
    QStringList l;
    // The review walks every section, then every level within it, then every class within that
    // level. Each change handler refills the next combo, so the handler must run before that
    // combo's count is read.
    TListeEnseignements revue;
    revue.Initialiser();
    revue.DateTimePickerDebut->setDate(kDebut);
    for (int s = 0; s < revue.ComboBoxSection->count(); ++s) {
        revue.ComboBoxSection->setCurrentIndex(s);
        revue.ComboBoxSectionChange();
        for (int n = 0; n < revue.ComboBoxNiveau->count(); ++n) {
            revue.ComboBoxNiveau->setCurrentIndex(n);
            revue.ComboBoxNiveauChange();
            for (int c = 0; c < revue.ComboBoxClasse->count(); ++c) {
                revue.ComboBoxClasse->setCurrentIndex(c);
                revue.Rafraichirtab();
                for (const SqlRow& r : revue.DBGrid1->lignes())
                    l.append(QStringList{"revue", revue.ComboBoxClasse->currentText(), r.text("id"), r.text("Matiere"),
                                         r.text("matricule_enseignant")}
                                 .join(' '));
            }
        }
    }
    // Each triple is a teacher, a class and a subject. Preparer receives the teacher twice and the
    // subject twice.
    for (const QStringList& a : QList<QStringList>{{"T1", "6A", "MATH"}, {"T2", "6A", "FRAN"}, {"T3", "6B", "MATH"},
                                                   {"T2", "5A", "HIST"}, {"T1", "5A", "MATH"}}) {
        TImprimeProgression progression;
        progression.Preparer(kAnnee, a.at(0), a.at(0), a.at(1), a.at(2), a.at(2));
        for (const SqlRow& r : progression.Lignes())
            l.append(QStringLiteral("progression ") + a.join(' ') + ' ' + r.text("id"));
    }
    // Detailed timetables of T1 to T3. Each row's classes are looked up by row id, and a total
    // line is added per teacher. A link that is lost or moved therefore changes a line even when
    // the hours stay the same.
    for (const char* matricule : {"T1", "T2", "T3"}) {
        TImprimeHoraireDetaille horaires(*TCEnseignant::findByMatricule(QString::fromLatin1(matricule)));
        horaires.Preparer(kAnnee, kDebut, cahier::kLundi, false);
        for (const SqlRow& r : horaires.Lignes())
            l.append(QStringList{"horaires", matricule, r.text("id"), r.text("matiere"), r.text("nom_salle"),
                                 horaires.Classes().value(r.integer("id"))}
                         .join(' '));
        l.append(QStringLiteral("horaires %1 total %2").arg(matricule).arg(horaires.HeuresTotales()));
    }
    // Teachers and classes with nothing logged are skipped. An allocation that disappears with its
    // delete then leaves no differing zero line.
    const HeuresDuesPerdues perdues = ChargerHeuresDuesPerdues(kAnnee, kDebut, cahier::kLundi);
    // Who owes hours follows the allocations; what was logged must stay.
    for (const HeuresEnseignant& e : perdues.enseignants)
        if (e.saisies > 0)
            l.append(QStringLiteral("perdues %1 %2 %3").arg(e.matricule).arg(e.saisies).arg(e.validees));
    for (const HeuresClasse& c : perdues.classes)
        if (c.saisies > 0)
            l.append(QStringLiteral("perdues %1 %2").arg(c.classe).arg(c.saisies));
    return l;
}

// The rows of the year that point at nothing, by kind.
QStringList orphelins() {
    // Each check is a FROM clause that counts rows whose reference finds no target. A line "kind:
    // count" is added only for a non-zero count, so an empty list means every check found nothing.
    QStringList l;
    const QList<std::pair<QString, QString>> controles = {
        {"lien sans cours",
         "classe_lecon_cours CLC LEFT JOIN cours C ON C.id = CLC.id_cours WHERE C.id IS NULL"},
        {"lien sans allocation",
         "classe_lecon_cours CLC LEFT JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon WHERE CL.id IS NULL"},
        {"cours sans classe",
         "cours C WHERE NOT EXISTS (SELECT 1 FROM classe_lecon_cours CLC WHERE CLC.id_cours = C.id)"},
        {"cours sans salle", "cours C LEFT JOIN salle S ON S.id = C.id_salle WHERE S.id IS NULL"},
        {"allocation sans classe", "classe_lecon CL LEFT JOIN classe C ON C.code = CL.code_classe WHERE C.code IS NULL"},
        {"enseignement sans cours",
         "enseignements_cours EC LEFT JOIN cours C ON C.id = EC.id_cours WHERE C.id IS NULL"}};
    for (const auto& [genre, source] : controles) {
        const QString n = valeur(QStringLiteral("SELECT COUNT(*) AS n FROM ") + source);
        // Counts come back as text, hence the comparison with the string "0".
        if (n != QLatin1String("0"))
            l.append(genre + ": " + n);
    }
    return l;
}

// The scripted boxes, with something done while a confirmation is on
// screen (when it is answered Yes).
class PendantLaQuestion : public DialogService {
public:
    // Holds a reference to the scripted boxes, which must outlive this object, and the action to
    // run on the first Yes.
    PendantLaQuestion(ScriptedDialogs& boites, std::function<void()> action)
        : m_boites(boites), m_action(std::move(action)) {}
    // Every box other than the yes/no one is passed straight through, so the scripted boxes still
    // record it.
    void information(const QString& t) override { m_boites.information(t); }
    void warning(const QString& t) override { m_boites.warning(t); }
    void error(const QString& t) override { m_boites.error(t); }
    // The scripted boxes answer first, so the queued answer decides. On Yes, std::exchange empties
    // m_action before calling it, so the action runs at most once. The answer reaches the window
    // only after the action returns, which means the window's delete starts only after the other
    // workstation's statements have run.
    bool confirmYesNo(const QString& t) override {
        const bool oui = m_boites.confirmYesNo(t);
        if (oui && m_action)
            std::exchange(m_action, {})();
        return oui;
    }
    bool confirmOkCancel(const QString& t) override { return m_boites.confirmOkCancel(t); }
    QString openFileName(const QString& c, const QString& f) override { return m_boites.openFileName(c, f); }
    QString saveFileName(const QString& c, const QString& f, const QString& s) override {
        return m_boites.saveFileName(c, f, s);
    }
    QString openPictureName(const QString& c) override { return m_boites.openPictureName(c); }

private:
    ScriptedDialogs& m_boites;
    std::function<void()> m_action;
};

// Kinds of delete. They are stored as int in the data columns and switched on in supprimer().
enum Genre { Classe, Salle, Allocation, Doublons };

// The user's delete: a class by code, a room by name, an allocation as
// "class label|lesson code", duplicated courses as their ids.
void supprimer(int genre, const QString& quoi) {
    using reference::avecFenetre;
    using reference::cliquer;
    switch (genre) {
    case Classe:
        // Selects the class row by code and clicks the delete button by its object name. A failing
        // QVERIFY here returns only from the lambda, not from supprimer().
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", quoi));
            cliquer(&f, "BitBtn5");
        });
        break;
    case Salle:
        avecFenetre<TFormSalle>([&](TFormSalle& f) {
            // The room is found by its name column, so the rows pass "Salle C3" rather than id 4.
            QVERIFY(f.Liste->Grille->Positionner("nom", quoi));
            cliquer(&f, "BitBtnSUpprimer");
        });
        break;
    case Allocation: {
        // The allocation window is fixed to the Sixième level. The text before '|' is the class
        // label and the text after it is the lesson code. For example, "Sixième A|MATH" selects
        // class "Sixième A" and then the MATH row of its grid.
        TParametresParClasseForm f;
        f.Initialiser();
        f.ComboBoxNiveau->setCurrentIndex(f.ComboBoxNiveau->findText("Sixième"));
        f.ComboBoxNiveauChange();
        f.ComboBoxClasse->setCurrentIndex(f.ComboBoxClasse->findText(quoi.section('|', 0, 0)));
        f.Rafraichirtab();
        QVERIFY(f.DBGrid1->Positionner("codeLecon", quoi.section('|', 1)));
        f.BitBtnRetirerClick();
        break;
    }
    case Doublons: {
        TFormRechercheChevauchementCours f;
        // Checks exactly the listed courses among those the overlap search returns, matched by
        // each item's TCCours id. For example, "12,21" checks courses 12 and 21 and leaves any
        // other duplicate unchecked.
        QVERIFY(f.RefreshGrid());
        const QStringList ids = quoi.split(',');
        for (int i = 0; i < f.CheckListBoxCours->count(); ++i) {
            QListWidgetItem* item = f.CheckListBoxCours->item(i);
            if (ids.contains(QString::number(item->data(Qt::UserRole).value<TCCours>().GetId())))
                item->setCheckState(Qt::Checked);
        }
        f.Button1Click();
        break;
    }
    }
}

}  // namespace

// Integrity tests of the deletes, run on the Banc harness for the test year.
class TestIntegriteSuppressions : public Banc {
    Q_OBJECT

    // The user's delete, answered Yes; while the question is on screen,
    // another workstation runs `prise` and holds its locks until the
    // delete is seen waiting, then runs `ensuite` and commits.
    void supprimerPendantLAutrePoste(int genre, const QString& quoi, const QStringList& prise,
                                     const QStringList& ensuite) {
        // autre is created only inside the confirmation callback. If it is still null after the
        // delete, no Yes was ever asked.
        std::unique_ptr<AutrePoste> autre;
        // The wrapper replaces the dialog service for this one delete. The scope guard puts the
        // previous service back even when a QVERIFY returns early.
        auto precedent = setDialogService(std::make_unique<PendantLaQuestion>(boxes(), [&] {
            // Blocking in attendrePrise keeps the window's delete from going on before the other
            // workstation's first statements have run.
            autre = std::make_unique<AutrePoste>(prise, ConnexionAnnee(), ensuite);
            autre->attendrePrise();
        }));
        auto remettre = qScopeGuard([&] { setDialogService(std::move(precedent)); });
        // One Yes is queued for the single confirmation the delete asks.
        boxes().answers.enqueue(true);
        supprimer(genre, quoi);
        QVERIFY(autre);
        // The delete must have been seen blocked. The other workstation's error text must be
        // empty, meaning its statements ran without failing.
        QVERIFY(autre->attenteVue());
        QCOMPARE(autre->erreur, QString());
    }

public:
    TestIntegriteSuppressions() : Banc(kAnnee) {}

private slots:
    // Registers the test year once, as the active school year with its start and end, for all test
    // functions.
    void initTestCase() {
        ouvrirAnnee(kAnnee);
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin) VALUES "
                                    "('%1', '1', '2030-09-01', '2031-06-30')")
                         .arg(kAnnee));
    }

    // The lesson log's school (courses 10 to 18, entries 1 to 5), with
    // 6_X's history taught by T4 in room 3 (allocation 6) and a room 4
    // that no class and no allocation uses.
    void init() {
        // Seeds the lesson-log school, writes its journal, then moves the server's today to
        // cahier::kLundi.
        cahier::semer(kAnnee);
        cahier::ecrireJournal(kAnnee);
        cahier::fixerAujourdhui(cahier::kLundi);
        // Allocation 6 is the only lesson of 6_X. This means 6_X has no course until a row adds
        // course 20 linked to allocation 6.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, "
                                    "volume_horaire_hebdomadaire, id_salle) VALUES (6, '6_X', 'HIST', 'T4', 2, 3)")
                         .arg(T("classe_lecon")));
        // Room 4 is named "Salle C3", the name supprimer() selects in the room window.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, nom, description, capacite) VALUES (4, 'Salle C3', '', 30)")
                         .arg(T("salle")));
        debuter({QStringLiteral("GESTION_CLASSES"), QStringLiteral("GESTION_SALLE_DE_CLASSE"),
                    QStringLiteral("HORA_LINEA_PARAMETRER_LECON_COURS")});
    }
    // ranger is asked to put the clock back as well, since init() moves the server's today.
    void cleanup() { ranger({.horloge = true}); }

    void deletes_data() {
        // Each row gives a delete, the statements that prepare it, the boxes expected in order,
        // and a state query with its expected text.
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<QStringList>("preparation");
        QTest::addColumn<QList<Box>>("boites");
        // A statement giving one text `n`, and what it must give after.
        QTest::addColumn<QString>("etat");
        QTest::addColumn<QString>("attendu");

        // A class that is refused stays, so its count is 1.
        const QString classe = QStringLiteral("SELECT COUNT(*) AS n FROM classe WHERE code = '%1'");
        QTest::newRow("class with logged lessons") << int(Classe) << "6A" << QStringList{}
                                                  << QList<Box>{{"warning", kClasseCahier}} << classe.arg("6A") << "1";
        // Withdrawing course 18 leaves 6B with no current course, so the refusal has to come from
        // the lesson log, not from the timetable.
        QTest::newRow("class logged through a withdrawn course only")
            << int(Classe) << "6B" << QStringList{QStringLiteral("UPDATE %1 SET valide = '0' WHERE id = 18").arg(T("cours"))}
            << QList<Box>{{"warning", kClasseCahier}} << classe.arg("6B") << "1";
        // Course 20 is current and linked to allocation 6. 6_X has nothing logged, yet it is
        // refused for the timetable.
        QTest::newRow("class with a current course, nothing logged")
            << int(Classe) << "6_X" << cours(20, 4, "Jeudi", 3, true, {6}) << QList<Box>{{"warning", kClasseCours}}
            << classe.arg("6_X") << "1";
        // With course 20 withdrawn, the class and the course both go. The CONCAT joins the two
        // counts, one digit per table, so "00" means neither row is left.
        QTest::newRow("class whose only course is withdrawn and unlogged: both go")
            << int(Classe) << "6_X" << cours(20, 4, "Jeudi", 3, false, {6})
            << QList<Box>{{"yesno", "Confirmez-vous cette suppression ?"}}
            << "SELECT CONCAT((SELECT COUNT(*) FROM classe WHERE code = '6_X'), (SELECT COUNT(*) FROM cours WHERE id = "
               "20)) AS n"
            << "00";

        // Room 4 holds no class and no allocation: only its courses tell.
        const QString salle = QStringLiteral("SELECT COUNT(*) AS n FROM salle WHERE id = 4");
        // Course 20 is withdrawn, lies in room 4, and has entry 6 logged on it by T1. The room is
        // refused for the log even though no current course uses it.
        QTest::newRow("room of a logged lesson's withdrawn course")
            << int(Salle) << "Salle C3" << cours(20, 4, "Jeudi", 4, false, {1}) + entree(6, "T1", 20)
            << QList<Box>{{"error", kSalleCahier}} << salle << "1";
        // Moving logged course 12 into room 4 must give the log refusal, not the timetable one,
        // even though course 12 is still current.
        QTest::newRow("room of a current logged course placed outside the usual room")
            << int(Salle) << "Salle C3" << QStringList{QStringLiteral("UPDATE %1 SET id_salle = 4 WHERE id = 12").arg(T("cours"))}
            << QList<Box>{{"error", kSalleCahier}} << salle << "1";
        // A current, unlogged course in room 4 gives the timetable refusal instead.
        QTest::newRow("room of a current course") << int(Salle) << "Salle C3" << cours(20, 4, "Jeudi", 4, true, {2})
                                                  << QList<Box>{{"error", kSalleCours}} << salle << "1";
        // This confirmation text differs from the class one only by the missing space before '?',
        // and the box comparison is exact.
        QTest::newRow("room of a withdrawn unlogged course: both go")
            << int(Salle) << "Salle C3" << cours(20, 4, "Jeudi", 4, false, {2})
            << QList<Box>{{"yesno", "Confirmez-vous cette suppression?"}}
            << "SELECT CONCAT((SELECT COUNT(*) FROM salle WHERE id = 4), (SELECT COUNT(*) FROM cours WHERE id = 20)) AS n"
            << "00";

        const QString allocation = QStringLiteral("SELECT COUNT(*) AS n FROM classe_lecon WHERE id = %1");
        // Allocation 1, 6A's MATH, still has its current course, so the warning asks for the
        // courses to be cancelled first.
        QTest::newRow("allocation with a current course")
            << int(Allocation) << "Sixième A|MATH" << QStringList{}
            << QList<Box>{{"warning", "Bien vouloir annuler tous les cours programmés concernant cette leçon en "
                                      "classe de 6A"}}
            << allocation.arg(1) << "1";
        // Withdrawing course 17 leaves allocation 2, 6A's FRAN, blocked only by what is logged on
        // that course.
        QTest::newRow("allocation whose withdrawn course is logged")
            << int(Allocation) << "Sixième A|FRAN"
            << QStringList{QStringLiteral("UPDATE %1 SET valide = '0' WHERE id = 17").arg(T("cours"))}
            << QList<Box>{{"warning", kAllocationCahier}} << allocation.arg(2) << "1";
        // Label "Sixième spéciale" selects 6_X. With its withdrawn course 20 unlogged, allocation
        // 6 and course 20 both go, giving "00".
        QTest::newRow("allocation whose withdrawn course nothing logs: both go")
            << int(Allocation) << "Sixième spéciale|HIST" << cours(20, 4, "Jeudi", 3, false, {6})
            << QList<Box>{{"yesno", "Êtes-vous sûr de vouloir retirer cette leçon de la liste des leçons enseignées "
                                    "dans cette classe?"}}
            << "SELECT CONCAT((SELECT COUNT(*) FROM classe_lecon WHERE id = 6), (SELECT COUNT(*) FROM cours WHERE id = "
               "20)) AS n"
            << "00";

        // 21 is course 12 (logged) placed a second time.
        QTest::newRow("duplicates: the logged one withdrawn with its links, the other deleted")
            << int(Doublons) << "12,21" << cours(21, 2, "Lundi", 1, true, {1})
            << QList<Box>{{"yesno", "Confirmez-vous cet opération?"}}
            << "SELECT CONCAT(GROUP_CONCAT(id, ':', valide ORDER BY id), '/', (SELECT COUNT(*) FROM classe_lecon_cours "
               "WHERE id_cours = 12), (SELECT COUNT(*) FROM enseignements_cours WHERE id_cours = 12)) AS n FROM cours "
               "WHERE id IN (12, 21)"
            << "12:0/11";
    }
    // Runs one row. It applies the preparation, requires no orphan, snapshots the documents,
    // deletes, then checks boxes, sound, state, orphans and the snapshot. In the duplicates row
    // the state reads "12:0/11": course 21 is gone, so GROUP_CONCAT lists only 12 with valide 0,
    // followed by '/', one class link and one log link still on 12.
    void deletes() {
        QFETCH(int, genre);
        QFETCH(QString, quoi);
        QFETCH(QStringList, preparation);
        QFETCH(QList<Box>, boites);
        QFETCH(QString, etat);
        QFETCH(QString, attendu);
        for (const QString& sql : preparation)
            testdb::exec(sql);
        QCOMPARE(orphelins(), QStringList{});
        const QStringList avant = comptes();
        // More than twenty lines shows the documents really read the seeded log, so an empty
        // snapshot cannot pass the final comparison.
        QVERIFY(avant.size() > 20);
        // A Yes is queued only when the first expected box is a confirmation. A refusal row then
        // has no answer left to consume.
        if (boites.first().kind == QLatin1String("yesno"))
            boxes().answers.enqueue(true);
        supprimer(genre, quoi);
        QCOMPARE(boxes().take(), boites);
        // Only rows that confirm expect the last sound played to be the success one.
        if (boites.first().kind == QLatin1String("yesno"))
            QCOMPARE(m_services->sounds().played.last(), kSonSucces);
        QCOMPARE(valeur(etat), attendu);
        QCOMPARE(orphelins(), QStringList{});
        // The documents must equal the snapshot line for line, in the same order.
        QCOMPARE(comptes(), avant);
    }

    // Another workstation places a course or logs a lesson while the
    // confirmation is on screen: the delete's own reading waits for it
    // (the wait is seen on the server), then refuses or withdraws.
    void aWriteFromAnotherWorkstationDuringTheQuestion_data() {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<QStringList>("preparation");
        QTest::addColumn<QStringList>("autrePoste");
        QTest::addColumn<QList<Box>>("boites");
        QTest::addColumn<QString>("etat");
        QTest::addColumn<QString>("attendu");

        // Nothing is prepared, so the window asks. After Yes, the other workstation places course
        // 20 for allocation 6, and the delete refuses for the timetable. "11" shows the class and
        // allocation 6 both kept.
        QTest::newRow("class: a course placed for it")
            << int(Classe) << "6_X" << QStringList{} << cours(20, 4, "Jeudi", 3, true, {6})
            << QList<Box>{{"yesno", "Confirmez-vous cette suppression ?"}, {"warning", kClasseCours}}
            << "SELECT CONCAT((SELECT COUNT(*) FROM classe WHERE code = '6_X'), (SELECT COUNT(*) FROM classe_lecon "
               "WHERE id = 6)) AS n"
            << "11";
        // Same pattern for room 4: course 20 placed in it after Yes turns the confirmation into
        // the timetable error, and the room count stays 1.
        QTest::newRow("room: a course placed in it")
            << int(Salle) << "Salle C3" << QStringList{} << cours(20, 4, "Jeudi", 4, true, {2})
            << QList<Box>{{"yesno", "Confirmez-vous cette suppression?"}, {"error", kSalleCours}}
            << "SELECT COUNT(*) AS n FROM salle WHERE id = 4" << "1";
        // The preparation withdraws course 17 and removes its log links, so nothing blocks when
        // the question is asked. The other workstation then logs entry 6 on course 17. "11" counts
        // allocation 2 and course 17's single class link, both kept.
        QTest::newRow("allocation: a lesson logged on its withdrawn course")
            << int(Allocation) << "Sixième A|FRAN"
            << QStringList{QStringLiteral("UPDATE %1 SET valide = '0' WHERE id = 17").arg(T("cours")),
                           QStringLiteral("DELETE FROM %1 WHERE id_cours = 17").arg(T("enseignements_cours"))}
            << entree(6, "T2", 17)
            << QList<Box>{{"yesno", "Êtes-vous sûr de vouloir retirer cette leçon de la liste des leçons enseignées "
                                    "dans cette classe?"},
                          {"warning", kAllocationCahier}}
            << "SELECT CONCAT((SELECT COUNT(*) FROM classe_lecon WHERE id = 2), (SELECT COUNT(*) FROM "
               "classe_lecon_cours WHERE id_cours = 17)) AS n"
            << "11";
        // Course 21 is prepared and then logged by the other workstation after Yes, so it is
        // withdrawn rather than deleted. "011" reads valide 0, one class link and one log link.
        QTest::newRow("duplicates: a lesson logged on a checked course")
            << int(Doublons) << "21" << cours(21, 2, "Lundi", 1, true, {1}) << entree(6, "T1", 21)
            << QList<Box>{{"yesno", "Confirmez-vous cet opération?"}}
            << "SELECT CONCAT(valide, (SELECT COUNT(*) FROM classe_lecon_cours WHERE id_cours = 21), (SELECT COUNT(*) "
               "FROM enseignements_cours WHERE id_cours = 21)) AS n FROM cours WHERE id = 21"
            << "011";
    }
    void aWriteFromAnotherWorkstationDuringTheQuestion() {
        QFETCH(int, genre);
        QFETCH(QString, quoi);
        QFETCH(QStringList, preparation);
        QFETCH(QStringList, autrePoste);
        QFETCH(QList<Box>, boites);
        QFETCH(QString, etat);
        QFETCH(QString, attendu);
        for (const QString& sql : preparation)
            testdb::exec(sql);
        // The row's statements form the other workstation's only batch; its second batch is empty.
        supprimerPendantLAutrePoste(genre, quoi, autrePoste, {});
        QCOMPARE(boxes().take(), boites);
        QCOMPARE(valeur(etat), attendu);
        QCOMPARE(orphelins(), QStringList{});
    }

    // A week grid's save locks the classes and rooms it names before their
    // courses. A delete confirmed meanwhile waits on its own first statement
    // (the row's lock) until the save commits, then sees the course placed
    // and refuses: it never deletes a class or a room under a new course.
    void aGridSaveHoldingTheRowIsWaitedFor_data() {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("quoi");
        QTest::addColumn<QString>("verrou");
        QTest::addColumn<QStringList>("ensuite");
        QTest::addColumn<QList<Box>>("boites");
        QTest::addColumn<QString>("etat");
        QTest::addColumn<QString>("attendu");
        // The first batch only takes a shared lock on the 6_X row. Course 20 for allocation 6 is
        // inserted afterwards, so the window's delete, blocked on the row, refuses for the
        // timetable. "11" shows the class and allocation kept.
        QTest::newRow("class")
            << int(Classe) << "6_X" << QStringLiteral("SELECT code FROM %1 WHERE code = '6_X' LOCK IN SHARE MODE").arg(T("classe"))
            << cours(20, 4, "Jeudi", 3, true, {6})
            << QList<Box>{{"yesno", "Confirmez-vous cette suppression ?"}, {"warning", kClasseCours}}
            << "SELECT CONCAT((SELECT COUNT(*) FROM classe WHERE code = '6_X'), (SELECT COUNT(*) FROM classe_lecon "
               "WHERE id = 6)) AS n"
            << "11";
        // The same for room 4, locked by id, with course 20 placed in it afterwards.
        QTest::newRow("room") << int(Salle) << "Salle C3"
                              << QStringLiteral("SELECT id FROM %1 WHERE id = 4 LOCK IN SHARE MODE").arg(T("salle"))
                              << cours(20, 4, "Jeudi", 4, true, {2})
                              << QList<Box>{{"yesno", "Confirmez-vous cette suppression?"}, {"error", kSalleCours}}
                              << "SELECT COUNT(*) AS n FROM salle WHERE id = 4" << "1";
    }
    void aGridSaveHoldingTheRowIsWaitedFor() {
        QFETCH(int, genre);
        QFETCH(QString, quoi);
        QFETCH(QString, verrou);
        QFETCH(QStringList, ensuite);
        QFETCH(QList<Box>, boites);
        QFETCH(QString, etat);
        QFETCH(QString, attendu);
        // The lock statement is the other workstation's whole first batch, and the course insert
        // is its second.
        supprimerPendantLAutrePoste(genre, quoi, {verrou}, ensuite);
        QCOMPARE(boxes().take(), boites);
        QCOMPARE(valeur(etat), attendu);
        QCOMPARE(orphelins(), QStringList{});
    }
};

QTEST_MAIN(TestIntegriteSuppressions)
#include "tst_integrite_suppressions.moc"
