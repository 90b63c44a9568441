// The printed staff lists: the criteria window (lists, refusals,
// confirmation, preview), the query by department, grade, function or the
// whole staff, the seniority column and the head count.

#include "data/Session.h"
#include "personnel/TCriterImpressionListepersonnelForm.h"
#include "personnel/TImp_ListePersonnelForm.h"
#include "report/RenduDocument.h"
#include "support/Banc.h"
#include "support/FailFast.h"
#include "support/FenetresReference.h"
#include "support/PetiteEcole.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// The school year seeded by init, from which every table name is built through petiteecole::T.
const QString kAnnee = QStringLiteral("2040/2041");
using Box = ScriptedDialogs::Box;
using Critere = TImp_ListePersonnelForm::Critere;

// Collects the given element's text from each printed detail band, in print order. A band without
// that element reads "<rien>", so a missing field is distinguished from an empty one.
QStringList colonneImprimee(DocumentBande& d, const QString& element) {
    QStringList textes;
    for (const BandeImprimee* b : d.bandesImprimees(TypeBande::Detail))
        textes << b->texte(element).value_or(QStringLiteral("<rien>"));
    return textes;
}

}  // namespace

class TestListePersonnel : public Banc {
    Q_OBJECT

public:
    // The bench opens with no access. init opens the session itself once the data is in place.
    TestListePersonnel() : Banc(kAnnee, {.acces = Ouverture::Aucun}) {}

private slots:
    // Adds department 3 with nobody in it, and staff member T5 without a department. It also gives
    // T4 no grade or function, plus a status, specialty, professional number, phone and an entry
    // five years back. T1 entered one year back and T2 this year.
    void init() {
        petiteecole::semer(kAnnee);
        const QString personnel = petiteecole::T(kAnnee, "personnel");
        testdb::exec(QStringLiteral("INSERT INTO %1 (num, nom) VALUES (3, 'Sport')").arg(petiteecole::T(kAnnee, "departement")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (mat, nom, pnom) VALUES ('T5', 'ZOA', 'Luc')").arg(petiteecole::T(kAnnee, "personne")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (mat, civilite, dept) VALUES ('T5', 'Monsieur', NULL)").arg(personnel));
        testdb::exec(QStringLiteral("UPDATE %1 SET id_grade = NULL, id_fonction = NULL, stat = 'Vacataire', spec = 'Maths', "
                                    "matricule_professionnel = '12345678', "
                                    "date_entree_administration = CURDATE() - INTERVAL 5 YEAR WHERE mat = 'T4'")
                         .arg(personnel));
        testdb::exec(QStringLiteral("UPDATE %1 SET tel = '699' WHERE mat = 'T4'").arg(petiteecole::T(kAnnee, "personne")));
        testdb::exec(QStringLiteral("UPDATE %1 SET date_entree_administration = CURDATE() - INTERVAL 1 YEAR WHERE mat = 'T1'")
                         .arg(personnel));
        testdb::exec(QStringLiteral("UPDATE %1 SET date_entree_administration = CURDATE() WHERE mat = 'T2'").arg(personnel));
        // The session is opened after the data changes.
        testdb::openSession(kAnnee);
        installerServices();
    }

    void seniorityComparesYearsOnly_data() {
        QTest::addColumn<QVariant>("entree");
        QTest::addColumn<QString>("texte");
        // No entry date prints nothing, and neither does an entry in the reference year itself.
        QTest::newRow("aucune") << QVariant() << "";
        QTest::newRow("cette année") << QVariant(QDate(2026, 1, 2)) << "";
        // Only the years are compared: the last day of the previous year already counts as "1 an",
        // and ten years read "10 ans".
        QTest::newRow("décembre dernier") << QVariant(QDate(2025, 12, 31)) << "1 an";
        QTest::newRow("dix ans") << QVariant(QDate(2016, 9, 1)) << "10 ans";
    }
    void seniorityComparesYearsOnly() {
        QFETCH(QVariant, entree);
        // The reference year is passed in, so these rows do not depend on the current date.
        QTEST(Anciennete(entree, 2026), "texte");
    }

    void wholeStaffLeavesOutThoseWithoutDepartment() {
        TImp_ListePersonnelForm d;
        d.Preparer(Critere::Tout, 0, QStringLiteral("Liste du personnel"), kAnnee);
        d.QuickRep1().composer();
        // T5, who has no department, is left out of the whole-staff list: five people are printed.
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRDBTextMat"), (QStringList{"T3", "T4", "T1", "T2", "TT100"}));
        // The number column counts printed rows from 1.
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRLabelNumero"), (QStringList{"1", "2", "3", "4", "5"}));
        // Seniority is printed for T4 (five years) and T1 (one year). T2, who entered this year,
        // and T3 and TT100 print nothing.
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRLabelAnciennete"), (QStringList{"", "5 ans", "1 an", "", ""}));
        // T4's missing grade and function print as empty text, not "<rien>", so the fields still
        // exist in the band.
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRDBTextGrade"), (QStringList{"PLEG", "", "PLEG", "PLEG", "PLEG"}));
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRDBTextFonction"),
                 (QStringList{"Enseignant", "", "Enseignant", "Enseignant", "Enseignant"}));
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRLabelNom").at(2), QStringLiteral("N'DIAYE Awa"));
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRDBTextTel").at(1), QStringLiteral("699"));
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRDBTextMatProf").at(1), QStringLiteral("12345678"));
        QCOMPARE(d.QuickRep1().texte("QRLabelTitre"), std::optional<QString>(QStringLiteral("Liste du personnel")));
        // The head count equals the number of detail bands printed.
        QCOMPARE(d.QuickRep1().texte("QRLabelEffectif"), std::optional<QString>(QStringLiteral("Soit un effectif de : 5")));
        QCOMPARE(d.QuickRep1().texte("Titre_QRLabelAnciennete"), std::optional<QString>(QStringLiteral("Ancienneté")));
    }

    void criteriaSelectTheirStaff_data() {
        // Criterion 0 is the department, 1 the grade and 2 the function, each with the id to
        // select.
        QTest::addColumn<int>("critere");
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("mats");
        QTest::newRow("département") << 0 << 1 << QStringList{"T3", "T1"};
        // The department added by init has nobody in it, so nothing prints and the head count
        // reads 0.
        QTest::newRow("département vide") << 0 << 3 << QStringList{};
        // Grade and function 1 leave out T4, whose grade and function were cleared in init.
        QTest::newRow("grade") << 1 << 1 << QStringList{"T3", "T1", "T2", "TT100"};
        QTest::newRow("fonction") << 2 << 1 << QStringList{"T3", "T1", "T2", "TT100"};
    }
    void criteriaSelectTheirStaff() {
        QFETCH(int, critere);
        QFETCH(int, id);
        QFETCH(QStringList, mats);
        TImp_ListePersonnelForm d;
        d.Preparer(Critere(critere), id, QStringLiteral("Titre"), kAnnee);
        d.QuickRep1().composer();
        QCOMPARE(colonneImprimee(d.QuickRep1(), "QRDBTextMat"), mats);
        QCOMPARE(d.QuickRep1().texte("QRLabelEffectif"),
                 std::optional<QString>(QStringLiteral("Soit un effectif de : %1").arg(mats.size())));
        // Only the prefix of the system date field is checked, so the test does not depend on the
        // day it runs.
        QVERIFY(d.QuickRep1().texte("QRSysData1").value_or(QString()).startsWith(QStringLiteral("Imprimé le ")));
    }

    void criteriaWindowAsksThenPreviews_data() {
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("premier");
        QTest::addColumn<QString>("imprime");
        QTest::newRow("département") << 0 << "Sélectionnez un Département : " << "VELMIS Horalinea 2019 Sélectionnez un Département"
                                     << "Lettres" << "Liste du personnel par département : Lettres";
        QTest::newRow("grade") << 1 << "Sélectionnez un grade : " << "VELMIS Horalinea 2019 Sélectionnez un grade"
                               << "Professeur" << "Liste du personnel par grade : Professeur";
        QTest::newRow("fonction") << 2 << "Sélectionnez une fonction : " << "VELMIS Horalinea 2019 Sélectionnez une fonction"
                                  << "Enseignant" << "Liste du personnel par fonction : Enseignant";
    }
    void criteriaWindowAsksThenPreviews() {
        QFETCH(int, critere);
        TCriterImpressionListepersonnelForm f(critere);
        // Charger fills the list. The first entry is then current, and its name appears in the
        // printed title.
        QVERIFY(f.Charger());
        QTEST(f.LabelCritere->text(), "libelle");
        QTEST(f.windowTitle(), "titre");
        QTEST(f.ComboBoxCritere->currentText(), "premier");
        // Refusing the confirmation opens no preview.
        boxes().answers << false;
        f.BitBtnValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous l'opération?"})});
        int apercus = 0;
        // Any modal dialog other than the print preview fails the test.
        setModalHandler([&](QDialog& d) {
            if (!qobject_cast<QPrintPreviewDialog*>(&d))
                failUnexpected(d.metaObject()->className());
            ++apercus;
            return 0;
        });
        // Confirming opens exactly one preview.
        boxes().answers << true;
        f.BitBtnValiderClick();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous l'opération?"})});
        QCOMPARE(apercus, 1);
    }

    void emptyCriterionListIsRefused_data() {
        QTest::addColumn<int>("critere");
        QTest::addColumn<QString>("message");
        QTest::newRow("département") << 0 << "Veuillez sélectionner un de partement";
        QTest::newRow("grade") << 1 << "Veuillez sélectionner un grade.";
        QTest::newRow("fonction") << 2 << "Veuillez sélectionner une fonction.";
    }
    void emptyCriterionListIsRefused() {
        QFETCH(int, critere);
        QFETCH(QString, message);
        TCriterImpressionListepersonnelForm f(critere);
        // Without Charger the list is empty, so a criterion-specific warning comes up instead of
        // the question.
        f.BitBtnValiderClick();  // nothing loaded
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", message})});
    }

    void wholeStaffAsksFirstAndExportsToPdf() {
        boxes().answers << false;
        // The whole-staff print asks first. Answering "no" goes no further.
        ImprimerToutLePersonnel();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous l'opération?"})});
        TImp_ListePersonnelForm d;
        d.Preparer(Critere::Tout, 0, QStringLiteral("Liste du personnel"), kAnnee);
        QTemporaryDir dir;
        // Setting HORALINEA_PDF_LISTE keeps the PDF at that path. Otherwise it is written in a
        // temporary directory that is removed with dir.
        const QString pdf = qEnvironmentVariableIsSet("HORALINEA_PDF_LISTE") ? qEnvironmentVariable("HORALINEA_PDF_LISTE")
                                                                            : dir.filePath(QStringLiteral("liste.pdf"));
        ExporterPdf(d.QuickRep1(), pdf);
        // A size above 1000 bytes is taken as proof that real content was written, not just an
        // empty file.
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }
};

QTEST_MAIN(TestListePersonnel)
#include "tst_liste_personnel.moc"
