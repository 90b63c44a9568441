// Hours over a period: the period window of both documents, the detailed
// document of one teacher (one line per entry with all its classes) and the
// summary of every teacher, with the "validated only" option, inclusive
// dates and their totals.

#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/HeuresDuesPerdues.h"
#include "records/TImprimeHeuresDuesPerdues.h"
#include "records/TImprimeHoraires.h"
#include "records/TSelectPeriode.h"
#include "report/RenduDocument.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Year code handed to Banc, to ouvrirAnnee and to every loader below, so all the rows these slots
// read and write belong to this one year.
const QString kAnnee = QStringLiteral("2037/2038");
using Box = ScriptedDialogs::Box;

// Each detail line's cells, trimmed and joined by "|".
QStringList lignes(DocumentBande& d, const QStringList& cellules) {
    // Each printed Detail band gives one string, in print order. A cell the band lacks shows as
    // "?", so a misspelt cell name makes the comparison fail instead of dropping a column.
    // Example: cells No=1 and Date=10/03/2031 give "1|10/03/2031".
    QStringList l;
    for (const BandeImprimee* b : d.bandesImprimees(TypeBande::Detail)) {
        QStringList textes;
        for (const QString& c : cellules)
            textes.append(b->texte(c).value_or("?").trimmed());
        l.append(textes.join('|'));
    }
    return l;
}

// Cell names of the detailed document, in the order their texts are joined. Changing this order
// changes every expected line below.
const QStringList kDetail = {"QRDBTextNo",     "QRDBTextDate",    "QRDBTextDebut",    "QRDBTextFin",   "QRDBTextSalle",
                             "QRLabelClasses", "QRDBTextMatiere", "QRDBTextNbHeures", "QRDBTextValide"};
// Cell names of the summary document: number, matricule, names, total hours and validated hours.
const QStringList kResume = {"QRDBTextNo", "QRDBTextMatricule", "QRDBTextNoms", "QRDBTextTotal", "QRDBTextValide"};

// Both footer totals as "total / validated", for example "4H / 2H". Either one reads "?" when its
// label is absent.
QString totaux(DocumentBande& d) {
    return d.texte("QRLabelHeuresTotales").value_or("?") + " / " + d.texte("QRLabelHeuresValidees").value_or("?");
}

}  // namespace

// All slots share the journal that initTestCase seeds once. init resets the session before each
// slot, and cleanup calls ranger with horloge set, since several slots fix today's date through
// cahier::fixerAujourdhui.
class TestHoraires : public Banc {
    Q_OBJECT

    // The period window as the chooser (appel 0) or the menu (1) opens it.
    std::unique_ptr<TSelectPeriode> periode(int appel, const QDate& debut, const QDate& fin) {
        // The window is built but never shown. The slots drive its pickers and check box directly,
        // then ask it for the document.
        auto f = std::make_unique<TSelectPeriode>();
        f->appel = appel;
        // Only the chooser's detailed document is about one teacher. T1 is the teacher whose
        // entries the detail expectations list, while appel 1 leaves CEnseignant unset.
        if (appel == 0)
            f->CEnseignant = TCEnseignant::findByMatricule("T1");
        f->DateTimePickerDebut->setDate(debut);
        f->DateTimePickerFin->setDate(fin);
        return f;
    }

public:
    TestHoraires() : Banc(kAnnee) {}

private slots:
    void initTestCase() {
        ouvrirAnnee(kAnnee);
        cahier::semer(kAnnee);
        cahier::ecrireJournal(kAnnee);
        // An entry of a staff member whose record is gone.
        cahier::ajouterEntree(kAnnee, 7, cahier::kLundi, "PARTI", 4, true, {17});
        // Installation-database row for the year, its dates spanning the March 2031 journal
        // entries the slots read.
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin) VALUES "
                                    "('%1', '1', '2030-09-01', '2031-06-30')")
                         .arg(kAnnee));
        // Configuration row of the school. Its responsable prefix and quality make the "Le
        // Proviseur" label checked in the detailed document.
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom_fr, nom_en, devise_fr, devise_en, boite_postale, telephone, "
                                    "ville, prefixe_qualite_responsable, qualite_responsable) VALUES ('Lycée de Test', "
                                    "'Test High School', 'Travail', 'Work', '12', '222', 'Yaoundé', 'Le', 'Proviseur')")
                         .arg(petiteecole::T(kAnnee, "configuration")));
    }

    // Before each slot the session is an administrator who is not a teacher, on an active year.
    void init() {
        installerServices();
        Session& s = Session::current();
        s.AnneeActive = true;
        s.IsEnseignant = false;
        s.Login = QStringLiteral("admin");
    }
    void cleanup() { ranger({.horloge = true}); }

    void theDetailedDocumentListsOneLinePerEntry() {
        // From the Monday a week before kLundi to kLundi, both days included: the title reads
        // 10/03/2031 - 17/03/2031.
        auto f = periode(0, cahier::kLundi.addDays(-7), cahier::kLundi);
        // A new window starts with "validated only" checked.
        QVERIFY(f->CheckBoxHeureValide->isChecked());
        // The document is prepared afresh after each change to the window. The second call below,
        // made after unchecking, lists more lines.
        auto doc = f->PreparerDocument();
        DocumentBande& d = doc->QuickRep1();
        d.composer();
        QCOMPARE(d.texte("QRLabelTitre").value(),
                 QStringLiteral("Heures de cours effectuées, Période : 10/03/2031 - 17/03/2031"));
        QCOMPARE(d.texte("QRLabelEnseignant").value(), QStringLiteral("T1 -- Madame N'DIAYE Awa"));
        QCOMPARE(d.texte("QRLabelLeProviseur").value(), QStringLiteral("Le Proviseur"));
        // Validated only: totals and validated hours are equal.
        QCOMPARE(lignes(d, kDetail), (QStringList{"1|10/03/2031|08:30|09:30|Salle A1|6A|Mathématiques|1H|Oui",
                                                  "2|11/03/2031|07:30|08:30|Salle A1|5A, 6A|Mathématiques|1H|Oui"}));
        // Two validated entries of 1H each, so both totals are 2H.
        QCOMPARE(totaux(d), QStringLiteral("2H / 2H"));

        // Every entry: the one covering two courses is one line of 2 hours.
        f->CheckBoxHeureValide->setChecked(false);
        doc = f->PreparerDocument();
        DocumentBande& t = doc->QuickRep1();
        t.composer();
        // Entry 3 runs 07:30 to 10:45 and counts 2H, not validated. Its classes cell shows 6A
        // once.
        QCOMPARE(lignes(t, kDetail).last(), QStringLiteral("3|17/03/2031|07:30|10:45|Salle A1|6A|Mathématiques|2H|Non"));
        // 1 + 1 + 2 gives 4H in all, while validated hours stay at 2H.
        QCOMPARE(totaux(t), QStringLiteral("4H / 2H"));
    }

    void datesAreInclusiveAndAReversedPeriodIsEmpty() {
        // Start equal to end: that single day is included and yields its one entry.
        auto f = periode(0, cahier::kLundi, cahier::kLundi);
        f->CheckBoxHeureValide->setChecked(false);
        auto doc = f->PreparerDocument();
        doc->QuickRep1().composer();
        QCOMPARE(lignes(doc->QuickRep1(), {"QRDBTextDate"}), QStringList{"17/03/2031"});
        // Start one day after end: the reversed period lists no line and both totals are 0H.
        f->DateTimePickerDebut->setDate(cahier::kLundi.addDays(1));
        doc = f->PreparerDocument();
        doc->QuickRep1().composer();
        QVERIFY(lignes(doc->QuickRep1(), kDetail).isEmpty());
        QCOMPARE(totaux(doc->QuickRep1()), QStringLiteral("0H / 0H"));
    }

    void theSummaryHasOneLinePerTeacherWithAStaffRecord() {
        // Appel 1 with no teacher set gives the summary over every teacher.
        auto f = periode(1, cahier::kLundi.addDays(-7), cahier::kLundi);
        f->CheckBoxHeureValide->setChecked(false);
        auto doc = f->PreparerDocument();
        DocumentBande& d = doc->QuickRep1();
        d.composer();
        // By surname: ÉBODÉ sorts with the E.
        QCOMPARE(lignes(d, kResume), (QStringList{"1|T3|Monsieur ÉBODÉ Jean|1H|0H", "2|T1|Madame N'DIAYE Awa|4H|2H",
                                                  "3|T2|Monsieur O'BRIEN Seán|1H|0H"}));
        // 6H is the three lines' 1 + 4 + 1. The entry of PARTI, who has no staff record, gives no
        // line.
        QCOMPARE(totaux(d), QStringLiteral("6H / 2H"));
        // With validated hours only, T3 and T2 have none and drop out, and numbering restarts at 1
        // for T1.
        f->CheckBoxHeureValide->setChecked(true);
        doc = f->PreparerDocument();
        doc->QuickRep1().composer();
        QCOMPARE(lignes(doc->QuickRep1(), kResume), QStringList{"1|T1|Madame N'DIAYE Awa|2H|2H"});
        QCOMPARE(totaux(doc->QuickRep1()), QStringLiteral("2H / 2H"));
    }

    void thePdfOfBothDocuments() {
        // The folder and both PDFs are removed when dossier leaves scope. A size above 1000 bytes
        // is the only check made on each file.
        QTemporaryDir dossier;
        for (int appel : {0, 1}) {
            auto f = periode(appel, cahier::kLundi.addDays(-7), cahier::kLundi);
            f->CheckBoxHeureValide->setChecked(false);
            auto doc = f->PreparerDocument();
            const QString chemin = dossier.filePath(QStringLiteral("horaires-%1.pdf").arg(appel));
            ExporterPdf(doc->QuickRep1(), chemin);
            QVERIFY(QFileInfo(chemin).size() > 1000);
        }
    }

    // Hours owed, programmed, recorded and lost, Monday 10 to Monday 17
    // March (8 days; no calendar, so every day counts, 7 a week), today
    // being the 17th. T1's week: Monday slots 1 (two clashing courses, 11
    // and 13: one hour), 2 and 4, Tuesday slot 1 (grouped course 15): 4
    // distinct slots, 7 over the period, owed 18 x 7/4. Entries 3 and 4
    // were written on a Monday against Tuesday's and Wednesday's courses:
    // they count as hours recorded but hold no slot.
    void hoursDueAndLostPerTeacherAndPerClass() {
        // Today is set to the period's last day, so the counts are not cut before its end.
        cahier::fixerAujourdhui(cahier::kLundi);
        const quint64 avant = TAPDataModule::instance().statementCount();
        const HeuresDuesPerdues h = ChargerHeuresDuesPerdues(kAnnee, cahier::kLundi.addDays(-7), cahier::kLundi);
        // The whole load, teachers and classes together, may run at most 5 statements.
        QVERIFY(TAPDataModule::instance().statementCount() - avant <= 5);
        // Occurrences of each weekday in the period: Mondays 10 and 17 give 2, Tuesday 11 gives 1.
        // T1's 7 programmed hours are 3 Monday slots x 2 + 1 Tuesday slot x 1.
        QCOMPARE(h.periode.parJour[0], 2);
        QCOMPARE(h.periode.parJour[1], 1);
        TImprimeHeuresDuesPerdues doc;
        doc.Preparer(h);
        QStringList vues;
        for (const auto& l : doc.Lignes())
            vues.append(l.cellules.join('|'));
        // Écart is owed minus recorded. T1: 31.5 − 4 = 27.5, 6A: 14.4 − 6 = 8.4, teacher total:
        // 67.5 − 6 = 61.5. The class table leaves the validated column empty.
        QCOMPARE(vues, (QStringList{
                           "Par enseignant",
                           "Matricule|Noms|Dues/sem.|Dues|Programmées|Saisies|Validées|Non saisies|Autres causes|Écart",
                           "T3|M. ÉBODÉ Jean|18|18|1|1|0|1|0|17",
                           "T1|Mme N'DIAYE Awa|18|31.5|7|4|2|3|0|27.5",
                           "T2|M. O'BRIEN Seán|18|18|1|1|0|1|0|17",
                           "Total|||67.5|9|6|2|5|0|61.5",
                           "Par classe",
                           "Classe|Libellé|Dues/sem.|Dues|Programmées|Saisies||Non saisies|Autres causes|Écart",
                           "5A|Cinquième A|5|7.5|3|1||2|0|6.5",
                           "6A|Sixième A|9|14.4|8|6||4|0|8.4",
                           "6B|Sixième B|4|4|1|1||1|0|3",
                           "Total|||25.9|12|8||7|0|17.9"}));
        DocumentBande& d = doc.QuickRep1();
        d.composer();
        QCOMPARE(d.texte("QRLabelTitre").value(),
                 QStringLiteral("Heures dues et heures perdues, Période : 10/03/2031 - 17/03/2031"));
        // 8 days at 7 counted days a week is 1.14…, printed to one decimal as 1.1.
        QCOMPARE(d.texte("QRLabelSemaines").value(),
                 QStringLiteral("Semaines de cours de la période : 1.1 (8 jours de classe)"));
        QCOMPARE(d.texte("QRLabelConges").value(), QStringLiteral("Congés et fermetures : aucun"));
        // One printed Detail band per row of Lignes, headings and total rows included.
        QCOMPARE(d.bandesImprimees(TypeBande::Detail).size(), vues.size());

        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("heures-dues.xlsx");
        // The same figures written as a spreadsheet. Only its size is checked.
        ExporterHeuresDuesPerdues(h, chemin);
        QVERIFY(QFileInfo(chemin).size() > 1000);

        // A period outside the school year counts nothing.
        const HeuresDuesPerdues vide = ChargerHeuresDuesPerdues(kAnnee, QDate(2032, 1, 1), QDate(2032, 1, 31));
        QCOMPARE(vide.semaines(), 0.0);
        QCOMPARE(vide.enseignants.first().dues, 0.0);
        QCOMPARE(vide.enseignants.first().saisies, 0);
    }

    // Days stored in another spelling by other workstations or tools count
    // the same hours programmed.
    void hoursProgrammedWhateverTheDaysSpelling() {
        cahier::fixerAujourdhui(cahier::kLundi);
        // Each teacher's and each class's programmed and not-recorded counts, as
        // "code=programmed/not recorded", in the loader's order.
        const auto programmees = [] {
            QStringList vues;
            const HeuresDuesPerdues h = ChargerHeuresDuesPerdues(kAnnee, cahier::kLundi.addDays(-7), cahier::kLundi);
            for (const HeuresEnseignant& e : h.enseignants)
                vues << e.matricule + QLatin1Char('=') + QString::number(e.programmees) + QLatin1Char('/') +
                            QString::number(e.perdues.nonSaisies);
            for (const HeuresClasse& c : h.classes)
                vues << c.classe + QLatin1Char('=') + QString::number(c.programmees) + QLatin1Char('/') +
                            QString::number(c.perdues.nonSaisies);
            return vues;
        };
        const QStringList avant = programmees();
        const QString cours = petiteecole::T(kAnnee, "cours");
        // On leaving, even after a failed comparison, each jour is trimmed and rewritten with its
        // first letter upper case and the rest lower case, so later slots read one spelling.
        const auto remettre = qScopeGuard([&] {
            testdb::exec(QStringLiteral("UPDATE %1 SET jour = CONCAT(UPPER(LEFT(TRIM(jour), 1)), "
                                        "LOWER(SUBSTRING(TRIM(jour), 2)))").arg(cours));
        });
        // Even ids become upper case, odd ids lower case with a leading space, so both variants
        // occur among the courses.
        testdb::exec(QStringLiteral("UPDATE %1 SET jour = IF(id % 2 = 0, UPPER(jour), CONCAT(' ', LOWER(jour)))").arg(cours));
        QCOMPARE(programmees(), avant);
        // Rules out two runs that are equal only because both are empty: T1 keeps 7 programmed, 3
        // not recorded.
        QVERIFY(avant.contains(QStringLiteral("T1=7/3")));
    }

    // The menu opens the summary's period from the first of the server's
    // month to its date; the window stays open after each preview.
    void theMenuOpensThePeriodAndPrintingShowsThePreview() {
        // The summary's default dates derive from today, set here to 17 March 2031.
        cahier::fixerAujourdhui(cahier::kLundi);
        TAccueil accueil;
        QStringList ouvertes;
        // Every modal dialog is recorded by class name and title and answered with 0, so none
        // blocks the slot.
        setModalHandler([&](QDialog& d) {
            ouvertes.append(d.metaObject()->className() + QStringLiteral(" ") + d.windowTitle());
            // For the period window, its appel and dates are recorded, then printing is clicked
            // twice. Each click adds one preview to the record, and the window accepts the second
            // click.
            if (auto* p = qobject_cast<TSelectPeriode*>(&d)) {
                ouvertes.append(QString::number(p->appel) + ' ' + p->DateTimePickerDebut->date().toString(Qt::ISODate) +
                                ' ' + p->DateTimePickerFin->date().toString(Qt::ISODate));
                p->BitBtnImprimerClick();
                p->BitBtnImprimerClick();
            }
            return 0;
        });
        // Opens the summary through its home-screen menu entry, looked up by that key.
        accueil.entree("Horairesrsumsdesenseignementseffectussurunepriodepourlensembledesenseignants1")->trigger();
        // Appel 1, from the first of today's month to today: 2031-03-01 to 2031-03-17. Then two
        // previews, one per click.
        QCOMPARE(ouvertes, (QStringList{"TSelectPeriode VELMIS Horalinea 2019 -- Sélectionnez la période",
                                        "1 2031-03-01 2031-03-17", "QPrintPreviewDialog Horaires résumés",
                                        "QPrintPreviewDialog Horaires résumés"}));
        // No message box appeared during the whole sequence.
        QVERIFY(boxes().take().isEmpty());

        ouvertes.clear();
        // The detailed window for T3 opens as appel 0 with the same default dates. Only its first
        // two records are compared.
        TSelectPeriode::OuvrirDetaille(nullptr, "T3");
        QCOMPARE(ouvertes.mid(0, 2), (QStringList{"TSelectPeriode VELMIS Horalinea 2019 -- Sélectionnez la période",
                                                  "0 2031-03-01 2031-03-17"}));
    }
};

QTEST_MAIN(TestHoraires)
#include "tst_horaires.moc"
