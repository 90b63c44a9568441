// The lesson log entry window: the courses offered for a teacher's day (in
// slot order, without those already logged for the date), the saved entry
// with its course links and journal row, the deferred date right, the
// re-check against another workstation and the rollback; the summary edit
// window; the entry paths of the menu and of the teacher chooser.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "records/TModificationResumeLecon.h"
#include "records/TSaisirCahierDeTexte.h"
#include "schedule/TListeEnseignantsForm.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The school year seeded by cahier::semer for every test in this file.
const QString kAnnee = QStringLiteral("2035/2036");
using Box = ScriptedDialogs::Box;

// Runs a SELECT on the year's connection through the shared data module.
SqlRows lire(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Annee, sql);
}

// Returns the combo's item texts in display order.
QStringList items(const QComboBox* combo) {
    QStringList textes;
    for (int i = 0; i < combo->count(); ++i)
        textes.append(combo->itemText(i));
    return textes;
}

// Returns the course list's texts in display order, which is the order the window offers.
QStringList cours(const QListWidget* liste) {
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i)
        textes.append(liste->item(i)->text());
    return textes;
}

// Ticks the first item whose text contains debut and stops there. If no item matches, QFAIL
// records the failure and returns from this helper only, so the caller goes on with nothing
// ticked.
void cocher(QListWidget* liste, const QString& debut) {
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->text().contains(debut)) {
            liste->item(i)->setCheckState(Qt::Checked);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("aucun cours à ") + debut));
}

// Every entry as "date|teacher|hours|valid|start|end|summary|courses".
QStringList entrees() {
    // Reads entries in id order. The course ids are joined in ascending order with commas, for
    // example "10,11" for two linked courses.
    QStringList lignes;
    for (const SqlRow& r : lire(QStringLiteral(
             "SELECT E.date, E.matricule_enseignant, E.nb_heures, E.valide, E.debut, E.fin, E.resume, "
             "(SELECT GROUP_CONCAT(EC.id_cours ORDER BY EC.id_cours) FROM enseignements_cours EC WHERE "
             "EC.id_enseignement = E.id) AS cours FROM enseignements E ORDER BY E.id")))
        lignes.append(QStringList{r.date("date").toString(Qt::ISODate), r.text("matricule_enseignant"),
                                  r.text("nb_heures"), r.text("valide"), r.time("debut").toString("HH:mm"),
                                  r.time("fin").toString("HH:mm"), r.text("resume"), r.text("cours")}
                          .join('|'));
    return lignes;
}

// Returns the newest journal row by numero as domain|operation|text, or an empty string when the
// table has no row. The tests use the empty case to check that nothing was journaled.
QString dernierJournal() {
    const SqlRows rows = lire(QStringLiteral("SELECT libelle, domaine, operation FROM journal ORDER BY numero DESC LIMIT 1"));
    return rows.isEmpty() ? QString()
                          : rows.first().text("domaine") + '|' + rows.first().text("operation") + '|' +
                                rows.first().text("libelle");
}

}  // namespace

class TestCahierDeTexte : public Banc {
    Q_OBJECT

    std::unique_ptr<TSaisirCahierDeTexte> saisie(const QString& matricule) {
        // QVERIFY returns from its function on failure, which cannot compile in a function
        // returning a pointer. The lambda takes that return, so a failed initElements is recorded
        // and the window is still handed back.
        auto f = std::make_unique<TSaisirCahierDeTexte>();
        [&] { QVERIFY(f->initElements(matricule)); }();
        return f;
    }

public:
    // All tests in this file run against kAnnee.
    TestCahierDeTexte() : Banc(kAnnee) {}

private slots:
    // Each test starts on the fixed Monday with the plain fill right only. Tests that need the
    // deferred right append it to the session themselves.
    void init() {
        cahier::semer(kAnnee);
        cahier::fixerAujourdhui(cahier::kLundi);
        debuter({QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE")});
    }
    // Turns inserts into enseignements_cours back on after aFailedSaveLeavesNoEntry refuses them.
    void cleanup() {
        petiteecole::accepterInsertions(kAnnee, "enseignements_cours");
        ranger({.horloge = true});
    }

    // Without the deferred right, the date is today and cannot be changed. The first room, "Labo
    // Chimie", offers one course, and choosing "Salle A1" lists its three courses.
    void theDayOffersTheTeachersCoursesInSlotOrder() {
        auto f = saisie("T1");
        QCOMPARE(f->LabelTitre->text(), QStringLiteral("Note de progression : T1 - Madame N'DIAYE Awa"));
        QCOMPARE(f->DateTimePickerDate->date(), cahier::kLundi);
        QVERIFY(!f->DateTimePickerDate->isEnabled());
        QCOMPARE(f->JourDeLaSemaine, QStringLiteral("Lundi"));
        QCOMPARE(items(f->ComboBoxSalle), (QStringList{"Labo Chimie", "Salle A1"}));
        QCOMPARE(items(f->ComboBoxLecon), QStringList{"Mathématiques"});
        QCOMPARE(cours(f->CheckListBoxCours), QStringList{"Lundi  - 07:30 - 08:30        - MATH - Mathématiques"});
        f->ComboBoxSalle->setCurrentIndex(1);
        // Slot order, not course id order; the withdrawn course 16 is left out.
        QCOMPARE(cours(f->CheckListBoxCours), (QStringList{"Lundi  - 07:30 - 08:30        - MATH - Mathématiques",
                                                           "Lundi  - 08:30 - 09:30        - MATH - Mathématiques",
                                                           "Lundi  - 09:45 - 10:45        - MATH - Mathématiques"}));
        QVERIFY(boxes().take().isEmpty());
    }

    // The first click warns because no course is ticked. Then two of the three courses are ticked,
    // out of order.
    void savingTwoOfThreeCoursesWritesOneEntryAndHidesThem() {
        auto f = saisie("T1");
        f->ComboBoxSalle->setCurrentIndex(1);
        f->BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Vous devez sélectionner au moins un Cours."})});
        cocher(f->CheckListBoxCours, "09:45");
        cocher(f->CheckListBoxCours, "07:30");
        f->MemoResume->setPlainText("  Fonctions affines  ");
        f->BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        // One entry covers both courses. It has 2 hours, starts at the earliest start (07:30) and
        // ends at the latest end (10:45), holds the trimmed summary and links to courses 10 and
        // 11.
        QCOMPARE(entrees(), QStringList{"2031-03-17|T1|2|0|07:30|10:45|Fonctions affines|10,11"});
        QCOMPARE(dernierJournal(),
                 QStringLiteral("Gestion du cahier de texte|Ajout|Saisi du cahier de texte de la salle de Salle A1 "
                                "Enseignement du [2031/03/17] Pour la matière [MATH -- Mathématiques], Par [T1 -- "
                                "Madame N'DIAYE Awa]"));
        // The warning plays the failure sound, and the save plays the success sound.
        QCOMPARE(sons(), (QStringList{kSonEchec, kSonSucces}));
        // Still open, memo cleared, the logged courses gone for that date.
        QCOMPARE(f->MemoResume->toPlainText(), QString());
        QCOMPARE(f->ComboBoxSalle->currentText(), QStringLiteral("Salle A1"));
        // The window stays on the same room, and only the course not yet logged for that date
        // remains.
        QCOMPARE(cours(f->CheckListBoxCours), QStringList{"Lundi  - 08:30 - 09:30        - MATH - Mathématiques"});
        // The entry's id is its own insert's, whatever higher id exists.
        const int id = lire("SELECT id FROM enseignements").first().integer("id");
        QCOMPARE(lire(QStringLiteral("SELECT COUNT(*) AS n FROM enseignements_cours WHERE id_enseignement = %1").arg(id))
                     .first()
                     .integer("n"),
                 2);
    }

    // With the deferred right, the date can be moved. Entry 1 already logs course 11 on kLundi, so
    // Salle A1 offers two courses that day.
    void theDeferredDateRightAllowsEarlierDaysOnly() {
        Session::current().Droits.append("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE");
        cahier::ajouterEntree(kAnnee, 1, cahier::kLundi, "T1", 1, false, {11});
        auto f = saisie("T1");
        QVERIFY(f->DateTimePickerDate->isEnabled());
        f->ComboBoxSalle->setCurrentIndex(1);
        QCOMPARE(f->CheckListBoxCours->count(), 2);
        // A week earlier the same weekday offers every course again.
        f->DateTimePickerDate->setDate(cahier::kLundi.addDays(-7));
        // Changing the date rebuilds the rooms, so Salle A1 has to be chosen again.
        f->ComboBoxSalle->setCurrentIndex(1);
        QCOMPARE(f->CheckListBoxCours->count(), 3);
        // Tuesday: the grouped course.
        f->DateTimePickerDate->setDate(cahier::kLundi.addDays(-6));
        QCOMPARE(f->JourDeLaSemaine, QStringLiteral("Mardi"));
        QCOMPARE(items(f->ComboBoxSalle), QStringList{"Salle A1"});
        QCOMPARE(f->CheckListBoxCours->count(), 1);
        // A later day is set back to the server's date.
        f->DateTimePickerDate->setDate(cahier::kLundi.addDays(3));
        QCOMPARE(f->DateTimePickerDate->date(), cahier::kLundi);
        QCOMPARE(f->JourDeLaSemaine, QStringLiteral("Lundi"));
        // A Sunday without course: empty combos, and saving does nothing.
        f->DateTimePickerDate->setDate(cahier::kLundi.addDays(-1));
        QCOMPARE(f->ComboBoxSalle->count(), 0);
        QCOMPARE(f->ComboBoxLecon->count(), 0);
        QCOMPARE(f->CheckListBoxCours->count(), 0);
        // On a day with no course, saving does nothing and shows no message.
        f->BitBtnEnregistrerClick();
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(entrees().size(), 1);
    }

    // Today moves back a day after the window opened. The date check runs again at save time and
    // now sees the date as future.
    void aDateThatBecameFutureIsRefused() {
        auto f = saisie("T1");
        cocher(f->CheckListBoxCours, "07:30");
        cahier::fixerAujourdhui(cahier::kLundi.addDays(-1));
        f->BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Vous ne pouvez remplir le cahier de texte pour une "
                                                            "date dans le futur."})});
        QVERIFY(entrees().isEmpty());
    }

    // Monday kLundi - 7 against the year's calendar: outside the classes,
    // on a weekday off or in a holiday it is refused, naming why; a year
    // without a calendar takes any past day.
    void theYearsCalendarBoundsTheDate_data() {
        // In each row, the first class day (empty for no calendar) pairs with a fixed last day of
        // 2031-06-30. Jours has seven flags starting on Monday, "0111110" being the row with
        // Monday off. Conge starts a ten-day holiday. The last two columns are today and the
        // expected warning, empty when the save must succeed.
        QTest::addColumn<QString>("premier");
        QTest::addColumn<QString>("jours");
        QTest::addColumn<QString>("conge");
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QString>("refus");
        const QString aucun;
        QTest::newRow("school day") << "2030-09-02" << "1111110" << aucun << cahier::kLundi << aucun;
        QTest::newRow("no calendar") << aucun << aucun << aucun << cahier::kLundi << aucun;
        // The date 10/03/2031 comes one day before the first class day of 11/03.
        QTest::newRow("before the first day")
            << "2031-03-11" << "1111110" << aucun << cahier::kLundi
            << "Le 10/03/2031 est en dehors de l'année de classe (du 11/03/2031 au 30/06/2031).";
        QTest::newRow("weekday off") << "2030-09-02" << "0111110" << aucun << cahier::kLundi
                                     << "Le 10/03/2031 est un lundi : ce n'est pas un jour de classe.";
        // The holiday runs from 08/03 for ten days, which covers 10/03.
        QTest::newRow("holiday") << "2030-09-02" << "1111110" << "2031-03-08" << cahier::kLundi
                                 << "Le 10/03/2031 tombe pendant « Congés de mars ».";
        // Today is the day before the date. The future check is reported instead of the holiday.
        QTest::newRow("future, holiday or not")
            << "2030-09-02" << "1111110" << "2031-03-08" << cahier::kLundi.addDays(-8)
            << "Vous ne pouvez remplir le cahier de texte pour une date dans le futur.";
        QTest::newRow("future without calendar")
            << aucun << aucun << aucun << cahier::kLundi.addDays(-8)
            << "Vous ne pouvez remplir le cahier de texte pour une date dans le futur.";
    }
    // The calendar rows are written into the year's own database, whose name IdentifiantBaseAnnee
    // gives.
    void theYearsCalendarBoundsTheDate() {
        QFETCH(QString, premier);
        QFETCH(QString, jours);
        QFETCH(QString, conge);
        QFETCH(QDate, aujourdhui);
        QFETCH(QString, refus);
        const QString base = IdentifiantBaseAnnee(kAnnee);
        testdb::clearYearTables(kAnnee, {"calendrier_scolaire", "conges_scolaires"});
        if (!premier.isEmpty())
            testdb::exec(QStringLiteral("INSERT INTO `%1`.calendrier_scolaire (premier_jour, dernier_jour, "
                                        "jours_de_classe) VALUES ('%2', '2031-06-30', '%3')")
                             .arg(base, premier, jours));
        if (!conge.isEmpty())
            testdb::exec(QStringLiteral("INSERT INTO `%1`.conges_scolaires (nom, premier_jour, dernier_jour, nature) "
                                        "VALUES ('Congés de mars', '%2', DATE_ADD('%2', INTERVAL 9 DAY), 'Vacances')")
                             .arg(base, conge));
        Session::current().Droits.append("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE");
        auto f = saisie("T1");
        // The date is set while today is still kLundi; today is moved only after the course is
        // ticked.
        f->DateTimePickerDate->setDate(cahier::kLundi.addDays(-7));
        cocher(f->CheckListBoxCours, "07:30");
        cahier::fixerAujourdhui(aujourdhui);
        f->BitBtnEnregistrerClick();
        // The calendar is cleared before the checks, so a failed check cannot leave it behind for
        // the next test.
        testdb::clearYearTables(kAnnee, {"calendrier_scolaire", "conges_scolaires"});
        if (refus.isEmpty()) {
            QVERIFY(boxes().take().isEmpty());
            QCOMPARE(entrees().size(), 1);
        } else {
            QCOMPARE(boxes().take(), QList<Box>{Box({"warning", refus})});
            QVERIFY(entrees().isEmpty());
        }
    }

    // Two workstations showed the same course: the second save finds it
    // logged inside its own transaction and writes nothing.
    void aCourseLoggedMeanwhileElsewhereIsNotLoggedTwice() {
        // Ticks 07:30 and 08:30, then logs course 12 (08:30) as entry 40 the way another
        // workstation would.
        auto f = saisie("T1");
        f->ComboBoxSalle->setCurrentIndex(1);
        cocher(f->CheckListBoxCours, "07:30");
        cocher(f->CheckListBoxCours, "08:30 - 09:30");
        cahier::ajouterEntree(kAnnee, 40, cahier::kLundi, "T1", 1, false, {12});
        f->MemoResume->setPlainText("Gardé");
        f->BitBtnEnregistrerClick();
        const auto b = boxes().take();
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.first().kind, QStringLiteral("warning"));
        QVERIFY(b.first().text.contains("autre poste"));
        // The whole save is dropped, including the 07:30 course no one else logged. Only entry 40
        // exists, and there is no journal row.
        QCOMPARE(entrees(), QStringList{"2031-03-17|T1|1|0|07:30|08:30||12"});
        QCOMPARE(dernierJournal(), QString());
        QCOMPARE(sons(), QStringList{kSonEchec});
        // The summary typed is kept for another try. After the room is reloaded, course 12 is
        // hidden.
        QCOMPARE(f->MemoResume->toPlainText(), QStringLiteral("Gardé"));
        f->ComboBoxSalle->setCurrentIndex(1);
        QCOMPARE(f->CheckListBoxCours->count(), 2);
    }

    void aCourseWithdrawnMeanwhileIsNotLogged() {
        auto f = saisie("T1");
        f->ComboBoxSalle->setCurrentIndex(1);
        cocher(f->CheckListBoxCours, "09:45");
        // Course 10 (09:45) is withdrawn after the window listed it.
        testdb::exec(QStringLiteral("UPDATE %1 SET valide = '0' WHERE id = 10").arg(petiteecole::T(kAnnee, "cours")));
        f->BitBtnEnregistrerClick();
        const auto b = boxes().take();
        QCOMPARE(b.size(), 1);
        QVERIFY(b.first().text.contains("retirés de l'emploi du temps"));
        QVERIFY(entrees().isEmpty());
        // The list is refreshed without the withdrawn course.
        QCOMPARE(f->CheckListBoxCours->count(), 2);
    }

    void aFailedSaveLeavesNoEntry() {
        auto f = saisie("T1");
        cocher(f->CheckListBoxCours, "07:30");
        // Course links are refused. The entry row written before them does not persist either, and
        // no journal row is written.
        petiteecole::refuserInsertions(kAnnee, "enseignements_cours");
        f->BitBtnEnregistrerClick();
        const auto b = boxes().take();
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.first().kind, QStringLiteral("error"));
        QVERIFY2(b.first().text.startsWith("Une erreur est survenue : \r\n") && b.first().text.contains("refus"),
                 qPrintable(b.first().text));
        QVERIFY(entrees().isEmpty());
        QCOMPARE(dernierJournal(), QString());
        // The list still shows the first room's single course, because nothing was logged.
        QCOMPARE(f->CheckListBoxCours->count(), 1);
    }

    void anUnknownMatriculeOpensNothing() {
        TSaisirCahierDeTexte f;
        // An unknown matricule makes initElements fail with one box naming it.
        QVERIFY(!f.initElements("INCONNU"));
        const auto b = boxes().take();
        QCOMPARE(b.size(), 1);
        QVERIFY(b.first().text.contains("INCONNU"));
        int ouvertures = 0;
        // The handler counts dialogs. Ouvrir must show the same single box and open no window.
        setModalHandler([&](QDialog&) { return ++ouvertures; });
        TSaisirCahierDeTexte::Ouvrir(nullptr, "INCONNU");
        QCOMPARE(ouvertures, 0);
        QCOMPARE(boxes().take().size(), 1);
    }

    // A summary made only of spaces is refused. Answering "no" leaves entry 1's summary as it was.
    void theSummaryEditRefusesEmptyTextAndJournalsTheChange() {
        cahier::ecrireJournal(kAnnee);
        TModificationResumeLecon f;
        f.ID_Enseignement = 1;
        f.Intitule_Lecon = "Mathématiques";
        f.ListeClasse = "6A";
        f.CSalle.SetNom("Salle A1");
        f.date_enseignement = "2031/03/17";
        f.CEnseignant = TCEnseignant::findByMatricule("T1");
        f.MemoResume->setPlainText("   ");
        f.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Le résumé ne peut être vide"})});
        f.MemoResume->setPlainText(" Fonctions linéaires ");
        boxes().answers.enqueue(false);
        f.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette modification?"})});
        QCOMPARE(lire("SELECT resume FROM enseignements WHERE id = 1").first().text("resume"),
                 QStringLiteral("Fonctions affines"));
        boxes().answers.enqueue(true);
        // Answering "yes" writes the trimmed summary to entry 1 only, journals the change and
        // accepts the dialog.
        f.BitBtnEnregistrerClick();
        boxes().take();
        QCOMPARE(lire("SELECT resume FROM enseignements WHERE id = 1").first().text("resume"),
                 QStringLiteral("Fonctions linéaires"));
        QCOMPARE(lire("SELECT resume FROM enseignements WHERE id = 2").first().text("resume"),
                 QStringLiteral("Équations"));
        QCOMPARE(dernierJournal(),
                 QStringLiteral("Gestion du cahier de texte|Modification|Modification du cours de [Mathématiques], "
                                "fait dans la salle [Salle A1], Le [2031/03/17], Par [T1 -- Madame N'DIAYE Awa], Pour "
                                "le compte des classes de [6A]"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // "&Remplir": a teacher account fills its own log at once; another
    // account chooses the teacher (mode 3), whose double click opens it.
    void theMenuAndTheChooserOpenTheEntryWindow() {
        QStringList ouvertes;
        // Every modal window is recorded in place of being shown. The teacher chooser picks T3 and
        // double-clicks it, which opens the entry window for T3 from inside the handler.
        setModalHandler([&](QDialog& d) {
            ouvertes.append(d.metaObject()->className());
            if (auto* saisie = qobject_cast<TSaisirCahierDeTexte*>(&d)) {
                ouvertes.append(saisie->CEnseignant->GetMatricule() + ' ' + saisie->windowTitle());
            } else if (auto* choix = qobject_cast<TListeEnseignantsForm*>(&d)) {
                ouvertes.append(choix->windowTitle());
                choix->DBGrid1->Positionner("mat", "T3");
                choix->DBGrid1DblClick();
            }
            return 0;
        });
        TAccueil accueil;
        Session& s = Session::current();
        // The session is not a teacher account yet, so the chooser opens first.
        accueil.entree("MenuEDTCahierDeTexteRemplir")->trigger();
        // As teacher T2, the menu opens T2's own entry window with no chooser.
        s.IsEnseignant = true;
        s.Login = "T2";
        accueil.entree("MenuEDTCahierDeTexteRemplir")->trigger();
        QCOMPARE(ouvertes, (QStringList{"TListeEnseignantsForm",
                                        "VELMIS Horalinea 2019 - Saisi du cahier de texte - Sélectionner un enseignant",
                                        "TSaisirCahierDeTexte", "T3 VELMIS Horalinea 2019 -- Remplir le cahier de texte",
                                        "TSaisirCahierDeTexte",
                                        "T2 VELMIS Horalinea 2019 -- Remplir le cahier de texte"}));
    }
};

// Builds the test runner's main for this class.
QTEST_MAIN(TestCahierDeTexte)
#include "tst_cahier_de_texte.moc"
