// Lesson allocation per class: the list of a class's allocations with its
// count line, the allocation editor (add, modify, same room for the class),
// removal, the copy from one class to another and the teacher change of an
// allocation that already has courses.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/TCSalle.h"
#include "schedule/TFormReconduireParametrageClasse.h"
#include "schedule/TFormSelectLeconEnseignant.h"
#include "schedule/TModifieEnseignantMatiereForm.h"
#include "schedule/TParametresParClasseForm.h"
#include "support/Banc.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/EntityItems.h"
#include "ui/GrilleSemaine.h"
#include "ui/GrilleSql.h"
#include "ui/ListeEnseignants.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// The school year every query and table name in this file is bound to; `T` below and the seeding
// helpers all take it.
const QString kAnnee = QStringLiteral("2033/2034");
using Box = ScriptedDialogs::Box;
// The single right handed to `debuter` in `init`, so each test runs as a user holding exactly this
// right and no other.
const QString kDroit = QStringLiteral("HORA_LINEA_PARAMETRER_LECON_COURS");

// Shorthand for `petiteecole::T` on this file's year, so SQL built with `arg` names the year's own
// tables.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// Every allocation as "id:class:lesson:teacher:volume:room", by id.
QStringList allocations() {
    QStringList lignes;
    // Ordering by id keeps the list stable between runs. Ids above 4 print as "new" because the
    // seed holds allocations 1 to 4. A row the code under test creates, or one a test inserts with
    // id 6 or 9, therefore compares without depending on the id the database gave it. For example,
    // id 6 for 5A shows as "new:5A:MATH:T3:3:2".
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee,
             QStringLiteral("SELECT id, code_classe, code_lecon, matricule_enseignant, volume_horaire_hebdomadaire, "
                            "id_salle FROM classe_lecon ORDER BY id")))
        lignes.append(QStringLiteral("%1:%2:%3:%4:%5:%6")
                          .arg(row.integer("id") > 4 ? QStringLiteral("new") : row.text("id"), row.text("code_classe"),
                               row.text("code_lecon"), row.text("matricule_enseignant"),
                               row.text("volume_horaire_hebdomadaire"), row.text("id_salle")));
    return lignes;
}

// Reads one field from each row the grid currently holds, in display order, so a test checks what
// the user would see rather than the table behind it.
QStringList colonne(const GrilleSql* grille, const QString& champ) {
    QStringList valeurs;
    for (const SqlRow& row : grille->lignes())
        valeurs.append(row.text(champ));
    return valeurs;
}

// The combo's entries in display order, used to check which lessons, levels or classes are
// offered.
QStringList items(const QComboBox* combo) {
    QStringList textes;
    for (int i = 0; i < combo->count(); ++i)
        textes.append(combo->itemText(i));
    return textes;
}

// Selects by exact item text. `QVERIFY2` inside this helper only returns from the helper, so an
// absent text marks the test failed while the caller carries on with the old selection.
void choisir(QComboBox* combo, const QString& texte) {
    const int index = combo->findText(texte);
    QVERIFY2(index >= 0, qPrintable(texte));
    combo->setCurrentIndex(index);
}

// Counts journal rows in the year database. A failed copy must leave 0, showing the log entry was
// undone together with the rows.
int journal() {
    return TAPDataModule::instance().select(Connexion::Annee, "SELECT COUNT(*) AS n FROM journal").first().integer("n");
}

}  // namespace

// Each test starts from the seeded small school for `kAnnee` with only `kDroit` granted. Cleanup
// re-enables inserts into `classe_lecon` before `ranger`, because `failedCopyLeavesNothingBehind`
// disables them.
class TestParametrage : public Banc {
    Q_OBJECT

    // The allocation list opened on a class.
    std::unique_ptr<TParametresParClasseForm> liste(const QString& niveau, const QString& classe) {
        // Follows the user's order. `Initialiser` fills the levels, the level change precedes the
        // class choice, and the grid and count line are loaded only by `Rafraichirtab`.
        auto f = std::make_unique<TParametresParClasseForm>();
        f->Initialiser();
        choisir(f->ComboBoxNiveau, niveau);
        f->ComboBoxNiveauChange();
        choisir(f->ComboBoxClasse, classe);
        f->Rafraichirtab();
        return f;
    }

public:
    TestParametrage() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    void init() {
        petiteecole::semer(kAnnee);
        debuter({kDroit});
    }
    void cleanup() {
        petiteecole::accepterInsertions(kAnnee, "classe_lecon");
        ranger();
    }

    // 6A holds MATH (volume 4) and FRAN (volume 5), so the count line reads 2 lessons and 4 + 5 =
    // 9 hours. A class with no allocation shows 0 lessons and an empty volume, not 0.
    void listShowsAClasssAllocationsAndItsCountLine() {
        auto f = liste("Sixième", "Sixième A");
        QCOMPARE(items(f->ComboBoxNiveau), (QStringList{"Sixième", "Cinquième"}));
        QCOMPARE(colonne(f->DBGrid1, "lecon"), (QStringList{"FRAN -- Français", "MATH -- Mathématiques"}));
        QCOMPARE(colonne(f->DBGrid1, "enseignant"),
                 (QStringList{"T2 -- Monsieur O'BRIEN Seán", "T1 -- Madame N'DIAYE Awa"}));
        QCOMPARE(colonne(f->DBGrid1, "nom_salle"), (QStringList{"Salle A1", "Salle A1"}));
        QCOMPARE(f->LabelNombreLecons->text(), QStringLiteral("2 Lecon(s) --> Volume horaire hebdomadaire 9"));
        choisir(f->ComboBoxClasse, "Sixième spéciale");
        f->Rafraichirtab();
        QCOMPARE(f->DBGrid1->nombreLignes(), 0);
        QCOMPARE(f->LabelNombreLecons->text(), QStringLiteral("0 Lecon(s) --> Volume horaire hebdomadaire "));
        QVERIFY(f->BitBtnAjouter->isEnabled() && f->BitBtnRetirer->isEnabled());

        // With the year marked inactive, a freshly opened list disables add and remove but keeps
        // modify enabled, and it shows no box.
        Session::current().AnneeActive = false;
        auto archive = liste("Sixième", "Sixième A");
        QVERIFY(!archive->BitBtnAjouter->isEnabled());
        QVERIFY(!archive->BitBtnRetirer->isEnabled());
        QVERIFY(archive->BitBtnModifier->isEnabled());
        QVERIFY(boxes().take().isEmpty());
    }

    // 6B already has MATH, so the editor offers only the other three lessons. In add mode,
    // same-room is disabled, no room is chosen, the volume starts at 1 and all 5 teachers are
    // listed.
    void addingTwoAllocationsInARow() {
        TFormSelectLeconEnseignant e;
        e.PreparerAjout("6B");
        QCOMPARE(items(e.ComboBoxLecon), (QStringList{"FRAN -- Français", "HIST -- Histoire", "PHYS -- Physique"}));
        QVERIFY(!e.CheckBoxSameRoom->isEnabled());
        QCOMPARE(e.ComboBoxSalle->currentIndex(), -1);
        QCOMPARE(e.JvValidateEditVolumeHoraire->text(), QStringLiteral("1"));
        QCOMPARE(e.DBGrid1->nombreLignes(), 5);

        // The teacher found by a name with an apostrophe.
        e.EditRecherche->setText("O'BR");
        QCOMPARE(colonne(e.DBGrid1, "mat"), QStringList{"T2"});
        // The first click has a teacher but no room and is refused; the next two refuse a volume
        // of 0 and one above 60.
        e.BitBtn1Click();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Aucune salle n'est sélectionnée"})});
        choisir(e.ComboBoxSalle, "Labo Chimie");
        e.JvValidateEditVolumeHoraire->setText("0");
        e.BitBtn1Click();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Le volume horaire hebdomadaire est incorrect."})});
        // Beyond a full week of 60 hours (placement would try to find room
        // for every one of them).
        e.JvValidateEditVolumeHoraire->setText("2000000000");
        e.BitBtn1Click();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Le volume horaire hebdomadaire ne peut dépasser 60 heures."})});
        // A volume of 3 with Labo Chimie (room id 2) is accepted, and the new row carries T2, 3
        // and 2.
        e.JvValidateEditVolumeHoraire->setText("3");
        e.BitBtn1Click();
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(allocations().last(), QStringLiteral("new:6B:FRAN:T2:3:2"));
        // Still open for the next lesson, which no longer offers French.
        QVERIFY(e.result() != int(QDialog::Accepted));
        QCOMPARE(e.EditRecherche->text(), QString());
        QCOMPARE(items(e.ComboBoxLecon), (QStringList{"HIST -- Histoire", "PHYS -- Physique"}));
        // The second lesson reuses the room and the volume of 3 left in the editor; only the
        // teacher is changed, to T4.
        e.DBGrid1->Positionner("mat", "T4");
        e.BitBtn1Click();
        QCOMPARE(allocations().last(), QStringLiteral("new:6B:HIST:T4:3:2"));
        // One failure sound for each of the three refused clicks, then one success sound per saved
        // allocation.
        QCOMPARE(sons(), (QStringList{kSonEchec, kSonEchec, kSonEchec, kSonSucces, kSonSucces}));
    }

    // Another workstation allocated the same lesson while the editor was
    // open: one allocation per lesson and class.
    void addingALessonAllocatedMeanwhileIsRefused() {
        // The PHYS row is inserted after the editor was prepared, as another workstation would, so
        // only the check made at save time can catch the duplicate.
        TFormSelectLeconEnseignant e;
        e.PreparerAjout("6B");
        choisir(e.ComboBoxLecon, "PHYS -- Physique");
        choisir(e.ComboBoxSalle, "Salle A1");
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, id_salle) "
                                    "VALUES (9, '6B', 'PHYS', 'T3', 2)")
                         .arg(T("classe_lecon")));
        const QStringList avant = allocations();
        e.BitBtn1Click();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Cette leçon est déjà paramétrée dans cette classe."})});
        QCOMPARE(allocations(), avant);
    }

    void modifyIsRefusedOnceCoursesArePlaced() {
        // Course 1 is linked to allocation 1 (6A MATH), the row then selected, so modify must
        // refuse.
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1});
        auto f = liste("Sixième", "Sixième A");
        QVERIFY(f->DBGrid1->Positionner("codeLecon", "MATH"));
        f->BitBtnModifierClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Impossible de modifier ce paramétrage quand des cours "
                                                            "ont déjà été programmés pour cet enseignement."})});
    }

    void modifyWithSameRoomMovesTheWholeClassAndNothingElse() {
        auto f = liste("Sixième", "Sixième A");
        QVERIFY(f->DBGrid1->Positionner("codeLecon", "FRAN"));
        // The handler plays the user inside the modal editor, and the value it returns stands for
        // the dialog's result.
        setModalHandler([&](QDialog& d) {
            auto& e = dynamic_cast<TFormSelectLeconEnseignant&>(d);
            // The checks run in an immediately called lambda, so a failing `QVERIFY` returns from
            // the lambda rather than from the handler, which must still return a result.
            [&] {
                QVERIFY(e.Edit);
                QCOMPARE(e.IDClasseLecon, 2);
                QVERIFY(!e.ComboBoxLecon->isEnabled());
                QCOMPARE(items(e.ComboBoxLecon), QStringList{"FRAN -- Français"});
                QCOMPARE(e.ComboBoxSalle->currentText(), QStringLiteral("Salle A1"));
                QCOMPARE(e.JvValidateEditVolumeHoraire->text(), QStringLiteral("5"));
                QCOMPARE(e.DBGrid1->LigneCourante()->text("mat"), QStringLiteral("T2"));
                QVERIFY(e.CheckBoxSameRoom->isChecked());
            }();
            // Room, teacher and volume are all changed here, yet the expected rows show only the
            // room moving to 2 for both of 6A's allocations. FRAN keeps T2 and 5, while 6B and 5A
            // keep their rooms.
            choisir(e.ComboBoxSalle, "Labo Chimie");
            e.DBGrid1->Positionner("mat", "T4");
            e.JvValidateEditVolumeHoraire->setText("7");
            e.BitBtn1Click();
            return e.result();
        });
        f->BitBtnModifierClick();
        QCOMPARE(allocations(), (QStringList{"1:6A:MATH:T1:4:2", "2:6A:FRAN:T2:5:2", "3:6B:MATH:T3:4:2",
                                             "4:5A:HIST:T2:2:3"}));
        QCOMPARE(colonne(f->DBGrid1, "nom_salle"), (QStringList{"Labo Chimie", "Labo Chimie"}));
    }

    void modifyWithoutSameRoomChangesTheAllocationOnly() {
        auto f = liste("Sixième", "Sixième A");
        QVERIFY(f->DBGrid1->Positionner("codeLecon", "FRAN"));
        setModalHandler([&](QDialog& d) {
            auto& e = dynamic_cast<TFormSelectLeconEnseignant&>(d);
            // With same-room cleared, only allocation 2 takes T4, volume 6 and room 3; allocation
            // 1 keeps room 1 (Salle A1).
            e.CheckBoxSameRoom->setChecked(false);
            choisir(e.ComboBoxSalle, "salle b2");
            e.DBGrid1->Positionner("mat", "T4");
            e.JvValidateEditVolumeHoraire->setText("6");
            e.BitBtn1Click();
            return e.result();
        });
        f->BitBtnModifierClick();
        QCOMPARE(allocations(), (QStringList{"1:6A:MATH:T1:4:1", "2:6A:FRAN:T4:6:3", "3:6B:MATH:T3:4:2",
                                             "4:5A:HIST:T2:2:3"}));
        QCOMPARE(sons(), QStringList{kSonSucces});
    }

    void removeNeedsEveryCurrentCourseWithdrawn() {
        // A current course on allocation 2 (6A FRAN) blocks removal, and the message names the
        // class code 6A.
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {2});
        auto f = liste("Sixième", "Sixième A");
        QVERIFY(f->DBGrid1->Positionner("codeLecon", "FRAN"));
        f->BitBtnRetirerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Bien vouloir annuler tous les cours programmés "
                                                            "concernant cette leçon en classe de 6A"})});

        // Once withdrawn (valide '0'), the allocation and its links go.
        testdb::exec(QStringLiteral("UPDATE %1 SET valide = '0'").arg(T("cours")));
        // The yes answer is queued before the click because the confirmation box is answered from
        // this queue while it is shown.
        boxes().answers.enqueue(true);
        f->BitBtnRetirerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Êtes-vous sûr de vouloir retirer cette leçon de la liste "
                                                          "des leçons enseignées dans cette classe?"})});
        QCOMPARE(allocations(), (QStringList{"1:6A:MATH:T1:4:1", "3:6B:MATH:T3:4:2", "4:5A:HIST:T2:2:3"}));
        // The removed allocation's only course link is gone too, so no row remains in
        // `classe_lecon_cours`.
        QCOMPARE(TAPDataModule::instance()
                     .select(Connexion::Annee, "SELECT COUNT(*) AS n FROM classe_lecon_cours")
                     .first()
                     .integer("n"),
                 0);
        QCOMPARE(colonne(f->DBGrid1, "codeLecon"), QStringList{"MATH"});
        QCOMPARE(sons().last(), kSonSucces);
    }

    void addAndModifyNeedAClassAndARow() {
        // Sixième spéciale has no allocations, so modify has no selected row. With the class combo
        // then cleared to -1, add has no class.
        auto f = liste("Sixième", "Sixième spéciale");
        f->BitBtnModifierClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Aucune leçon n'est sélectionnée."})});
        f->ComboBoxClasse->setCurrentIndex(-1);
        f->BitBtnAjouterClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Veuillez sélectionner une classe"})});
    }

    // Missing source or destination is reported as an error, the same class on both sides as a
    // warning; in every case the four seeded allocations stay.
    void copyRefusals_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("message");
        QTest::newRow("no source") << "" << "Sixième B" << "error" << "veuillez sélectionner la classe source.";
        QTest::newRow("no destination") << "Sixième A" << "" << "error"
                                        << "veuillez sélectionner la classe destination.";
        QTest::newRow("same class") << "Sixième A" << "Sixième A" << "warning"
                                    << "Vous devez sélecter des classes différentes";
    }
    void copyRefusals() {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QFETCH(QString, genre);
        QFETCH(QString, message);
        TFormReconduireParametrageClasse f;
        f.Initialiser();
        // Both combos start with nothing selected, and the destination lists 4 classes.
        QCOMPARE(f.ComboBoxClasseSource->currentIndex(), -1);
        QCOMPARE(f.ComboBoxClasseDestination->count(), 4);
        if (!source.isEmpty())
            choisir(f.ComboBoxClasseSource, source);
        if (!destination.isEmpty())
            choisir(f.ComboBoxClasseDestination, destination);
        f.BitBtnReconduireClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({genre, message})});
        QCOMPARE(allocations().size(), 4);
    }

    // 6B already has MATH, so only FRAN is copied, with 6A's T2, volume 5 and room 1. One journal
    // row records the copy as an addition.
    void copyAddsOnlyTheMissingLessonsWithItsJournalRow() {
        TFormReconduireParametrageClasse f;
        f.Initialiser();
        choisir(f.ComboBoxClasseSource, "Sixième A");
        choisir(f.ComboBoxClasseDestination, "Sixième B");
        f.BitBtnReconduireClick();
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(allocations(), (QStringList{"1:6A:MATH:T1:4:1", "2:6A:FRAN:T2:5:1", "3:6B:MATH:T3:4:2",
                                             "4:5A:HIST:T2:2:3", "new:6B:FRAN:T2:5:1"}));
        const SqlRows j = TAPDataModule::instance().select(Connexion::Annee,
                                                           "SELECT utilisateur, libelle, domaine, operation FROM journal");
        QCOMPARE(j.size(), 1);
        QCOMPARE(j.first().text("libelle"), QStringLiteral("[admin] Reconducion de la configuration des leçons par "
                                                           "enseignant de la classe 6A vers la classe 6B"));
        QCOMPARE(j.first().text("domaine"), QStringLiteral("Gestion des elements de base"));
        QCOMPARE(j.first().text("operation"), QStringLiteral("Ajout"));
        QCOMPARE(sons(), QStringList{kSonSucces});
    }

    void failedCopyLeavesNothingBehind() {
        // Every insert into `classe_lecon` now fails with "refus". The box is the generic failure
        // line followed by that text, and the journal stays empty.
        petiteecole::refuserInsertions(kAnnee, "classe_lecon");
        TFormReconduireParametrageClasse f;
        f.Initialiser();
        choisir(f.ComboBoxClasseSource, "Sixième A");
        choisir(f.ComboBoxClasseDestination, "Cinquième A");
        f.BitBtnReconduireClick();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"error", "Une erreur est survenue. Opération annulée.\r\nrefus"})});
        QCOMPARE(allocations().size(), 4);
        QCOMPARE(journal(), 0);
    }

    // Criterion 1 searches by matricule, 0 by name. A 5-character matricule must match exactly, so
    // "T1001" finds nothing, while the 4-character "T100" matches inside "TT100". A typed "%" is
    // taken literally and matches no one.
    void editorTeacherSearch_data() {
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("departement");
        QTest::addColumn<QStringList>("matricules");
        QTest::newRow("matricule, 5 characters: exact") << 1 << "TT100" << "" << QStringList{"TT100"};
        QTest::newRow("matricule, 4 characters: partial") << 1 << "T100" << "" << QStringList{"TT100"};
        QTest::newRow("matricule, exact finds no part") << 1 << "T1001" << "" << QStringList{};
        QTest::newRow("name with an apostrophe") << 0 << "N'D" << "" << QStringList{"T1"};
        QTest::newRow("accented name") << 0 << "ÉBO" << "" << QStringList{"T3"};
        QTest::newRow("a typed % matches itself") << 0 << "%" << "" << QStringList{};
        QTest::newRow("department only") << 0 << "" << "Lettres" << QStringList{"T4", "T2", "TT100"};
        QTest::newRow("department and name") << 0 << "A" << "Sciences" << QStringList{"T1"};
    }
    void editorTeacherSearch() {
        QFETCH(int, critere);
        QFETCH(QString, texte);
        QFETCH(QString, departement);
        QFETCH(QStringList, matricules);
        TFormSelectLeconEnseignant e;
        e.PreparerAjout("6A");
        // The criterion is set before the text, so typing filters by it.
        e.Liste->setCritere(critere);
        if (!departement.isEmpty())
            choisir(e.ComboBoxDepartement, departement);
        e.EditRecherche->setText(texte);
        QCOMPARE(colonne(e.DBGrid1, "mat"), matricules);
        QVERIFY(boxes().take().isEmpty());
    }

    // The second argument of `placerCours` is the time slot (1 is 07:30, 2 is 08:30, 4 is 09:45)
    // and the last list names the allocations the course belongs to.
    void teacherChangeShowsTheWeekAndRefusesABusyTeacher() {
        // Mathematics in 6A (T1): Monday 07:30 and Tuesday 08:30. T3 teaches
        // 6B on Monday 07:30 and Wednesday 09:45.
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1});
        petiteecole::placerCours(kAnnee, 2, 2, "Mardi", 1, true, {1});
        petiteecole::placerCours(kAnnee, 3, 1, "Lundi", 2, true, {3});
        petiteecole::placerCours(kAnnee, 4, 4, "Mercredi", 2, true, {3});
        TModifieEnseignantMatiereForm f;
        f.Initialiser(1, "6A", "MATH", "Mathématiques", "T1");
        QCOMPARE(f.CoursLabel->text(), QStringLiteral("Changement de l'enseignant du cours de Mathématiques en classe de 6A"));
        QVERIFY(f.programme);
        QVERIFY(f.CoursProgramme("Lundi", "07:30") && f.CoursProgramme("Mardi", "08:30"));
        // Row 4 is the 09:45–10:45 slot, and a span matching no slot gives 0.
        QCOMPARE(f.NumLigne("09:45", "10:45"), 4);
        QCOMPARE(f.NumLigne("09:30", "09:45"), 0);
        QCOMPARE(f.StringGridEDT->EnTeteLigne(3), QStringLiteral("Pause"));
        QCOMPARE(f.StringGridEDT->rowHeight(0), GrilleSemaine::kHauteurCours);

        // Colours read per (row, day column), days counted from 1 for Monday.
        const auto fond = [&](int ligne, int jour) { return f.StringGridEDT->Couleurs(ligne, jour).fond; };
        // The current teacher is busy at every slot of the allocation.
        QVERIFY(f.DBGrid1->Positionner("mat", "T1"));
        QCOMPARE(f.StringGridEDT->Texte(1, 1), QStringLiteral("Mathématiques\nSalle A1"));
        // With T1 selected, the allocation's Monday slot is red because T1 teaches there. Red
        // marks an allocation slot the chosen teacher is not free for, and row 3 is the grey
        // break.
        QCOMPARE(fond(1, 1), QColor(Qt::red));
        QCOMPARE(fond(3, 1), QColor(Qt::gray));
        f.EnregistrerButtonClick();
        const QString indisponible = "Impossible d'effetuer cette opérations : \r\nLa disponiblité de cet enseignant "
                                     "ne lui permet pas de faire le cours sélectionné";
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", indisponible})});

        // For T3, Monday 07:30 is red (6B's course) and the allocation's Tuesday 08:30 is magenta,
        // free. T3's own Wednesday 09:45 course elsewhere is blue, and an empty cell is white.
        QVERIFY(f.DBGrid1->Positionner("mat", "T3"));
        QCOMPARE(fond(1, 1), QColor(Qt::red));
        QCOMPARE(fond(2, 2), QColor(Qt::magenta));
        QCOMPARE(fond(4, 3), QColor(Qt::blue));
        QCOMPARE(fond(2, 3), QColor(Qt::white));
        f.EnregistrerButtonClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", indisponible})});

        // A free teacher: asked, saved, closed; the courses stay.
        QVERIFY(f.DBGrid1->Positionner("mat", "T4"));
        QCOMPARE(fond(1, 1), QColor(Qt::magenta));
        // T4 is free at both slots, so after the queued yes the allocation takes T4 and the dialog
        // is accepted.
        boxes().answers.enqueue(true);
        f.EnregistrerButtonClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette opération?"})});
        QCOMPARE(allocations().first(), QStringLiteral("1:6A:MATH:T4:4:1"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Two refused saves, then one success.
        QCOMPARE(sons(), (QStringList{kSonEchec, kSonEchec, kSonSucces}));
    }

    // The week shown was read before another workstation gave the new
    // teacher a course at one of the allocation's slots.
    void teacherChangeChecksTheWeekAgainWhenSaving() {
        // The week is read with T3 free. T3's Monday 07:30 course is placed after the selection,
        // so the save must check again: after the confirmation, the second box is an error and T1
        // stays.
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1});
        TModifieEnseignantMatiereForm f;
        f.Initialiser(1, "6A", "MATH", "Mathématiques", "T1");
        QVERIFY(f.DBGrid1->Positionner("mat", "T3"));
        petiteecole::placerCours(kAnnee, 3, 1, "Lundi", 2, true, {3});
        boxes().answers.enqueue(true);
        f.EnregistrerButtonClick();
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 2);
        QCOMPARE(vues.at(1).kind, QStringLiteral("error"));
        QCOMPARE(allocations().first(), QStringLiteral("1:6A:MATH:T1:4:1"));
    }

    // One course for 6A and 5A (allocations 1 and 6, both T1): the teacher
    // changes on both, or the course would have two teachers, and 5A's
    // other course is checked too. A withdrawn course keeps no one busy.
    void teacherChangeOfASharedCourseChangesEveryClassOfIt() {
        // Allocation 6 (5A MATH, T1) shares course 1 with allocation 1, and has its own Tuesday
        // 08:30 course.
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, "
                                    "volume_horaire_hebdomadaire, id_salle) VALUES (6, '5A', 'MATH', 'T1', 3, 2)")
                         .arg(T("classe_lecon")));
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1, 6});
        petiteecole::placerCours(kAnnee, 2, 2, "Mardi", 2, true, {6});
        // Course 3 is withdrawn, so Wednesday 09:45 is not one of the allocation's slots and T3's
        // course there shows blue, not red.
        petiteecole::placerCours(kAnnee, 3, 4, "Mercredi", 1, false, {1});  // withdrawn, kept for the log
        petiteecole::placerCours(kAnnee, 4, 2, "Mardi", 3, true, {2});      // T2, at 5A's Tuesday course
        petiteecole::placerCours(kAnnee, 5, 4, "Mercredi", 2, true, {3});   // T3, at the withdrawn course
        TModifieEnseignantMatiereForm f;
        f.Initialiser(1, "6A", "MATH", "Mathématiques", "T1");
        QCOMPARE(f.Allocations, (QList<int>{1, 6}));
        QVERIFY(f.CoursProgramme("Lundi", "07:30") && f.CoursProgramme("Mardi", "08:30"));
        QVERIFY(!f.CoursProgramme("Mercredi", "09:45"));
        const QString commun = QStringLiteral("Cours commun avec 5A : l'enseignant sera changé pour toutes ces classes.");
        QCOMPARE(f.LabelCoursCommuns->text(), commun);

        // T2's course 4 sits at 5A's Tuesday slot, so the shared change is refused even though
        // 6A's own slots are free for T2.
        QVERIFY(f.DBGrid1->Positionner("mat", "T2"));
        QCOMPARE(f.StringGridEDT->Couleurs(2, 2).fond, QColor(Qt::red));
        f.EnregistrerButtonClick();
        QCOMPARE(boxes().take().first().kind, QStringLiteral("error"));

        QVERIFY(f.DBGrid1->Positionner("mat", "T3"));
        QCOMPARE(f.StringGridEDT->Couleurs(4, 3).fond, QColor(Qt::blue));
        // The confirmation is prefixed with the shared-course line, and both allocations 1 and 6
        // take T3; 6 prints as "new".
        boxes().answers.enqueue(true);
        f.EnregistrerButtonClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", commun + "\r\nConfirmez-vous cette opération?"})});
        QCOMPARE(allocations(), (QStringList{"1:6A:MATH:T3:4:1", "2:6A:FRAN:T2:5:1", "3:6B:MATH:T3:4:2",
                                             "4:5A:HIST:T2:2:3", "new:5A:MATH:T3:3:2"}));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The other class joined the course from another workstation after the
    // window opened: the change is refused rather than made unseen.
    void teacherChangeRefusesWhenTheSharingChangedMeanwhile() {
        // At opening, course 1 belongs to allocation 1 alone, so the shared-course label is
        // hidden. The link added afterwards for allocation 3 makes the save refuse and ask for a
        // reopen, leaving T1.
        petiteecole::placerCours(kAnnee, 1, 1, "Lundi", 1, true, {1});
        TModifieEnseignantMatiereForm f;
        f.Initialiser(1, "6A", "MATH", "Mathématiques", "T1");
        QVERIFY(f.LabelCoursCommuns->isHidden());
        testdb::exec(QStringLiteral("INSERT INTO %1 (id_classe_lecon, id_cours) VALUES (3, 1)").arg(T("classe_lecon_cours")));
        QVERIFY(f.DBGrid1->Positionner("mat", "T4"));
        boxes().answers.enqueue(true);
        f.EnregistrerButtonClick();
        QCOMPARE(boxes().take().last(),
                 Box({"error", "Cette leçon ou ses cours ont été modifiés depuis un autre poste.\r\nFermez cette "
                               "fenêtre puis rouvrez-la."}));
        QCOMPARE(allocations().first(), QStringLiteral("1:6A:MATH:T1:4:1"));
    }

    void teacherChangeWithoutCoursesAcceptsAnyTeacher() {
        // Allocation 2 has no courses, so the week check does not apply. The name filter narrows
        // the grid, "ZZZ" empties it, and "O'B" matches T2, the current teacher. After the one
        // confirmation box, the row still reads T2.
        TModifieEnseignantMatiereForm f;
        f.Initialiser(2, "6A", "FRAN", "Français", "T2");
        QVERIFY(!f.programme);
        f.Edit1->setText("MBA");
        QCOMPARE(colonne(f.DBGrid1, "mat"), QStringList{"T4"});
        f.Edit1->setText("ZZZ");
        QCOMPARE(f.DBGrid1->nombreLignes(), 0);
        f.Edit1->setText("O'B");
        boxes().answers.enqueue(true);
        f.EnregistrerButtonClick();
        QCOMPARE(boxes().take().size(), 1);
        QCOMPARE(allocations().at(1), QStringLiteral("2:6A:FRAN:T2:5:1"));
    }
};

QTEST_MAIN(TestParametrage)
#include "tst_parametrage.moc"
