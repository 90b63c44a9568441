// The slots window: reading the stored day, appending and removing rows,
// the time picker, the checks before saving and the save that replaces
// every slot while no course exists.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "schedule/TParametresHeuresForm.h"
#include "schedule/TSelectHeureForm.h"
#include "support/Banc.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

namespace {

// Year used by this bench. init seeds it with the petiteecole fixture before every test.
const QString kAnnee = QStringLiteral("2032/2033");
using Box = ScriptedDialogs::Box;
// The confirmation asked before any save. The "\r\n" is part of the text, because boxes are
// compared exactly.
const QString kConfirmation = QStringLiteral(
    "Une fois les cours programmés, vous n'aurez plus la possibilité de modifier ces plages\r\nVoulez-vous continuer?");
const QString kIncorrectes = QStringLiteral("Les valeurs saisies sont incorrectes.");

// Every stored slot as "id:debut-fin:pause", in id order.
QStringList heures() {
    QStringList lignes;
    // Reads the heures table through the year connection. The pause column is kept as its stored
    // text, which is "0" or "1" in the save test.
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee, QStringLiteral("SELECT id, debut, fin, pause FROM heures ORDER BY id")))
        lignes.append(QStringLiteral("%1:%2-%3:%4")
                          .arg(row.text("id"), row.time("debut").toString("HH:mm"), row.time("fin").toString("HH:mm"),
                               row.text("pause")));
    return lignes;
}

// The grid as "numero debut fin" lines.
QStringList grille(const TParametresHeuresForm& f) {
    QStringList lignes;
    // Cellule takes 1-based rows: in the picker test, grid row 1 is read back as Cellule(2, 2).
    for (int l = 1; l <= f.NombreLignes(); ++l)
        lignes.append(f.Cellule(l, 0) + ' ' + f.Cellule(l, 1) + ' ' + f.Cellule(l, 2));
    return lignes;
}

}  // namespace

class TestHeures : public Banc {
    Q_OBJECT

    std::unique_ptr<TParametresHeuresForm> ouvrir() {
        // Each test opens a new form, and Initialiser fills the grid and flags that the test then
        // reads.
        auto f = std::make_unique<TParametresHeuresForm>();
        f->Initialiser();
        return f;
    }

    // Replaces the rows of the grid by these (numero, debut, fin).
    void remplir(TParametresHeuresForm& f, const QList<QStringList>& lignes) {
        // Writes the cells straight into the table widget, one row per entry, with three columns:
        // the number or "Pause", the start and the end.
        f.StringGridParametresHeures->setRowCount(0);
        for (const QStringList& l : lignes) {
            const int r = f.StringGridParametresHeures->rowCount();
            f.StringGridParametresHeures->setRowCount(r + 1);
            for (int c = 0; c < 3; ++c)
                f.StringGridParametresHeures->setItem(r, c, new QTableWidgetItem(l.at(c)));
        }
    }

public:
    TestHeures() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    // Every test starts from the seeded fixture, an active year and the PARAMETRES_HORAIRES right
    // alone.
    void init() {
        installerServices();
        petiteecole::semer(kAnnee);
        Session& s = Session::current();
        s.AnneeActive = true;
        s.Droits = {QStringLiteral("PARAMETRES_HORAIRES")};
    }
    void cleanup() {
        // Lifts any refusal of inserts into heures that a test set, before ranger tidies up the
        // bench.
        petiteecole::accepterInsertions(kAnnee, "heures");
        ranger();
    }

    void storedDayNumbersCourseRowsAndCountsBreaks() {
        auto f = ouvrir();
        // The fixture day has three course rows and a break. The break's row shows "Pause" in
        // place of a number, and the course after it is numbered 4.
        QCOMPARE(grille(*f), (QStringList{"1 07:30 08:30", "2 08:30 09:30", "Pause 09:30 09:45", "4 09:45 10:45"}));
        QCOMPARE(f->nbDeCours, 3);
        QCOMPARE(f->nbDePause, 1);
        QVERIFY(f->CanEdit);
        QVERIFY(f->ButtonEnregistrer->isEnabled());
        // A course row appended now shows the number of course rows, and
        // starts where the last row ends.
        f->Insrer1Click();
        // The new row runs one hour, from 10:45 to 11:45, after the last row.
        QCOMPARE(grille(*f).last(), QStringLiteral("4 10:45 11:45"));
        f->Insrerunepause1Click();
        // A break appended now also takes one hour here, 11:45 to 12:45, and the break count rises
        // to 2.
        QCOMPARE(grille(*f).last(), QStringLiteral("Pause 11:45 12:45"));
        QCOMPARE(f->nbDePause, 2);
        // Two removals drop the break and then the course, which brings the counts back to 3 and
        // 1.
        f->Supprimer1Click();
        f->Supprimer1Click();
        QCOMPARE(f->NombreLignes(), 4);
        QCOMPARE(f->nbDeCours, 3);
        QCOMPARE(f->nbDePause, 1);
    }

    // After the stored day is cleared, the form starts with a single row from 07:30 to 08:30.
    void emptyDayStartsWithOneRowThatCannotBeRemoved() {
        testdb::clearYearTables(kAnnee, {"heures"});
        auto f = ouvrir();
        QCOMPARE(grille(*f), QStringList{"1 07:30 08:30"});
        QCOMPARE(f->nbDeCours, 1);
        // Removing the only row leaves it in place.
        f->Supprimer1Click();
        QCOMPARE(f->NombreLignes(), 1);
        remplir(*f, {{"1", "09:15", "10:15"}});
        // The new row starts at 10:15, the end of the row written by remplir, so its start is read
        // from the grid.
        f->Insrer1Click();
        QCOMPARE(grille(*f).last(), QStringLiteral("2 10:15 11:15"));
    }

    void rightsAndActiveYearDecideWhatMayChange_data() {
        QTest::addColumn<QStringList>("droits");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("cours");
        QTest::addColumn<bool>("enregistrer");  // also insert a course row, remove the last row
        QTest::addColumn<bool>("pause");
        QTest::newRow("right, active year") << QStringList{"PARAMETRES_HORAIRES"} << true << false << true << true;
        QTest::newRow("no right") << QStringList{} << true << false << false << true;
        QTest::newRow("archive year") << QStringList{"PARAMETRES_HORAIRES"} << false << false << false << true;
        // A course that already exists turns off every action, break insertion included, and
        // CanEdit becomes false. A missing right or an archived year turns off saving, inserting
        // and removing, but leaves CanEdit true and breaks insertable.
        QTest::newRow("a course exists") << QStringList{"PARAMETRES_HORAIRES"} << true << true << false << false;
    }
    void rightsAndActiveYearDecideWhatMayChange() {
        QFETCH(QStringList, droits);
        QFETCH(bool, active);
        QFETCH(bool, cours);
        QFETCH(bool, enregistrer);
        QFETCH(bool, pause);
        Session::current().Droits = droits;
        Session::current().AnneeActive = active;
        if (cours)
            petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, false, {1});
        auto f = ouvrir();
        QCOMPARE(f->CanEdit, !cours);
        QCOMPARE(f->ButtonEnregistrer->isEnabled(), enregistrer);
        QCOMPARE(f->Insrer1->isEnabled(), enregistrer);
        QCOMPARE(f->Supprimer1->isEnabled(), enregistrer);
        QCOMPARE(f->Insrerunepause1->isEnabled(), pause);
        // Read-only: Space opens no picker (the scripted runner would
        // record an unexpected window).
        bool pickerOuvert = false;
        setModalHandler([&](QDialog&) {
            pickerOuvert = true;
            return int(QDialog::Rejected);
        });
        // Row 0, column 1 holds a start time, so Space there opens the picker whenever CanEdit is
        // true, even without the right.
        f->StringGridParametresHeures->setCurrentCell(0, 1);
        QTest::keyClick(f->StringGridParametresHeures, Qt::Key_Space);
        QCOMPARE(pickerOuvert, !cours);
        // Only an enabled "Enregistrer" gets as far as the confirmation.
        if (enregistrer)
            boxes().answers.enqueue(false);
        f->ButtonEnregistrerClick();
        // Exactly one box, the confirmation, appears when saving is enabled, and none appears
        // otherwise.
        QCOMPARE(boxes().take().size(), enregistrer ? 1 : 0);
    }

    void pickerRefusesATimeOnTheWrongSideOfTheOtherBound() {
        auto f = ouvrir();
        QList<Box> vues;
        // Row 2 is 08:30-09:30. The end picked first at 08:30 (not after
        // the start) is refused and the picker stays open; 09:10 is taken.
        f->StringGridParametresHeures->setCurrentCell(1, 2);
        setModalHandler([&](QDialog& d) {
            auto& picker = dynamic_cast<TSelectHeureForm&>(d);
            // QCOMPARE returns from its enclosing function on failure. Each check is wrapped in
            // its own lambda because a bare QCOMPARE cannot sit in this int-returning handler.
            [&] { QCOMPARE(picker.Heure(), QTime(9, 30)); }();
            [&] { QCOMPARE(picker.windowTitle(), QStringLiteral("Selectionnez l'heure")); }();
            picker.setHeure(QTime(8, 30));
            picker.ButtonOKClick();
            // The refusal warning is collected while the picker is still open.
            vues = boxes().take();
            // After the refused OK, the picker has not closed with an accepted result.
            [&] { QCOMPARE(picker.result(), int(QDialog::Rejected)); }();
            picker.setHeure(QTime(9, 10));
            picker.ButtonOKClick();
            return picker.result();
        });
        QTest::keyClick(f->StringGridParametresHeures, Qt::Key_Space);
        QCOMPARE(vues, QList<Box>{Box({"warning", "Heure incorrecte"})});
        // The accepted 09:10 is written to the end cell of grid row 1.
        QCOMPARE(f->Cellule(2, 2), QStringLiteral("09:10"));

        // In the number column nothing opens.
        bool ouvert = false;
        setModalHandler([&](QDialog&) {
            ouvert = true;
            return 0;
        });
        // Column 0 holds the row number, and Space there must not open a picker.
        f->StringGridParametresHeures->setCurrentCell(1, 0);
        QTest::keyClick(f->StringGridParametresHeures, Qt::Key_Space);
        QVERIFY(!ouvert);
    }

    void checksBeforeSaving_data() {
        QTest::addColumn<QList<QStringList>>("lignes");
        QTest::addColumn<QString>("refus");
        using L = QList<QStringList>;
        // A start equal to the previous end, or a gap between slots, is accepted. An overlap of
        // one minute, a zero length or an end before the start is refused with kIncorrectes. An
        // empty cell is refused with its own message.
        QTest::newRow("start equal to the previous end")
            << L{{"1", "07:30", "08:30"}, {"2", "08:30", "09:30"}} << QString();
        QTest::newRow("gap between slots") << L{{"1", "07:30", "08:30"}, {"2", "08:45", "09:30"}} << QString();
        QTest::newRow("one minute earlier") << L{{"1", "07:30", "08:30"}, {"2", "08:29", "09:30"}} << kIncorrectes;
        QTest::newRow("start equal to end") << L{{"1", "07:30", "07:30"}} << kIncorrectes;
        QTest::newRow("end before start") << L{{"1", "08:30", "07:30"}} << kIncorrectes;
        QTest::newRow("empty cell") << L{{"1", "07:30", "08:30"}, {"2", "08:30", ""}}
                                    << QStringLiteral("Vous devez remplir toutes les cellules avant de valider.");
    }
    void checksBeforeSaving() {
        QFETCH(QList<QStringList>, lignes);
        QFETCH(QString, refus);
        const QStringList avant = heures();
        auto f = ouvrir();
        remplir(*f, lignes);
        // After the box is taken, the answers are cleared so that an unused "no" does not reach
        // the next test.
        boxes().answers.enqueue(false);  // asked only when the checks pass
        f->ButtonEnregistrerClick();
        if (refus.isEmpty())
            QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", kConfirmation})});
        else
            QCOMPARE(boxes().take(), QList<Box>{Box({"warning", refus})});
        boxes().answers.clear();
        // The stored slots are unchanged in every row, because the confirmation is answered "no"
        // or is never reached.
        QCOMPARE(heures(), avant);
    }

    void saveReplacesEverySlotInGridOrder() {
        auto f = ouvrir();
        remplir(*f, {{"1", "08:00", "09:00"}, {"Pause", "09:00", "09:20"}, {"2", "09:20", "10:20"}});
        boxes().answers.enqueue(true);
        f->ButtonEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", kConfirmation})});
        // A successful save plays the success sound and closes the form as accepted.
        QCOMPARE(m_services->sounds().played, QStringList{kSonSucces});
        QCOMPARE(f->result(), int(QDialog::Accepted));
        const QStringList apres = heures();
        QCOMPARE(apres.size(), 3);
        QStringList sansIds;
        for (const QString& l : apres)
            sansIds.append(l.section(':', 1));
        QCOMPARE(sansIds, (QStringList{"08:00-09:00:0", "09:00-09:20:1", "09:20-10:20:0"}));
        // The new ids increase in grid order, so the first row's id is lower than the third's.
        QVERIFY(apres.at(0).section(':', 0, 0).toInt() < apres.at(2).section(':', 0, 0).toInt());
    }

    // Another workstation placed a course after this window opened: the
    // save must not delete the slots that course points at.
    void saveRefusedWhenACourseAppearedMeanwhile() {
        auto f = ouvrir();
        const QStringList avant = heures();
        // The course is placed after the form opened, so the form still allows saving when the
        // button is clicked.
        petiteecole::placerCours(kAnnee, 7, 2, "Mardi", 1, true, {1});
        boxes().answers.enqueue(true);
        f->ButtonEnregistrerClick();
        const QList<Box> vues = boxes().take();
        // Two boxes appear: the confirmation, answered yes, then the refusal warning.
        QCOMPARE(vues.size(), 2);
        QCOMPARE(vues.at(1).kind, QStringLiteral("warning"));
        QVERIFY(vues.at(1).text.startsWith("Des cours ont été programmés"));
        QCOMPARE(heures(), avant);
        // After the refusal the form turns read-only and is not accepted.
        QVERIFY(!f->CanEdit);
        QVERIFY(!f->ButtonEnregistrer->isEnabled());
        QVERIFY(f->result() != int(QDialog::Accepted));
    }

    void failedSaveKeepsTheStoredSlots() {
        // Inserts into heures are made to fail, so the save breaks after the confirmation.
        petiteecole::refuserInsertions(kAnnee, "heures");
        const QStringList avant = heures();
        auto f = ouvrir();
        f->Insrer1Click();
        boxes().answers.enqueue(true);
        f->ButtonEnregistrerClick();
        QCOMPARE(boxes().take(),
                 (QList<Box>{Box({"yesno", kConfirmation}), Box({"warning", "Une erreure est survenue"})}));
        QCOMPARE(m_services->sounds().played, QStringList{kSonEchec});
        QCOMPARE(heures(), avant);
        // The stored slots are unchanged, the failure sound is played, and no transaction is left
        // open on the data module.
        QVERIFY(!TAPDataModule::instance().inTransaction());
    }
};

QTEST_MAIN(TestHeures)
#include "tst_heures.moc"
