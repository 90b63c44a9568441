// The levels window and the small level dialog of the classes window:
// search and sort, creation after the last level of a section, duplicate
// refusals (also by the server's key), modification and moving to another
// section, guarded deletion, journal rows and rights.

#include "data/Session.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "model/TCNiveau.h"
#include "reference/TFormCreateNewNiveau.h"
#include "reference/TFormManageNiveau.h"
#include "support/Banc.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// The school year every table name, seed and fixture here is built for. petiteecole::T(kAnnee,
// name) yields the year's table, which is substituted for %1 in the raw SQL below.
const QString kAnnee = QStringLiteral("2036/2037");
using Box = ScriptedDialogs::Box;
// Every journal row asserted below has the form "action|domain|text", and the domain part is
// always this value.
const QString kDomaine = TJournal::DomaineElementsDeBase;

// Section 1 "Enseignement général": 6E Sixième (1), 5E Cinquième (2),
// 4E Quatrième (3); section 2 "Enseignement technique": F1 Première année (1).
void semer() {
    // The base seed supplies section 1 with 6E and 5E. The two statements below add the rest of
    // the layout described above.
    petiteecole::semer(kAnnee);
    // The id is fixed at 2 because the F1 row inserted next refers to its section by that id.
    testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, libelle, id_langue) VALUES (2, 'EST', 'Enseignement technique', 1)")
                     .arg(petiteecole::T(kAnnee, "section")));
    // 4E takes order 3 so that it follows 5E (2) in section 1. F1 takes order 1 as the only level
    // of section 2.
    testdb::exec(QStringLiteral("INSERT INTO %1 (code, nom, ordre, id_section) VALUES ('4E', 'Quatrième', 3, 1), "
                                "('F1', 'Première année', 1, 2)")
                     .arg(petiteecole::T(kAnnee, "niveau")));
}

// Reads the level table directly instead of going through the window, so tests see what was really
// written. Each row becomes "code|nom|ordre|id_section", sorted by section, then order, then code,
// so whole tables can be compared. The seed gives "6E|Sixième|1|1", "5E|Cinquième|2|1",
// "4E|Quatrième|3|1", "F1|Première année|1|2".
QStringList niveaux() {
    QStringList lignes;
    for (const SqlRow& r : lire(QStringLiteral("SELECT code, nom, ordre, id_section FROM niveau ORDER BY id_section, ordre, code")))
        lignes.append(QStringLiteral("%1|%2|%3|%4").arg(r.text("code"), r.text("nom"), r.text("ordre"), r.text("id_section")));
    return lignes;
}

// Selects a section by its visible text. findText gives -1 for an unknown text, and the QVERIFY
// turns that into a failure instead of leaving no section chosen. As with any QVERIFY, only this
// helper returns; the calling test goes on.
void choisirSection(QComboBox* combo, const QString& libelle) {
    combo->setCurrentIndex(combo->findText(libelle));
    QVERIFY(combo->currentIndex() >= 0);
}

// Fills the edit panel the way a user would: code, then name, then section. In the tests, picking
// the section is what refreshes EditNiveauPrecedent and the order the next level will get.
void saisir(TFormManageNiveau& f, const QString& code, const QString& nom, const QString& section) {
    f.EditCode->setText(code);
    f.EditNom->setText(nom);
    choisirSection(f.ComboBoxSection, section);
}

}  // namespace

// Each slot runs between init and cleanup on a freshly seeded year.
class TestNiveaux : public Banc {
    Q_OBJECT

public:
    TestNiveaux() : Banc(kAnnee) {}

private slots:
    // The seed must exist before debuter starts the session. GESTION_NIVEAUX is the right that the
    // first test's rows treat as enabling changes, so every other test can create, modify and
    // delete.
    void init() {
        semer();
        debuter({QStringLiteral("GESTION_NIVEAUX")});
    }
    // accepterInsertions lifts the refusal that aFailedWriteRollsBackAndKeepsThePanel puts on
    // level inserts. Without it, the refusal would leak into the tests that follow.
    void cleanup() {
        ranger();
        petiteecole::accepterInsertions(kAnnee, "niveau");
    }

    // Changes are enabled only with the right on an active year. An archived year or a different
    // right leaves Nouveau, Modifier and Supprimer disabled.
    void opensListingEveryLevelByNameWithChangesByRight_data() {
        QTest::addColumn<QStringList>("droits");
        QTest::addColumn<bool>("anneeActive");
        QTest::addColumn<bool>("changements");
        QTest::newRow("right, active year") << QStringList{"GESTION_NIVEAUX"} << true << true;
        QTest::newRow("right, archived year") << QStringList{"GESTION_NIVEAUX"} << false << false;
        QTest::newRow("no right") << QStringList{"GESTION_CLASSES"} << true << false;
    }
    // The session is changed before the window is opened. Besides the buttons, the test checks the
    // closed layout: height 415 with the panel hidden, all four levels sorted by name ascending,
    // Fermer always enabled, and both sections offered with none selected.
    void opensListingEveryLevelByNameWithChangesByRight() {
        QFETCH(QStringList, droits);
        QFETCH(bool, anneeActive);
        QFETCH(bool, changements);
        Session::current().Droits = droits;
        Session::current().AnneeActive = anneeActive;
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            QCOMPARE(f.windowTitle(), Session::current().TitreApplication + " - Gestion des niveaux");
            QCOMPARE(f.height(), 415);
            QVERIFY(f.Panneau->isHidden());
            QCOMPARE(colonne(f.Liste->Grille, "nom"),
                     (QStringList{"Cinquième", "Première année", "Quatrième", "Sixième"}));
            QCOMPARE(f.Trich(), QStringLiteral("nom"));
            QCOMPARE(f.Trisens(), QStringLiteral("ASC"));
            for (const char* nom : {"BitBtnNouveau", "BitBtnModifier", "BitBtnSupprimer"})
                QCOMPARE(f.findChild<QPushButton*>(nom)->isEnabled(), changements);
            QVERIFY(f.findChild<QPushButton*>("BitBtnFermerHaut")->isEnabled());
            QCOMPARE(f.ComboBoxSection->count(), 2);
            QCOMPARE(f.ComboBoxSection->currentIndex(), -1);
        });
    }

    // Typed searches are turned into capitals and match as prefixes, while % and _ keep their LIKE
    // meaning. "%E" finds every code ending in E, listed by name (Cinquième, Quatrième, Sixième,
    // so 5E, 4E, 6E), and "_1" finds the two-character code F1.
    void searchesAreCapitalPrefixesWhereWildcardsStayWildcards_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("code prefix, typed in small letters") << "f" << "" << QStringList{"F1"};
        QTest::newRow("name prefix") << "" << "première" << QStringList{"F1"};
        QTest::newRow("both") << "5" << "CIN" << QStringList{"5E"};
        QTest::newRow("% matches anything") << "%E" << "" << QStringList{"5E", "4E", "6E"};
        QTest::newRow("_ matches one character") << "_1" << "" << QStringList{"F1"};
        QTest::newRow("no match") << "X" << "" << QStringList{};
    }
    void searchesAreCapitalPrefixesWhereWildcardsStayWildcards() {
        QFETCH(QString, code);
        QFETCH(QString, nom);
        QFETCH(QStringList, codes);
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            f.EditRechercheCode->setText(code);
            f.EditRechercheLibelle->setText(nom);
            // Only the name field is checked for capitals, but the row "f" still finds F1, so the
            // code filter ignores case as well.
            QCOMPARE(f.EditRechercheLibelle->text(), nom.toUpper());
            QCOMPARE(colonne(f.Liste->Grille, "code"), codes);
        });
    }

    // The first click on a column sorts it ascending and a second click flips it. Clicking another
    // column starts again at ascending. After a click the direction reads in small letters, unlike
    // the initial "ASC".
    void titleClicksSortAscendingFirstThenDescending() {
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            cliquerTitre(f.Liste->Grille, 0);
            QCOMPARE(f.Trisens(), QStringLiteral("asc"));
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"4E", "5E", "6E", "F1"}));
            cliquerTitre(f.Liste->Grille, 0);
            QCOMPARE(f.Trisens(), QStringLiteral("desc"));
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"F1", "6E", "5E", "4E"}));
            cliquerTitre(f.Liste->Grille, 1);
            QCOMPARE(f.Trich(), QStringLiteral("nom"));
            QCOMPARE(f.Trisens(), QStringLiteral("asc"));
            // Sorting by name gives Cinquième, Première année, Quatrième, Sixième, which maps to
            // these codes.
            QCOMPARE(colonne(f.Liste->Grille, "code"), (QStringList{"5E", "F1", "4E", "6E"}));
        });
    }

    // Adds an empty third section so that the first level created in it gets order 1. A successful
    // save keeps the panel open, clears the code and name, and turns the level just saved into the
    // "previous level" of the next one.
    void creatingAppendsToTheSectionAndStaysOpenForTheNext() {
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code, libelle, id_langue) VALUES (3, 'BIL', 'Bilingue', 1)")
                         .arg(petiteecole::T(kAnnee, "section")));
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            // A search is typed first to show that Nouveau clears it.
            f.EditRechercheCode->setText("6");
            cliquer(&f, "BitBtnNouveau");
            QVERIFY(f.enEdition());
            QCOMPARE(f.Bouton, 0);
            QCOMPARE(f.height(), 615);
            QVERIFY(f.EditRechercheCode->text().isEmpty());
            QVERIFY(!f.Liste->isEnabled());
            QVERIFY(!f.findChild<QPushButton*>("BitBtnNouveau")->isEnabled());
            QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Aucun"));

            // Bilingue has no level yet, so the previous level is "Aucun" and the order is 1.
            saisir(f, "B1", "Bilingue un", "Bilingue");
            QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Aucun"));
            QCOMPARE(f.ordreCourant, 1);
            cliquer(&f, "BitBtnValider");
            QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Bilingue un"));
            QCOMPARE(f.ordreCourant, 2);
            QVERIFY(f.EditCode->text().isEmpty() && f.EditNom->text().isEmpty());
            QVERIFY(f.enEdition());

            // The combo is left on Bilingue after the save, so B2 goes into the same section with
            // order 2.
            f.EditCode->setText("B2");
            f.EditNom->setText("Bilingue deux");
            cliquer(&f, "BitBtnValider");
            QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Bilingue deux"));

            // Another section: after its last level.
            saisir(f, "3E", "Troisième", "Enseignement général");
            QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Quatrième"));
            cliquer(&f, "BitBtnValider");
            QVERIFY(colonne(f.Liste->Grille, "code").contains("3E"));
        });
        QVERIFY(boxes().take().isEmpty());
        // Each of the three saves plays one success sound and shows no box.
        QCOMPARE(sons(), (QStringList{kSonSucces, kSonSucces, kSonSucces}));
        QVERIFY(niveaux().contains("B1|Bilingue un|1|3"));
        QVERIFY(niveaux().contains("B2|Bilingue deux|2|3"));
        QVERIFY(niveaux().contains("3E|Troisième|4|1"));
        QCOMPARE(journal(), (QStringList{"Ajout|" + kDomaine + "|Ajout du niveau d'étude: B1--Bilingue un-- Ordre : 1",
                                         "Ajout|" + kDomaine + "|Ajout du niveau d'étude: B2--Bilingue deux-- Ordre : 2",
                                         "Ajout|" + kDomaine + "|Ajout du niveau d'étude: 3E--Troisième-- Ordre : 4"}));
    }

    // An empty message means the save must succeed. A code of spaces counts as missing. Duplicate
    // checks ignore spaces and ASCII case across all sections: "SI xième" matches Sixième and "f
    // 1" matches F1 in section 2. " six IÈME" does not match, because È differs from è beyond
    // ASCII.
    void savingRefusesMissingFieldsAndDuplicates_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "  " << "Troisième" << "Enseignement général" << "Veuillez saisir le code du niveau";
        QTest::newRow("no name") << "3E" << "" << "Enseignement général" << "Veuillez saisir le libellé du niveau";
        QTest::newRow("no section") << "3E" << "Troisième" << "" << "Veuillez sélectionner une section";
        const QString doublon = "Il existe un niveau portant ce Nom ou ce Code.";
        QTest::newRow("name but for spaces and case") << "3E" << " six IÈME" << "Enseignement général" << "";
        QTest::newRow("name but for spaces and ASCII case") << "3E" << "SI xième" << "Enseignement général" << doublon;
        QTest::newRow("code but for case and spaces") << "f 1" << "Troisième" << "Enseignement général" << doublon;
    }
    // An empty section skips the combo, so nothing is selected. The panel stays in edit on refusal
    // and, as creation always does, on success too.
    void savingRefusesMissingFieldsAndDuplicates() {
        QFETCH(QString, code);
        QFETCH(QString, nom);
        QFETCH(QString, section);
        QFETCH(QString, message);
        // The table is captured before the window opens so a refusal can be shown to write
        // nothing.
        const QStringList avant = niveaux();
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            cliquer(&f, "BitBtnNouveau");
            f.EditCode->setText(code);
            f.EditNom->setText(nom);
            if (!section.isEmpty())
                choisirSection(f.ComboBoxSection, section);
            cliquer(&f, "BitBtnValider");
            QVERIFY(f.enEdition());
        });
        if (message.isEmpty()) {
            // "È" is not an ASCII letter: the names differ.
            QCOMPARE(boxes().take(), QList<Box>{});
            QCOMPARE(niveaux().size(), avant.size() + 1);
            return;
        }
        // A refusal shows exactly one error box with the row's message, plays the failure sound,
        // and writes neither a level nor a journal row.
        QCOMPARE(boxes().take(), (QList<Box>{{"error", message}}));
        QCOMPARE(sons(), QStringList{kSonEchec});
        QCOMPARE(niveaux(), avant);
        QVERIFY(journal().isEmpty());
    }

    void theServersKeyCatchesACodeTheWalkMissed() {
        // "6É" passes the walk (É is no ASCII letter) but the key's
        // collation holds it equal to "6E": the user reads the French refusal.
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            cliquer(&f, "BitBtnNouveau");
            saisir(f, QStringLiteral("6É"), "Sixième bis", "Enseignement général");
            cliquer(&f, "BitBtnValider");
        });
        // The key's refusal reaches the user as the same message the duplicate walk gives, and
        // nothing is logged.
        QCOMPARE(boxes().take(), (QList<Box>{{"error", "Il existe un niveau portant ce Nom ou ce Code."}}));
        QVERIFY(journal().isEmpty());
        QCOMPARE(niveaux().size(), 4);
    }

    // The level table is made to refuse inserts. The error box starts with the rollback line and a
    // CRLF, then carries the database's reason. The panel keeps the typed code so the user can try
    // again.
    void aFailedWriteRollsBackAndKeepsThePanel() {
        petiteecole::refuserInsertions(kAnnee, "niveau");
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            cliquer(&f, "BitBtnNouveau");
            saisir(f, "3E", "Troisième", "Enseignement général");
            cliquer(&f, "BitBtnValider");
            QVERIFY(f.enEdition());
            QCOMPARE(f.EditCode->text(), QStringLiteral("3E"));
        });
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("error"));
        QVERIFY(vues.first().text.startsWith("Une erreur est survenue. Opération annulée.\r\n"));
        QVERIFY(vues.first().text.contains("refus"));
        QCOMPARE(niveaux().size(), 4);
        QVERIFY(journal().isEmpty());
    }

    // Quotes, backticks, %, _, backslash and accents must be stored exactly as typed. Both levels
    // go into section 2 after F1 (order 1), so they get orders 2 and 3.
    void hostileTextsRoundTripUnchanged() {
        const QString code = QStringLiteral("'`%_\\é");
        const QString nom = QStringLiteral("L'an \"deux\" `x` 100% a_b \\ é");
        const QString long300 = QString(300, QLatin1Char('n'));
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            cliquer(&f, "BitBtnNouveau");
            saisir(f, code, nom, "Enseignement technique");
            cliquer(&f, "BitBtnValider");
            f.EditCode->setText("LONG");
            f.EditNom->setText(long300);
            // setText truncates to the field's maximum length, so only 40 of the 300 characters
            // reach the database.
            QCOMPARE(f.EditNom->text().size(), 40);
            cliquer(&f, "BitBtnValider");
        });
        QVERIFY(boxes().take().isEmpty());
        QVERIFY(niveaux().contains(code + "|" + nom + "|2|2"));
        QVERIFY(niveaux().contains("LONG|" + long300.left(40) + "|3|2"));
    }

    // Modifier loads the selected row: Bouton becomes 1, the code is read-only, and section and
    // previous level are filled in (5E follows Sixième). Names are compared only with other
    // levels, ignoring spaces and ASCII case, so "QUATRI ème" hits Quatrième, while the level's
    // own name in new case is accepted.
    void modifyingRenamesAndChecksNamesOfOtherLevels() {
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", "5E"));
            cliquer(&f, "BitBtnModifier");
            QCOMPARE(f.Bouton, 1);
            QVERIFY(f.EditCode->isReadOnly());
            QCOMPARE(f.ComboBoxSection->currentText(), QStringLiteral("Enseignement général"));
            QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Sixième"));

            f.EditNom->setText("QUATRI ème");
            cliquer(&f, "BitBtnValider");
            // The modification refusal names only the name, since the code cannot change.
            QCOMPARE(boxes().take(), (QList<Box>{{"error", "Il existe un niveau portant ce nom."}}));

            f.EditNom->setText("Cinquieme");
            cliquer(&f, "BitBtnAnnuler");
            // Annuler puts back the stored values instead of clearing the fields.
            QCOMPARE(f.EditNom->text(), QStringLiteral("Cinquième"));
            QCOMPARE(f.EditCode->text(), QStringLiteral("5E"));

            f.EditNom->setText("cinquième ");  // its own name, changed: accepted
            cliquer(&f, "BitBtnValider");
            QVERIFY(!f.enEdition());
            QCOMPARE(f.height(), 415);
            QVERIFY(f.Liste->isEnabled());
        });
        // The new name is stored exactly as typed, with its lower case and trailing space.
        QVERIFY(niveaux().contains("5E|cinquième |2|1"));
        QCOMPARE(journal(), QStringList{"Modification|" + kDomaine + "|Modification du niveau d'étude: 5E--Cinquième"});
    }

    // With 5E removed, section 1 holds 6E (1) and 4E (3). The first level shows "Aucun". 4E looks
    // for order 2, finds none, and shows "Non renseigné". Moving to another section shows that
    // section's last level.
    void previousLevelShownInModification_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("precedent");
        QTest::newRow("first of its section") << "6E" << "Enseignement général" << "Aucun";
        QTest::newRow("missing rung") << "4E" << "Enseignement général" << "Non renseigné";
        QTest::newRow("moving: after the last level there") << "4E" << "Enseignement technique" << "Première année";
    }
    void previousLevelShownInModification() {
        QFETCH(QString, code);
        QFETCH(QString, section);
        QFETCH(QString, precedent);
        // Deleted directly in the table, so the gap stays and no renumbering happens.
        testdb::exec(QStringLiteral("DELETE FROM %1 WHERE code = '5E'").arg(petiteecole::T(kAnnee, "niveau")));
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", code));
            cliquer(&f, "BitBtnModifier");
            choisirSection(f.ComboBoxSection, section);
            QCOMPARE(f.EditNiveauPrecedent->text(), precedent);
        });
    }

    // Moving 5E to section 2 closes the gap in section 1 (4E goes from 3 to 2) and places 5E after
    // F1 with order 2. Both sections change under a single journal row.
    void movingALevelKeepsBothSectionsNumberedInOneChange() {
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", "5E"));
            cliquer(&f, "BitBtnModifier");
            choisirSection(f.ComboBoxSection, "Enseignement technique");
            cliquer(&f, "BitBtnValider");
        });
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(niveaux(), (QStringList{"6E|Sixième|1|1", "4E|Quatrième|2|1", "F1|Première année|1|2",
                                         "5E|Cinquième|2|2"}));
        QCOMPARE(journal().size(), 1);
    }

    // Deletion is refused unless the level is the highest of its section. 5E is refused with an
    // information box and no sound. F1 is the last level of its section but has a class, so it
    // gets a warning and the failure sound. 4E qualifies, is confirmed, and plays the success
    // sound.
    void deletionOnlyOfTheLastLevelWithoutClasses_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<Box>>("refus");
        QTest::addColumn<QStringList>("sonsAttendus");
        QTest::newRow("not the last of its section")
            << "5E"
            << QList<Box>{{"information", "Impossible de supprimer ce niveau.\r\nVous devez d'abord supprimer les niveaux supérieurs."}}
            << QStringList{};
        QTest::newRow("classes attached")
            << "F1"
            << QList<Box>{{"warning", "Impossible d'effectuer cette opération\r\nIl y a des classes appartenant à ce niveau d'étude."}}
            << QStringList{kSonEchec};
        QTest::newRow("last level, no class") << "4E" << QList<Box>{{"yesno", "Confirmez-vous cette suppression?"}}
                                               << QStringList{kSonSucces};
    }
    void deletionOnlyOfTheLastLevelWithoutClasses() {
        QFETCH(QString, code);
        QFETCH(QList<Box>, refus);
        QFETCH(QStringList, sonsAttendus);
        // Class F1A is attached to F1 through its niv column. It is inserted in every row, but
        // only the F1 row deletes a level that has classes.
        testdb::exec(QStringLiteral("INSERT INTO %1 (code, lib, niv, id_langue) VALUES ('F1A', 'Première A', 'F1', 1)")
                         .arg(petiteecole::T(kAnnee, "classe")));
        // A "yes" is queued only for the row that expects the confirmation question.
        if (refus.first().kind == "yesno")
            boxes().answers.enqueue(true);
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", code));
            cliquer(&f, "BitBtnSupprimer");
            // The grid loses the code only when the deletion went through.
            QCOMPARE(colonne(f.Liste->Grille, "code").contains(code), refus.first().kind != "yesno");
        });
        QCOMPARE(boxes().take(), refus);
        QCOMPARE(sons(), sonsAttendus);
        const bool supprime = refus.first().kind == "yesno";
        QCOMPARE(niveaux().size(), supprime ? 3 : 4);
        QCOMPARE(journal(), supprime ? QStringList{"Suppression|" + kDomaine + "|Suppression du niveau d'étude: " + code}
                                     : QStringList{});
    }

    // Answering no to the confirmation keeps 4E. The search "ZZZ" then empties the grid: Supprimer
    // reports no selected row as information, and Modifier reports it as a warning and does not
    // enter edit.
    void deletionAnsweredNoOrOnAnEmptyListChangesNothing() {
        boxes().answers.enqueue(false);
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            QVERIFY(f.Liste->Grille->Positionner("code", "4E"));
            cliquer(&f, "BitBtnSupprimer");
            f.EditRechercheCode->setText("ZZZ");
            cliquer(&f, "BitBtnSupprimer");
            cliquer(&f, "BitBtnModifier");
            QVERIFY(!f.enEdition());
        });
        QCOMPARE(boxes().take(), (QList<Box>{{"yesno", "Confirmez-vous cette suppression?"},
                                            {"information", "Aucune ligne sélectionnée."},
                                            {"warning", "Aucune ligne sélectionnée."}}));
        QCOMPARE(niveaux().size(), 4);
    }

    // reject(), which Escape triggers on a QDialog, and Fermer (bottom) both leave the edit
    // without saving. They clear the fields, shrink the window back to 415 and re-enable Nouveau.
    void escapeAndFermerLeaveTheEditWithoutSaving() {
        avecFenetre<TFormManageNiveau>([&](TFormManageNiveau& f) {
            cliquer(&f, "BitBtnNouveau");
            f.EditCode->setText("3E");
            f.reject();
            QVERIFY(!f.enEdition());
            QVERIFY(f.EditCode->text().isEmpty());
            cliquer(&f, "BitBtnNouveau");
            cliquer(&f, "BitBtnFermerBas");
            QVERIFY(!f.enEdition());
            QCOMPARE(f.height(), 415);
            QVERIFY(f.findChild<QPushButton*>("BitBtnNouveau")->isEnabled());
        });
        QCOMPARE(niveaux().size(), 4);
    }

    // The modal handler drives the dialog instead of a user. The checks run inside an immediately
    // invoked lambda so a failed QCOMPARE returns only from it, and the handler still returns the
    // dialog's result.
    void theDialogAppendsAfterTheChosenSectionsLastLevel() {
        QList<TCNiveau> recus;
        setModalHandler([&](QDialog& d) {
            auto& f = dynamic_cast<TFormCreateNewNiveau&>(d);
            [&] {
                QCOMPARE(f.windowTitle(), Session::current().TitreApplication + "Enregistrer un niveau d'étude");
                QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Aucun"));
                QCOMPARE(f.ComboBoxSection->itemText(0), QStringLiteral("Enseignement général"));
                // Saving with an empty code must give an information box here, where the levels
                // window gives an error.
                cliquer(&f, "BitBtnValider");
                f.EditCode->setText("f 1");
                f.EditNom->setText("Deuxième année");
                choisirSection(f.ComboBoxSection, "Enseignement technique");
                QCOMPARE(f.EditNiveauPrecedent->text(), QStringLiteral("Première année"));
                // Section 2 ends with Première année (order 1), so the new level gets order 2.
                QCOMPARE(f.OrdreCourant, 2);
                cliquer(&f, "BitBtnValider");
                f.EditCode->setText("F2");
                cliquer(&f, "BitBtnValider");
            }();
            return f.result();
        });
        // The callback collects every level the dialog reports. Only the save of F2 succeeds, so
        // exactly one arrives, and the two earlier attempts show one box each.
        TFormCreateNewNiveau::Ouvrir(nullptr, [&](const TCNiveau& n) { recus.append(n); });
        QCOMPARE(boxes().take(), (QList<Box>{{"information", "Veuillez saisir le code du niveau"},
                                            {"error", "Il existe un niveau portant ce Nom ou ce Code."}}));
        QCOMPARE(recus.size(), 1);
        QCOMPARE(recus.first().GetCode(), QStringLiteral("F2"));
        QCOMPARE(recus.first().GetOrdre(), 2);
        QVERIFY(niveaux().contains("F2|Deuxième année|2|2"));
        QCOMPARE(journal(), QStringList{"Ajout|" + kDomaine + "|Ajout du niveau d'étude: F2--Deuxième année-- Ordre : 2"});
    }
};

// QTEST_MAIN builds the application and runs each private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNiveaux)
#include "tst_niveaux.moc"
