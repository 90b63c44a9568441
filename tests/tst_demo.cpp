// The demo school as a new user finds it on the day it was seeded: the year
// in progress with its lesson log up to the day before, and the lesson-log
// windows and hours documents opening on this month's entries, some of
// them missing and some not validated yet. The seeder is run as the demo
// runs it, on a fixed day.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/HeuresDuesPerdues.h"
#include "records/TImprimeHoraires.h"
#include "records/TListeEnseignements.h"
#include "records/TSelectPeriode.h"
#include "report/DocumentBande.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/ScriptedDialogs.h"
#include "support/Semeur.h"
#include "support/TestDatabase.h"
#include "model/TCClasse.h"
#include "ui/EntityItems.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A Sunday: the log stops on Saturday 12 December.
const QDate kJour(2026, 12, 13);
const QString kAnnee = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");
// The demo's teacher account (matricules start with the year's digits).
const QString kEnseignant = QStringLiteral("27Z01");

SqlRows lignes(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Annee, sql);
}

QString periode(const QDateEdit* debut, const QDateEdit* fin) {
    return debut->date().toString(Qt::ISODate) + QLatin1Char(' ') + fin->date().toString(Qt::ISODate);
}

// The "Validé" cell of each line of an hours document.
QStringList etats(TImprimeHoraires& document) {
    DocumentBande& d = document.QuickRep1();
    d.composer();
    QStringList l;
    for (const BandeImprimee* b : d.bandesImprimees(TypeBande::Detail))
        l.append(b->texte(QStringLiteral("QRDBTextValide")).value_or(QStringLiteral("?")).trimmed());
    return l;
}

// Shows a class in the review as a user picks it: its section, its level,
// then itself.
bool montrerClasse(TListeEnseignements& f, const QString& code) {
    for (int s = 0; s < f.ComboBoxSection->count(); ++s) {
        f.ComboBoxSection->setCurrentIndex(s);
        f.ComboBoxSectionChange();
        for (int n = 0; n < f.ComboBoxNiveau->count(); ++n) {
            f.ComboBoxNiveau->setCurrentIndex(n);
            f.ComboBoxNiveauChange();
            for (int c = 0; c < f.ComboBoxClasse->count(); ++c)
                if (ElementA<TCClasse>(f.ComboBoxClasse, c)->GetCode() == code) {
                    f.ComboBoxClasse->setCurrentIndex(c);
                    return true;
                }
        }
    }
    return false;
}

}  // namespace

class TestDemo : public Banc {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        testdb::recreateVelmis();
        for (const QString& annee : {kAnnee, kArchive})
            testdb::recreateYear(annee);
        // No year named: the seeder takes the year in progress on that day.
        QString sortie;
        QVERIFY2(testdb::lancerSemeur({"--jour", kJour.toString(Qt::ISODate), "--taille", "demo", "--comptes",
                                       m_dir.filePath(QStringLiteral("comptes.txt"))},
                                      &sortie) == 0,
                 qPrintable(sortie));
        testdb::openSession(kAnnee);
    }
    void cleanupTestCase() {
        testdb::dropYear(kAnnee);
        testdb::dropYear(kArchive);
    }

    void init() {
        installerServices();
        cahier::fixerAujourdhui(kJour);
    }
    void cleanup() { ranger({.horloge = true}); }

    void theYearInProgressWithItsLogUpToTheDayBefore() {
        const SqlRows annees = TAPDataModule::instance().select(
            Connexion::Installation, QStringLiteral("SELECT code, active FROM annee_scolaire ORDER BY code"));
        QCOMPARE(annees.size(), 2);
        QCOMPARE(annees[0].text("code") + annees[0].text("active"), kArchive + QLatin1Char('0'));
        QCOMPARE(annees[1].text("code") + annees[1].text("active"), kAnnee + QLatin1Char('1'));
        const SqlRow cahier =
            lignes("SELECT MIN(date) AS premier, MAX(date) AS dernier, "
                   "SUM(date >= '2026-12-06' AND valide = '1') AS recentes_validees, "
                   "SUM(date >= '2026-12-06' AND valide = '0') AS recentes_en_attente, "
                   "SUM(date < '2026-12-06' AND valide = '1') / SUM(date < '2026-12-06') AS part_validee "
                   "FROM enseignements")
                .first();
        QCOMPARE(cahier.date("premier"), QDate(2026, 9, 7));  // the first Monday of September
        QCOMPARE(cahier.date("dernier"), QDate(2026, 12, 12));
        // The censor has gone through about half of the last week only.
        QVERIFY(cahier.integer("recentes_validees") > 0);
        QVERIFY(cahier.integer("recentes_en_attente") > 0);
        QVERIFY(cahier.text("part_validee").toDouble() > 0.8);
        // The archive keeps the first weeks of its own year.
        const SqlRow archive = lignes("SELECT MIN(date) AS premier, MAX(date) AS dernier FROM " +
                                      TableAnnee(kArchive, QStringLiteral("enseignements")))
                                   .first();
        QCOMPARE(archive.date("premier"), QDate(2025, 9, 1));
        QVERIFY(archive.date("dernier") < QDate(2025, 10, 1));
    }

    // "Cahier de texte › Consulter" and the detailed hours of the teacher,
    // opened as the administrator and as the teacher.
    void theWindowsOpenOnThisMonthsEntries_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("enseignant");
        QTest::newRow("admin") << "admin" << false;
        QTest::newRow("teacher") << kEnseignant << true;
    }
    void theWindowsOpenOnThisMonthsEntries() {
        QFETCH(QString, login);
        QFETCH(bool, enseignant);
        Session& s = Session::current();
        s.Login = login;
        s.IsEnseignant = enseignant;

        QStringList vu;
        setModalHandler([&](QDialog& d) {
            if (auto* f = qobject_cast<TListeEnseignements*>(&d)) {
                // A teacher sees the entries of their own courses: in a
                // class of theirs.
                if (enseignant && !montrerClasse(*f, lignes("SELECT MIN(code_classe) AS c FROM classe_lecon WHERE "
                                                            "matricule_enseignant = '" + kEnseignant + "'")
                                                         .first()
                                                         .text("c")))
                    vu << QStringLiteral("classe introuvable");
                QStringList etatsCahier;
                for (const SqlRow& r : f->DBGrid1->lignes())
                    etatsCahier.append(r.text("valide"));
                vu << periode(f->DateTimePickerDebut, f->DateTimePickerFin)
                   << QStringLiteral("Oui %1").arg(etatsCahier.contains("Oui"))
                   << QStringLiteral("Non %1").arg(etatsCahier.contains("Non"));
            } else if (auto* p = qobject_cast<TSelectPeriode*>(&d)) {
                vu << periode(p->DateTimePickerDebut, p->DateTimePickerFin);
                // Validated hours only, as the window opens; then every hour.
                const QStringList validees = etats(*p->PreparerDocument());
                p->CheckBoxHeureValide->setChecked(false);
                const QStringList toutes = etats(*p->PreparerDocument());
                vu << QStringLiteral("Oui %1").arg(!validees.isEmpty() && !validees.contains("Non"))
                   << QStringLiteral("Non %1").arg(toutes.contains("Non") && toutes.size() > validees.size());
            }
            return 0;
        });
        const QStringList attendu{"2026-12-01 2026-12-13", "Oui 1", "Non 1"};
        TListeEnseignements::Ouvrir(nullptr);
        QCOMPARE(vu, attendu);
        vu.clear();
        TSelectPeriode::OuvrirDetaille(nullptr, kEnseignant);
        QCOMPARE(vu, attendu);
        QVERIFY(m_services->dialogs().take().isEmpty());
    }

    // The summary of every teacher and the hours owed and lost, over the
    // period the window opens on.
    void theHoursReportsShowMissingAndUnvalidatedHours() {
        std::optional<HeuresDuesPerdues> heures;
        int lignesResume = 0;
        setModalHandler([&](QDialog& d) {
            auto* p = qobject_cast<TSelectPeriode*>(&d);
            if (!p)
                return 0;
            lignesResume = int(etats(*p->PreparerDocument()).size());
            heures = ChargerHeuresDuesPerdues(kAnnee, p->DateTimePickerDebut->date(), p->DateTimePickerFin->date());
            return 0;
        });
        TSelectPeriode::OuvrirResume(nullptr);
        QVERIFY(heures);
        QCOMPARE(heures->debut(), QDate(2026, 12, 1));
        QVERIFY(lignesResume > 10);
        int programmees = 0, saisies = 0, validees = 0;
        for (const HeuresEnseignant& e : heures->enseignants) {
            programmees += e.programmees;
            saisies += e.saisies;
            validees += e.validees;
        }
        // Some courses were not logged, some entries are not validated, and
        // most of the month is both logged and validated.
        QVERIFY2(programmees > saisies && saisies > validees && validees > saisies / 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(programmees).arg(saisies).arg(validees)));
        QVERIFY(saisies > programmees * 3 / 4);
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
