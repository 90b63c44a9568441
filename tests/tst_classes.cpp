// The classes window: searches by code, label and level, title sorts,
// creation and modification with level, examination series and language,
// refusals, deletion with the rows that hang on a class in one
// transaction, journal rows, and the level dialog opened from it.

#include "data/Session.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "reference/TFormCreateNewNiveau.h"
#include "reference/TFormManageClasse.h"
#include "support/Banc.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// The year this file seeds; T() and semer() build their table names from it.
const QString kAnnee = QStringLiteral("2037/2038");
using Box = ScriptedDialogs::Box;
// Journal rows of this window carry this domain; expected rows read "action|domain|text".
const QString kDomaine = TJournal::DomaineElementsDeBase;

// Passes the table name to petiteecole::T with this file's year, for the seeding and trigger
// statements below.
QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// Besides the small school: level 3E "Troisième" (order 3) ends with the
// BEPC, whose series are A and C; series TI belongs to no examination;
// language 2 "Anglais".
void semer() {
    // Called from init, so each slot starts from the same rows: these tables are emptied for the
    // year before the extra rows go in.
    petiteecole::semer(kAnnee);
    testdb::clearYearTables(kAnnee, {"examens", "series", "examens_series", "eleve", "classe_matiere",
                                     "config_nb_devoir_seq", "generation_matricule"});
    for (const QString& sql :
         {QStringLiteral("INSERT INTO %1 (num, nom) VALUES (1, 'BEPC')").arg(T("examens")),
          QStringLiteral("INSERT INTO %1 (num, nom) VALUES (1, 'A'), (2, 'C'), (3, 'TI')").arg(T("series")),
          QStringLiteral("INSERT INTO %1 (num_examen, num_serie) VALUES (1, 1), (1, 2)").arg(T("examens_series")),
          QStringLiteral("INSERT INTO %1 (code, nom, ordre, id_section, examen) VALUES ('3E', 'Troisième', 3, 1, 1)")
              .arg(T("niveau")),
          QStringLiteral("INSERT INTO %1 (id, code, libelle) VALUES (2, 'EN', 'Anglais')").arg(T("langue"))})
        testdb::exec(sql);
}

// Every class as "code|lib|niv|id_langue|serie", sorted by code; a NULL series is written "NULL",
// so a class saved without series reads, for example, "3EB|Troisième B|3E|2|NULL".
QStringList classes() {
    QStringList lignes;
    for (const SqlRow& r : lire(QStringLiteral("SELECT code, lib, niv, id_langue, serie FROM classe ORDER BY code")))
        lignes.append(QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(r.text("code"), r.text("lib"), r.text("niv"), r.text("id_langue"),
                               r.isNull("serie") ? QStringLiteral("NULL") : r.text("serie")));
    return lignes;
}

// Chooses the item by its shown text; findText gives -1 for a text that is not listed, which
// leaves no item chosen and fails the QVERIFY2 with that text.
void choisir(QComboBox* combo, const QString& texte) {
    combo->setCurrentIndex(combo->findText(texte));
    QVERIFY2(combo->currentIndex() >= 0, qPrintable(texte));
}

QStringList elements(const QComboBox* combo) {
    QStringList textes;
    for (int i = 0; i < combo->count(); ++i)
        textes.append(combo->itemText(i));
    return textes;
}

}  // namespace

class TestClasses : public Banc {
    Q_OBJECT

public:
    TestClasses() : Banc(kAnnee) {}

private slots:
    void init() {
        semer();
        // The window opens with the GESTION_CLASSES right granted.
        debuter({QStringLiteral("GESTION_CLASSES")});
    }
    void cleanup() {
        ranger();
        // Drops the trigger that aFailedDependentDeleteLeavesTheClassWhole creates, even when that
        // slot fails, so it cannot block deletes in the slots after it; IF EXISTS makes this a
        // no-op elsewhere.
        testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(T("refus_suppression")));
    }

    void opensByLabelWithEveryClassInLevelOrder() {
        // Clearing the rights first is what leaves the "&Nouvelle" button disabled in the checks
        // below.
        Session::current().Droits.clear();
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Gestion des classes");
            QCOMPARE(f.Liste->libelleCritere(), QStringLiteral("Libellé"));
            QVERIFY(f.Panneau->isHidden());
            QVERIFY(f.ComboBoxNiveauRecherche->isHidden());
            // Before any title click no sort column is set and the list follows the level order.
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"6A", "6B", "6_X", "5A"}));
            QVERIFY(f.Trich().isEmpty());
            QCOMPARE(f.ComboBoxNiveau->currentIndex(), -1);
            QCOMPARE(f.ComboBoxLangue->currentIndex(), -1);
            QCOMPARE(f.ComboBoxNiveauRecherche->currentIndex(), 0);
            QVERIFY(!f.findChild<QPushButton*>("BitBtn3")->isEnabled());
            QCOMPARE(f.findChild<QPushButton*>("BitBtn3")->text(), QStringLiteral("&Nouvelle"));
        });
    }

    void searches_data() {
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("niveau");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("code prefix") << 0 << "6" << "" << QStringList{"6A", "6B", "6_X"};
        QTest::newRow("typed _ matches itself") << 0 << "6_" << "" << QStringList{"6_X"};
        QTest::newRow("label prefix, any case") << 1 << "sixième s" << "" << QStringList{"6_X"};
        // A 140-character label matches no class, so the grid is empty.
        QTest::newRow("label of 140 characters: exact") << 1 << QString(140, 'S') << "" << QStringList{};
        QTest::newRow("level") << 2 << "" << "Cinquième" << QStringList{"5A"};
        // Troisième exists as a level but has no class yet, so choosing it empties the grid
        // without a box.
        QTest::newRow("level without class") << 2 << "" << "Troisième" << QStringList{};
    }
    void searches() {
        QFETCH(int, critere);
        QFETCH(QString, texte);
        QFETCH(QString, niveau);
        QFETCH(QStringList, codes);
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            f.Liste->setCritere(critere);
            QCOMPARE(f.Edit1->isHidden(), critere == 2);
            QCOMPARE(f.ComboBoxNiveauRecherche->isHidden(), critere != 2);
            if (critere == 2) {
                QCOMPARE(f.ComboBoxNiveauRecherche->currentIndex(), 0);
                choisir(f.ComboBoxNiveauRecherche, niveau);
            }
            f.Edit1->setText(texte);
            QCOMPARE(colonne(f.Liste->Grille, "code"), codes);
        });
        QVERIFY(boxes().take().isEmpty());
    }

    void titleClicksSortAscendingThenDescendingWithinTheLevelOrder() {
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            // This window writes the direction in lower case. The first click, on title 2, sorts
            // ascending and puts 5A first; the click on the label title flips it to descending.
            cliquerTitre(f.Liste->Grille, 2);
            QCOMPARE(f.Trisens(), QStringLiteral("asc"));
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"5A", "6A", "6B", "6_X"}));
            cliquerTitre(f.Liste->Grille, 1);
            QCOMPARE(f.Trich(), QStringLiteral("lib"));
            QCOMPARE(f.Trisens(), QStringLiteral("desc"));
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"6_X", "6B", "6A", "5A"}));
        });
    }

    void theLevelDecidesTheExaminationAndTheSeriesOffered() {
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            cliquer(&f, "BitBtn3");
            choisir(f.ComboBoxNiveau, "Troisième");
            // Troisième's examination is the BEPC, so the series combo offers only its series, A
            // and C, with none chosen. Sixième has no examination: the label shows "(Aucun)" and
            // all three series are offered.
            QCOMPARE(f.LabelExamen->text(), QStringLiteral("BEPC"));
            QCOMPARE(elements(f.ComboBoxSerie), (QStringList{"A", "C"}));
            QCOMPARE(f.ComboBoxSerie->currentIndex(), -1);
            choisir(f.ComboBoxNiveau, "Sixième");
            QCOMPARE(f.LabelExamen->text(), QStringLiteral("(Aucun)"));
            QCOMPARE(elements(f.ComboBoxSerie), (QStringList{"A", "C", "TI"}));
        });
    }

    void creatingStoresTheChoicesAndStaysOpen() {
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            cliquer(&f, "BitBtn3");
            // While a class is being edited the list is disabled.
            QVERIFY(f.enEdition());
            QVERIFY(!f.Liste->isEnabled());
            f.EditCode->setText("3e a");
            // The code field turns typed letters to upper case, and the label is stored trimmed.
            QCOMPARE(f.EditCode->text(), QStringLiteral("3E A"));
            f.EditLibelle->setText(" Troisième A ");
            choisir(f.ComboBoxNiveau, "Troisième");
            choisir(f.ComboBoxSerie, "C");
            choisir(f.ComboBoxLangue, "Anglais");
            cliquer(&f, "BitBtn1");
            // After a save in creation mode the window stays in edition with code and label
            // emptied, while level, series and language keep their values for the next class.
            QVERIFY(f.enEdition());
            QVERIFY(f.EditCode->text().isEmpty() && f.EditLibelle->text().isEmpty());
            QCOMPARE(f.ComboBoxSerie->currentText(), QStringLiteral("C"));
            QVERIFY(colonne(f.Liste->Grille, "code").contains("3E A"));

            f.EditCode->setText("3EB");
            f.EditLibelle->setText("Troisième B");
            // Clearing the series saves NULL, while level 3E and language 2 (Anglais) carry over
            // from the first class, as the second expected row shows.
            f.ComboBoxSerie->setCurrentIndex(-1);
            cliquer(&f, "BitBtn1");
        });
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(classes().contains("3E A|Troisième A|3E|2|2"));
        QVERIFY(classes().contains("3EB|Troisième B|3E|2|NULL"));
        QCOMPARE(journal(), (QStringList{"Ajout|" + kDomaine + "|Ajout de la classe 3E A",
                                         "Ajout|" + kDomaine + "|Ajout de la classe 3EB"}));
    }

    // Refus holds the expected error box and son tells whether the failure sound goes with it.
    // Language and level are chosen only when their flags are true.
    void savingRefusals_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<bool>("langue");
        QTest::addColumn<bool>("niveau");
        QTest::addColumn<Box>("refus");
        QTest::addColumn<bool>("son");
        QTest::newRow("no code") << "" << "Troisième A" << true << true
                                 << Box{"error", "Veuillez saisir le code de la classe."} << true;
        // A label of spaces alone counts as empty.
        QTest::newRow("no label") << "3A" << "  " << true << true
                                  << Box{"error", "Veuillez saisir le nom de la classe."} << true;
        QTest::newRow("no language, told without sound")
            << "3A" << "Troisième A" << false << true << Box{"error", "Veuillez indiquer la langue."} << false;
        QTest::newRow("no level") << "3A" << "Troisième A" << true << false
                                  << Box{"error", "Veuillez indiquer le niveau."} << true;
        const Box doublon{"error", "Il existe une classe portant ce Nom ou ce Code."};
        // Duplicates are compared with spaces removed and only ASCII letters folded: "SIXième a"
        // equals 6A's "Sixième A", but "SIXIÈMEA" keeps È against è and is a new label. Its empty
        // Box marks a save that succeeds.
        QTest::newRow("label but for spaces and case") << "3A" << "SIXIÈMEA" << true << true << Box{} << false;
        QTest::newRow("label but for spaces and ASCII case") << "3A" << "SIXième a" << true << true << doublon << true;
        // "6 A" equals 6A's code once spaces are removed.
        QTest::newRow("code but for spaces") << "6 A" << "Troisième A" << true << true << doublon << true;
    }
    void savingRefusals() {
        QFETCH(QString, code);
        QFETCH(QString, libelle);
        QFETCH(bool, langue);
        QFETCH(bool, niveau);
        QFETCH(Box, refus);
        QFETCH(bool, son);
        const QStringList avant = classes();
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            cliquer(&f, "BitBtn3");
            f.EditCode->setText(code);
            f.EditLibelle->setText(libelle);
            if (niveau)
                choisir(f.ComboBoxNiveau, "Troisième");
            if (langue)
                choisir(f.ComboBoxLangue, "Français");
            cliquer(&f, "BitBtn1");
        });
        if (refus.kind.isEmpty()) {  // "È" is no ASCII letter: another label
            QVERIFY(boxes().take().isEmpty());
            QCOMPARE(classes().size(), avant.size() + 1);
            return;
        }
        QCOMPARE(boxes().take(), QList<Box>{refus});
        // Only the missing language is refused without the failure sound.
        QCOMPARE(sons(), son ? QStringList{kSonEchec} : QStringList{});
        QCOMPARE(classes(), avant);
    }

    void modifyingChangesLabelLevelSeriesAndLanguage() {
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            // BitBtn4 edits the selected class: Bouton becomes 1, the code becomes read-only and
            // the stored label, level and language are loaded.
            QVERIFY(f.Liste->Grille->Positionner("code", "6B"));
            cliquer(&f, "BitBtn4");
            QCOMPARE(f.Bouton, 1);
            QVERIFY(f.EditCode->isReadOnly());
            QCOMPARE(f.EditLibelle->text(), QStringLiteral("Sixième B"));
            QCOMPARE(f.ComboBoxNiveau->currentText(), QStringLiteral("Sixième"));
            QCOMPARE(f.ComboBoxLangue->currentText(), QStringLiteral("Français"));
            QCOMPARE(f.ComboBoxSerie->currentIndex(), -1);

            f.EditLibelle->setText("sixième a");
            cliquer(&f, "BitBtn1");
            // While modifying, a label already held by another class gets this message, not the
            // creation one that also names the code.
            QCOMPARE(boxes().take(), (QList<Box>{{"error", "Il existe une classe portant ce nom."}}));

            choisir(f.ComboBoxNiveau, "Troisième");
            choisir(f.ComboBoxSerie, "A");
            // Cancelling reloads the stored values, so the level and series chosen just before are
            // lost.
            cliquer(&f, "BitBtn2");  // cancel: the class as it is, still without series
            QCOMPARE(f.EditLibelle->text(), QStringLiteral("Sixième B"));
            QCOMPARE(f.ComboBoxNiveau->currentText(), QStringLiteral("Sixième"));
            QCOMPARE(f.ComboBoxSerie->currentIndex(), -1);

            f.EditLibelle->setText("Troisième B");
            choisir(f.ComboBoxNiveau, "Troisième");
            choisir(f.ComboBoxSerie, "A");
            choisir(f.ComboBoxLangue, "Anglais");
            cliquer(&f, "BitBtn1");
            QVERIFY(!f.enEdition());
            QVERIFY(f.Liste->isEnabled());
        });
        QVERIFY(boxes().take().isEmpty());
        // Series 1 is A, and the refused and cancelled attempts wrote nothing: only one
        // Modification row reaches the journal.
        QVERIFY(classes().contains("6B|Troisième B|3E|2|1"));
        QCOMPARE(journal(), QStringList{"Modification|" + kDomaine + "|Modification de la classe 6B"});
    }

    void emptyListRefusals() {
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            f.Edit1->setText("ZZZ");
            cliquer(&f, "BitBtn4");
            cliquer(&f, "BitBtn5");
        });
        // Both buttons refuse on an empty list, but modifying shows an error with "\r\n" and
        // deleting a warning with "\r" alone.
        QCOMPARE(boxes().take(),
                 (QList<Box>{{"error", "Impossible d'effectuer cette opération\r\nsur un ensemble de données vide."},
                             {"warning", "Impossible d'effectuer cette opération\rsur un ensemble de données vide."}}));
    }

    void deletingRemovesWhatHangsOnTheClassInOneChange() {
        // Dependent rows for 6A and 6B; pupil E1 enrolled in 6B must stop the deletion of 6B.
        for (const QString& sql :
             {QStringLiteral("INSERT INTO %1 (classe, matiere) VALUES ('6A', 'MATH'), ('6B', 'MATH')").arg(T("classe_matiere")),
              QStringLiteral("INSERT INTO %1 (classe) VALUES ('6A'), ('6B')").arg(T("config_nb_devoir_seq")),
              QStringLiteral("INSERT INTO %1 (level, code_entite) VALUES ('3', '6A'), ('2', '6A'), ('3', '6B')")
                  .arg(T("generation_matricule")),
              QStringLiteral("INSERT INTO %1 (matricule, idclasse) VALUES ('E1', '6B')").arg(T("eleve"))})
            testdb::exec(sql);
        // One answer is enough, because deleting 6B is refused before any question, so only the
        // deletion of 6A asks for confirmation.
        boxes().answers.enqueue(true);
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", "6B"));
            cliquer(&f, "BitBtn5");
            QVERIFY(f.Liste->Grille->Positionner("code", "6A"));
            cliquer(&f, "BitBtn5");
            QVERIFY(!colonne(f.Liste->Grille, "code").contains("6A"));
        });
        QCOMPARE(boxes().take(),
                 (QList<Box>{{"warning", "Impossible d'effectuer cette opération\rDes élèves sont inscrits dans cette classe."},
                             {"yesno", "Confirmez-vous cette suppression ?"}}));
        QVERIFY(!classes().join(",").contains("6A|"));
        // Deleting 6A clears it from classe, classe_lecon, classe_matiere and
        // config_nb_devoir_seq. In generation_matricule only its row with level '3' goes: "26A" is
        // level 2 plus code 6A and stays, while "36A" is gone.
        QCOMPARE(valeurs(QStringLiteral("SELECT DISTINCT code_classe FROM classe_lecon ORDER BY 1"), "code_classe"),
                 (QStringList{"5A", "6B"}));
        QCOMPARE(valeurs(QStringLiteral("SELECT classe FROM classe_matiere"), "classe"), QStringList{"6B"});
        QCOMPARE(valeurs(QStringLiteral("SELECT classe FROM config_nb_devoir_seq"), "classe"), QStringList{"6B"});
        QCOMPARE(valeurs(QStringLiteral("SELECT CONCAT(level, code_entite) AS c FROM generation_matricule ORDER BY 1"), "c"),
                 (QStringList{"26A", "36B"}));
        QCOMPARE(journal(), QStringList{"Suppression|" + kDomaine + "|Suppression de la classe 6A"});
    }

    void aFailedDependentDeleteLeavesTheClassWhole() {
        testdb::exec(QStringLiteral("INSERT INTO %1 (classe) VALUES ('6A')").arg(T("config_nb_devoir_seq")));
        // The trigger makes every delete on config_nb_devoir_seq fail with the message "refus".
        testdb::exec(QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'")
                         .arg(T("refus_suppression"), T("config_nb_devoir_seq")));
        boxes().answers.enqueue(true);
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", "6A"));
            cliquer(&f, "BitBtn5");
        });
        const QList<Box> vues = boxes().take();
        // The confirmation comes first, then the information box with the database's message.
        QCOMPARE(vues.size(), 2);
        QCOMPARE(vues.last().kind, QStringLiteral("information"));
        // The first line ends with a carriage return alone.
        QVERIFY(vues.last().text.startsWith("Une erreur est survenue. Opération annulée.\r"));
        QVERIFY(!vues.last().text.startsWith("Une erreur est survenue. Opération annulée.\r\n"));
        QVERIFY(vues.last().text.contains("refus"));
        // The class and its two lessons are still there and no journal row was written, so nothing
        // of the deletion stays once one dependent delete fails.
        QVERIFY(classes().join(",").contains("6A|"));
        QCOMPARE(valeurs(QStringLiteral("SELECT code_classe FROM classe_lecon WHERE code_classe = '6A'"), "code_classe").size(), 2);
        QVERIFY(journal().isEmpty());
    }

    void theLevelButtonAddsALevelToBothLists() {
        avecFenetre<TFormManageClasse>([&](TFormManageClasse& f) {
            cliquer(&f, "BitBtn3");
            // Fills the level dialog and validates it. The checks sit in a lambda that is called
            // at once because the QtTest macros return from the function they are in, which must
            // return void, while this handler returns the dialog's result.
            setModalHandler([&](QDialog& d) {
                auto& dialogue = dynamic_cast<TFormCreateNewNiveau&>(d);
                [&] {
                    dialogue.EditCode->setText("2E");
                    dialogue.EditNom->setText("Seconde");
                    choisir(dialogue.ComboBoxSection, "Enseignement général");
                    // The dialog proposes as previous level Troisième, the level of highest order
                    // here.
                    QCOMPARE(dialogue.EditNiveauPrecedent->text(), QStringLiteral("Troisième"));
                    cliquer(&dialogue, "BitBtnValider");
                }();
                return dialogue.result();
            });
            cliquer(&f, "BitBtn7");
            // The new level is chosen in the form, has no examination and is added last to the
            // level search combo.
            QCOMPARE(f.ComboBoxNiveau->currentText(), QStringLiteral("Seconde"));
            QCOMPARE(f.LabelExamen->text(), QStringLiteral("(Aucun)"));
            QCOMPARE(elements(f.ComboBoxNiveauRecherche).last(), QStringLiteral("Seconde"));
            f.EditCode->setText("2A");
            f.EditLibelle->setText("Seconde A");
            choisir(f.ComboBoxLangue, "Français");
            cliquer(&f, "BitBtn1");
        });
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(classes().contains("2A|Seconde A|2E|1|NULL"));
        // The new level is saved with order 4, one above Troisième's 3.
        QCOMPARE(valeurs(QStringLiteral("SELECT ordre FROM niveau WHERE code = '2E'"), "ordre"), QStringList{"4"});
    }
};

QTEST_MAIN(TestClasses)
#include "tst_classes.moc"
