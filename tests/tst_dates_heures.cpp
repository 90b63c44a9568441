// Dates and times as users read and type them: one date format and one
// time format wherever a window or a list shows one, and the date and time
// fields of the windows that have them taking a whole date typed at once.

#include "data/FormatsAffichage.h"
#include "data/Session.h"
#include "personnel/TEnregPers.h"
#include "records/TListeEnseignements.h"
#include "records/TModificationResumeLecon.h"
#include "records/TPriseServicePresenceEffective.h"
#include "records/TSaisirCahierDeTexte.h"
#include "records/TSelectPeriode.h"
#include "report/DocumentBande.h"
#include "schedule/TSelectHeureForm.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/FailFast.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/GrilleSql.h"
#include "ui/ModalRunner.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kAnnee = QStringLiteral("2036/2037");

// The text of a column of the review grid's first row.
QString celluleRevue(const TListeEnseignements& f, const QString& titre) {
    // Walks every column of the grid's model and takes the first whose header equals the title
    // exactly, then reads row 0 only. When no header matches, it returns a marker naming the title
    // instead of an empty string, so a failed comparison shows which column was not found.
    const QAbstractItemModel* m = f.DBGrid1->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titre)
            return m->index(0, c).data().toString();
    return QStringLiteral("<pas de colonne %1>").arg(titre);
}

// The windows whose date or time fields are typed into, as their openers
// leave them.
std::unique_ptr<QWidget> fenetre(const QString& nom) {
    // Names that match none of the five cases fall through to the time picker, as "heure" does.
    // The preset values are what the data rows fall back on: "period, escape" expects the
    // 01/03/2031 set here, and "time, no such hour" expects the 08:00 set at the end.
    if (nom == QLatin1String("saisie")) {
        auto f = std::make_unique<TSaisirCahierDeTexte>();
        f->initElements(QStringLiteral("T1"));
        return f;
    }
    if (nom == QLatin1String("revue")) {
        auto f = std::make_unique<TListeEnseignements>();
        f->Initialiser();
        return f;
    }
    if (nom == QLatin1String("periode")) {
        auto f = std::make_unique<TSelectPeriode>();
        f->DateTimePickerDebut->setDate(QDate(2031, 3, 1));
        // The end field starts on today, 17/03/2031, so "period, month clicked" keeps day 17 and
        // gives 17/01/2031.
        f->DateTimePickerFin->setDate(cahier::kLundi);
        return f;
    }
    if (nom == QLatin1String("presence")) {
        auto f = std::make_unique<TPriseServicePresenceEffective>();
        f->Initialiser(QStringLiteral("T1"), QStringLiteral("Enseignant"));
        f->DateTimePickerDatePriseService->setDate(cahier::kLundi);
        return f;
    }
    if (nom == QLatin1String("personnel")) {
        auto f = std::make_unique<TEnregPers>();
        f->PreparerCreation(true);
        // Typing over this value replaces it, so only its format matters for the "staff record,
        // dashes" row.
        f->DateNaissance->setDate(QDate(1975, 6, 15));
        return f;
    }
    auto f = std::make_unique<TSelectHeureForm>();
    f->setHeure(QTime(8, 0));
    return f;
}

}  // namespace

class TestDatesHeures : public Banc {
    Q_OBJECT

public:
    TestDatesHeures() : Banc(kAnnee) {}

private slots:
    // Runs once for the whole class: the year is opened, seeded and given its lesson log before
    // any test reads it.
    void initTestCase() {
        ouvrirAnnee(kAnnee);
        cahier::semer(kAnnee);
        cahier::ecrireJournal(kAnnee);
    }
    void init() {
        // Today is fixed before each test, which is why a typed future date in the entry window
        // comes back to 17/03/2031.
        cahier::fixerAujourdhui(cahier::kLundi);
        debuter({QStringLiteral("HORA_LINEA_MODIFIER_CAHIER_DE_TEXTE"),
                    QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE")});
    }
    void cleanup() { ranger({.horloge = true}); }

    // Each place that showed a date or a time otherwise ("08:30:00",
    // "2031/03/10", "15-06-1975", a clock with seconds) shows dd/MM/yyyy and
    // HH:mm.
    void placesShowOneDateAndTimeFormat() {
        TListeEnseignements revue;
        revue.Initialiser();
        // 17/03/2031 minus 7 days is 10/03/2031.
        revue.DateTimePickerDebut->setDate(cahier::kLundi.addDays(-7));  // entry 2 first: 10/03, 08:30-09:30
        QString titreResume;
        // Every dialog is rejected, so nothing is saved. The title is taken only from the summary
        // edit dialog, and the lambda's captured string keeps it after the dialog closes.
        setModalHandler([&](QDialog& d) {
            if (auto* r = qobject_cast<TModificationResumeLecon*>(&d))
                titreResume = r->LabelTitre->text();
            return int(QDialog::Rejected);
        });
        // Opens the summary edit of the current row, the first one, so the title read is that of
        // the 10/03 entry.
        revue.BitBtnModifierClick();

        TEnregPers personnel;
        // The 5th of June puts a leading zero on both the day and the month, so "05/06/1975" can
        // only come from dd/MM/yyyy and not from d/M/yyyy.
        personnel.DateNaissance->setDate(QDate(1975, 6, 5));
        TSelectHeureForm heure;
        // The 42 seconds must not show, and the single-digit hour and minute must come out padded,
        // as "07:05".
        heure.setHeure(QTime(7, 5, 42));
        DocumentBande document;
        Bande& pied = document.bande(TypeBande::PiedPage);
        // The footer band is replaced by one holding a single text bound to the printing date.
        // After composer(), document.texte("date") reads what was laid out; "<absent>" marks a
        // missing field.
        pied = Bande(TypeBande::PiedPage, QStringLiteral("pied"), 60);
        pied.texte(QStringLiteral("date"), QRectF(0, 0, 500, 60)).champ = ChampSysteme::DateImpression;
        document.composer();

        // Each lu is read once, when the table is built, after all the windows above have been set
        // up.
        const struct {
            const char* lieu;
            QString lu;
            QString attendu;  // a regular expression, matched whole
        } cas[] = {
            {"review grid, date", celluleRevue(revue, "Date"), "10/03/2031"},
            {"review grid, start", celluleRevue(revue, "Debut"), "08:30"},
            {"review grid, end", celluleRevue(revue, "Fin"), "09:30"},
            {"summary edit title", titreResume, "Enseignement de .*, le 10/03/2031 par .*"},
            {"staff record birth date", personnel.DateNaissance->text(), "05/06/1975"},
            {"time picker", heure.DateTimePickerHeure->text(), "07:05"},
            {"printing date of the footers", document.texte("date").value_or("<absent>"),
             "Imprimé le \\d\\d/\\d\\d/\\d{4} à \\d\\d:\\d\\d"},
            {"a time read from a statement", TexteValeur(QTime(7, 30)), "07:30"},
            {"a date read from a statement", TexteValeur(QDate(2026, 10, 2)), "02/10/2026"},
            {"a TIME column, as the driver gives it", TexteValeur(QStringLiteral("07:30:00")), "07:30"},
            {"a text that is no time", TexteValeur(QStringLiteral("7:30:00 h")), "7:30:00 h"},
            {"nothing read", TexteValeur(QVariant(QMetaType(QMetaType::QDate))), ""},
        };
        // The pattern is wrapped in ^( )$, so only a whole match counts. "08:30:00" therefore
        // fails the pattern "08:30". The failure message names the place and quotes the text that
        // was read.
        for (const auto& c : cas)
            QVERIFY2(QRegularExpression(QStringLiteral("^(%1)$").arg(c.attendu)).match(c.lu).hasMatch(),
                     qPrintable(QStringLiteral("%1: « %2 »").arg(QLatin1String(c.lieu), c.lu)));
    }

    // A whole date typed into a field gives that date, the window hearing
    // of one change only; '\t' is Tab, '\b' Backspace, '\x1b' Escape.
    // "depart" is where the typing starts: "tab" when the field was reached
    // by Tab (Qt selects its first part), a number for the cursor put there
    // by a click.
    void typingAWholeDateGivesIt_data() {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QString>("depart");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<int>("changements");
        // Today is Monday 17/03/2031: a later date is brought back to it by
        // the entry window, but typing 28/02 over 17/03 never passes by
        // 28/03.
        QTest::newRow("entry, past date") << "saisie" << "DateTimePickerDate" << "tab" << "28/02/2031"
                                          << "28/02/2031" << 1;
        // 20/03/2031 is after today, so the entry window brings it back. The field still reports a
        // single change.
        QTest::newRow("entry, future date") << "saisie" << "DateTimePickerDate" << "tab" << "20/03/2031"
                                            << "17/03/2031" << 1;
        QTest::newRow("review, from") << "revue" << "DateTimePickerDebut" << "tab" << "02/10/2030" << "02/10/2030"
                                      << 1;
        // The separators are not needed: eight digits fill day, month and year in turn.
        QTest::newRow("review, digits only") << "revue" << "DateTimePickerFin" << "tab" << "02102030"
                                             << "02/10/2030" << 1;
        QTest::newRow("review, cursor at the start") << "revue" << "DateTimePickerDebut" << "0" << "15/02/2031"
                                                     << "15/02/2031" << 1;
        // The two-digit year 31 is expected to read as 2031.
        QTest::newRow("period, short parts, Tab") << "periode" << "DateTimePickerDebut" << "tab" << "2/3/31\t"
                                                  << "02/03/2031" << 1;
        // Tab leaves the year untouched, so the field keeps 2031 from the end date the opener set.
        QTest::newRow("period, day and month, Tab") << "periode" << "DateTimePickerFin" << "tab" << "5/2\t"
                                                    << "05/02/2031" << 1;
        // In "17/03/2031", cursor position 4 falls between the 0 and the 3 of the month. Typing
        // "01/2031" from there replaces the month and the year and leaves the day at 17.
        QTest::newRow("period, month clicked") << "periode" << "DateTimePickerFin" << "4" << "01/2031"
                                               << "17/01/2031" << 1;
        // There is no 31 February, so the field keeps 17/03/2031 and emits no change.
        QTest::newRow("period, no such date") << "periode" << "DateTimePickerFin" << "tab" << "31/02/2031"
                                              << "17/03/2031" << 0;
        // Backspace removes the typed 3 of "13", and "2" then makes the month 12.
        QTest::newRow("period, backspace") << "periode" << "DateTimePickerDebut" << "tab" << "02/13\b2/2030"
                                           << "02/12/2030" << 1;
        // Escape in mid-typing puts back the opener's 01/03/2031 without a change signal.
        QTest::newRow("period, escape") << "periode" << "DateTimePickerDebut" << "tab" << "02/1\x1b"
                                        << "01/03/2031" << 0;
        QTest::newRow("presence") << "presence" << "DateTimePickerDatePriseService" << "tab" << "01/09/2030"
                                  << "01/09/2030" << 1;
        QTest::newRow("staff record, dashes") << "personnel" << "DateNaissance" << "tab" << "2-10-1980"
                                              << "02/10/1980" << 1;
        QTest::newRow("time, digits only") << "heure" << "DateTimePickerHeure" << "tab" << "0730" << "07:30" << 1;
        QTest::newRow("time, short hour") << "heure" << "DateTimePickerHeure" << "tab" << "7:45" << "07:45" << 1;
        // There is no hour 25, so the field stays at the 08:00 set by fenetre() and counts no
        // change.
        QTest::newRow("time, no such hour") << "heure" << "DateTimePickerHeure" << "tab" << "25:00" << "08:00" << 0;
    }
    void typingAWholeDateGivesIt() {
        QFETCH(QString, fenetre);
        QFETCH(QString, champ);
        QFETCH(QString, depart);
        QFETCH(QString, saisie);
        QFETCH(QString, attendu);
        QFETCH(int, changements);
        // The scope operator is needed because the fetched QString named fenetre hides the
        // function of the same name.
        std::unique_ptr<QWidget> f = ::fenetre(fenetre);
        f->show();
        QApplication::setActiveWindow(f.get());
        // The test waits for the window to be active before giving focus, so the field's focus
        // handling, such as selecting its first part on Tab, takes place before the keys arrive.
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        // The field is looked up by object name. A disabled or missing field fails here, before
        // any typing.
        auto* c = f->findChild<QDateTimeEdit*>(champ);
        QVERIFY(c && c->isEnabled());
        int vus = 0;
        // The counter is connected only after the opener's own setDate calls, so those calls are
        // not counted.
        connect(c, &QDateTimeEdit::dateTimeChanged, this, [&] { ++vus; });
        if (depart == QLatin1String("tab")) {
            c->setFocus(Qt::TabFocusReason);
        } else {
            c->setFocus(Qt::MouseFocusReason);
            // Sets the cursor in the edit's inner line edit, as a click at that place would.
            c->findChild<QLineEdit*>()->setCursorPosition(depart.toInt());
        }
        for (const QChar t : saisie) {
            if (t == QLatin1Char('\t'))
                QTest::keyClick(c, Qt::Key_Tab);
            else if (t == QLatin1Char('\b'))
                QTest::keyClick(c, Qt::Key_Backspace);
            else if (t == QLatin1Char('\x1b'))
                QTest::keyClick(c, Qt::Key_Escape);
            else
                QTest::keyClick(c, t.toLatin1());
        }
        // Three checks follow: the value formatted with the field's own display format, the text
        // it shows, and the number of dateTimeChanged signals.
        QCOMPARE(c->dateTime().toString(c->displayFormat()), attendu);
        QCOMPARE(c->text(), attendu);
        QCOMPARE(vus, changements);
    }
};

QTEST_MAIN(TestDatesHeures)
#include "tst_dates_heures.moc"
