// The lesson log review: the rows of a class over a period with their
// filters, the buttons each right enables (at opening and on each row),
// validation of one row and of exactly the rows shown, deletion of an
// entry not yet validated, correction of a summary, and what another
// workstation changes meanwhile.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/RequetesCahierDeTexte.h"
#include "records/TListeEnseignements.h"
#include "records/TModificationResumeLecon.h"
#include "support/AutrePoste.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

const QString kAnnee = QStringLiteral("2036/2037");
using Box = ScriptedDialogs::Box;
// The four rights that init grants through debuter. A test takes rights away by assigning
// Session::current().Droits, as the rights test does.
const QString kValider = QStringLiteral("HORA_LINEA_VALIDER_CAHIER_DE_TEXTE");
const QString kSupprimer = QStringLiteral("HORA_LINEA_SUPPRIMER_CAHIER_DE_TEXTE");
const QString kModifier = QStringLiteral("HORA_LINEA_MODIFIER_CAHIER_DE_TEXTE");
const QString kRemplir = QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE");

// Reads through the application's year connection, so queries here name tables bare
// ("enseignements", "journal"). Writes through testdb::exec need the full name from
// petiteecole::T.
SqlRows lire(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Annee, sql);
}

// The rows shown as "id:date:teacher:lesson:state".
QStringList lignes(const TListeEnseignements& f) {
    QStringList l;
    // Reads whatever the grid holds now, so the result reflects every filter set since opening.
    // Dates keep only day and month.
    for (const SqlRow& r : f.DBGrid1->lignes())
        l.append(QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(r.text("id"), r.date("date").toString("dd/MM"), r.text("matricule_enseignant"),
                          r.text("Matiere"), r.text("valide")));
    return l;
}

// A vanished row gives "absent", so a deletion can be told apart from a row that is still
// unvalidated. Otherwise the column text is returned as stored, which is "0" or "1" in these
// tests.
QString valide(int id) {
    const SqlRows rows = lire(QStringLiteral("SELECT valide FROM enseignements WHERE id = %1").arg(id));
    return rows.isEmpty() ? QStringLiteral("absent") : rows.first().text("valide");
}

// The highest numero is taken as the latest entry. An empty journal gives an empty string. Tests
// take this value before acting and compare it after, to prove nothing was journalled.
QString dernierJournal() {
    const SqlRows rows = lire("SELECT libelle, operation FROM journal ORDER BY numero DESC LIMIT 1");
    return rows.isEmpty() ? QString() : rows.first().text("operation") + '|' + rows.first().text("libelle");
}

// Which of Remplir, Valider, Tout Valider, Modifier, Supprimer are enabled.
QString boutons(const TListeEnseignements& f) {
    QString s;
    // The list order fixes the digit positions. For example, "10110" means Remplir, Tout Valider
    // and Modifier are enabled, and Valider and Supprimer are not.
    for (const QPushButton* b : {f.BitBtnRemplir, f.BitBtnValider, f.BitBtnToutValider, f.BitBtnModifier,
                                 f.BitBtnSupprimer})
        s += b->isEnabled() ? '1' : '0';
    return s;
}

}  // namespace

// Every slot starts from the same seeded year. init seeds the log and its journal, pins today to
// cahier::kLundi and grants the four rights. cleanup asks ranger to put the clock back as well.
class TestListeEnseignements : public Banc {
    Q_OBJECT

    // The window opened on 6A for the two weeks up to kLundi.
    std::unique_ptr<TListeEnseignements> revue() {
        auto f = std::make_unique<TListeEnseignements>();
        f->Initialiser();
        // Moving the start back one week brings in the earlier validated rows. Changing a date
        // refreshes the grid at once, as the opening test shows.
        f->DateTimePickerDebut->setDate(cahier::kLundi.addDays(-7));
        return f;
    }

public:
    TestListeEnseignements() : Banc(kAnnee) {}

private slots:
    void init() {
        // Seeding runs before the journal is written and the clock is pinned. The rights are
        // granted last, so every slot opens with all four of them.
        cahier::semer(kAnnee);
        cahier::ecrireJournal(kAnnee);
        cahier::fixerAujourdhui(cahier::kLundi);
        debuter({kValider, kSupprimer, kModifier, kRemplir});
    }
    void cleanup() { ranger({.horloge = true}); }

    // An entry linked to several classes lists them joined by ", ". An unknown id gives an empty
    // string from the single lookup, and no key at all in the batch map. Callers of the batch form
    // therefore test contains rather than emptiness.
    void classesOfAnEntry() {
        QCOMPARE(GetListeClassesEnseignement(5), QStringLiteral("5A, 6A"));
        QCOMPARE(GetListeClassesEnseignement(1), QStringLiteral("6A"));
        QCOMPARE(GetListeClassesEnseignement(99), QString());
        const auto toutes = ListesClassesEnseignements({1, 4, 5, 99});
        QCOMPARE(toutes.value(5), QStringLiteral("5A, 6A"));
        QCOMPARE(toutes.value(4), QStringLiteral("6B"));
        QVERIFY(!toutes.contains(99));
    }

    void openingShowsTheClassOverThePeriodWithItsFilters() {
        TListeEnseignements f;
        f.Initialiser();
        // From the first of the server's month to the server's date.
        QCOMPARE(f.DateTimePickerDebut->date(), QDate(2031, 3, 1));
        QCOMPARE(f.DateTimePickerFin->date(), cahier::kLundi);
        // Index 0 of the room filter is the "all rooms" entry, which is why resetting the filter
        // uses setCurrentIndex(0).
        QCOMPARE(f.ComboBoxSalle->itemText(0), QStringLiteral("(Toute les Salles)"));
        QCOMPARE(f.ComboBoxClasse->currentText().isEmpty(), false);
        f.DateTimePickerDebut->setDate(cahier::kLundi.addDays(-7));
        // Rows come by date. On the same day, here T1's row comes before T2's. Ids 2 and 5 are the
        // validated ones from the previous week.
        QCOMPARE(lignes(f), (QStringList{"2:10/03:T1:Mathématiques:Oui", "5:11/03:T1:Mathématiques:Oui",
                                         "1:17/03:T1:Mathématiques:Non", "3:17/03:T2:Français:Non"}));
        // The memo and the class label follow the current row, which is the first row after a
        // refresh.
        QCOMPARE(f.DBMemo1->toPlainText(), QStringLiteral("Équations"));
        QCOMPARE(f.LabelListeClasse->text(), QStringLiteral("6A"));
        // Moving to the second row (id 5, linked to two classes) updates ListeClasses to "5A, 6A".
        f.DBGrid1->PositionnerSurLigne(1);
        QCOMPARE(f.ListeClasses, QStringLiteral("5A, 6A"));

        // State 2 keeps only unvalidated rows, state 1 only validated ones and state 0 all of
        // them. Each change reloads the grid without another call.
        f.setEtatEnseignement(2);  // "Non Validé", refreshed at once
        QCOMPARE(lignes(f), (QStringList{"1:17/03:T1:Mathématiques:Non", "3:17/03:T2:Français:Non"}));
        f.setEtatEnseignement(1);
        QCOMPARE(lignes(f).size(), 2);
        f.setEtatEnseignement(0);
        // Criterion 1 searches the teacher's matricule, and the match ignores case: "t2" finds T2.
        f.Liste->setCritere(1);
        f.EditRecherche->setText("t2");
        QCOMPARE(lignes(f), QStringList{"3:17/03:T2:Français:Non"});
        // Switching the criterion empties the search box.
        f.Liste->setCritere(0);
        QCOMPARE(f.EditRecherche->text(), QString());
        // Criterion 0 matches any part of the teacher's name whatever the case, so "diaye" finds
        // T1's three rows.
        f.EditRecherche->setText("diaye");  // typed in capitals, part of the name
        QCOMPARE(lignes(f).size(), 3);
        // The underscore is escaped before reaching LIKE, so it matches a literal "_", which no
        // name contains.
        f.EditRecherche->setText("_");  // a LIKE wildcard matches itself only
        QCOMPARE(lignes(f).size(), 0);
        // With no row left, the class label is emptied rather than keeping the last row's classes.
        QCOMPARE(f.LabelListeClasse->text(), QString());
        f.EditRecherche->clear();
        // No seeded entry took place in "Labo Chimie", so the room filter leaves nothing.
        f.ComboBoxSalle->setCurrentIndex(f.ComboBoxSalle->findText("Labo Chimie"));
        QCOMPARE(lignes(f).size(), 0);
        f.ComboBoxSalle->setCurrentIndex(0);
        // Both dates are inclusive.
        f.DateTimePickerDebut->setDate(cahier::kLundi);
        QCOMPARE(lignes(f).size(), 2);
        // No filter change raised any message box.
        QVERIFY(boxes().take().isEmpty());
    }

    void buttonsFollowTheRightsAtOpeningAndOnEachRow() {
        TListeEnseignements f;
        f.Initialiser();
        f.DateTimePickerDebut->setDate(cahier::kLundi.addDays(-7));
        // Remplir, Tout Valider and Modifier do not depend on the row. Valider and Supprimer are
        // off because the current row is already validated.
        QCOMPARE(boutons(f), QStringLiteral("10110"));  // first row validated
        // Row 2 is id 1, which is unvalidated, so all five buttons come on.
        f.DBGrid1->PositionnerSurLigne(2);
        QCOMPARE(boutons(f), QStringLiteral("11111"));

        // A teacher account may correct at opening without the right, and
        // sees only its own entries (T2 heads no department).
        Session& s = Session::current();
        // A teacher account with no rights at all, viewing the default period.
        s.IsEnseignant = true;
        s.Login = "T2";
        s.Droits = {};
        TListeEnseignements t;
        t.Initialiser();
        QCOMPARE(lignes(t), QStringList{"3:17/03:T2:Français:Non"});
        // At opening only Remplir and Modifier are on for the teacher.
        QCOMPARE(boutons(t), QStringLiteral("10010"));
        t.DBGrid1->PositionnerSurLigne(0);
        // Once a row is positioned, Modifier also goes off, since the teacher lacks the right.
        QCOMPARE(boutons(t), QStringLiteral("10000"));
        // Calling the handler directly, bypassing the disabled button, yields one message box.
        t.BitBtnModifierClick();
        QCOMPARE(boxes().take().size(), 1);

        // The head of the Sciences department sees every mathematics entry.
        s.Login = "T1";
        TListeEnseignements c;
        c.Initialiser();
        c.DateTimePickerDebut->setDate(cahier::kLundi.addDays(-7));
        // Three mathematics rows: T1 sees them as head of department, and T2's French row is left
        // out.
        QCOMPARE(lignes(c).size(), 3);

        // An archive year enables nothing.
        s.IsEnseignant = false;
        s.AnneeActive = false;
        // All four rights are restored, but the inactive year still disables every button.
        s.Droits = {kValider, kSupprimer, kModifier, kRemplir};
        TListeEnseignements a;
        a.Initialiser();
        QCOMPARE(boutons(a), QStringLiteral("00000"));
        // Called directly, each handler shows one message and writes nothing: id 1 stays
        // unvalidated.
        a.BitBtnValiderClick();
        a.BitBtnSupprimerClick();
        QCOMPARE(boxes().take().size(), 2);
        QCOMPARE(valide(1), QStringLiteral("0"));
    }

    void validatingOneRow() {
        auto f = revue();
        f->DBGrid1->Positionner("id", 1);
        // A "no" answer to the question leaves the row unvalidated.
        boxes().answers.enqueue(false);
        f->BitBtnValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Après cette validation, vous ne pourrez plus supprimer "
                                                          "cette enseignement.\r\nConfirmez-vous cette validation?"})});
        QCOMPARE(valide(1), QStringLiteral("0"));
        // A "yes" validates only the current row. Id 3, on the same date, stays at "0".
        boxes().answers.enqueue(true);
        f->BitBtnValiderClick();
        boxes().take();
        QCOMPARE(valide(1), QStringLiteral("1"));
        QCOMPARE(valide(3), QStringLiteral("0"));
        // The label gives the room, the date as yyyy/MM/dd, the subject, the teacher with
        // civility, and the classes. The operation recorded is "Modification".
        QCOMPARE(dernierJournal(),
                 QStringLiteral("Modification|Validation  d'un enseignement du cahier de texte en salle : Salle A1, "
                                "Enseignement du [2031/03/17], Pour la matière [Mathématiques], Par [T1 -- Madame "
                                "N'DIAYE Awa, pour les classes de : 6A]"));
        // A successful validation plays the success sound, exactly once.
        QCOMPARE(sons(), QStringList{kSonSucces});
        // The grid is refreshed, and id 1 keeps its position but now shows "Oui".
        QCOMPARE(lignes(*f).at(2), QStringLiteral("1:17/03:T1:Mathématiques:Oui"));
    }

    // Only the rows on screen: an entry written elsewhere since the last
    // refresh, or one of another class or state, stays as it was.
    void validatingAllTakesExactlyTheRowsShown() {
        auto f = revue();
        // Entry 6 is written after the grid loaded, so it is not among the rows shown and must
        // stay unvalidated.
        cahier::ajouterEntree(kAnnee, 6, cahier::kLundi, "T1", 1, false, {12});
        boxes().answers.enqueue(true);
        f->BitBtnToutValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Après cette validation, vous ne pourrez plus supprimer les "
                                                          "enseignements validés.\r\nConfirmez-vous cette validation?"})});
        QCOMPARE(valide(1), QStringLiteral("1"));
        QCOMPARE(valide(3), QStringLiteral("1"));
        QCOMPARE(valide(6), QStringLiteral("0"));
        QCOMPARE(valide(4), QStringLiteral("0"));  // class 6B
        // The journal lists each validated row as [date**subject**teacher], only ids 1 and 3.
        QCOMPARE(dernierJournal(),
                 QStringLiteral("Modification|Validation du cahier de texte de la salle de (Toute les Salles), "
                                "[[2031/03/17**Mathématiques**T1 -- Madame N'DIAYE Awa], [2031/03/17**Français**T2 -- "
                                "Monsieur O'BRIEN Seán]]"));
        // Now everything shown is validated: nothing to do, no statement.
        QCOMPARE(lignes(*f).size(), 5);
        // Filtering to validated rows leaves nothing to validate. Only an information box is
        // shown: no question and no write.
        f->setEtatEnseignement(1);
        f->BitBtnToutValiderClick();
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"information", "Tous les enseignements affichés sont déjà validés."})});
        // No row at all.
        f->EditRecherche->setText("PERSONNE");
        f->BitBtnToutValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Aucune ligne sélectionnée."})});
    }

    void deletingOnlyWhatIsNotValidated() {
        auto f = revue();
        // Id 2 is validated, so deletion is refused straight away without a confirmation question.
        f->DBGrid1->Positionner("id", 2);
        f->BitBtnSupprimerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Impossible de supprimer un enseignement déjà validé"})});
        QCOMPARE(valide(2), QStringLiteral("1"));

        f->DBGrid1->Positionner("id", 1);
        boxes().answers.enqueue(true);
        f->BitBtnSupprimerClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous cette suppression?"})});
        // After confirmation the row is gone from the table.
        QCOMPARE(valide(1), QStringLiteral("absent"));
        // Its course links go with it.
        QCOMPARE(lire("SELECT COUNT(*) AS n FROM enseignements_cours WHERE id_enseignement = 1").first().integer("n"), 0);
        QCOMPARE(dernierJournal(),
                 QStringLiteral("Suppression|Suppression d'un enseignement du cahier de texte de la classe de , "
                                "Enseignement du [2031/03/17], Pour la matière [Mathématiques], Par [T1 -- Madame "
                                "N'DIAYE Awa, pour les classes de :6A]"));
        // The grid is reloaded after the deletion: four rows minus the deleted one.
        QCOMPARE(lignes(*f).size(), 3);

        // Validated on another workstation after the refresh: kept, and said.
        f->DBGrid1->Positionner("id", 3);
        // The write goes straight to the table, so the grid still shows id 3 as "Non" when the
        // click comes.
        testdb::exec(QStringLiteral("UPDATE %1 SET valide = '1' WHERE id = 3").arg(petiteecole::T(kAnnee, "enseignements")));
        boxes().answers.enqueue(true);
        f->BitBtnSupprimerClick();
        // Two boxes come up: the confirmation first, then an error naming another workstation.
        // Each is checked by kind and substring only.
        const auto b = boxes().take();
        QCOMPARE(b.size(), 2);
        QCOMPARE(b.last().kind, QStringLiteral("error"));
        QVERIFY(b.last().text.contains("autre poste"));
        QCOMPARE(valide(3), QStringLiteral("1"));
        // The refusal also reloads the grid, which now shows id 3 as validated.
        QCOMPARE(lignes(*f).last(), QStringLiteral("3:17/03:T2:Français:Oui"));
    }

    // Deleted or validated on another workstation between the refresh and
    // the click: said, and nothing written or journalled.
    void validatingWhatChangedElsewhere() {
        auto f = revue();
        // The full table name is needed for the writes from testdb::exec and AutrePoste, unlike
        // lire.
        const QString ens = petiteecole::T(kAnnee, "enseignements");
        // A snapshot of the journal, compared at the end to prove that no statement was added.
        const QString journal = dernierJournal();
        const Box question({"yesno", "Après cette validation, vous ne pourrez plus supprimer cette enseignement.\r\n"
                                     "Confirmez-vous cette validation?"});
        // The entry is locked first: deleted while this workstation waits
        // for it, it is seen gone.
        f->DBGrid1->Positionner("id", 1);
        {
            // A second connection on the year database locks row 1 with SELECT ... FOR UPDATE and
            // is given the DELETE to run. attendrePrise returns once that lock is taken, so the
            // click below meets a locked row.
            AutrePoste autre({QStringLiteral("SELECT id FROM %1 WHERE id = 1 FOR UPDATE").arg(ens)}, ConnexionAnnee(),
                             {QStringLiteral("DELETE FROM %1 WHERE id = 1").arg(ens)});
            autre.attendrePrise();
            boxes().answers.enqueue(true);
            f->BitBtnValiderClick();
            // attenteVue confirms that the validation was seen waiting. erreur stays empty when
            // the other connection's statements did not fail.
            QVERIFY(autre.attenteVue());
            QCOMPARE(autre.erreur, QString());
        }
        // The user still gets the question first. The row found gone then gives a specific error,
        // the failure sound, no write and no journal entry.
        QCOMPARE(boxes().take(),
                 (QList<Box>{question, Box({"error", "Cet enseignement a été supprimé depuis un autre poste : il n'a "
                                                     "pas été validé."})}));
        QCOMPARE(sons(), QStringList{kSonEchec});
        QCOMPARE(valide(1), QStringLiteral("absent"));
        QCOMPARE(dernierJournal(), journal);
        QVERIFY(!lignes(*f).join(' ').contains(QStringLiteral("1:17/03")));  // refreshed

        f->DBGrid1->Positionner("id", 3);
        // Validated directly in the table after the refresh: a different error from the deleted
        // case, still with nothing journalled.
        testdb::exec(QStringLiteral("UPDATE %1 SET valide = '1' WHERE id = 3").arg(ens));
        boxes().answers.enqueue(true);
        f->BitBtnValiderClick();
        QCOMPARE(boxes().take(),
                 (QList<Box>{question, Box({"error", "Cet enseignement a déjà été validé depuis un autre poste."})}));
        QCOMPARE(dernierJournal(), journal);
    }

    void validatingAllSkipsWhatChangedElsewhere() {
        auto f = revue();
        const QString ens = petiteecole::T(kAnnee, "enseignements");
        const Box question({"yesno", "Après cette validation, vous ne pourrez plus supprimer les enseignements "
                                     "validés.\r\nConfirmez-vous cette validation?"});
        // Id 1 is deleted after the grid loaded, so the grid still offers it for validation.
        testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id = 1").arg(ens));
        boxes().answers.enqueue(true);
        f->BitBtnToutValiderClick();
        // The skipped entries are counted in a single information box after the others are
        // validated. Here one was skipped.
        QCOMPARE(boxes().take(),
                 (QList<Box>{question, Box({"information", "1 enseignement(s) supprimé(s) ou validé(s) depuis un autre "
                                                           "poste n'ont pas été validés ici."})}));
        QCOMPARE(valide(3), QStringLiteral("1"));
        // The journal names only what this workstation validated.
        QCOMPARE(dernierJournal(),
                 QStringLiteral("Modification|Validation du cahier de texte de la salle de (Toute les Salles), "
                                "[[2031/03/17**Français**T2 -- Monsieur O'BRIEN Seán]]"));

        // Every row shown gone or validated elsewhere: nothing to do.
        f = revue();
        const QString journal = dernierJournal();
        cahier::ajouterEntree(kAnnee, 6, cahier::kLundi, "T1", 1, false, {12});
        f->Rafraichirtab();
        // Validating entry 6 elsewhere leaves nothing for Tout Valider. It gives an error instead
        // of the information box, and journals nothing.
        testdb::exec(QStringLiteral("UPDATE %1 SET valide = '1' WHERE id = 6").arg(ens));
        boxes().answers.enqueue(true);
        f->BitBtnToutValiderClick();
        QCOMPARE(boxes().take(), (QList<Box>{question, Box({"error", "Ces enseignements ont été supprimés ou validés "
                                                                     "depuis un autre poste : aucun n'a été validé."})}));
        QCOMPARE(dernierJournal(), journal);
    }

    void summaryOfAnEntryDeletedElsewhereIsNotWritten() {
        const QString journal = dernierJournal();
        TModificationResumeLecon m;
        // The id is set directly, without opening the review window first.
        m.ID_Enseignement = 5;
        m.MemoResume->setPlainText(QStringLiteral("Corrigé"));
        // The entry is deleted before saving, so the save finds nothing to update.
        testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id = 5").arg(petiteecole::T(kAnnee, "enseignements")));
        boxes().answers.enqueue(true);
        m.BitBtnEnregistrerClick();
        QCOMPARE(boxes().take(),
                 (QList<Box>{Box({"yesno", "Confirmez-vous cette modification?"}),
                             Box({"error", "Cet enseignement a été supprimé depuis un autre poste : le résumé n'a pas "
                                           "été enregistré."})}));
        QCOMPARE(dernierJournal(), journal);
        // The refused save does not accept the dialog.
        QVERIFY(m.result() != QDialog::Accepted);
    }

    void correctingASummaryOpensTheEditWindowFilled() {
        auto f = revue();
        f->DBGrid1->Positionner("id", 5);
        QString titre, etiquette, memo;
        // The handler stands in for the modal run of the edit window. It records what the window
        // was filled with, saves a new summary, and returns the dialog's result as exec would.
        setModalHandler([&](QDialog& d) {
            auto& m = dynamic_cast<TModificationResumeLecon&>(d);
            titre = m.windowTitle();
            etiquette = m.LabelTitre->text();
            // Fields are joined with "|" so that one comparison checks the classes, date, room and
            // id together.
            memo = m.ListeClasse + '|' + m.date_enseignement + '|' + m.CSalle.GetNom() + '|' +
                   QString::number(m.ID_Enseignement);
            m.MemoResume->setPlainText("Corrigé");
            boxes().answers.enqueue(true);
            m.BitBtnEnregistrerClick();
            return m.result();
        });
        f->BitBtnModifierClick();
        boxes().take();
        QCOMPARE(titre, QStringLiteral("VELMIS Horalinea 2019 -- Modification du résumé de la matière"));
        QCOMPARE(etiquette, QStringLiteral("Enseignement de Mathématiques, effectué dans la salle Salle A1, le "
                                           "11/03/2031 par Madame N'DIAYE Awa, pour l(a)es classe(s) de 5A, 6A"));
        QCOMPARE(memo, QStringLiteral("5A, 6A|2031/03/11|Salle A1|5"));  // the journal's date
        // The corrected summary is stored in the table.
        QCOMPARE(lire("SELECT resume FROM enseignements WHERE id = 5").first().text("resume"), QStringLiteral("Corrigé"));
        QCOMPARE(f->DBMemo1->toPlainText(), QStringLiteral("Équations"));  // refreshed, first row current
    }

    void fillingFromTheReviewOpensTheEntryPath() {
        auto f = revue();
        QStringList ouvertes;
        // Each modal dialog's class name is recorded. Returning 0 closes the dialog unaccepted.
        setModalHandler([&](QDialog& d) {
            ouvertes.append(d.metaObject()->className());
            return 0;
        });
        // A non-teacher account first opens the teacher list.
        f->BitBtnRemplirClick();
        Session::current().IsEnseignant = true;
        Session::current().Login = "T1";
        // A teacher account (T1) goes straight to the entry window.
        f->BitBtnRemplirClick();
        QCOMPARE(ouvertes, (QStringList{"TListeEnseignantsForm", "TSaisirCahierDeTexte"}));
    }
};

QTEST_MAIN(TestListeEnseignements)
#include "tst_liste_enseignements.moc"
