// The class's lesson chooser in its two modes (teacher change, progression)
// and the progression document: which lessons each account sees, the
// search, the refusals, and every line the document prints.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "records/TImprimeProgression.h"
#include "records/TSelectMatiereForm.h"
#include "report/RenduDocument.h"
#include "schedule/TSelectCls.h"
#include "support/Banc.h"
#include "support/ChoixDesMenus.h"
#include "support/FailFast.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <poppler/qt6/poppler-qt6.h>

#include <memory>

namespace {

// School year that every test opens, and whose tables T(kAnnee, name) names. Preparer receives it,
// and the document's English header line is expected to end with it.
const QString kAnnee = QStringLiteral("2036/2037");
using Box = ScriptedDialogs::Box;
using petiteecole::T;

// Reads field `champ` from each row the grid holds, in grid order. A comparison therefore checks
// the row order as well as the values, and an empty grid gives an empty list.
QStringList colonne(const GrilleSql* grille, const QString& champ) {
    QStringList valeurs;
    for (const SqlRow& row : grille->lignes())
        valeurs.append(row.text(champ));
    return valeurs;
}

// Classes and titles of the modal windows `geste` opens (each answered
// with Rejected).
QStringList fenetresOuvertes(const std::function<void()>& geste) {
    QStringList fenetres;
    // Records each dialog as "class | title" and answers it with Rejected, so nothing the gesture
    // opens waits for a user.
    setModalHandler([&](QDialog& d) {
        fenetres << QString::fromLatin1(d.metaObject()->className()) + QStringLiteral(" | ") + d.windowTitle();
        return int(QDialog::Rejected);
    });
    geste();
    // Puts the failing handler back once the gesture returns, so a modal window opened later in
    // the same test is not silently rejected.
    setModalHandler(failingModalHandler());
    return fenetres;
}

// Lesson log of the small school: course 10 (Monday, slot 1) and course 11
// (Tuesday, slot 2) are 6A mathematics with T1, course 12 6A French with
// T2. Entry 1 covers courses 10 and 11 at once; entry 2 is not validated
// and has a long summary; entry 3 is T2's French; entry 4 is T3's, who
// never taught 6A.
void semerCahier() {
    // Places courses 10, 11 and 12 as described above; the link rows below refer to these ids.
    petiteecole::placerCours(kAnnee, 10, 1, "Lundi", 1, true, {1});
    petiteecole::placerCours(kAnnee, 11, 2, "Mardi", 1, true, {1});
    petiteecole::placerCours(kAnnee, 12, 4, "Lundi", 1, true, {2});
    // Entry 2 repeats its sentence 40 times through REPEAT to get the long summary. Its date
    // (14/09) is earlier than entry 1's (05/10), which decides the printed order checked later.
    testdb::exec(QStringLiteral(
                     "INSERT INTO %1 (id, date, debut, fin, matricule_enseignant, nb_heures, valide, resume) VALUES "
                     "(1, '2036-10-05', '07:30', '09:30', 'T1', 2, '1', 'Les fractions'), "
                     "(2, '2036-09-14', '07:30', '08:30', 'T1', 1, '0', REPEAT('Nombres entiers et décimaux. ', 40)), "
                     "(3, '2036-09-14', '09:45', '10:45', 'T2', 1, '1', 'La conjugaison'), "
                     "(4, '2036-09-15', '07:30', '08:30', 'T3', 1, '1', 'Autre classe')")
                     .arg(T(kAnnee, "enseignements")));
    // Entry 1 is linked to both courses 10 and 11, so it would appear twice if the document joined
    // on courses without collapsing them. Entry 4 is T3's but is linked to course 10.
    testdb::exec(QStringLiteral("INSERT INTO %1 VALUES (1, 10), (1, 11), (2, 10), (3, 12), (4, 10)")
                     .arg(T(kAnnee, "enseignements_cours")));
}

}  // namespace

class TestProgression : public Banc {
    Q_OBJECT

public:
    // The bench is built for the same year that initTestCase seeds.
    TestProgression() : Banc(kAnnee) {}

private slots:
    // Seeds once for the whole run: the year, the small school, the lesson log, and one
    // configuration row whose school names, box, phone and town the document header prints.
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.velmis = false});
        petiteecole::semer(kAnnee);
        semerCahier();
        // The doubled quote is the SQL escape for the apostrophe in the school name. The header
        // later joins boite_postale, telephone and ville as "B.P. 12 Tél. 222 33 Yaoundé".
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, nom_fr, nom_en, devise_fr, devise_en, boite_postale, "
                                    "telephone, ville) VALUES (1, 'Lycée d''Essai', 'Test High School', 'Travail', "
                                    "'Work', '12', '222 33', 'Yaoundé')")
                         .arg(T(kAnnee, "configuration")));
    }
    void init() {
        // Each test starts from fresh services and connecter(false); tests that need another
        // account call connecter again.
        installerServices();
        connecter(false);
    }
    void cleanup() {
        // Tidies after the test and returns to connecter(false), so an account chosen by one row
        // does not carry over into the next test.
        ranger();
        connecter(false);
    }

    void lessonsSeenByAccount_data() {
        // appel is the chooser's mode: 2 is the progression and filters lessons by account, 1 is
        // the teacher change and lists every lesson of the class. The expected lists are in code
        // order.
        QTest::addColumn<int>("appel");
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QStringList>("lecons");
        QTest::newRow("staff sees every lesson") << 2 << false << "admin" << "6A" << QStringList{"FRAN", "MATH"};
        QTest::newRow("teacher sees his own") << 2 << true << "T2" << "6A" << QStringList{"FRAN"};
        QTest::newRow("head sees his department's") << 2 << true << "T1" << "6B" << QStringList{"MATH"};
        QTest::newRow("head sees no other department") << 2 << true << "T1" << "6A" << QStringList{"MATH"};
        QTest::newRow("teacher change is not restricted") << 1 << true << "T2" << "6A" << QStringList{"FRAN", "MATH"};
    }
    void lessonsSeenByAccount() {
        QFETCH(int, appel);
        QFETCH(bool, enseignant);
        QFETCH(QString, login);
        QFETCH(QString, classe);
        QFETCH(QStringList, lecons);
        // Logs in as the row's account before the chooser reads its lessons.
        connecter(enseignant, login);
        TSelectMatiereForm f;
        f.Initialiser(appel, classe);
        QCOMPARE(colonne(f.DBGrid1, "code_lecon"), lecons);
    }

    void searchMatchesAnyPartOfTheTitle() {
        // Runs under the account set in init, in progression mode, so both 6A lessons are listed,
        // with the teachers' names in the order compared next.
        TSelectMatiereForm f;
        f.Initialiser(2, "6A");
        QCOMPARE(colonne(f.DBGrid1, "nom_enseignant"), (QStringList{"Monsieur O'BRIEN Seán", "Madame N'DIAYE Awa"}));
        // "ath" is at the start of neither MATH nor its title, so MATH matching shows the search
        // looks inside the text. The field shows the typed text upper-cased.
        QTest::keyClicks(f.EditRecherche, "ath");
        QCOMPARE(f.EditRecherche->text(), QStringLiteral("ATH"));
        QCOMPARE(colonne(f.DBGrid1, "code_lecon"), QStringList{"MATH"});
        // A typed wildcard matches itself only.
        f.EditRecherche->setText("%");
        QCOMPARE(colonne(f.DBGrid1, "code_lecon"), QStringList{});
        // With no row left, the double click refuses with a warning and plays the failure sound
        // instead of opening anything.
        f.DBGrid1DblClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Vous devez sélectionner un cours."})});
        QCOMPARE(m_services->sounds().played.last(), kSonEchec);
    }

    void doubleClickActsByMode() {
        // The same gesture leads to two different windows. In mode 1 (teacher change), Return on
        // the grid opens the teacher-change form; in mode 2, the Select button opens the print
        // preview titled with the lesson and class.
        TSelectMatiereForm changement;
        changement.Choix = ChoixDesLecons("MenuEDTModifierleresopnsableduncours1", "6A");
        changement.Initialiser(1, "6A");
        changement.EditRecherche->setText("Math");
        QStringList ouvertes = fenetresOuvertes([&] { QTest::keyClick(changement.DBGrid1, Qt::Key_Return); });
        QCOMPARE(ouvertes.size(), 1);
        QVERIFY2(ouvertes.first().startsWith("TModifieEnseignantMatiereForm | "), qPrintable(ouvertes.first()));

        TSelectMatiereForm progression;
        progression.Choix = ChoixDesLecons("Progressiondanslesenseignements1", "6A");
        progression.Initialiser(2, "6A");
        progression.EditRecherche->setText("Math");
        ouvertes = fenetresOuvertes([&] { progression.BitBtnSelectionner->click(); });
        QCOMPARE(ouvertes, QStringList{"QPrintPreviewDialog | " + Session::current().TitreApplication +
                                       " - Progression en Mathématiques, classe de 6A"});
        // Opening the preview shows no message box.
        QVERIFY(boxes().take().isEmpty());
    }

    void classChooserOpensTheLessonChooserInItsMode() {
        // Class-chooser mode 1 opens the lesson chooser in mode 1, and mode 3 opens it in mode 2.
        // Each title is the application title followed by SuffixeTitre of that mode.
        for (int appel : {1, 3}) {
            TSelectCls f;
            f.Choix = ChoixDeLEntree(appel == 1 ? "MenuEDTModifierleresopnsableduncours1"
                                                : "Progressiondanslesenseignements1");
            f.Initialiser(appel);
            // Typing the class's name narrows the class grid before the double click picks a row.
            f.Edit1->setText("Sixième A");
            const QStringList ouvertes = fenetresOuvertes([&] { f.Dbgrid1DblClick(); });
            QCOMPARE(ouvertes, QStringList{"TSelectMatiereForm | " + Session::current().TitreApplication +
                                           TSelectMatiereForm::SuffixeTitre(appel == 1 ? 1 : 2)});
        }
        QCOMPARE(TSelectMatiereForm::SuffixeTitre(1), QStringLiteral(" - Modification du responsable d'un cours."));
    }

    void documentListsTheTeachersEntriesOnce() {
        // Preparer's arguments are year, teacher code, teacher name, class, lesson code and lesson
        // title. The teacher label prints the given name after the code ("T1 -- Madame N'DIAYE
        // Awa").
        TImprimeProgression d;
        d.Preparer(kAnnee, "T1", "Madame N'DIAYE Awa", "6A", "MATH", "Mathématiques");
        // The labels and printed bands are read only after composer has laid out the pages.
        d.QuickRep1().composer();
        QCOMPARE(d.QuickRep1().texte("QRLabelTitre").value(),
                 QStringLiteral("Progression depuis le début de l'année en Mathématiques, classe de 6A"));
        QCOMPARE(d.QuickRep1().texte("QRLabelEnseignant").value(), QStringLiteral("T1 -- Madame N'DIAYE Awa"));
        QCOMPARE(d.QuickRep1().texte("QRLabelNomFr").value(), QStringLiteral("Lycée d'Essai"));
        QCOMPARE(d.QuickRep1().texte("QRLabelAdresseFr").value(), QStringLiteral("B.P. 12 Tél. 222 33 Yaoundé"));
        QCOMPARE(d.QuickRep1().texte("QRLabelAnneeEn").value(), QStringLiteral("Academic year: ") + kAnnee);
        QCOMPARE(d.QuickRep1().texte("QRLabelResume").value(), QStringLiteral("Résumé"));
        QCOMPARE(d.QuickRep1().texte("QRLabelPiedPage").value(),
                 QStringLiteral("VELMIS Horalinea 2019 - Emplois du temps et cahier de texte"));

        // Only T1's entries linked to 6A mathematics count here: entries 1 and 2. T3's entry 4 is
        // left out even though it is linked to course 10.
        const auto lignes = d.QuickRep1().bandesImprimees(TypeBande::Detail);
        QCOMPARE(lignes.size(), 2);  // entry 1 covers two courses: one line
        QStringList textes;
        for (const BandeImprimee* b : lignes) {
            QStringList cellules;
            for (const char* nom : {"QRDBTextNo", "QRDBTextDate", "QRDBTextDebut", "QRDBTextFin", "QRDBTextNbH",
                                    "QRDBTextValide"})
                cellules << b->texte(QString::fromLatin1(nom)).value();
            textes << cellules.join('|');
        }
        // The first cell is a running number, not the entry id. The earlier-dated entry 2 comes
        // first and prints as 1. Dates print as dd/MM/yyyy, hours with H, and valide '0' and '1'
        // as Non and Oui.
        QCOMPARE(textes, (QStringList{"1|14/09/2036|07:30|08:30|1H|Non", "2|05/10/2036|07:30|09:30|2H|Oui"}));
        // The long summary is printed whole: its line grows, and every cell
        // of the line with it.
        const BandeImprimee* longue = lignes.first();
        QVERIFY(longue->texte("QRDBTextResume")->startsWith("Nombres entiers"));
        // The long line must exceed 150 and the number cell must stretch to its full height, while
        // the short line keeps 55.
        QVERIFY2(longue->rect.height() > 150, qPrintable(QString::number(longue->rect.height())));
        QCOMPARE(longue->element("QRDBTextNo")->rect.height(), longue->rect.height());
        QCOMPARE(lignes.last()->rect.height(), 55.0);
    }

    void lessonWithoutEntriesPrintsTheHeaderOnly() {
        // No entry exists for 5A history. Composing still gives a single page holding the header
        // and no detail line.
        TImprimeProgression d;
        d.Preparer(kAnnee, "T2", "Monsieur O'BRIEN Seán", "5A", "HIST", "Histoire");
        d.QuickRep1().composer();
        QCOMPARE(d.QuickRep1().pages().size(), 1);
        QVERIFY(d.QuickRep1().bandesImprimees(TypeBande::Detail).isEmpty());
        QCOMPARE(d.QuickRep1().texte("QRLabelNomEn").value(), QStringLiteral("Test High School"));
    }

    void documentExportsToPdf() {
        TImprimeProgression d;
        d.Preparer(kAnnee, "T1", "Madame N'DIAYE Awa", "6A", "MATH", "Mathématiques");
        // The file name is built from the class and the lesson code.
        QCOMPARE(d.NomDeFichier(), QStringLiteral("Progression_6A_MATH"));
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("horalinea_progression.pdf"));
        ExporterPdf(d.QuickRep1(), chemin);
        // A size above 1000 bytes is the only check that the export wrote a real document.
        QVERIFY(QFileInfo(chemin).size() > 1000);
    }

    // A progression longer than a page: the school's header heads every
    // page, the title and the teacher the first one only.
    void schoolHeaderOnEveryPage() {
        const QString entrees = T(kAnnee, "enseignements");
        const QString liens = T(kAnnee, "enseignements_cours");
        // The guard deletes the extra entries and their links (ids 100 and up) however the test
        // ends, including when a QVERIFY returns early. Later tests then see only the four seeded
        // entries.
        auto retirer = qScopeGuard([&] {
            testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id_enseignement >= 100").arg(liens));
            testdb::exec(QStringLiteral("DELETE FROM %1 WHERE id >= 100").arg(entrees));
        });
        // Forty one-hour entries on consecutive days from 1 November 2036, each with a 12-fold
        // summary and linked to course 10. This is enough to run past one page; id and date are
        // bound as parameters.
        for (int i = 0; i < 40; ++i) {
            const SqlParams valeurs{{QStringLiteral("id"), 100 + i},
                                    {QStringLiteral("date"), QDate(2036, 11, 1).addDays(i)}};
            TAPDataModule::instance().execute(
                Connexion::Annee,
                QStringLiteral("INSERT INTO %1 (id, date, debut, fin, matricule_enseignant, nb_heures, valide, resume) "
                               "VALUES (:id, :date, '07:30', '08:30', 'T1', 1, '0', REPEAT('Exercices. ', 12))")
                    .arg(entrees),
                valeurs);
            TAPDataModule::instance().execute(Connexion::Annee,
                                              QStringLiteral("INSERT INTO %1 VALUES (:id, 10)").arg(liens),
                                              {{QStringLiteral("id"), 100 + i}});
        }
        TImprimeProgression d;
        d.Preparer(kAnnee, "T1", "Madame N'DIAYE Awa", "6A", "MATH", "Mathématiques");
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("progression.pdf"));
        ExporterPdf(d.QuickRep1(), chemin);
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(chemin);
        QVERIFY(pdf);
        // More than one page is needed for the per-page header checks below to mean anything.
        QVERIFY2(pdf->numPages() >= 2, qPrintable(QString::number(pdf->numPages())));
        for (int p = 0; p < pdf->numPages(); ++p) {
            // Without blanks: a header line wraps where its column ends.
            const QString texte = pdf->page(p)->text(QRectF()).remove(QRegularExpression(QStringLiteral("\\s")));
            // The school's header lines must appear on every page, compared without blanks.
            for (const char* ligne : {"REPUBLIQUEDUCAMEROUN", "Lycéed'Essai", "TestHighSchool", "B.P.12Tél.22233"})
                QVERIFY2(texte.contains(QString::fromUtf8(ligne)),
                         qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(QString::fromUtf8(ligne))));
            // The title appears on the first page and on no other.
            QCOMPARE(texte.contains(QStringLiteral("Progressiondepuis")), p == 0);
            QVERIFY(texte.contains(QStringLiteral("Résumé")));  // the column titles too
        }
    }

    void readFailureIsShownAndOpensNothing() {
        const ChoixLigne imprimer = ChoixDesLecons("Progressiondanslesenseignements1", "6A");
        // Renaming the entries table makes the document's read fail when the chooser's double
        // click prepares it.
        testdb::RenamedTable cache(T(kAnnee, "enseignements"), T(kAnnee, "enseignements_cache"));
        TSelectMatiereForm f;
        f.Choix = imprimer;
        f.Initialiser(2, "6A");
        f.EditRecherche->setText("Math");
        // The failure opens no window and shows exactly one error box, beginning with the standard
        // cancellation text and a CRLF.
        QVERIFY(fenetresOuvertes([&] { f.DBGrid1DblClick(); }).isEmpty());
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QCOMPARE(vues.first().kind, QStringLiteral("error"));
        QVERIFY(vues.first().text.startsWith("Une erreur est survenue. Opération annulée.\r\n"));
    }
};

// Generates main() for running TestProgression.
QTEST_MAIN(TestProgression)
#include "tst_progression.moc"
