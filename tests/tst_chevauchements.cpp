// The overlap search (duplicated courses, listed and deleted) and the
// teacher availability window beside the room grid.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "schedule/TDisponobiliteEnseignantForm.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TFormRechercheChevauchementCours.h"
#include "support/Banc.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSemaine.h"
#include "ui/GrilleSql.h"
#include "ui/LimiteSaisie.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {

// Year label for this file's own database.
const QString kAnnee = QStringLiteral("2037/2038");
using Box = ScriptedDialogs::Box;

// Year-qualified table name for raw SQL.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// Item texts with runs of spaces collapsed, so padded columns compare single-spaced.
QStringList textes(const QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t.append(liste->item(i)->text().simplified());
    return t;
}

// Each item's UserRole holds its TCCours. Its ids are returned in list order.
QStringList ids(const QListWidget* liste) {
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t.append(QString::number(liste->item(i)->data(Qt::UserRole).value<TCCours>().GetId()));
    return t;
}

// Runs the query on the year connection and reads column "n" of the first row, so every query
// aliases its count as n.
int compter(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Annee, sql).first().integer("n");
}

}  // namespace

class TestChevauchements : public Banc {
    Q_OBJECT

public:
    TestChevauchements() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    // Course 10 (6A math, T1, room 1, Monday 07:30) was withdrawn for the
    // lesson log and placed again as 11: it is out of the week, no
    // duplicate; 16 is 11 placed a second time. 12 and 13 are T2's French
    // twice in room 3 on Tuesday 09:45; 14 is one course for two classes.
    void init() {
        // Two extra class-lesson rows are added: 5 (6B French, T2, room 3) and 6 (6B math, T1,
        // room 1). Courses 13 and 14 use them.
        petiteecole::semer(kAnnee);
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, id_salle) "
                                    "VALUES (5, '6B', 'FRAN', 'T2', 3), (6, '6B', 'MATH', 'T1', 1)")
                         .arg(T("classe_lecon")));
        petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, false, {1});
        petiteecole::placerCours(kAnnee, 11, 1, "Lundi", 1, true, {1});
        petiteecole::placerCours(kAnnee, 12, 4, "Mardi", 3, true, {2});
        petiteecole::placerCours(kAnnee, 13, 4, "Mardi", 3, true, {5});
        petiteecole::placerCours(kAnnee, 14, 2, "Jeudi", 1, true, {1, 6});
        petiteecole::placerCours(kAnnee, 16, 1, "Lundi", 1, true, {1});
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, date, matricule_enseignant) VALUES (1, '2037-10-05', 'T1')")
                         .arg(T("enseignements")));
        // The log entry links courses 10, 11 and 12. This is why deleting 11 or 12 withdraws them
        // instead.
        testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 10), (1, 11), (1, 12)").arg(T("enseignements_cours")));
        installerServices();
    }

    void listsEveryCourseOfADuplicatedGroup() {
        // Another room of the same name is another room: no duplicate.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, nom, description, capacite) VALUES (4, 'Salle A1', '', 20)")
                         .arg(T("salle")));
        // Course 15 sits in room 4, a second "Salle A1", and must not join 11 and 16.
        petiteecole::placerCours(kAnnee, 15, 1, "Lundi", 4, true, {1});
        TFormRechercheChevauchementCours f;
        const quint64 avant = TAPDataModule::instance().statementCount();
        QVERIFY(f.RefreshGrid());
        // The whole search runs in exactly two statements.
        QCOMPARE(TAPDataModule::instance().statementCount() - avant, quint64(2));
        QCOMPARE(ids(f.CheckListBoxCours), QStringList({"11", "16", "12", "13"}));
        // Fixed-width columns: the day is padded to 8 characters, the time to 21, and the classes
        // to 60.
        QCOMPARE(f.CheckListBoxCours->item(0)->text(),
                 QStringLiteral("Lundi   - 07:30-08:30          - Mathématiques        - Salle A1             - "
                                "N'DIAYE Awa          - ") +
                     QStringLiteral("6A").leftJustified(60));
        QCOMPARE(f.CheckListBoxCours->item(3)->checkState(), Qt::Unchecked);
        // The room, teacher and class appear as the seed stores them.
        QVERIFY(textes(f.CheckListBoxCours).at(2).endsWith("salle b2 - O'BRIEN Seán - 6A"));
    }

    // genre is the search kind's index: 0 for matricule, 1 for names, 2 for room. Typed text is
    // upper-cased and matched anywhere in the field. "%" is matched literally, so it finds
    // nothing, and blank text filters nothing.
    void filters_data() {
        QTest::addColumn<int>("genre");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("matricule") << 0 << "t2" << QStringList({"12", "13"});
        QTest::newRow("names") << 1 << "DIAYE AW" << QStringList({"11", "16"});
        QTest::newRow("room, inside the name") << 2 << "B2" << QStringList({"12", "13"});
        QTest::newRow("typed % matches itself") << 2 << "%" << QStringList{};
        QTest::newRow("blank") << 2 << "  " << QStringList({"11", "16", "12", "13"});
    }
    void filters() {
        QFETCH(int, genre);
        QFETCH(QString, texte);
        QFETCH(QStringList, attendus);
        TFormRechercheChevauchementCours f;
        f.RefreshGrid();
        f.ComboBoxRecherche->setCurrentIndex(genre);
        QCOMPARE(f.CheckListBoxCours->count(), 4);  // the kind alone refreshes nothing
        f.EditRecherche->setText(texte);
        QCOMPARE(f.EditRecherche->text(), texte.toUpper());
        QCOMPARE(ids(f.CheckListBoxCours), attendus);
    }

    // With nothing checked, Button1Click asks nothing and only refreshes. A "no" answer deletes
    // nothing: all six courses (10–14 and 16) remain.
    void deletesTheCheckedCourses() {
        TFormRechercheChevauchementCours f;
        f.RefreshGrid();
        // Nothing checked: only a refresh.
        f.Button1Click();
        QVERIFY(boxes().take().isEmpty());
        f.CheckListBoxCours->item(0)->setCheckState(Qt::Checked);
        f.CheckListBoxCours->item(2)->setCheckState(Qt::Checked);
        boxes().answers.enqueue(false);
        f.Button1Click();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cet opération?"})});
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM cours")), 6);
        boxes().answers.enqueue(true);
        f.Button1Click();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cet opération?"})});
        // After "yes" the success sound plays. 11 and 12 are linked to the log, so they are
        // withdrawn (valide '0') and keep their class-lesson rows. The log and course 10 are
        // untouched.
        QCOMPARE(m_services->sounds().played.last(), kSonSucces);
        // Both are covered by the lesson log: withdrawn, not deleted, so
        // that the entry keeps its subject, teacher and classes.
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM cours WHERE id IN (11, 12) AND valide = '0'")), 2);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM classe_lecon_cours WHERE id_cours IN (11, 12)")), 2);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM enseignements_cours")), 3);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM cours WHERE id = 10")), 1);
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM enseignements")), 1);
        // With 11 and 12 withdrawn, 16 and 13 have no duplicate left, so the refreshed list is
        // empty.
        QCOMPARE(f.CheckListBoxCours->count(), 0);
    }

    void failedDeletionChangesNothing() {
        // This trigger makes every deletion from cours fail.
        testdb::exec(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'")
                         .arg(T("refus_suppression"), T("cours")));
        // The trigger is dropped even if a check below fails.
        auto retire = qScopeGuard([] { testdb::exec(QStringLiteral("DROP TRIGGER %1").arg(T("refus_suppression"))); });
        TFormRechercheChevauchementCours f;
        f.RefreshGrid();
        // Item 1 is course 16, which has no log link, so it is deleted outright and the trigger
        // refuses it.
        f.CheckListBoxCours->item(1)->setCheckState(Qt::Checked);
        boxes().answers.enqueue(true);
        f.Button1Click();
        QCOMPARE(boxes().take().last(), Box({"error", "Une erreur est survenue : \r\nrefus"}));
        // 7 class-lesson rows remain: one each for 10, 11, 12, 13 and 16, and two for 14.
        QCOMPARE(compter(QStringLiteral("SELECT COUNT(*) AS n FROM classe_lecon_cours")), 7);
        QCOMPARE(f.CheckListBoxCours->item(1)->checkState(), Qt::Checked);  // not refreshed
        f.ButtonImprimerClick();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"information", "Cette fonctionnalité n'est pas encore disponible"})});
    }

    void mainWindowEntryOpensTheSearch() {
        TAccueil accueil;
        QString titre;
        int lignes = -1;
        // Stands in for the dialog's exec: it records the title and row count, then rejects.
        setModalHandler([&](QDialog& d) {
            auto* f = qobject_cast<TFormRechercheChevauchementCours*>(&d);
            titre = d.windowTitle();
            lignes = f ? f->CheckListBoxCours->count() : -1;
            return int(QDialog::Rejected);
        });
        accueil.entree("MenuEDTRechercherDoublons")->trigger();
        QCOMPARE(titre, Session::current().TitreApplication +
                            " - Rechercher et éliminer les doublons dans les emplois de temps");
        QCOMPARE(lignes, 4);
    }

    void availabilityBesideTheRoomGrid() {
        TFormProgCoursParSalle grille(TCSalle(1, "Salle A1", "", 40));
        // Loading the grid reports one clash, because courses 11 and 16 share a cell of room 1.
        QVERIFY(grille.Charger());
        // Courses 11 and 16 share a cell of this room.
        QCOMPARE(boxes().take().size(), 1);
        grille.ButtonEDTSalleClick();
        QPointer<TDisponobiliteEnseignantForm> f = grille.Disponibilite;
        QVERIFY(f);
        QVERIFY(grille.DisponobiliteEnseignantVisible);
        QVERIFY(f->isVisible());
        // The availability window is modeless and kept by the grid. A second press restores that
        // same window rather than creating another.
        QVERIFY(!f->isModal());
        QCOMPARE(f->windowTitle(),
                 Session::current().TitreApplication + " - Consulter la disponobilité des enseignants");
        // A second press brings the same window back.
        f->showMinimized();
        grille.ButtonEDTSalleClick();
        QCOMPARE(grille.Disponibilite.data(), f.data());
        QVERIFY(!f->isMinimized());
        // No order before a title click; the first teacher's week shows.
        QCOMPARE(f->Trich(), QString());
        f->Edit1->setText("N'D");
        QCOMPARE(f->DBGrid1->nombreLignes(), 1);
        auto* g = f->StringGridEDT;
        // For N'DIAYE, Monday's course 11 shows at (1, 1) and Thursday's course 14 at (2, 4).
        // Withdrawn course 10 adds nothing.
        QCOMPARE(g->Texte(1, 1), QStringLiteral("Mathématiques"));  // 10 withdrawn and 11 current
        QCOMPARE(g->Texte(2, 4), QStringLiteral("Mathématiques"));
        QCOMPARE(g->Texte(4, 2), QString());
        // Matricule: prefix match under 30 characters.
        f->RadioGroup1->findChildren<QRadioButton*>().at(1)->click();
        QCOMPARE(LongueurSaisie(f->Edit1), 30);
        f->Edit1->setText("T");
        QCOMPARE(f->DBGrid1->nombreLignes(), 5);
        f->Edit1->setText("T2");
        QCOMPARE(g->Texte(4, 2), QStringLiteral("Français"));
        // With no teacher found, the week is cleared instead of keeping T2's course.
        f->Edit1->setText("ZZ");  // nobody: the week is emptied
        QCOMPARE(f->DBGrid1->nombreLignes(), 0);
        QCOMPARE(g->Texte(4, 2), QString());
        f->Edit1->setText("T4");  // no course: every cell free
        for (int ligne = 1; ligne <= 4; ++ligne)
            for (int jour = 1; jour <= 7; ++jour)
                QCOMPARE(g->Texte(ligne, jour), QString());
        // A title click orders the list, toggling the direction.
        f->Edit1->clear();
        // The first title click sorts by "mat" descending, so TT100 comes first.
        emit f->DBGrid1->horizontalHeader()->sectionClicked(0);
        QCOMPARE(f->Trich(), QStringLiteral("mat"));
        QCOMPARE(f->Trisens(), QStringLiteral("DESC"));
        QCOMPARE(f->DBGrid1->lignes().first().text("mat"), QStringLiteral("TT100"));
        // "Fermer" clears the grid's flag and frees the window.
        f->ButtonFermer->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f);
        QVERIFY(!grille.DisponobiliteEnseignantVisible);
        // Closing the room grid closes it.
        grille.ButtonEDTSalleClick();
        f = grille.Disponibilite;
        QVERIFY(f && grille.DisponobiliteEnseignantVisible);
        // Closing the room grid also closes the open availability window.
        grille.ButtonFermerClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f);
        QVERIFY(!grille.DisponobiliteEnseignantVisible);
    }

    // A withdrawn course, kept for the lesson log, leaves its teacher free
    // in this window as in the grids' clash rule.
    void availabilityLeavesWithdrawnCoursesFree() {
        // Course 20 (Friday, withdrawn) must leave (4, 5) empty. Course 21 stores its day as
        // "vendredi" yet must still show at (1, 5).
        petiteecole::placerCours(kAnnee, 20, 4, "Vendredi", 2, false, {2});
        petiteecole::placerCours(kAnnee, 21, 1, "vendredi", 2, true, {5});  // a day stored in lower case
        TDisponobiliteEnseignantForm f;
        QVERIFY(f.Initialiser());
        f.RadioGroup1->findChildren<QRadioButton*>().at(1)->click();
        f.Edit1->setText("T2");
        auto* g = f.StringGridEDT;
        QCOMPARE(g->Texte(4, 2), QStringLiteral("Français"));
        QCOMPARE(g->Texte(4, 5), QString());
        QCOMPARE(g->Texte(1, 5), QStringLiteral("Français"));
        // Neither course raises a dialog.
        QVERIFY(boxes().take().isEmpty());
    }
};

// The windows need widgets, hence the GUI main.
QTEST_MAIN(TestChevauchements)
#include "tst_chevauchements.moc"
