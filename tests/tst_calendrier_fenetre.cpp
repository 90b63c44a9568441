// The school calendar window: the year's first and last day of classes and
// weekdays, the holidays with their refusals, the journal of every change,
// the right that opens the changes, and a year database without the
// calendar's tables.

#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/TCCalendrierScolaire.h"
#include "shell/TFormCalendrierScolaire.h"
#include "support/Banc.h"
#include "support/FenetresReference.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace reference;

namespace {

// Year label for this file's own database, distinct from the other test files' years.
const QString kAnnee = QStringLiteral("2048/2049");
using Box = ScriptedDialogs::Box;

// Database identifier used to qualify the tables in the raw SQL below.
QString base() {
    return IdentifiantBaseAnnee(kAnnee);
}

// Renders each stored holiday as "nom|first|last|nature" with ISO dates. Ordering by first day and
// then id keeps equal start dates in a fixed order.
QStringList conges() {
    QStringList textes;
    for (const SqlRow& r : lire(QStringLiteral(
             "SELECT nom, premier_jour, dernier_jour, nature FROM conges_scolaires ORDER BY premier_jour, id")))
        textes.append(QStringList{r.text("nom"), r.date("premier_jour").toString(Qt::ISODate),
                                  r.date("dernier_jour").toString(Qt::ISODate), r.text("nature")}
                          .join('|'));
    return textes;
}

// Fills the holiday panel's fields only; the caller clicks Valider. The nature defaults to
// "Vacances".
void saisirConge(TFormCalendrierScolaire& f, const QString& nom, const QDate& debut, const QDate& fin,
                 const QString& nature = QStringLiteral("Vacances")) {
    f.EditNom->setText(nom);
    f.DateDebutConge->setDate(debut);
    f.DateFinConge->setDate(fin);
    f.ComboNature->setCurrentText(nature);
}

}  // namespace

// Fixture whose helpers are used below: boxes() records the dialogs shown and their scripted
// yes/no answers, cliquer presses a named button, and journal() reads the journal.
class TestCalendrierFenetre : public Banc {
    Q_OBJECT

    std::unique_ptr<TFormCalendrierScolaire> fenetre() {
        // Charger must succeed before Preparer and Rafraichirtab are called. QVERIFY returns with
        // no value on failure, so it runs inside a void lambda: this function returns a pointer.
        auto f = std::make_unique<TFormCalendrierScolaire>();
        [&] { QVERIFY(f->Charger()); }();
        f->Preparer();
        f->Rafraichirtab();
        return f;
    }

public:
    TestCalendrierFenetre() : Banc(kAnnee) {}

private slots:
    // Each test starts with no calendar, no holidays and no journal. It also holds PARAM_GLOBAUX,
    // the right the last test withholds to find the controls disabled.
    void init() {
        testdb::clearYearTables(kAnnee, {"calendrier_scolaire", "conges_scolaires", "journal"});
        debuter({QStringLiteral("PARAM_GLOBAUX")});
    }

    // With no stored year, the window proposes 7/9/2048 and 30/6/2049, and checks the first six
    // weekday boxes: j from 0 to 5 is checked, 6 is not.
    void aNewYearIsProposedTheUsualDatesAndSavedWithItsJournal() {
        auto f = fenetre();
        QCOMPARE(f->DatePremierJour->date(), QDate(2048, 9, 7));
        QCOMPARE(f->DateDernierJour->date(), QDate(2049, 6, 30));
        QCOMPARE(f->DatePremierJour->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        for (int j = 0; j < 7; ++j)
            QCOMPARE(f->CasesJours[j]->isChecked(), j < 6);
        // No holiday before the year's classes are saved.
        cliquer(f.get(), "BoutonNouveau");
        // A holiday is refused until the year's bounds are saved. The panel is closed afterwards,
        // before the year is edited.
        saisirConge(*f, "Congés de Noël", QDate(2048, 12, 19), QDate(2049, 1, 3));
        cliquer(f.get(), "BoutonValider");
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "Enregistrez d'abord le premier et le dernier jour de classe de l'année."})});
        cliquer(f.get(), "BoutonFermerPanneau");

        // Unchecking box 5 stores the mask "1111100". The journal then names Monday to Friday
        // only.
        f->CasesJours[5]->setChecked(false);
        cliquer(f.get(), "BoutonEnregistrerAnnee");
        QVERIFY(boxes().take().isEmpty());
        const TCCalendrierScolaire c = TCCalendrierScolaire::Charger(kAnnee);
        QCOMPARE(c.PremierJour(), QDate(2048, 9, 7));
        QCOMPARE(c.DernierJour(), QDate(2049, 6, 30));
        QCOMPARE(c.JoursDeClasse(), QStringLiteral("1111100"));
        // Each journal line reads "kind|module|text".
        QCOMPARE(journal(), QStringList{"Modification|Gestion des elements de base|Calendrier scolaire : classes du "
                                        "07/09/2048 au 30/06/2049, jours de classe : Lundi, Mardi, Mercredi, Jeudi, "
                                        "Vendredi"});
    }

    // Both refusals leave the year unsaved: a last day before the first, then no weekday checked.
    void theYearsOwnRefusals() {
        auto f = fenetre();
        f->DateDernierJour->setDate(QDate(2048, 9, 1));
        cliquer(f.get(), "BoutonEnregistrerAnnee");
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Le dernier jour de classe ne peut précéder le premier."})});
        f->DateDernierJour->setDate(QDate(2049, 6, 30));
        for (QCheckBox* c : f->CasesJours)
            c->setChecked(false);
        cliquer(f.get(), "BoutonEnregistrerAnnee");
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Cochez au moins un jour de classe dans la semaine."})});
        QVERIFY(!TCCalendrierScolaire::Charger(kAnnee).Defini());
    }

    // Bounds are inclusive. A holiday ending on 19/12 overlaps Noël, and one starting 4/9 or
    // ending 1/7 leaves the year. A blank name is refused. Names are compared ignoring case and
    // runs of spaces, so "congés de  noël" matches.
    void holidayRefusals_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QString>("refus");
        QTest::newRow("empty name") << "   " << QDate(2049, 2, 11) << QDate(2049, 2, 11)
                                    << "Veuillez saisir le nom du congé ou de la fermeture.";
        QTest::newRow("last before first") << "Fête" << QDate(2049, 2, 11) << QDate(2049, 2, 10)
                                           << "Le dernier jour ne peut précéder le premier jour.";
        QTest::newRow("before the year") << "Fête" << QDate(2048, 9, 4) << QDate(2048, 9, 8)
                                         << "Le congé doit tomber dans l'année de classe (du 07/09/2048 au 30/06/2049).";
        QTest::newRow("after the year") << "Fête" << QDate(2049, 6, 30) << QDate(2049, 7, 1)
                                        << "Le congé doit tomber dans l'année de classe (du 07/09/2048 au 30/06/2049).";
        QTest::newRow("overlapping") << "Nouvel an" << QDate(2049, 1, 1) << QDate(2049, 1, 1)
                                     << "Cette période chevauche « Congés de Noël » (du 19/12/2048 au 03/01/2049).";
        QTest::newRow("ending on its first day") << "Veille" << QDate(2048, 12, 18) << QDate(2048, 12, 19)
                                                 << "Cette période chevauche « Congés de Noël » (du 19/12/2048 au 03/01/2049).";
        QTest::newRow("same name") << "congés de  noël" << QDate(2049, 2, 11) << QDate(2049, 2, 11)
                                   << "Il existe déjà un congé portant ce nom.";
    }
    void holidayRefusals() {
        QFETCH(QString, nom);
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QString, refus);
        // The year and Noël are inserted directly. The holiday omits its nature, and conges()
        // reads it back as "Vacances".
        testdb::exec(QStringLiteral("INSERT INTO `%1`.calendrier_scolaire (premier_jour, dernier_jour) VALUES "
                                    "('2048-09-07', '2049-06-30')")
                         .arg(base()));
        testdb::exec(QStringLiteral("INSERT INTO `%1`.conges_scolaires (nom, premier_jour, dernier_jour) VALUES "
                                    "('Congés de Noël', '2048-12-19', '2049-01-03')")
                         .arg(base()));
        auto f = fenetre();
        cliquer(f.get(), "BoutonNouveau");
        saisirConge(*f, nom, debut, fin);
        cliquer(f.get(), "BoutonValider");
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", refus})});
        QCOMPARE(conges(), QStringList{"Congés de Noël|2048-12-19|2049-01-03|Vacances"});
        // After a refusal nothing is stored, and the panel stays in edit mode for correction.
        QVERIFY(f->enEdition());
    }

    void holidaysAreCreatedModifiedAndDeletedWithTheirJournal() {
        testdb::exec(QStringLiteral("INSERT INTO `%1`.calendrier_scolaire (premier_jour, dernier_jour) VALUES "
                                    "('2048-09-07', '2049-06-30')")
                         .arg(base()));
        auto f = fenetre();
        cliquer(f.get(), "BoutonNouveau");
        saisirConge(*f, "Fête de la jeunesse", QDate(2049, 2, 11), QDate(2049, 2, 11), "Jour férié");
        cliquer(f.get(), "BoutonValider");
        // The panel stays open after the first Valider, so the second holiday is entered without
        // pressing Nouveau again.
        saisirConge(*f, "Congés de Noël", QDate(2048, 12, 19), QDate(2049, 1, 3));
        cliquer(f.get(), "BoutonValider");
        QVERIFY(boxes().take().isEmpty());
        // The grid lists Noël first even though it was added second.
        QCOMPARE(colonne(f->Liste->Grille, "nom"), (QStringList{"Congés de Noël", "Fête de la jeunesse"}));
        cliquer(f.get(), "BoutonFermerPanneau");

        // The holiday's own days do not overlap itself when it is modified.
        QVERIFY(f->Liste->Grille->Positionner("nom", "Congés de Noël"));
        cliquer(f.get(), "BoutonModifier");
        QCOMPARE(f->DateDebutConge->date(), QDate(2048, 12, 19));
        // Stretching Noël to 4 January is accepted: its own stored days do not count as an
        // overlap.
        f->DateFinConge->setDate(QDate(2049, 1, 4));
        cliquer(f.get(), "BoutonValider");
        QVERIFY(boxes().take().isEmpty());
        QCOMPARE(conges(), (QStringList{"Congés de Noël|2048-12-19|2049-01-04|Vacances",
                                        "Fête de la jeunesse|2049-02-11|2049-02-11|Jour férié"}));

        // The year cannot shrink past a holiday.
        f->DateDernierJour->setDate(QDate(2049, 2, 10));
        cliquer(f.get(), "BoutonEnregistrerAnnee");
        QCOMPARE(boxes().take(),
                 QList<Box>{Box({"warning", "« Fête de la jeunesse » (du 11/02/2049 au 11/02/2049) tomberait en dehors "
                                            "de l'année de classe : modifiez-le ou supprimez-le d'abord."})});
        QCOMPARE(TCCalendrierScolaire::Charger(kAnnee).DernierJour(), QDate(2049, 6, 30));

        QVERIFY(f->Liste->Grille->Positionner("nom", "Fête de la jeunesse"));
        // true answers yes to the deletion's confirmation.
        boxes().answers.enqueue(true);
        cliquer(f.get(), "BoutonSupprimer");
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", "Confirmez-vous la suppression de ce congé ?"})});
        QCOMPARE(conges(), QStringList{"Congés de Noël|2048-12-19|2049-01-04|Vacances"});
        // Four entries in the order of the actions. The deletion's text omits the nature.
        QCOMPARE(journal(),
                 (QStringList{"Ajout|Gestion des elements de base|Ajout du congé « Fête de la jeunesse » du 11/02/2049 "
                              "au 11/02/2049 (Jour férié)",
                              "Ajout|Gestion des elements de base|Ajout du congé « Congés de Noël » du 19/12/2048 au "
                              "03/01/2049 (Vacances)",
                              "Modification|Gestion des elements de base|Modification du congé « Congés de Noël » du "
                              "19/12/2048 au 04/01/2049 (Vacances)",
                              "Suppression|Gestion des elements de base|Suppression du congé « Fête de la jeunesse » du "
                              "11/02/2049 au 11/02/2049"}));
    }

    // Another workstation shortened the year after the window read it: the
    // holiday is checked against the stored range when it is saved.
    void theYearAsStoredWhenSavingBoundsTheHoliday() {
        // The window reads the year before the UPDATE shortens it. Valider must check against
        // 31/05/2049, the stored value, so the June holiday and any journal entry are refused.
        testdb::exec(QStringLiteral("INSERT INTO `%1`.calendrier_scolaire (premier_jour, dernier_jour) VALUES "
                                    "('2048-09-07', '2049-06-30')")
                         .arg(base()));
        auto f = fenetre();
        testdb::exec(QStringLiteral("UPDATE `%1`.calendrier_scolaire SET dernier_jour = '2049-05-31'").arg(base()));
        cliquer(f.get(), "BoutonNouveau");
        saisirConge(*f, "Fin d'année", QDate(2049, 6, 1), QDate(2049, 6, 30), "Fermeture");
        cliquer(f.get(), "BoutonValider");
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Le congé doit tomber dans l'année de classe (du 07/09/2048 "
                                                            "au 31/05/2049)."})});
        QVERIFY(conges().isEmpty());
        QVERIFY(journal().isEmpty());
    }

    // Both cases must disable editing: an active year without the right, and an archived year with
    // it.
    void withoutTheRightOrInAnArchiveNothingChanges_data() {
        QTest::addColumn<QStringList>("droits");
        QTest::addColumn<bool>("active");
        QTest::newRow("no right") << QStringList{} << true;
        QTest::newRow("archive year") << QStringList{"PARAM_GLOBAUX"} << false;
    }
    void withoutTheRightOrInAnArchiveNothingChanges() {
        QFETCH(QStringList, droits);
        QFETCH(bool, active);
        // Set before fenetre() so the window is built under these rights.
        Session::current().Droits = droits;
        Session::current().AnneeActive = active;
        auto f = fenetre();
        for (QWidget* w : std::initializer_list<QWidget*>{f->BoutonEnregistrerAnnee, f->DatePremierJour,
                                                          f->CasesJours[0], f->BoutonNouveau, f->BoutonModifier,
                                                          f->BoutonSupprimer})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // Closing must stay possible even when nothing can be changed.
        QVERIFY(f->BoutonFermer->isEnabled());
    }

    void aYearWithoutTheCalendarTablesIsToldWhatToRun() {
        // Renames calendrier_scolaire to calendrier_cache. Charger then returns false after
        // exactly one dialog, which names the table and db/annee.sql.
        testdb::RenamedTable cache(TableAnnee(kAnnee, "calendrier_scolaire"), TableAnnee(kAnnee, "calendrier_cache"));
        TFormCalendrierScolaire f;
        QVERIFY(!f.Charger());
        const QList<Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QVERIFY2(vues.first().text.contains("calendrier_scolaire") && vues.first().text.contains("db/annee.sql"),
                 qPrintable(vues.first().text));
    }
};

// The window needs widgets, hence the GUI main.
QTEST_MAIN(TestCalendrierFenetre)
#include "tst_calendrier_fenetre.moc"
