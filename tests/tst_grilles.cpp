// The week grids by room and by teacher: opening, the keys and the pop-up
// menu, the three conflict checks and their one warning, placing, emptying,
// undo and redo, saving (also against a second workstation saving at the
// same moment) and closing; and the choosers that open them.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "model/Chevauchements.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "schedule/TFormListeSalles.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TFormSelectEnseignantLeconClasse.h"
#include "schedule/TFormSelectSalleLeconClasse.h"
#include "schedule/TListeEnseignantsForm.h"
#include "support/ChoixDesMenus.h"
#include "schedule/TProgCoursEnseignantForm.h"
#include "support/Banc.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/AutrePoste.h"
#include "support/EtatCours.h"
#include "support/RelaisMariaDB.h"
#include "support/TestDatabase.h"
#include "ui/GrilleEdition.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The school year every test works in; T() and the year database name handed to other workstations
// are both derived from it.
const QString kAnnee = QStringLiteral("2036/2037");
using Box = ScriptedDialogs::Box;

// Year-qualified name of `table`, for the raw SQL this file runs itself; the grids and petiteecole
// helpers are given kAnnee instead.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// The room with id 1 that most grids here open; its name is what labels, conflict lines and the
// room chooser's combo box show and are searched by.
const TCSalle kSalleA1(1, QStringLiteral("Salle A1"), QString(), 40);

// Stored courses as "id:slot:day:room:valide:allocations" strings, the format every expected list
// here uses. It is given the same 100 that init sets as the course table's next id; in the
// expected lists, courses written by a save appear as "new" while seeded ones keep their ids (10,
// 11, ...), so a test can tell a rewritten course from a kept one.
QStringList etat() {
    return EtatCours(100);
}

// Checks the classes whose codes are given in a chooser's class list.
void cocher(QListWidget* liste, const QStringList& codes) {
    // Each item's text starts with the class code followed by padding, e.g. "6A       - Sixième
    // A", so the first space-separated section, "6A", is what is matched; items not named keep
    // their current state rather than being unchecked.
    for (int i = 0; i < liste->count(); ++i)
        if (codes.contains(liste->item(i)->text().section(QLatin1Char(' '), 0, 0)))
            liste->item(i)->setCheckState(Qt::Checked);
}

// Another workstation on the year, holding what `instructions` lock until
// this workstation's year connection waits for it.
std::unique_ptr<AutrePoste> autrePoste(const QStringList& instructions) {
    // The first instruction selects the year database, so `instructions` can name tables without
    // the year prefix, e.g. "SELECT id FROM heures ... FOR UPDATE". The other workstation connects
    // with the same settings as this workstation's year connection.
    return std::make_unique<AutrePoste>(QStringList{QStringLiteral("USE ") + NomBaseDeDonneesAnnee(kAnnee)} + instructions,
                                        ConnexionAnnee());
}

// Class links whose allocation or course is gone, and current courses
// whose room is.
int liensOrphelins() {
    // Sums two orphan counts in one row named n: links in classe_lecon_cours whose allocation or
    // course no longer exists, plus valid courses pointing at a deleted room. Tests expect 0 after
    // every save that raced a deletion, partial or refused.
    return TAPDataModule::instance()
        .select(Connexion::Annee,
                QStringLiteral("SELECT (SELECT COUNT(*) FROM classe_lecon_cours CLC LEFT JOIN classe_lecon CL ON CL.id = "
                               "CLC.id_classe_lecon LEFT JOIN cours C ON C.id = CLC.id_cours WHERE CL.id IS NULL OR "
                               "C.id IS NULL) + (SELECT COUNT(*) FROM cours C LEFT JOIN salle S ON S.id = C.id_salle "
                               "WHERE C.valide = '1' AND S.id IS NULL) AS n"))
        .first()
        .integer("n");
}

// Item texts trimmed of their outer spaces, for comparing a chooser's class list; the padding
// between code and name stays.
QStringList textes(const QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t.append(liste->item(i)->text().trimmed());
    return t;
}

}  // namespace

// QtTest runs every private slot on this one object, so per-test state kept in members, such as
// the chooser class names in m_modales, has to be reset in init. Banc supplies the recorded
// message boxes (boxes()), the modal handler, m_services and its sounds, used throughout.
class TestGrilles : public Banc {
    Q_OBJECT

    QStringList m_modales;

    // Drives the chooser a grid opens: the teacher (room grid) or the room
    // (teacher grid), the lesson and the classes, then "Sélectionner".
    void choisir(const QString& matriculeOuSalle, const QString& lecon, const QStringList& classes) {
        // Captured by copy: the handler runs later, when a grid opens its chooser modally, after
        // choisir has returned, so references to the arguments would dangle. A room grid opens the
        // teacher chooser and a teacher grid the room chooser; both are driven with the same three
        // values, and the class name is recorded so a test can check which one opened.
        setModalHandler([=, this](QDialog& d) {
            m_modales.append(d.metaObject()->className());
            if (auto* c = qobject_cast<TFormSelectEnseignantLeconClasse*>(&d)) {
                // In the teacher chooser the first argument is a matricule, found as the row whose
                // "mat" column holds it.
                c->DBGrid1->Positionner("mat", matriculeOuSalle);
                c->ComboBoxLecon->setCurrentIndex(c->ComboBoxLecon->findText(lecon));
                cocher(c->CheckListBoxClasseLecons, classes);
                c->ButtonSelectionnerClick();
            } else if (auto* c = qobject_cast<TFormSelectSalleLeconClasse*>(&d)) {
                // In the room chooser the first argument is the room's displayed name.
                c->ComboBoxSalle->setCurrentIndex(c->ComboBoxSalle->findText(matriculeOuSalle));
                c->ComboBoxLecon->setCurrentIndex(c->ComboBoxLecon->findText(lecon));
                cocher(c->CheckListBoxClasseLecons, classes);
                c->ButtonSelectionnerClick();
            }
            // Hands back whatever result the "Sélectionner" click left on the dialog, so a click
            // whose own checks fail is not reported as accepted.
            return d.result();
        });
    }

    // "Enregistrer", answered Yes; no other box.
    void enregistrer(FenetreProgCours& f) {
        // The answer is queued before the click because the confirmation question is asked inside
        // it.
        boxes().answers.enqueue(true);
        f.ButtonEnregistrerClick();
        // Exactly one box, the confirmation: any warning or error after it makes this comparison
        // fail, so callers need no separate check for refusals.
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Voulez-vous vraiment enregistrer?"})});
    }

    // "Enregistrer" answered Yes and refused: the warning's text.
    QString enregistrementRefuse(FenetreProgCours& f) {
        boxes().answers.enqueue(true);
        f.ButtonEnregistrerClick();
        const QList<Box> vues = boxes().take();
        // A refused save shows the confirmation and then one warning; any other shape (an error
        // box, no box, several) yields a text no test expects, so the caller's comparison fails
        // and prints it.
        if (vues.size() != 2 || vues.last().kind != QLatin1String("warning"))
            return QStringLiteral("aucun avertissement seul");
        return vues.last().text;
    }

    // Stores the Monday course (6A, room 1, 07:30), loads the grid and,
    // with `vider`, empties the course's cell.
    bool chargerLundi(FenetreProgCours& f, bool vider) {
        // Stored before Charger so the course is part of what the grid loads and later compares
        // against when it saves; it lands in cell "1+1", row 1 column 1.
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1});
        if (!f.Charger())
            return false;
        if (vider) {
            // Emptying the cell is an edit: the save will then remove or withdraw course 10
            // instead of leaving it as stored.
            f.StringGridEDT->Selectionner(1, 1, 1, 1);
            f.EnleverLecon();
        }
        return true;
    }

    // The handler goes in before SelectionnerLecon because the chooser opens modally within that
    // call; the rectangle covers rows haut..bas and columns gauche..droite.
    void placer(FenetreProgCours& f, int haut, int gauche, int bas, int droite, const QString& qui,
                const QString& lecon, const QStringList& classes) {
        choisir(qui, lecon, classes);
        f.StringGridEDT->Selectionner(haut, gauche, bas, droite);
        f.SelectionnerLecon();
    }

public:
    TestGrilles() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    // The small school, with more allocations: 5 5A-MATH-T1 (room 1),
    // 6 6B-FRAN-T2 (room 1), 7 6_X-HIST-T3 (room 2), 8 6B-MATH-T1 (room 1).
    void init() {
        // Reseeded before each test so no test sees courses, allocations or slots another left
        // behind.
        petiteecole::semer(kAnnee);
        // Allocation ids are fixed because tests name them by number, e.g. placerCours(..., {6})
        // makes a course of 6B's French with T2.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, "
                                    "volume_horaire_hebdomadaire, id_salle) VALUES (5, '5A', 'MATH', 'T1', 4, 1), "
                                    "(6, '6B', 'FRAN', 'T2', 4, 1), (7, '6_X', 'HIST', 'T3', 2, 2), "
                                    "(8, '6B', 'MATH', 'T1', 4, 1)")
                         .arg(T("classe_lecon")));
        // Courses written by a save get ids from 100, above the ids 10 to 30 tests give their own
        // stored courses, so the two never collide.
        testdb::exec(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = 100").arg(T("cours")));
        installerServices();
        // See the class comment: m_modales outlives each test slot.
        m_modales.clear();
    }
    void cleanup() {
        ranger();
        // savingAndClosing makes inserts into the course table fail; reopening them here means a
        // test that stops early cannot leave later tests unable to save.
        petiteecole::accepterInsertions(kAnnee, "cours");
    }

    // The three stored courses each differ from a shown one in one way: withdrawn, another room,
    // and course 10's day stored in lower case, which still loads.
    void roomGridShowsTheRoomsCurrentCourses() {
        petiteecole::placerCours(kAnnee, 10, 4, "mardi", 1, true, {1, 8});  // day stored in lower case
        petiteecole::placerCours(kAnnee, 11, 1, "Lundi", 1, false, {2});    // withdrawn
        petiteecole::placerCours(kAnnee, 12, 1, "Lundi", 2, true, {3});     // another room
        TFormProgCoursParSalle f(kSalleA1);
        const quint64 avant = TAPDataModule::instance().statementCount();
        QVERIFY(f.Charger());
        // Loading is held to at most four statements.
        QVERIFY(TAPDataModule::instance().statementCount() - avant <= 4);
        QCOMPARE(f.Label1->text(), QStringLiteral("Emploi de temps, Salle : [Salle A1] "));
        QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Programmer un cours");
        QCOMPARE(f.StringGridEDT->EnTeteLigne(1), QStringLiteral("07:30 - 08:30"));
        QCOMPARE(f.StringGridEDT->EnTeteLigne(3), QStringLiteral("Pause"));
        QCOMPARE(f.StringGridEDT->horizontalHeaderItem(0)->text(), QStringLiteral("Horaires"));
        // A room-grid cell reads teacher, then the lesson as "code--name", then the classes joined
        // by ", ": allocations 1 and 8 give "6A, 6B".
        QCOMPARE(f.StringGridEDT->Texte(4, 2), QStringLiteral("Madame N'DIAYE Awa\nMATH--Mathématiques\n6A, 6B"));
        // Keys are "row+column": slot 4 is row 4 (09:45, below the break on row 3) and Tuesday is
        // column 2, hence "4+2".
        QCOMPARE(f.OldHoralinea.keys(), QStringList{"4+2"});
        QCOMPARE(f.NewHoralinea.value("4+2").GetId(), 10);
        QCOMPARE(f.getListeIdNewCours(), QStringLiteral("10"));
        // NumLigne finds the row whose slot has these bounds: 09:45 to 10:45 is row 4.
        QCOMPARE(f.NumLigne(QTime(9, 45), QTime(10, 45)), 4);
        QVERIFY(!f.Modifiee());
        // Course rows grow to show their three lines.
        QVERIFY(f.StringGridEDT->rowHeight(3) >= 3 * f.StringGridEDT->fontMetrics().height());
        QCOMPARE(f.StringGridEDT->rowHeight(2), 30);
        // Loading a room with nothing odd in it raises no box.
        QVERIFY(boxes().take().isEmpty());
    }

    // Course 11 shares course 10's cell, and course 12 sits on slot 3, the break row.
    void twoCoursesOnOneCellOpenWithANotice() {
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1});
        petiteecole::placerCours(kAnnee, 11, 1, "Lundi", 1, true, {1});
        petiteecole::placerCours(kAnnee, 12, 3, "Lundi", 1, true, {2});  // on the break
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        QCOMPARE(f.OldHoralinea.size(), 1);
        QCOMPARE(f.OldHoralinea.value("1+1").GetId(), 10);
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("warning"));
        QVERIFY(vues.first().text.contains("Rechercher les doublons"));
        QVERIFY(vues.first().text.contains("1 cours enregistré(s) tombent sur une pause"));
        // The hidden twin still takes its room from another teacher.
        f.StringGridEDT->Selectionner(1, 1, 1, 1);
        f.EnleverLecon();
        // Course 11, never loaded, still holds room 1 at Monday 07:30, so T2's French there is
        // refused even after course 10's cell was emptied.
        placer(f, 1, 1, 1, 1, "T2", "Français", {"6A"});
        QVERIFY(boxes().take().first().text.contains("Chevauchement salle Salle A1, cours de Mathématiques"));
        // Nothing remains in the new table: the emptied course 10 is gone and course 11 was never
        // in it.
        QVERIFY(f.NewHoralinea.isEmpty());
    }

    // Each row stores courses, selects a rectangle in room 1's grid, picks a teacher, lesson and
    // classes, and lists the keys expected to be placed and the single warning expected, empty for
    // none.
    void placementChecks_data() {
        QTest::addColumn<QString>("stockes");  // "id:slot:day:room:valide:allocations;..."
        QTest::addColumn<QRect>("selection");  // x: days, y: rows
        QTest::addColumn<QString>("matricule");
        QTest::addColumn<QString>("lecon");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("placees");
        QTest::addColumn<QString>("message");
        const QString ndiaye = "Chevauchement de cours pour l'enseignant Madame N'DIAYE Awa à :\r\n";
        // Rows 2 to 4 on Monday and Tuesday; row 3 is the break, so four cells are placed.
        QTest::newRow("free cells, a break row skipped")
            << "" << QRect(QPoint(1, 2), QPoint(2, 4)) << "T1" << "Mathématiques" << QStringList{"6A", "6B"}
            << QStringList{"2+1", "2+2", "4+1", "4+2"} << "";
        // Course 10 gives T1 room 2 at Monday 07:30 through allocation 5, so only row 1 is dropped
        // and 2+1 is placed: a teacher conflict drops its cell alone.
        QTest::newRow("teacher elsewhere: that cell alone")
            << "10:1:Lundi:2:1:5" << QRect(QPoint(1, 1), QPoint(1, 2)) << "T1" << "Mathématiques" << QStringList{"6A"}
            << QStringList{"2+1"}
            << ndiaye + "Cours de Mathématiques en classe de 5A, Salle Labo Chimie, le Lundi à 07:30\r\n";
        // A class conflict refuses the whole selection: 6A busy at Monday 08:30 blocks the free
        // rows 1 and 4 as well.
        QTest::newRow("class elsewhere: nothing placed")
            << "10:2:Lundi:3:1:2" << QRect(QPoint(1, 1), QPoint(1, 4)) << "T1" << "Mathématiques" << QStringList{"6A"}
            << QStringList{}
            << "\r\nChevauchement en classe(s) de : \r\nClasse de 6A, Cours de Français, Salle salle b2, le Lundi à 08:30\r\n";
        // Allocation 6 is T2's French for 6B in room 1, so room 1 is taken at Tuesday 07:30; only
        // the cell below it, 2+2, is placed.
        QTest::newRow("room taken by another teacher")
            << "10:1:Mardi:1:1:6" << QRect(QPoint(2, 1), QPoint(2, 2)) << "T1" << "Mathématiques" << QStringList{"6A"}
            << QStringList{"2+2"}
            << "\r\nChevauchement salle Salle A1, cours de Français en classe de 6B, Enseignant O'BRIEN Seán, le Mardi à 07:30\r\n";
        // Each course would clash with the cell as teacher, class and room in turn, but all three
        // have valide 0.
        QTest::newRow("withdrawn courses block nothing")
            << "10:1:Lundi:2:0:5;11:1:Lundi:3:0:2;12:1:Lundi:1:0:6" << QRect(QPoint(1, 1), QPoint(1, 1)) << "T1"
            << "Mathématiques" << QStringList{"6A"} << QStringList{"1+1"} << "";
        // Teacher lines come first, then room, then class; the class conflict at 09:45 then
        // refuses everything.
        QTest::newRow("all three kinds, in order")
            << "10:1:Lundi:2:1:5;11:2:Lundi:1:1:6;12:4:Lundi:3:1:2" << QRect(QPoint(1, 1), QPoint(1, 4)) << "T1"
            << "Mathématiques" << QStringList{"6A"} << QStringList{}
            << ndiaye + "Cours de Mathématiques en classe de 5A, Salle Labo Chimie, le Lundi à 07:30\r\n"
                        "\r\nChevauchement salle Salle A1, cours de Français en classe de 6B, Enseignant O'BRIEN Seán, le Lundi à 08:30\r\n"
                        "\r\nChevauchement en classe(s) de : \r\nClasse de 6A, Cours de Français, Salle salle b2, le Lundi à 09:45\r\n";
    }
    void placementChecks() {
        QFETCH(QString, stockes);
        QFETCH(QRect, selection);
        QFETCH(QString, matricule);
        QFETCH(QString, lecon);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, placees);
        QFETCH(QString, message);
        // Courses are separated by ';' and allocations by ','; an empty `stockes` stores nothing.
        for (const QString& c : stockes.split(';', Qt::SkipEmptyParts)) {
            const QStringList p = c.split(':');
            QList<int> allocations;
            for (const QString& a : p.at(5).split(','))
                allocations.append(a.toInt());
            petiteecole::placerCours(kAnnee, p.at(0).toInt(), p.at(1).toInt(), p.at(2), p.at(3).toInt(),
                                     p.at(4) == "1", allocations);
        }
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        choisir(matricule, lecon, classes);
        f.StringGridEDT->Selectionner(selection.top(), selection.left(), selection.bottom(), selection.right());
        const quint64 avantChoix = TAPDataModule::instance().statementCount();
        // An empty choice returns before any database work: the statement counter must not move.
        f.InitSelection(f.StringGridEDT->Selection(), {}, kSalleA1);  // nothing chosen: nothing happens
        QCOMPARE(TAPDataModule::instance().statementCount(), avantChoix);
        // The chooser, then the checks of the whole rectangle.
        f.SelectionnerLecon();
        // Only the room grid's chooser opens, driven by the handler choisir set.
        QCOMPARE(m_modales, QStringList{"TFormSelectEnseignantLeconClasse"});
        QStringList nouvelles;
        // Cells placed by this selection carry id -1; loaded courses keep their stored ids and are
        // left out.
        for (auto it = f.NewHoralinea.cbegin(); it != f.NewHoralinea.cend(); ++it)
            if (it->GetId() == -1)
                nouvelles.append(it.key());
        QCOMPARE(nouvelles, placees);
        const QList<Box> attendues = message.isEmpty() ? QList<Box>{} : QList<Box>{Box{"warning", message}};
        QCOMPARE(boxes().take(), attendues);
        for (const QString& cle : placees) {
            int r = 0, c = 0;
            // LireCleGrille splits a key such as "2+1" into row 2 and column 1.
            LireCleGrille(cle, r, c);
            QVERIFY(f.StringGridEDT->Texte(r, c).startsWith("Madame N'DIAYE Awa\nMATH--Mathématiques\n"));
            QCOMPARE(f.NewHoralinea.value(cle).GetSalle().GetId(), 1);
            // The day comes from the column: 1 is Monday and 2 Tuesday, the only columns these
            // rows select.
            QCOMPARE(f.NewHoralinea.value(cle).GetJour(), c == 1 ? QStringLiteral("Lundi") : QStringLiteral("Mardi"));
        }
        // The window counts as modified exactly when something was placed.
        QCOMPARE(f.Modifiee(), !placees.isEmpty());
    }

    // The clash rule alone: lines follow the cells (columns, then rows)
    // and, within a cell, the chosen classes; the first stored course
    // found answers for a cell.
    void conflictLinesFollowTheSelection() {
        // Builds a stored course as ControlerPlacement receives it: the room is named "S" plus its
        // id and every lesson is "Histoire", so lines differ only by class, day, time and room.
        const auto occupation = [](int id, const char* jour, int heure, int salle, const char* classe, const char* mat) {
            return OccupationCours{id, jour, heure, salle, QStringLiteral("S%1").arg(salle), classe, "Histoire", mat,
                                   "NOM", "Prénom"};
        };
        const TCEnseignant t1(TCPersonne("T1", "N'DIAYE", "Awa", "", "", ""), "", "", "", "", std::nullopt, "Madame");
        DemandePlacement d;
        d.salle = TCSalle(1, "S1", "", 30);
        d.matricule = "T1";
        d.nomEnseignant = "Madame N'DIAYE Awa";
        // Three cells: Monday 07:30 and 08:30 in column 1, Tuesday 07:30 in column 2.
        d.cellules = {{1, 1, "Lundi", 1, "07:30"}, {2, 1, "Lundi", 2, "08:30"}, {1, 2, "Mardi", 1, "07:30"}};
        d.allocations = {TCClasseLecon(1, TCClasse("6A", ""), TCLecon("MATH", ""), t1, d.salle),
                         TCClasseLecon(8, TCClasse("6B", ""), TCLecon("MATH", ""), t1, d.salle)};
        // Traced: Monday 07:30 holds only 5A's course 24 in room 1, no chosen class; Monday 08:30
        // holds 6B twice, 22 in S3 then 23 in S4; Tuesday 07:30 holds 6B in S2 (20, day in lower
        // case) and 6A in S3 (21).
        const QList<OccupationCours> occupations = {
            occupation(20, "mardi", 1, 2, "6B", "T2"), occupation(21, "Mardi", 1, 3, "6A", "T3"),
            occupation(22, "Lundi", 2, 3, "6B", "T3"), occupation(23, "Lundi", 2, 4, "6B", "T4"),
            occupation(24, "Lundi", 1, 1, "5A", "T2")};
        ResultatPlacement r = ControlerPlacement(d, occupations);
        QVERIFY(r.placees.isEmpty());
        // Monday comes before Tuesday, and within Tuesday 6A before 6B as the allocations are
        // listed, so 21 precedes 20; Monday 08:30 names S3, from 22, the first of its two courses.
        QCOMPARE(r.message, QStringLiteral("\r\nChevauchement en classe(s) de : \r\n"
                                           "Classe de 6B, Cours de Histoire, Salle S3, le Lundi à 08:30\r\n"
                                           "Classe de 6A, Cours de Histoire, Salle S3, le Mardi à 07:30\r\n"
                                           "Classe de 6B, Cours de Histoire, Salle S2, le Mardi à 07:30\r\n"));
        // Without the classes' conflicts, the room's own course blocks its
        // cell only while the grid still shows it.
        d.allocations.removeLast();
        // With 6B dropped no class conflict is left, and course 24 in room 1 is not counted while
        // coursConserves is empty, so both cells are placed.
        d.cellules = {{1, 1, "Lundi", 1, "07:30"}, {2, 1, "Lundi", 2, "08:30"}};
        r = ControlerPlacement(d, occupations);
        QCOMPARE(r.placees.size(), 2);
        // coursConserves lists stored courses the grid still shows; with 24 in it, Monday 07:30 is
        // refused and only 08:30 is placed.
        d.coursConserves = {24};
        r = ControlerPlacement(d, occupations);
        QCOMPARE(r.placees.size(), 1);
        QCOMPARE(r.message, QStringLiteral("\r\nChevauchement salle S1, cours de Histoire en classe de 5A, "
                                           "Enseignant NOM Prénom, le Lundi à 07:30\r\n"));
        // Seen from the teacher, every other teacher's course in the room counts.
        d.vue = VueGrille::Enseignant;
        // Seen from T1, course 24 belongs to T2, so it blocks Monday 07:30 though coursConserves
        // is empty again.
        d.matriculeFenetre = "T1";
        d.coursConserves.clear();
        QCOMPARE(ControlerPlacement(d, occupations).placees.size(), 1);
    }

    void checkingARectangleCostsOneStatement() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        choisir("T1", "Mathématiques", {"6A", "6B"});
        // Rows 1 to 4 over six columns, row 3 being the break: 3 × 6 = 18 cells, all free.
        f.StringGridEDT->Selectionner(1, 1, 4, 6);
        // Replaces the handler choisir set, to count statements around the click itself.
        setModalHandler([&](QDialog& d) {
            auto* c = qobject_cast<TFormSelectEnseignantLeconClasse*>(&d);
            c->DBGrid1->Positionner("mat", "T1");
            c->ComboBoxLecon->setCurrentIndex(c->ComboBoxLecon->findText("Mathématiques"));
            cocher(c->CheckListBoxClasseLecons, {"6A", "6B"});
            const quint64 avant = TAPDataModule::instance().statementCount();
            c->ButtonSelectionnerClick();
            // QCOMPARE returns from the enclosing function when it fails, which needs a void
            // function, so it runs in a lambda called at once inside this int-returning handler.
            [&] { QCOMPARE(TAPDataModule::instance().statementCount() - avant, quint64(1)); }();
            return d.result();
        });
        f.SelectionnerLecon();
        // All 18 cells placed, their checks costing one statement in all.
        QCOMPARE(f.NewHoralinea.size(), 18);
    }

    void emptiedCellTakesAnotherTeacher() {
        // Course 10 is T2's French for 6B in room 1 at Tuesday 07:30, cell 1+2.
        petiteecole::placerCours(kAnnee, 10, 1, "Mardi", 1, true, {6});
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        placer(f, 1, 2, 1, 2, "T1", "Mathématiques", {"6A"});
        // T1's mathematics there is a room conflict: one warning, and the cell keeps course 10.
        QCOMPARE(boxes().take().size(), 1);
        QCOMPARE(f.NewHoralinea.value("1+2").GetId(), 10);
        // Delete, then the same placement goes through.
        f.StringGridEDT->setFocus();
        // Delete on the focused grid empties the selected cell, as EnleverLecon does.
        QTest::keyClick(f.StringGridEDT, Qt::Key_Delete);
        QVERIFY(f.NewHoralinea.isEmpty());
        QCOMPARE(f.StringGridEDT->Texte(1, 2), QString());
        // The handler placer installed is still set, so the same choice is made again.
        f.SelectionnerLecon();
        QVERIFY(boxes().take().isEmpty());
        // Id -1: a new course, not course 10 reused.
        QCOMPARE(f.NewHoralinea.value("1+2").GetId(), -1);
        // Saved: the other teacher's course goes, the new one comes.
        enregistrer(f);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Course 10 is no longer listed; only the new course, slot 1, Tuesday, room 1, allocation
        // 1, is stored.
        QCOMPARE(etat(), QStringList{"new:1:Mardi:1:1:1"});
        QCOMPARE(m_services->sounds().played.last(), kSonSucces);
    }

    void keysAndMenu() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        f.show();
        // Rejecting each chooser counts its opening without placing anything.
        setModalHandler([&](QDialog& d) {
            m_modales.append(d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        auto* g = f.StringGridEDT;
        g->setFocus();
        // On a break row only moving keys work; Space does nothing there.
        g->Selectionner(3, 2, 3, 2);
        f.StringGridEDTSelectCell();
        QVERIFY(!f.MenuSelectionnerMatiere->isEnabled());
        QVERIFY(!f.MenuEnleverMatiere->isEnabled());
        QTest::keyClick(g, Qt::Key_Space);
        QVERIFY(m_modales.isEmpty());
        QTest::keyClick(g, Qt::Key_Down);
        // Down moves off the break to row 4, where the menu entries come back.
        QCOMPARE(g->LigneCourante(), 4);
        QVERIFY(f.MenuSelectionnerMatiere->isEnabled());
        // Space, double click and the menu open the chooser.
        QTest::keyClick(g, Qt::Key_Space);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 3)).center());
        f.MenuSelectionnerMatiere->trigger();
        // Three openings, each rejected, so nothing is placed.
        QCOMPARE(m_modales.size(), 3);
        // Breaks are drawn green, selected cells with white text.
        QCOMPARE(g->Couleurs(3, 5).fond, QColor(0x4C, 0xAF, 0x50));
        g->Selectionner(1, 1, 1, 1);
        QCOMPARE(g->Couleurs(1, 1).texte, QColor(Qt::white));
        QCOMPARE(g->Couleurs(2, 1).fond, QColor(Qt::white));
        QCOMPARE(g->Couleurs(2, 1).texte, QColor(Qt::black));
        // Not from the times column.
        g->Selectionner(1, 0, 1, 0);
        // Column 0 holds the times; selecting there opens nothing.
        f.SelectionnerLecon();
        QCOMPARE(m_modales.size(), 3);
        // A room that is no allocation's usual room: no chooser.
        TFormProgCoursParSalle vide(TCSalle(3, "salle b2", "", 35));
        testdb::exec(QStringLiteral("UPDATE %1 SET id_salle = 1 WHERE id_salle = 3").arg(T("classe_lecon")));
        QVERIFY(vide.Charger());
        vide.StringGridEDT->Selectionner(1, 1, 1, 1);
        vide.SelectionnerLecon();
        QCOMPARE(m_modales.size(), 3);
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Aucune leçon n'est programmée dans cette Salle.\r\nPour paramétrer les "
                                            "leçons par classes et par salles, faites Paramètres -> Paramètres par classe"})});
    }

    void undoAndRedoEveryEdit() {
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1});
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        QVERIFY(!f.ButtonAnnuler->isEnabled());
        // One placement over two cells, 2+1 and 2+2, then course 10's cell emptied: two edits to
        // undo.
        placer(f, 2, 1, 2, 2, "T2", "Français", {"6B"});
        f.StringGridEDT->Selectionner(1, 1, 1, 1);
        f.EnleverLecon();
        QCOMPARE(f.NewHoralinea.keys(), QStringList({"2+1", "2+2"}));
        auto* g = f.StringGridEDT;
        // Ctrl+Z undoes the last edit, bringing back course 10 and its text.
        QTest::keyClick(g, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.NewHoralinea.keys(), QStringList({"1+1", "2+1", "2+2"}));
        QVERIFY(g->Texte(1, 1).contains("6A"));
        // The button undoes the placement; with both edits undone nothing is left to undo and the
        // window is unmodified again.
        f.ButtonAnnuler->click();
        QCOMPARE(f.NewHoralinea.keys(), QStringList{"1+1"});
        QCOMPARE(g->Texte(2, 1), QString());
        QVERIFY(!f.ButtonAnnuler->isEnabled());
        QVERIFY(!f.Modifiee());
        // Ctrl+Y redoes the placement, then the button redoes the emptying, in the order they were
        // made.
        QTest::keyClick(g, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.NewHoralinea.keys(), QStringList({"1+1", "2+1", "2+2"}));
        f.ButtonRetablir->click();
        QCOMPARE(f.NewHoralinea.keys(), QStringList({"2+1", "2+2"}));
        QVERIFY(!f.ButtonRetablir->isEnabled());
        // A new edit forgets what could be redone.
        f.Annuler();
        QVERIFY(f.PeutRetablir());
        // Backspace, like Delete, empties the cell; as a new edit it drops the redo of course 10's
        // emptying.
        g->Selectionner(2, 2, 2, 2);
        QTest::keyClick(g, Qt::Key_Backspace);
        QVERIFY(!f.PeutRetablir());
        // 1+1 is back from the undo, 2+2 was emptied, 2+1 is left.
        QCOMPARE(f.NewHoralinea.keys(), QStringList({"1+1", "2+1"}));
        // Saved as it stands.
        enregistrer(f);
        // Course 10 stays as it was; the one remaining cell of the placement becomes a new course
        // at slot 2, Monday, allocation 6.
        QCOMPARE(etat(), QStringList({"10:1:Lundi:1:1:1", "new:2:Lundi:1:1:6"}));
    }

    void sameLessonAndTeacherRecordsTheNewClasses() {
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1});
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        // Course 10 already holds T1's mathematics for 6A at this cell, so choosing the same
        // lesson and teacher with 6A and 6B raises no warning.
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A", "6B"});
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(f.StringGridEDT->Texte(1, 1), QStringLiteral("Madame N'DIAYE Awa\nMATH--Mathématiques\n6A, 6B"));
        enregistrer(f);
        // Course 10 keeps its id and gains allocation 8 rather than being replaced by a new
        // course.
        QCOMPARE(etat(), QStringList{"10:1:Lundi:1:1:1,8"});
    }

    void savingAndClosing() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        // Nothing edited: "Fermer" closes without a question.
        {
            // A second window on the same room, closed before f is edited; its scope ends here.
            TFormProgCoursParSalle g(kSalleA1);
            QVERIFY(g.Charger());
            g.show();
            g.ButtonFermer->click();
            QVERIFY(!g.isVisible());
            // Closed without saving, the dialog's result is Rejected.
            QCOMPARE(g.result(), int(QDialog::Rejected));
        }
        f.show();
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A"});
        // "Fermer" with edits asks; No keeps the window and its edits.
        boxes().answers.enqueue(false);
        f.ButtonFermer->click();
        QVERIFY(f.isVisible());
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Les modifications de cette grille n'ont pas été "
                                                          "enregistrées.\r\nVoulez-vous fermer sans les enregistrer?"})});
        // Save answered No: nothing written.
        boxes().answers.enqueue(false);
        f.ButtonEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Voulez-vous vraiment enregistrer?"})});
        // Answering No writes nothing.
        QCOMPARE(etat(), QStringList{});
        // A failing save keeps the window and its edits; its message says
        // once that an error occurred, then the cause.
        petiteecole::refuserInsertions(kAnnee, "cours");
        boxes().answers.enqueue(true);
        f.ButtonEnregistrerClick();
        QCOMPARE(boxes().take().last(), Box({"error", "Opération annulée. Une erreur est survenue:\r\nrefus"}));
        QCOMPARE(m_services->sounds().played.last(), kSonEchec);
        QVERIFY(f.isVisible());
        // The placed cell is still there, so the user can try again.
        QCOMPARE(f.NewHoralinea.size(), 1);
        QCOMPARE(etat(), QStringList{});
        // Escape asks as "Fermer" does; Yes discards.
        boxes().answers.enqueue(true);
        // Escape goes through the same question; the Yes queued above closes without saving.
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(boxes().take().size(), 1);
        QVERIFY(!f.isVisible());
        QCOMPARE(etat(), QStringList{});
    }

    // The save checks again, rows locked, what the grid checked when the
    // course was placed: another workstation may have saved since.
    void saveRefusesWhatAnotherWorkstationSavedMeanwhile() {
        // Course 10 is T2's French for 6B at Thursday 09:45, cell 4+4.
        petiteecole::placerCours(kAnnee, 10, 4, "Jeudi", 1, true, {6});
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A"});
        // Two new cells, T1 with 6A at 1+1 and T2 with 6B at 2+1, both free when placed.
        placer(f, 2, 1, 2, 1, "T2", "Français", {"6B"});
        QVERIFY(boxes().take().isEmpty());
        // Meanwhile, elsewhere: T1 takes room 2 with 5A at Monday 07:30,
        // 6B gets a course in room 3 at 08:30, and the stored Thursday
        // course changes its classes.
        petiteecole::placerCours(kAnnee, 20, 1, "Lundi", 2, true, {5});
        petiteecole::placerCours(kAnnee, 21, 2, "Lundi", 3, true, {3});
        // Links allocation 2 to course 10, so the Thursday course has two classes; its cell was
        // not edited, and no refusal line names it.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (2, 10)").arg(T("classe_lecon_cours")));
        const QStringList avant = etat();
        // Both new cells now clash, 1+1 through course 20 (T1) and 2+1 through course 21 (6B), so
        // nothing is saved; teacher lines come before class lines, as when placing.
        QCOMPARE(enregistrementRefuse(f),
                 QStringLiteral(
                     "Rien n'a été enregistré : l'emploi de temps a changé depuis l'ouverture de cette grille.\r\n"
                     "Chevauchement de cours pour l'enseignant Madame N'DIAYE Awa à :\r\n"
                     "Cours de Mathématiques en classe de 5A, Salle Labo Chimie, le Lundi à 07:30\r\n\r\n"
                     "\r\nChevauchement en classe(s) de : \r\n"
                     "Classe de 6B, Cours de Mathématiques, Salle salle b2, le Lundi à 08:30\r\n\r\n"
                     "La grille a été rechargée pour montrer les cours enregistrés depuis : refaites les modifications "
                     "refusées si elles sont encore possibles."));
        QCOMPARE(m_services->sounds().played.last(), kSonEchec);
        QVERIFY(f.result() != int(QDialog::Accepted));
        // Only the other workstation's courses and link remain; nothing from this grid is added.
        QCOMPARE(etat(), avant);
        // The grid shows what is stored now: the Thursday course with the
        // class added elsewhere.
        QVERIFY(!f.Modifiee());
        QCOMPARE(f.OldHoralinea.keys(), QStringList{"4+4"});
        QCOMPARE(f.OldHoralinea.value("4+4").GetListeClasseLecons().size(), 2);
        // The refused save leaves no transaction open on the module's connection.
        QVERIFY(!TAPDataModule::instance().inTransaction());
    }

    // Slots changed from another workstation after the grid was loaded: a
    // course on a slot deleted or turned into a break is refused whole.
    void saveRefusesASlotChangedMeanwhile() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A"});
        placer(f, 2, 2, 2, 2, "T2", "Français", {"6B"});
        placer(f, 4, 3, 4, 3, "T1", "Mathématiques", {"5A"});
        QVERIFY(boxes().take().isEmpty());
        // Slot 1 is deleted and slot 2 turned into a break, under the cells placed on rows 1 and
        // 2.
        testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id = 1").arg(T("heures")));
        testdb::exec(QStringLiteral("UPDATE %1 SET pause = '1' WHERE id = 2").arg(T("heures")));
        const QStringList avant = etat();
        const QString avertissement = enregistrementRefuse(f);
        QVERIFY2(avertissement.contains(
                     QStringLiteral("La plage horaire de 07:30 a été supprimée ou changée en pause depuis un autre poste.\r\n"
                                    "La plage horaire de 08:30 a été supprimée ou changée en pause depuis un autre poste.")),
                 qPrintable(avertissement));
        // The Wednesday cell on slot 4 is not among the refusals.
        QVERIFY(!avertissement.contains(QStringLiteral("09:45")));
        // The cell on a slot still there is saved.
        QVERIFY2(avertissement.startsWith(QStringLiteral("Une partie des modifications n'a pas été enregistrée")),
                 qPrintable(avertissement));
        // Only the Wednesday course, allocation 5, is added to what was stored.
        QCOMPARE(etat(), avant + QStringList{"new:4:Mercredi:1:1:5"});
        QVERIFY(!TAPDataModule::instance().inTransaction());
    }

    void twoWorkstationsSavingAtOnceTakeTurns() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        // T1 with 6A at Monday 07:30 in room 1.
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A"});
        // The other workstation saves a course for 6A in room 2 at Monday
        // 07:30: it has locked the slot and written, and commits once this
        // workstation's save is seen waiting for the slot.
        const auto autre = autrePoste({"SELECT id FROM heures WHERE id IN (1) ORDER BY id ASC FOR UPDATE",
                                       "INSERT INTO cours (id, idheure, jour, id_salle, valide) VALUES (30, 1, 'Lundi', 2, '1')",
                                       "INSERT INTO classe_lecon_cours VALUES (2, 30)"});
        // attendrePrise returns once the other workstation holds its lock, and false with its
        // error text otherwise.
        QVERIFY2(autre->attendrePrise(), qPrintable(autre->erreur));
        boxes().answers.enqueue(true);
        // The save needs the same slot row and so waits until the other workstation commits.
        f.ButtonEnregistrerClick();
        QVERIFY(autre->attenteVue());
        const QList<Box> vues = boxes().take();
        // The confirmation then one warning: after the wait, the recheck finds 6A already in room
        // 2 at that time, through course 30 and allocation 2.
        QCOMPARE(vues.size(), 2);
        QVERIFY2(vues.last().text.contains("Classe de 6A, Cours de Français, Salle Labo Chimie, le Lundi à 07:30"),
                 qPrintable(vues.last().text));
        // Only course 30 is stored; this workstation's course is refused rather than written
        // beside it.
        QCOMPARE(etat(), QStringList{"30:1:Lundi:2:1:2"});
    }

    // Another workstation changed the stored Monday course (6A, room 1,
    // 07:30) after this grid was loaded. The user empties its cell or not,
    // and places 6B's mathematics on Wednesday at 09:45: only a cell whose
    // loaded course changed, or whose course now clashes, is refused; the
    // rest is saved and the grid shows what is stored.
    void concurrentChangesRefuseOnlyTheirCells_data() {
        QTest::addColumn<QString>("ailleurs");     // statement of the other workstation, %1 for the year
        QTest::addColumn<bool>("toucher");         // the user empties the Monday cell
        QTest::addColumn<QStringList>("attendu");  // stored courses after the save
        QTest::addColumn<QString>("refus");        // the refused cells' lines; empty when all is saved
        // The line a refused Monday cell gets when course 10 changed since loading.
        const QString change = QStringLiteral(
            "Le cours de Mathématiques en classe de 6A, le Lundi à 07:30, a été modifié ou retiré depuis un autre poste.\r\n");
        // The Wednesday course that every saving row adds: slot 4, room 1, allocation 8.
        const QString mercredi = QStringLiteral("new:4:Mercredi:1:1:8");
        const QString jour = QStringLiteral("UPDATE %1.cours SET jour = 'Vendredi' WHERE id = 10");
        const QString creneau = QStringLiteral("UPDATE %1.cours SET idheure = 2 WHERE id = 10");
        const QString salle = QStringLiteral("UPDATE %1.cours SET id_salle = 2 WHERE id = 10");
        const QString retrait = QStringLiteral("UPDATE %1.cours SET valide = '0' WHERE id = 10");
        const QString suppression =
            QStringLiteral("DELETE C, CLC FROM %1.cours C JOIN %1.classe_lecon_cours CLC ON CLC.id_cours = C.id WHERE C.id = 10");
        const QString enseignant = QStringLiteral("UPDATE %1.classe_lecon SET matricule_enseignant = 'T3' WHERE id = 1");
        const QString classes = QStringLiteral("INSERT INTO %1.classe_lecon_cours VALUES (5, 10)");
        // Touched rows refuse the Monday cell, so course 10 stays as the other workstation left
        // it; untouched rows save everything.
        QTest::newRow("day, touched") << jour << true << QStringList{"10:1:Vendredi:1:1:1", mercredi} << change;
        QTest::newRow("day, untouched") << jour << false << QStringList{"10:1:Vendredi:1:1:1", mercredi} << QString();
        QTest::newRow("slot, touched") << creneau << true << QStringList{"10:2:Lundi:1:1:1", mercredi} << change;
        QTest::newRow("slot, untouched") << creneau << false << QStringList{"10:2:Lundi:1:1:1", mercredi} << QString();
        QTest::newRow("room, touched") << salle << true << QStringList{"10:1:Lundi:2:1:1", mercredi} << change;
        QTest::newRow("withdrawn, touched") << retrait << true << QStringList{"10:1:Lundi:1:0:1", mercredi} << change;
        QTest::newRow("withdrawn, untouched") << retrait << false << QStringList{"10:1:Lundi:1:0:1", mercredi} << QString();
        // Deleted elsewhere: touched, the emptied cell is still refused with the change line
        // though the course is already gone; untouched, there is nothing of it to save.
        QTest::newRow("deleted, touched") << suppression << true << QStringList{mercredi} << change;
        QTest::newRow("deleted, untouched") << suppression << false << QStringList{mercredi} << QString();
        QTest::newRow("teacher, touched") << enseignant << true << QStringList{"10:1:Lundi:1:1:1", mercredi} << change;
        QTest::newRow("classes, touched") << classes << true << QStringList{"10:1:Lundi:1:1:1,5", mercredi} << change;
        // The allocation or the room of the new course deleted elsewhere (as
        // the suite's other tools may, without looking at the courses): the
        // course would point at nothing.
        QTest::newRow("allocation removed, touched")
            << QStringLiteral("DELETE FROM %1.classe_lecon WHERE id = 8") << true << QStringList{}
            << QStringLiteral("Le cours de Mathématiques en classe de 6B, le Mercredi à 09:45 : la leçon a été retirée "
                              "de la classe 6B depuis un autre poste.\r\n");
        // In both deletion rows nothing remains: the Wednesday course is refused, and course 10,
        // whose cell was emptied, is deleted by the rest of the save.
        QTest::newRow("room deleted, touched")
            << QStringLiteral("DELETE FROM %1.salle WHERE id = 1") << true << QStringList{}
            << QStringLiteral("Le cours de Mathématiques en classe de 6B, le Mercredi à 09:45 : la salle a été "
                              "supprimée depuis un autre poste.\r\n");
        // 6B taken elsewhere on Wednesday at 09:45: that cell alone is refused.
        QTest::newRow("clash, touched")
            << QStringLiteral("INSERT INTO %1.cours VALUES (20, 4, 'Mercredi', 2, '1');"
                              "INSERT INTO %1.classe_lecon_cours VALUES (3, 20)")
            << true << QStringList{"20:4:Mercredi:2:1:3"}
            << QStringLiteral("Chevauchement en classe(s) de : \r\n"
                              "Classe de 6B, Cours de Mathématiques, Salle Labo Chimie, le Mercredi à 09:45\r\n");
    }
    // In the clash row course 20 gives 6B room 2 at Wednesday 09:45 through allocation 3; only it
    // remains, since course 10's emptied cell deletes it and the Wednesday cell is refused.
    void concurrentChangesRefuseOnlyTheirCells() {
        QFETCH(QString, ailleurs);
        QFETCH(bool, toucher);
        QFETCH(QStringList, attendu);
        QFETCH(QString, refus);
        TFormProgCoursParSalle f(kSalleA1);
        // chargerLundi stores course 10 and, when `toucher`, empties its cell.
        QVERIFY(chargerLundi(f, toucher));
        placer(f, 4, 3, 4, 3, "T1", "Mathématiques", {"6B"});
        QVERIFY(boxes().take().isEmpty());
        // Several statements are separated by ';'; each gets the year database name in backquotes
        // for %1.
        for (const QString& sql : ailleurs.split(QLatin1Char(';')))
            testdb::exec(sql.arg(QLatin1Char('`') + NomBaseDeDonneesAnnee(kAnnee) + QLatin1Char('`')));
        if (refus.isEmpty()) {
            enregistrer(f);
            QCOMPARE(f.result(), int(QDialog::Accepted));
        } else {
            const QString avertissement = enregistrementRefuse(f);
            // The refused line is searched for after a line break, behind the opening sentence.
            QVERIFY2(avertissement.contains(QStringLiteral("\r\n") + refus), qPrintable(avertissement));
            QVERIFY(avertissement.startsWith(QStringLiteral("Une partie des modifications n'a pas été enregistrée : ")));
            QVERIFY(avertissement.contains(QStringLiteral("Les autres modifications ont été enregistrées.\r\n")));
            QVERIFY(f.result() != int(QDialog::Accepted));
            // Reloaded: saving again sends nothing back.
            QVERIFY(!f.Modifiee());
            // Reloaded after a partial refusal, saving again shows only the confirmation and
            // changes nothing, so the stored courses still equal `attendu`.
            enregistrer(f);
        }
        QCOMPARE(etat(), attendu);
        // A save that raced a change must leave no link or course pointing at removed rows.
        QCOMPARE(liensOrphelins(), 0);
        QVERIFY(!TAPDataModule::instance().inTransaction());
    }

    // An allocation or a room is being deleted on another workstation (its
    // row locked and deleted, not yet committed) when this grid's save
    // starts: the save waits for it, then refuses the cells that name it
    // and saves the others.
    void deletionCommittedWhileTheSaveWaits_data() {
        QTest::addColumn<QStringList>("suppression");  // the other workstation's, uncommitted
        QTest::addColumn<QStringList>("attendu");
        QTest::addColumn<QString>("refus");
        // Only the 6B cell names allocation 8, so the 6A course is saved.
        QTest::newRow("allocation")
            << QStringList{"SELECT id FROM classe_lecon WHERE id = 8 FOR UPDATE",
                           "DELETE FROM classe_lecon_cours WHERE id_classe_lecon = 8",
                           "DELETE FROM classe_lecon WHERE id = 8"}
            << QStringList{"new:1:Lundi:1:1:1"}
            << QStringLiteral("Une partie des modifications n'a pas été enregistrée : l'emploi de temps a changé depuis "
                              "l'ouverture de cette grille.\r\nLe cours de Mathématiques en classe de 6B, le Mercredi à "
                              "09:45 : la leçon a été retirée de la classe 6B depuis un autre poste.\r\n");
        // Both cells use room 1, so neither is saved and the warning begins "Rien n'a été
        // enregistré".
        QTest::newRow("room") << QStringList{"SELECT id FROM salle WHERE id = 1 FOR UPDATE",
                                             "DELETE FROM salle WHERE id = 1"}
                              << QStringList{}
                              << QStringLiteral("Rien n'a été enregistré : l'emploi de temps a changé depuis l'ouverture "
                                                "de cette grille.\r\nLe cours de Mathématiques en classe de 6A, le Lundi "
                                                "à 07:30 : la salle a été supprimée depuis un autre poste.\r\nLe cours de "
                                                "Mathématiques en classe de 6B, le Mercredi à 09:45 : la salle a été "
                                                "supprimée depuis un autre poste.\r\n");
    }
    void deletionCommittedWhileTheSaveWaits() {
        QFETCH(QStringList, suppression);
        QFETCH(QStringList, attendu);
        QFETCH(QString, refus);
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A"});
        // Two new courses, 6A at Monday 07:30 and 6B at Wednesday 09:45, both T1's mathematics in
        // room 1.
        placer(f, 4, 3, 4, 3, "T1", "Mathématiques", {"6B"});
        QVERIFY(boxes().take().isEmpty());
        AutrePoste autre(QStringList{QStringLiteral("USE ") + NomBaseDeDonneesAnnee(kAnnee)} + suppression,
                         ConnexionAnnee(), {}, QStringLiteral("FROM classe_lecon WHERE id IN"));
        QVERIFY2(autre.attendrePrise(), qPrintable(autre.erreur));
        const QString avertissement = enregistrementRefuse(f);
        QVERIFY(autre.attenteVue());
        // The warning opens with the expected refusal; further text may follow.
        QVERIFY2(avertissement.startsWith(refus), qPrintable(avertissement));
        QCOMPARE(etat(), attendu);
        QCOMPARE(liensOrphelins(), 0);
    }

    // A lesson-log entry for the Monday course is being saved on another
    // workstation (course locked, entry written, not yet committed) when
    // this grid's save withdraws that course: the save waits, then sees the
    // entry and keeps the course for the log rather than delete it.
    void logEntrySavedMeanwhileKeepsItsCourse() {
        TFormProgCoursParSalle f(kSalleA1);
        // The emptied Monday cell makes the save remove course 10 unless something keeps it.
        QVERIFY(chargerLundi(f, true));
        const auto autre =
            autrePoste({"SELECT C.id FROM Cours C WHERE C.valide = '1' AND C.id IN (10) FOR UPDATE",
                        "INSERT INTO Enseignements (id, date, matricule_enseignant) VALUES (1, '2036-10-06', 'T1')",
                        "INSERT INTO Enseignements_Cours (id_enseignement, id_cours) VALUES (1, 10)"});
        QVERIFY2(autre->attendrePrise(), qPrintable(autre->erreur));
        enregistrer(f);
        QVERIFY(autre->attenteVue());
        // Course 10 remains, withdrawn (valide 0) with its class, since the committed log entry
        // refers to it.
        QCOMPARE(etat(), QStringList{"10:1:Lundi:1:0:1"});
    }

    // The connection is lost while the server commits the save (here it
    // committed): the user is told the save may have gone through, and the
    // grid shows what is stored before anything is saved again.
    void lostCommitSaysTheSaveMayHaveGoneThrough() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(chargerLundi(f, true));
        placer(f, 4, 3, 4, 3, "T1", "Mathématiques", {"6B"});
        QVERIFY(boxes().take().isEmpty());
        // The relay forwards to the test server and cuts the connection right after relaying the
        // commit.
        RelaisMariaDB relais(testdb::settings(), {.coupeApresCommit = true});
        // However the test ends, the module is reconnected directly, so later tests do not go
        // through the dead relay.
        auto retour = qScopeGuard([] { testdb::connectModule(kAnnee); });
        ConnectionSettings parRelais = testdb::settings();
        parRelais.Port = relais.port();
        // Only the year connection goes through the relay.
        TAPDataModule::instance().setParameters(Connexion::Annee, parRelais, NomBaseDeDonneesAnnee(kAnnee));
        const QString avertissement = enregistrementRefuse(f);
        // The cut did happen during this save.
        QVERIFY(relais.coupe());
        QVERIFY2(avertissement.startsWith(QStringLiteral(
                     "La connexion au serveur a été perdue pendant l'enregistrement : les modifications ont peut-être "
                     "été enregistrées quand même.\r\n")),
                 qPrintable(avertissement));
        QVERIFY(avertissement.endsWith(QStringLiteral(
            "\r\nLa grille a été rechargée pour montrer ce qui est enregistré : vérifiez-la avant de refaire vos "
            "modifications.")));
        // Not the ordinary error text, since this failure does not mean nothing was written.
        QVERIFY(!avertissement.contains(QStringLiteral("Opération annulée")));
        QCOMPARE(m_services->sounds().played.last(), kSonEchec);
        // The commit went through: course 10 is gone and the Wednesday course is stored.
        QCOMPARE(etat(), QStringList{"new:4:Mercredi:1:1:8"});
        // The grid was read again: it shows the saved course, and saving
        // again changes nothing.
        QCOMPARE(f.OldHoralinea.keys(), QStringList{"4+3"});
        // An id from the save, 100 or above, which the grid can only show by reading the table
        // again.
        QVERIFY(f.OldHoralinea.value("4+3").GetId() >= 100);
        enregistrer(f);
        QCOMPARE(etat(), QStringList{"new:4:Mercredi:1:1:8"});
    }

    // A course in the lesson log keeps the classes it was given to.
    void loggedCourseKeepsItsClasses() {
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1, 8});
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, date, matricule_enseignant) VALUES (1, '2036-10-06', 'T1')")
                         .arg(T("enseignements")));
        // Course 10, with allocations 1 and 8, now has log entry 1.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 10)").arg(T("enseignements_cours")));
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        // The cell now holds a course for 6A only.
        placer(f, 1, 1, 1, 1, "T1", "Mathématiques", {"6A"});
        enregistrer(f);
        // The logged course is withdrawn keeping both its classes, and a new course carries 6A
        // alone.
        QCOMPARE(etat(), QStringList({"10:1:Lundi:1:0:1,8", "new:1:Lundi:1:1:1"}));
    }

    // What the save refuses to write rather than losing or corrupting a
    // course; and the cell decides where a course goes.
    void saveWritesCoursesWhereTheirCellsAre() {
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1});
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        // Slots as the grid holds them; creneaux.at(0) is 07:30, as the messages show.
        const QList<TCHeure> creneaux = f.ListePlageHoraire.values();
        const TCCours stocke = f.OldHoralinea.value("1+1");
        // Each table must make the save throw AppError with the given text after the fixed
        // opening, and leave course 10 exactly as stored.
        const auto refuse = [&](const TTableSemaine& nouveau, const QString& message) {
            try {
                EnregistrerEmploiDuTemps(f.OldHoralinea, nouveau, 4, 7, creneaux);
                // Reached only if no exception was thrown.
                QFAIL("the save went through");
            } catch (const AppError& e) {
                QCOMPARE(e.message(), "Une erreur est survenue :\r\n" + message);
            }
            QCOMPARE(etat(), QStringList{"10:1:Lundi:1:1:1"});
        };
        TTableSemaine sansClasse = f.OldHoralinea;
        // Key 1+1 replaced by a new course with no class at all.
        sansClasse.insert("1+1", TCCours(-1, "Lundi", kSalleA1, creneaux.at(0), {}));
        refuse(sansClasse, "Le cours du Lundi à 07:30 n'a aucune classe.");
        TTableSemaine sansAffectation = f.OldHoralinea;
        QList<TCClasseLecon> liste = stocke.GetListeClasseLecons();
        // Allocation id 0 matches no stored allocation, so 6B is carried without a lesson recorded
        // for it.
        liste.append(TCClasseLecon(0, TCClasse("6B", ""), TCLecon("MATH", ""), liste.first().getEnseignant(), kSalleA1));
        sansAffectation.insert("1+1", TCCours(-1, "Lundi", kSalleA1, creneaux.at(0), liste));
        refuse(sansAffectation, "Le cours du Lundi à 07:30 porte la classe 6B sans leçon enregistrée pour elle.");
        TTableSemaine surLaPause = f.OldHoralinea;
        // Row 3 is the break row, and the error names the row.
        surLaPause.insert("3+2", TCCours(-1, "Mardi", kSalleA1, creneaux.at(2), stocke.GetListeClasseLecons()));
        refuse(surLaPause, "Aucun cours ne peut être placé sur la ligne 3 de la grille.");
        // A course whose own day and slot disagree with its cell goes to its cell.
        TTableSemaine deplace = f.OldHoralinea;
        // The course says Monday, slot 1, but sits in cell 4+3, so it is stored on Wednesday at
        // slot 4; course 10's cell is unchanged and it stays.
        deplace.insert("4+3", TCCours(-1, "Lundi", kSalleA1, creneaux.at(0), stocke.GetListeClasseLecons()));
        EnregistrerEmploiDuTemps(f.OldHoralinea, deplace, 4, 7, creneaux);
        QCOMPARE(etat(), QStringList({"10:1:Lundi:1:1:1", "new:4:Mercredi:1:1:1"}));
    }

    // Rows follow the slots' order; their ids may be anything.
    void rowsAreTheSlotsOrder() {
        // Slot ids 5, 7, 9 and 11, ordered by start time, 9 being the break.
        testdb::clearYearTables(kAnnee, {"heures"});
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (5, '07:30', '08:30', '0'), "
                                    "(7, '08:30', '09:30', '0'), (9, '09:30', '09:45', '1'), (11, '09:45', '10:45', '0')")
                         .arg(T("heures")));
        // Slot 7 is the second by start time, so course 10 loads into row 2.
        petiteecole::placerCours(kAnnee, 10, 7, "Lundi", 1, true, {1});
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        QCOMPARE(f.OldHoralinea.keys(), QStringList{"2+1"});
        QVERIFY(f.StringGridEDT->EstPause(3));
        placer(f, 4, 2, 4, 2, "T1", "Mathématiques", {"6A"});
        // Row 4 is the fourth slot by time, id 11.
        QCOMPARE(f.NewHoralinea.value("4+2").GetPlageHoraire().GetId(), 11);
        enregistrer(f);
        QCOMPARE(etat(), QStringList({"10:7:Lundi:1:1:1", "new:11:Mardi:1:1:1"}));
    }

    // A check that cannot read the database shows the error, places
    // nothing and leaves the chooser open.
    void failedCheckKeepsTheChooserOpen() {
        TFormProgCoursParSalle f(kSalleA1);
        QVERIFY(f.Charger());
        int resultat = -1;
        setModalHandler([&](QDialog& d) {
            auto* c = qobject_cast<TFormSelectEnseignantLeconClasse*>(&d);
            c->DBGrid1->Positionner("mat", "T1");
            c->ComboBoxLecon->setCurrentIndex(c->ComboBoxLecon->findText("Mathématiques"));
            cocher(c->CheckListBoxClasseLecons, {"6A"});
            // Renaming the link table for the click's duration makes the check's read fail; the
            // name comes back when `cache` leaves scope, before the handler returns.
            testdb::RenamedTable cache(T("classe_lecon_cours"), T("classe_lecon_cours_cachee"));
            c->ButtonSelectionnerClick();
            // Read right after the click: 0, the click did not accept the chooser.
            resultat = c->result();
            return d.result();
        });
        f.StringGridEDT->Selectionner(1, 1, 1, 1);
        f.SelectionnerLecon();
        QCOMPARE(resultat, 0);
        QVERIFY(f.NewHoralinea.isEmpty());
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        // The failed read shows one error box and nothing else.
        QCOMPARE(vues.first().kind, QStringLiteral("error"));
    }

    void teacherGrid() {
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 2, true, {1});  // T1's course in room 2
        petiteecole::placerCours(kAnnee, 11, 2, "Lundi", 1, true, {6});  // T2 in room 1
        const quint64 avant = TAPDataModule::instance().statementCount();
        // T1 is seeded, so the teacher is found and dereferenced.
        const TCEnseignant t1 = *TCEnseignant::findByMatricule("T1");
        TProgCoursEnseignantForm f(t1);
        QVERIFY(f.Charger());
        // Same bound as the room grid's loading.
        QVERIFY(TAPDataModule::instance().statementCount() - avant <= 4);
        QCOMPARE(f.Label1->text(), QStringLiteral("EDT  : [T1] Madame N'DIAYE Awa"));
        // Teacher-grid cells read lesson, room, classes; the teacher is the window's own.
        QCOMPARE(f.StringGridEDT->Texte(1, 1), QStringLiteral("Mathématiques\nLabo Chimie\n6A"));
        QCOMPARE(f.StringGridEDT->hauteurDefaut(), 35);
        // Break rows keep the menu in this grid.
        f.StringGridEDT->Selectionner(3, 1, 3, 1);
        // The room grid disables these entries on breaks.
        QVERIFY(f.MenuSelectionnerMatiere->isEnabled());
        // Room 1 at 08:30 holds T2's course: a room conflict for T1.
        placer(f, 1, 1, 2, 1, "Salle A1", "Mathématiques", {"5A"});
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning",
                                 "Chevauchement de cours pour l'enseignant Madame N'DIAYE Awa à :\r\n"
                                 "Cours de Mathématiques en classe de 6A, Salle Labo Chimie, le Lundi à 07:30\r\n"
                                 "\r\nChevauchement salle Salle A1, cours de Français en classe de 6B, Enseignant "
                                 "O'BRIEN Seán, le Lundi à 08:30\r\n"})});
        // Only stored course 10 remains at 1+1; neither cell gains a new course.
        QCOMPARE(f.NewHoralinea.keys(), QStringList{"1+1"});
        // Moving the stored course to room 1 at the same moment waits for
        // the emptied cell to be saved.
        f.StringGridEDT->Selectionner(1, 1, 1, 1);
        f.EnleverLecon();
        placer(f, 1, 1, 1, 1, "Salle A1", "Mathématiques", {"6A"});
        QCOMPARE(boxes().take().size(), 1);
        // After the refusal the emptied cell stays empty.
        QVERIFY(f.NewHoralinea.isEmpty());
        // A class taken by another teacher in the same room is taken.
        placer(f, 2, 2, 2, 2, "Salle A1", "Mathématiques", {"6B"});
        QVERIFY(boxes().take().isEmpty());
        // A placed course shows its lesson as "code--name", unlike the loaded one above.
        QCOMPARE(f.StringGridEDT->Texte(2, 2), QStringLiteral("MATH--Mathématiques\nSalle A1\n6B"));
        // T2's French for 6B on Tuesday 09:45, stored after the grid loaded; the placement check
        // still reads it.
        petiteecole::placerCours(kAnnee, 12, 4, "Mardi", 1, true, {6});
        placer(f, 4, 2, 4, 2, "Salle A1", "Mathématiques", {"6B"});
        // A class conflict for 6B at 4+2.
        QVERIFY(boxes().take().first().text.contains("Classe de 6B, Cours de Français, Salle Salle A1, le Mardi à 09:45"));
        enregistrer(f);
        // Course 10 is deleted by the emptied cell, 11 and 12 stay, and the Tuesday 08:30
        // placement is the one new course.
        QCOMPARE(etat(), QStringList({"11:2:Lundi:1:1:6", "12:4:Mardi:1:1:6", "new:2:Mardi:1:1:8"}));
        f.ButtonEDTEnseignantClick();
        // This button only shows a warning.
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Its Comming.........."})});
    }

    void teacherGridChooser() {
        // T4 has no allocation, so its grid opens no chooser.
        TProgCoursEnseignantForm sansLecon(*TCEnseignant::findByMatricule("T4"));
        QVERIFY(sansLecon.Charger());
        sansLecon.StringGridEDT->Selectionner(1, 1, 1, 1);
        sansLecon.SelectionnerLecon();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Aucune leçon n'est enseignée par cet enseignant.\r\nPour paramétrer les "
                                            "leçons enseignées dans cette classe, faites Paramètres -> Paramètres par classe"})});
        TFormSelectSalleLeconClasse c;
        QList<TCClasseLecon> choisies;
        TCSalle salle;
        // The callback receives the chosen allocations and room; after it returns true the chooser
        // is accepted, as checked below.
        QVERIFY(c.Initialiser(*TCEnseignant::findByMatricule("T1"), [&](const QList<TCClasseLecon>& l, const TCSalle& s) {
            choisies = l;
            salle = s;
            return true;
        }));
        QCOMPARE(c.windowTitle(),
                 Session::current().TitreApplication + " - Selectionnez, la salle, la lecon et les classes concernées");
        // The list shows T1's mathematics allocations whose room is Salle A1: 5A, 6A and 6B.
        c.ComboBoxSalle->setCurrentIndex(c.ComboBoxSalle->findText("Salle A1"));
        c.ComboBoxLecon->setCurrentIndex(c.ComboBoxLecon->findText("Mathématiques"));
        QCOMPARE(textes(c.CheckListBoxClasseLecons), QStringList({"5A       - Cinquième A", "6A       - Sixième A",
                                                                  "6B       - Sixième B"}));
        // None of T1's mathematics allocations uses Labo Chimie, so the list empties.
        c.ComboBoxSalle->setCurrentIndex(c.ComboBoxSalle->findText("Labo Chimie"));
        QCOMPARE(c.CheckListBoxClasseLecons->count(), 0);
        c.ButtonSelectionnerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Veuiller sélectionner au moins une classe."})});
        c.ComboBoxSalle->setCurrentIndex(c.ComboBoxSalle->findText("Salle A1"));
        // "Select all" checks every listed class, giving three.
        c.CheckBoxClasseSelectionner->setChecked(true);
        c.ButtonSelectionnerClick();
        QCOMPARE(choisies.size(), 3);
        QCOMPARE(salle.GetNom(), QStringLiteral("Salle A1"));
        QCOMPARE(c.result(), int(QDialog::Accepted));
    }

    void roomGridChooser() {
        TFormSelectEnseignantLeconClasse c;
        QList<TCClasseLecon> choisies;
        QVERIFY(c.Initialiser(kSalleA1, [&](const QList<TCClasseLecon>& l) {
            choisies = l;
            return true;
        }));
        QCOMPARE(c.windowTitle(), Session::current().TitreApplication + " - Selectionnez un cours");
        // Defaults: the search runs on names and the lesson is Français.
        QCOMPARE(c.ComboBoxRecherche->currentText(), QStringLiteral("Noms"));
        QCOMPARE(c.ComboBoxLecon->currentText(), QStringLiteral("Français"));
        QStringList noms;
        for (const SqlRow& r : c.DBGrid1->lignes())
            noms.append(r.text("noms"));
        // One teacher has an empty first name, hence the trailing space.
        QCOMPARE(noms, QStringList({"Madame N'DIAYE Awa", "Monsieur ÉBODÉ Jean", "Monsieur MBARGA ",
                                    "Monsieur O'BRIEN Seán", "Monsieur TALLA Paul"}));
        // The search finds names containing the text; the department filters.
        c.EditRecherche->setText("BR");
        QCOMPARE(c.DBGrid1->nombreLignes(), 1);
        // The search "BR" leaves one teacher, and the class list follows that row's classes for
        // Français.
        QCOMPARE(textes(c.CheckListBoxClasseLecons), QStringList({"6A       - Sixième A", "6B       - Sixième B"}));
        c.EditRecherche->clear();
        c.ComboBoxDepartement->setCurrentIndex(c.ComboBoxDepartement->findText("Sciences"));
        QCOMPARE(c.DBGrid1->nombreLignes(), 2);
        c.ComboBoxRecherche->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so it is emitted by hand to switch the search
        // to the second field.
        emit c.ComboBoxRecherche->activated(1);
        c.EditRecherche->setText("T3");
        // The second field searches by matricule.
        QCOMPARE(c.DBGrid1->LigneCourante()->text("mat"), QStringLiteral("T3"));
        c.ComboBoxLecon->setCurrentIndex(c.ComboBoxLecon->findText("Mathématiques"));
        QCOMPARE(c.CheckListBoxClasseLecons->count(), 0);  // T3's 6B class has room 2
        c.EditRecherche->setText("T1");
        QCOMPARE(c.CheckListBoxClasseLecons->count(), 3);
        c.CheckBoxClasseSelectionner->setChecked(true);
        // Checking then unchecking "select all" leaves every class unchecked.
        c.CheckBoxClasseSelectionner->setChecked(false);
        c.ButtonSelectionnerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Veuiller sélectionner au moins une classe."})});
        cocher(c.CheckListBoxClasseLecons, {"6B"});
        c.ButtonSelectionnerClick();
        QCOMPARE(choisies.size(), 1);
        // 6B's mathematics with T1 in room 1 is allocation 8.
        QCOMPARE(choisies.first().getId(), 8);
        QCOMPARE(choisies.first().getSalle()->GetId(), 1);
        // No lesson at all: a warning and no chooser.
        testdb::clearYearTables(kAnnee, {"classe_lecon", "lecon"});
        // With no lesson and no allocation left, Initialiser returns false and warns instead of
        // listing.
        TFormSelectEnseignantLeconClasse vide;
        QVERIFY(!vide.Initialiser(kSalleA1, {}));
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Aucune lecon n'est enregistrée.\r\nVeuillez d'abord les enregistrer."})});
    }

    void choosersOpenTheGrids() {
        // The menu entry that makes the teacher list open the teacher grid on double click.
        const ChoixLigne grilleEnseignant = ChoixDeLEntree("MenuEDTParEnseignant");
        QStringList ouvertes;
        setModalHandler([&](QDialog& d) {
            // Records each window a list opens, by class name and its Label1 text, and rejects it.
            ouvertes.append(d.metaObject()->className() + QStringLiteral(" ") + d.findChild<QLabel*>("Label1")->text());
            return int(QDialog::Rejected);
        });
        TFormListeSalles salles;
        salles.Appel = 0;
        salles.Rafraichirtab();
        salles.dbgrid1->Positionner("nom", "Salle A1");
        // Double click on Salle A1 opens its room grid.
        salles.dbgrid1DblClick();
        TListeEnseignantsForm enseignants;
        enseignants.Choix = grilleEnseignant;
        enseignants.Initialiser(1);
        enseignants.DBGrid1->Positionner("mat", "T2");
        // Double click on T2 opens T2's teacher grid.
        enseignants.DBGrid1DblClick();
        QCOMPARE(ouvertes, QStringList({"TFormProgCoursParSalle Emploi de temps, Salle : [Salle A1] ",
                                        "TProgCoursEnseignantForm EDT  : [T2] Monsieur O'BRIEN Seán"}));
        // A staff member the teacher finder does not know opens nothing.
        testdb::exec(QStringLiteral("UPDATE %1 SET id_grade = NULL WHERE mat = 'T2'").arg(T("personnel")));
        // With no grade, T2 is no longer found as a teacher: one box and no window.
        enseignants.DBGrid1DblClick();
        QCOMPARE(ouvertes.size(), 2);
        QCOMPARE(boxes().take().size(), 1);
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn on one TestGrilles, with
// init before and cleanup after each.
QTEST_MAIN(TestGrilles)
#include "tst_grilles.moc"
