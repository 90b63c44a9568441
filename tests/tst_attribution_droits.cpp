// The rights editor: one box per code on its page, the boxes that come and
// go with a box, the select-all boxes, and the save that replaces an
// account's rights in one transaction while keeping the codes no box shows.

#include "admin/DispositionDroits.h"
#include "admin/TAttributionDroitsForm.h"
#include "data/CatalogueDroits.h"
#include "data/Session.h"
#include "support/AutrePoste.h"
#include "support/Banc.h"
#include "support/FailFast.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// The school year whose tables every test here seeds and reads; it goes to Banc and to
// petiteecole::T, which gives each table's name for that year.
const QString kAnnee = QStringLiteral("2038/2039");
using Box = ScriptedDialogs::Box;

// Adds one account row to the year's utilisateur table with a fixed password and the non-teacher
// flag. Etat "1" makes the account active and "0" suspends it, as noActiveAccountOpensNothing
// shows. The values are pasted into the SQL text with arg, so they must hold no quote.
void ajouterCompte(const QString& login, const QString& etat, const QString& nom) {
    testdb::exec(QStringLiteral("INSERT INTO %1 (login, pass, etat, nom, is_enseignant) VALUES ('%2', SHA1('x'), '%3', '%4', '0')")
                     .arg(petiteecole::T(kAnnee, "utilisateur"), login, etat, nom));
}

// Runs one INSERT per code into the year's droits table, so an empty list grants nothing.
void accorder(const QString& login, const QStringList& codes) {
    for (const QString& c : codes)
        testdb::exec(QStringLiteral("INSERT INTO %1 (utilisateur, droit) VALUES ('%2', '%3')")
                         .arg(petiteecole::T(kAnnee, "droits"), login, c));
}

// Reads back the account's stored codes as a set, so comparisons ignore order.
QSet<QString> droitsDe(const QString& login) {
    const QStringList v = valeurs(QStringLiteral("SELECT droit FROM droits WHERE utilisateur = :l"), QStringLiteral("droit"),
                                  {{QStringLiteral("l"), login}});
    return QSet<QString>(v.begin(), v.end());
}

// Turns a list into a set so that ListeDroit can be compared whatever order the editor builds it
// in.
QSet<QString> ensemble(const QStringList& l) {
    return QSet<QString>(l.begin(), l.end());
}

}  // namespace

// Some tests build the editor directly and drive UpdateRights, Case and ListeDroit. Others open it
// through avecEditeur, so that the modal path and the message boxes are exercised too.
class TestAttributionDroits : public Banc {
    Q_OBJECT

    // Opens the editor as the menu does and runs `corps` while it is shown.
    void avecEditeur(const std::function<void(TAttributionDroitsForm&)>& corps) {
        avecFenetre<TAttributionDroitsForm>(corps);
    }

public:
    TestAttributionDroits() : Banc(kAnnee, {.acces = Ouverture::Aucun}) {}

private slots:
    // Runs before each test. It empties the accounts, rights and journal tables and seeds three
    // accounts. adj1 holds two codes with boxes and FUTUR_DROIT_NOTARA_2030, which no box shows;
    // the save tests check that this code survives. The session logs in as admin, and the server
    // token carries the granting right.
    void init() {
        testdb::clearYearTables(kAnnee, {QStringLiteral("utilisateur"), QStringLiteral("droits"), QStringLiteral("journal")});
        // Accounts by name: "Adjoint" (adj1) comes first in the combo.
        ajouterCompte(QStringLiteral("adj1"), QStringLiteral("1"), QStringLiteral("Adjoint"));
        // A second active account; it sorts after "Adjoint" in the combo, so it is index 1.
        ajouterCompte(QStringLiteral("admin"), QStringLiteral("1"), QStringLiteral("Administrateur"));
        // A suspended account with no rights, used as the blank account in the tests that call
        // UpdateRights directly. The combo never lists it.
        ajouterCompte(QStringLiteral("aaa0"), QStringLiteral("0"), QStringLiteral("Aaa suspendu"));
        accorder(QStringLiteral("adj1"), {QStringLiteral("GESTION_CLASSES"), QStringLiteral("FUTUR_DROIT_NOTARA_2030"),
                                          QStringLiteral("NOTE_IMPRESSION")});
        // The session belongs to admin, so switching the combo to index 1 shows the session's own
        // rights.
        Session& s = testdb::openSession(kAnnee);
        s.Login = QStringLiteral("admin");
        // The server lets only a holder of the right save rights.
        const QStringList droitsAdmin{QStringLiteral("ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES")};
        testdb::jetonServeur(s, &droitsAdmin);
        installerServices();
    }
    // Turns inserts into droits back on after failedSaveLeavesThePreviousRightsWhole refuses them,
    // so the next test's init can seed again.
    void cleanup() {
        petiteecole::accepterInsertions(kAnnee, "droits");
        ranger();
    }

    // Walks every page's boxes. Each box must exist under its name and carry a catalogue code. The
    // page must be either the code's own tab or its other tab. The caption is libelle on the
    // code's own tab and autreLibelle on the other tab.
    void everyCodeHasItsBoxWithTheCataloguesCaption() {
        TAttributionDroitsForm f;
        QSet<QString> codes;
        int cases = 0;
        for (const PageDroits& page : PagesEditeurDroits())
            for (const CaseDroit& c : page.cases) {
                QCheckBox* box = f.Case(c.nom);
                QVERIFY2(box, qPrintable(c.nom));
                const DefinitionDroit* d = DefinitionDuDroit(c.code);
                QVERIFY2(d, qPrintable(c.code));
                QVERIFY(d->onglet == page.onglet() || d->autreOnglet == page.onglet());
                QCOMPARE(box->text(), d->onglet == page.onglet() ? d->libelle : d->autreLibelle);
                codes.insert(c.code);
                ++cases;
            }
        // 91 boxes exist, but the distinct codes number only as many as the catalogue. Every
        // catalogue code therefore has a box, and the surplus boxes are second boxes for a code
        // already shown, like the pair in twinBoxesOfOneCodeAgree.
        QCOMPARE(cases, 91);
        QCOMPARE(codes.size(), int(CatalogueDroits().size()));
        // CheckBoxImprimerNotes and CheckBoxGestionDepense both carry NOTE_IMPRESSION, but each
        // shows the caption of its own tab.
        QCOMPARE(f.Case("CheckBoxImprimerNotes")->text(), QStringLiteral("Impression"));
        QCOMPARE(f.Case("CheckBoxGestionDepense")->text(), QStringLiteral("Gestion des dépenses"));
        // On a fresh form the notes select-all box is partly checked, because that page has some
        // boxes ticked and not all of them.
        QCOMPARE(f.Case("CheckBoxToutSelectionnerNotes")->checkState(), Qt::PartiallyChecked);
    }

    // Leaves only the suspended account, so the editor has no account to show.
    void noActiveAccountOpensNothing() {
        testdb::clearYearTables(kAnnee, {QStringLiteral("utilisateur")});
        ajouterCompte(QStringLiteral("aaa0"), QStringLiteral("0"), QStringLiteral("Aaa suspendu"));
        TAttributionDroitsForm::Ouvrir(nullptr);  // the fail-fast handler fails on any window
        // The only effect is one information box. No window opens.
        QCOMPARE(boxes().take(), QList<Box>{Box({"information", "Aucun utilisateur n'est enregistré."})});
    }

    // Opens through the menu path and checks the state shown first.
    void opensOnTheFirstActiveAccountWithItsRights() {
        avecEditeur([&](TAttributionDroitsForm& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("VELMIS Horalinea 2019 - Gestion des droits des utilisateurs"));
            // Only the two active accounts are listed. "Aaa suspendu" would sort first by name, so
            // it is left out by its etat and not by order.
            QCOMPARE(f.ComboBoxUtilisateur->count(), 2);
            QCOMPARE(f.ComboBoxUtilisateur->currentText(), QStringLiteral("Adjoint"));
            // GESTION_CLASSES shows on CheckBoxClasse, and NOTE_IMPRESSION ticks both of its
            // boxes.
            QVERIFY(f.Case("CheckBoxClasse")->isChecked());
            QVERIFY(f.Case("CheckBoxGestionDepense")->isChecked());
            QVERIFY(f.Case("CheckBoxImprimerNotes")->isChecked());
            QVERIFY(!f.Case("CheckBoxNiveau")->isChecked());
            // The tabs are enabled while the year is active;
            // archivedYearDisablesEveryTabButStillSaves covers the opposite case.
            QVERIFY(f.PageControl1->widget(0)->isEnabled());
            // Changing the combo reloads ListeDroit and the boxes from the newly chosen account.
            f.ComboBoxUtilisateur->setCurrentIndex(1);
            // The session's own account, which holds the right to grant rights.
            QCOMPARE(f.ListeDroit, QStringList{"ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES"});
            QVERIFY(!f.Case("CheckBoxClasse")->isChecked());
        });
    }

    // Each row gives the account's starting codes, the box clicked, the box's state afterwards and
    // the full expected code list. Ticking brings the codes a box needs, and unticking drops the
    // codes that need it. The two directions are not mirrors. Ticking the deferred box brings the
    // plain fill code, yet unticking the plain fill box keeps the deferred one.
    void boxesBringAndTakeTheirDependencies_data() {
        QTest::addColumn<QStringList>("depart");
        QTest::addColumn<QString>("boite");
        QTest::addColumn<bool>("coche");
        QTest::addColumn<QStringList>("attendu");
        QTest::newRow("différé amène remplir")
            << QStringList{} << "CheckBoxRemplirCahierDeTexteDIfferer" << true
            << QStringList{"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE", "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"};
        QTest::newRow("décocher remplir garde différé")
            << QStringList{"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE", "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"}
            << "CheckBoxRemplirCahierDeTexte" << false << QStringList{"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE"};
        QTest::newRow("modifier les archives")
            << QStringList{} << "CheckBoxModifierArchive" << true
            << QStringList{"MODIFIER_LES_ARCHIVES", "CONSULTER_LES_ARCHIVES", "IMPRIMER_LES_ARCHIVES"};
        QTest::newRow("décocher consulter les archives")
            << QStringList{"MODIFIER_LES_ARCHIVES", "CONSULTER_LES_ARCHIVES", "IMPRIMER_LES_ARCHIVES"}
            << "CheckBoxConsulterArchive" << false << QStringList{"MODIFIER_LES_ARCHIVES"};
        QTest::newRow("transfert d'élèves")
            << QStringList{} << "CheckBoxTransfertEleve" << true
            << QStringList{"ELEVE_TRANSFERT", "ELEVE_CONSULTATION", "ELEVE_MODIFICATION"};
        // Unticking consultation drops MODIFICATION and AJOUT but keeps TRANSFERT and SUPPRESSION.
        // Ticking transfer, though, brings consultation and modification.
        QTest::newRow("décocher consultation des élèves")
            << QStringList{"ELEVE_CONSULTATION", "ELEVE_MODIFICATION", "ELEVE_TRANSFERT", "ELEVE_SUPPRESSION", "ELEVE_AJOUT"}
            << "CheckBoxConsultationEleve" << false << QStringList{"ELEVE_TRANSFERT", "ELEVE_SUPPRESSION"};
        // Unticking conduct consultation drops both codes that depend on it, leaving the account
        // empty.
        QTest::newRow("décocher consulter la conduite")
            << QStringList{"DISCIPLINE_CONSULTER_CONDUITE", "DISC_SAISIE_ELEVE", "DISCIPLINE_IMPRESSION_BILAN"}
            << "CheckBoxConsulterConduite" << false << QStringList{};
        QTest::newRow("liste des versements")
            << QStringList{} << "CheckBoxImpressionListeVersements" << true
            << QStringList{"IMPRESSION_LISTE_DES_VERSEMENTS", "VERSEMENT_CONSULTATION"};
        QTest::newRow("saisie des notes") << QStringList{} << "CheckBoxSaisirNotes" << true
                                          << QStringList{"NOTE_SAISIE", "NOTE_CONSULTATION"};
        // SAISIE and the transfer-request print go with consultation; MODIFICATION stays.
        QTest::newRow("décocher consultation des notes garde ce qui n'en dépend pas")
            << QStringList{"NOTE_CONSULTATION", "NOTE_SAISIE", "NOTE_MODIFICATION", "NOTE_IMPRESSION_DEMANDE_DE_TRANSFERT"}
            << "CheckBoxConsulterNotes" << false << QStringList{"NOTE_MODIFICATION"};
        // A box with no dependency adds exactly its own code.
        QTest::newRow("sans dépendance") << QStringList{} << "CheckBoxPersonnel" << true << QStringList{"GESTION_PERSONNEL"};
    }
    // The starting codes are granted before UpdateRights, so the boxes and ListeDroit start from
    // them. Then one click is traced.
    void boxesBringAndTakeTheirDependencies() {
        QFETCH(QStringList, depart);
        QFETCH(QString, boite);
        QFETCH(bool, coche);
        QFETCH(QStringList, attendu);
        TAttributionDroitsForm f;
        // An account without rights (the session's holds the right to grant).
        accorder(QStringLiteral("aaa0"), depart);
        f.UpdateRights(QStringLiteral("aaa0"));
        f.Case(boite)->click();
        QCOMPARE(f.Case(boite)->isChecked(), coche);
        QCOMPARE(ensemble(f.ListeDroit), ensemble(attendu));
        // What the boxes show is what will be saved.
        for (const PageDroits& page : PagesEditeurDroits())
            for (const CaseDroit& c : page.cases)
                QCOMPARE(f.Case(c.nom)->isChecked(), f.ListeDroit.contains(c.code));
    }

    // NOTE_IMPRESSION has two boxes on two tabs. Clicking either box ticks or unticks both, and
    // ListeDroit holds the code at most once.
    void twinBoxesOfOneCodeAgree() {
        TAttributionDroitsForm f;
        f.UpdateRights(QStringLiteral("aaa0"));
        f.Case("CheckBoxGestionDepense")->click();
        QVERIFY(f.Case("CheckBoxImprimerNotes")->isChecked());
        QCOMPARE(f.ListeDroit, QStringList{"NOTE_IMPRESSION"});
        f.Case("CheckBoxImprimerNotes")->click();
        QVERIFY(!f.Case("CheckBoxGestionDepense")->isChecked());
        QVERIFY(f.ListeDroit.isEmpty());
    }

    // Starts from adj1's three codes and drives the base page's select-all box through its three
    // states.
    void selectAllTicksAndUnticksItsPage() {
        TAttributionDroitsForm f;
        f.UpdateRights(QStringLiteral("adj1"));
        QCheckBox* tout = f.Case("CheckBoxToutSelectionnerBase");
        tout->click();
        QCOMPARE(tout->checkState(), Qt::Checked);
        // Ticking the base page adds its five other codes to the three held, giving eight.
        QCOMPARE(ensemble(f.ListeDroit),
                 ensemble({"GESTION_CLASSES", "FUTUR_DROIT_NOTARA_2030", "NOTE_IMPRESSION", "GESTION_SECTIONS",
                           "GESTION_NIVEAUX", "GESTION_SALLE_DE_CLASSE", "GESTION_PERSONNEL", "GESTION_MATIERES_LECONS"}));
        f.Case("CheckBoxNiveau")->click();  // one box changed by hand: the page is mixed again
        QCOMPARE(tout->checkState(), Qt::PartiallyChecked);
        // Clicking a partly checked select-all ticks the whole page rather than clearing it.
        tout->click();
        QCOMPARE(tout->checkState(), Qt::Checked);
        // A second click clears every base code. The two codes that belong to no base box are
        // left.
        tout->click();
        QCOMPARE(tout->checkState(), Qt::Unchecked);
        QCOMPARE(ensemble(f.ListeDroit), ensemble({"FUTUR_DROIT_NOTARA_2030", "NOTE_IMPRESSION"}));
        // Notes: ticking brings "Consultation" with "Saisie"; unticking all leaves none.
        f.Case("CheckBoxToutSelectionnerNotes")->click();
        // This is the two codes held before plus fifteen added by the notes page.
        QCOMPARE(f.ListeDroit.size(), 2 + 15);
        f.Case("CheckBoxToutSelectionnerNotes")->click();
        // Clearing the notes page also removes NOTE_IMPRESSION, so only the code with no box
        // remains.
        QCOMPARE(ensemble(f.ListeDroit), ensemble({"FUTUR_DROIT_NOTARA_2030"}));
        // Every page's select-all box acts on its own page.
        f.Case("CheckBoxToutSelectionnerAdministrateur")->click();
        // The administrator page's select-all box adds its own codes and leaves the cleared base
        // page alone.
        QVERIFY(f.ListeDroit.contains("ACTIVER_ANNEE_SCOLAIRE"));
        QVERIFY(!f.ListeDroit.contains("GESTION_NIVEAUX"));
    }

    // adj1 loses GESTION_CLASSES and gains GESTION_NIVEAUX. The saved set keeps
    // FUTUR_DROIT_NOTARA_2030 although no box shows it, and no message box appears.
    void saveKeepsUnknownCodesAndJournalsTheChange() {
        avecEditeur([&](TAttributionDroitsForm& f) {
            f.Case("CheckBoxClasse")->click();
            f.Case("CheckBoxNiveau")->click();
            f.BitBtnEnregistrerClick();
            QVERIFY(boxes().take().isEmpty());
        });
        QCOMPARE(droitsDe(QStringLiteral("adj1")),
                 ensemble({"FUTUR_DROIT_NOTARA_2030", "NOTE_IMPRESSION", "GESTION_NIVEAUX"}));
        const QStringList j = journal();
        // One save writes exactly one journal row, formatted as operation|domain|text. The text
        // lists the old rights, then the new ones after "\r\n". The code added comes last.
        QCOMPARE(j.size(), 1);
        QVERIFY(j.first().startsWith(QStringLiteral("Modification|Administration de la Base de donnees|"
                                                    "Modification des droits de l'utilisateur :  adj1\r\n Anciens Droits : ")));
        QVERIFY(j.first().endsWith(QStringLiteral("\r\nNouveaux Droits : FUTUR_DROIT_NOTARA_2030, NOTE_IMPRESSION, GESTION_NIVEAUX")));
    }

    // When the saved rights equal the stored ones, the table is unchanged and no journal row is
    // written.
    void savingUnchangedRightsWritesNoJournal() {
        avecEditeur([&](TAttributionDroitsForm& f) { f.BitBtnEnregistrer2->click(); });
        QCOMPARE(droitsDe(QStringLiteral("adj1")), ensemble({"GESTION_CLASSES", "FUTUR_DROIT_NOTARA_2030", "NOTE_IMPRESSION"}));
        QVERIFY(journal().isEmpty());
    }

    // Reseeds droits so that adj1 holds only GESTION_CLASSES, which means unticking it leaves the
    // account with nothing.
    void emptyRightsAskFirst() {
        testdb::clearYearTables(kAnnee, {QStringLiteral("droits")});
        accorder(QStringLiteral("adj1"), {QStringLiteral("GESTION_CLASSES")});
        // The session's account keeps the right to grant rights.
        accorder(QStringLiteral("admin"), {QStringLiteral("ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES")});
        const QString question = QStringLiteral("L'utilisateur 'Adjoint' n'aura plus de droits, voulez-vous continuer?");
        avecEditeur([&](TAttributionDroitsForm& f) {
            f.Case("CheckBoxClasse")->click();
            // The scripted box answers "no" to the question. The save is dropped and the boxes are
            // reloaded from the table.
            boxes().answers << false;
            f.BitBtnEnregistrerClick();
            QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", question})});
            QVERIFY(f.Case("CheckBoxClasse")->isChecked());  // reloaded
            QCOMPARE(droitsDe(QStringLiteral("adj1")), ensemble({"GESTION_CLASSES"}));
            f.Case("CheckBoxClasse")->click();
            // With "yes", the same question is asked and the account's rights are deleted.
            boxes().answers << true;
            f.BitBtnEnregistrerClick();
            QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", question})});
        });
        QVERIFY(droitsDe(QStringLiteral("adj1")).isEmpty());
    }

    // Inserts into droits are refused for this test. The error box carries the database message
    // ("refus"). The stored rights stay whole, so the earlier delete of the old rights does not
    // persist, and no journal row is written.
    void failedSaveLeavesThePreviousRightsWhole() {
        petiteecole::refuserInsertions(kAnnee, "droits");
        avecEditeur([&](TAttributionDroitsForm& f) {
            f.Case("CheckBoxNiveau")->click();
            f.BitBtnEnregistrerClick();
            QCOMPARE(boxes().take(),
                     QList<Box>{Box({"error", "Opération annulée. Une erreur s'est produite refus"})});
        });
        QCOMPARE(droitsDe(QStringLiteral("adj1")), ensemble({"GESTION_CLASSES", "FUTUR_DROIT_NOTARA_2030", "NOTE_IMPRESSION"}));
        QVERIFY(journal().isEmpty());
    }

    // Two administrators on one account: each save applies its own ticks
    // and unticks to the rights as they stand, one save after the other.
    void twoAdministratorsKeepEachOthersChanges() {
        // Another connection locks adj1's account row with FOR UPDATE, gives GESTION_SECTIONS and
        // takes NOTE_IMPRESSION. This save then runs. The test requires attenteVue to hold and the
        // other connection to report no error.
        avecEditeur([&](TAttributionDroitsForm& f) {
            f.Case("CheckBoxClasse")->click();  // GESTION_CLASSES taken away
            f.Case("CheckBoxNiveau")->click();  // GESTION_NIVEAUX given
            {
                // The other one is saving its own change to the account.
                const QString droits = petiteecole::T(kAnnee, "droits");
                AutrePoste autre(
                    {QStringLiteral("SELECT login FROM %1 WHERE login = 'adj1' FOR UPDATE")
                         .arg(petiteecole::T(kAnnee, "utilisateur"))},
                    ConnexionAnnee(),
                    {QStringLiteral("INSERT INTO %1 (utilisateur, droit) VALUES ('adj1', 'GESTION_SECTIONS')").arg(droits),
                     QStringLiteral("DELETE FROM %1 WHERE utilisateur = 'adj1' AND droit = 'NOTE_IMPRESSION'").arg(droits)});
                autre.attendrePrise();
                f.BitBtnEnregistrerClick();
                QVERIFY(autre.attenteVue());
                QCOMPARE(autre.erreur, QString());
            }
            QVERIFY(boxes().take().isEmpty());
            // The boxes now show the account as it stands.
            QVERIFY(f.Case("CheckBoxSection")->isChecked());
            QVERIFY(!f.Case("CheckBoxImprimerNotes")->isChecked());
        });
        // Both change sets survive. The other session's change is +SECTIONS −NOTE_IMPRESSION, and
        // this one's is +NIVEAUX −CLASSES. Applied to {FUTUR, CLASSES, NOTE_IMPRESSION}, they give
        // {FUTUR, SECTIONS, NIVEAUX}.
        QCOMPARE(droitsDe(QStringLiteral("adj1")),
                 ensemble({"FUTUR_DROIT_NOTARA_2030", "GESTION_SECTIONS", "GESTION_NIVEAUX"}));
        const QStringList j = journal();
        QCOMPARE(j.size(), 1);
        // The "old" rights in the journal are those read after the other session's change, not
        // those loaded when the editor opened.
        QVERIFY2(j.first().endsWith(QStringLiteral("Anciens Droits : FUTUR_DROIT_NOTARA_2030, GESTION_CLASSES, "
                                                   "GESTION_SECTIONS\r\nNouveaux Droits : FUTUR_DROIT_NOTARA_2030, "
                                                   "GESTION_SECTIONS, GESTION_NIVEAUX")),
                 qPrintable(j.first()));
    }

    // The account and its rights are deleted behind the open editor. The save reports the deletion
    // and writes no rights and no journal row.
    void rightsOfAnAccountDeletedElsewhereAreNotWritten() {
        avecEditeur([&](TAttributionDroitsForm& f) {
            f.Case("CheckBoxNiveau")->click();
            testdb::exec(QStringLiteral("DELETE FROM %1 WHERE login = 'adj1'").arg(petiteecole::T(kAnnee, "utilisateur")));
            testdb::exec(QStringLiteral("DELETE FROM %1 WHERE utilisateur = 'adj1'").arg(petiteecole::T(kAnnee, "droits")));
            f.BitBtnEnregistrerClick();
            QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Ce compte a été supprimé depuis un autre poste : ses "
                                                              "droits n'ont pas été enregistrés."})});
        });
        QVERIFY(droitsDe(QStringLiteral("adj1")).isEmpty());
        QVERIFY(journal().isEmpty());
    }

    // When the year is archived, every tab and every box is disabled. Saving with no ticks changed
    // leaves the seeded rights as they were.
    void archivedYearDisablesEveryTabButStillSaves() {
        Session::current().AnneeActive = false;
        avecEditeur([&](TAttributionDroitsForm& f) {
            for (int i = 0; i < f.PageControl1->count(); ++i)
                QVERIFY(!f.PageControl1->widget(i)->isEnabled());
            QVERIFY(!f.Case("CheckBoxNiveau")->isEnabled());
            f.BitBtnEnregistrerClick();
        });
        QCOMPARE(droitsDe(QStringLiteral("adj1")), ensemble({"GESTION_CLASSES", "FUTUR_DROIT_NOTARA_2030", "NOTE_IMPRESSION"}));
    }
};

// Builds the test runner's main for this class.
QTEST_MAIN(TestAttributionDroits)
#include "tst_attribution_droits.moc"
