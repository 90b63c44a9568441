// Hours owed and lost over periods of a year with a school calendar, with
// figures worked out by hand; the holidays the hours documents name; one
// rule for the weekly hours owed; the calendar export read back by libical.
//
// T4 owes 18 hours a week (PLEG) and is programmed for exactly 18 distinct
// slots, Monday to Friday: Monday 1, 2, 4, 5 (slot 1 twice: 6_X and, in a
// clashing course, 6B), Tuesday 1, 2, 4 and 5 (one course for 6_X and 6B
// together), Wednesday and Thursday 1, 2, 4, 5, Friday 1, 2. 6_X has 18
// slots a week (18 owed), 6B two (2 owed). Classes from Monday 2 September
// 2030, Monday to Saturday; 19 March 2031 is a public holiday. T4 logged
// every course of the weeks of 10 and 17 March (the clashing pair in one
// entry of one hour), none after.

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/Session.h"
#include "model/ExportICalendar.h"
#include "data/TParametre.h"
#include "model/HeuresDuesPerdues.h"
#include "model/Jours.h"
#include "model/TCEnseignant.h"
#include "model/Timp_emploi_cls.h"
#include "records/TImprimeHeuresDuesPerdues.h"
#include "records/TImprimeHoraires.h"
#include "support/Banc.h"
#include "support/CahierDeTexte.h"
#include "support/PetiteEcole.h"
#include "support/TestDatabase.h"

#include <QTimeZone>
#include <QtTest>

#include <libical/ical.h>

namespace {

const QString kAnnee = QStringLiteral("2030/2031");

QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

struct CoursFixe {
    int id;
    int jour;  // 1 Monday
    int heure;
    QList<int> allocations;
};

// 6 is 6_X-HIST-T4, 7 is 6B-HIST-T4.
QList<CoursFixe> coursDeT4() {
    QList<CoursFixe> liste;
    const QList<QList<int>> heures = {{1, 2, 4, 5}, {1, 2, 4}, {1, 2, 4, 5}, {1, 2, 4, 5}, {1, 2}};
    for (int j = 0; j < heures.size(); ++j)
        for (int h : heures[j])
            liste.append({100 + 10 * j + h, j + 1, h, {6}});
    liste.append({150, 1, 1, {7}});     // clashes with 101
    liste.append({151, 2, 5, {6, 7}});  // grouped
    return liste;
}

// One entry per course of the week starting on `lundi`, on school days
// only; the clashing pair in one entry of one hour.
void journaliser(const QDate& lundi, int& id) {
    for (const CoursFixe& c : coursDeT4()) {
        if (c.id == 150)
            continue;
        const QDate jour = lundi.addDays(c.jour - 1);
        if (jour == QDate(2031, 3, 19))
            continue;
        QList<int> cours{c.id};
        if (c.id == 101)
            cours.append(150);
        cahier::ajouterEntree(kAnnee, id++, jour, QStringLiteral("T4"), 1, true, cours);
    }
}

QString chiffres(double dues, int programmees, int saisies, int nonSaisies, double ecart) {
    return QStringList{TexteHeures(dues), QString::number(programmees), QString::number(saisies),
                       QString::number(nonSaisies), TexteHeures(ecart)}
        .join('|');
}

}  // namespace

class TestHeuresDues : public Banc {
    Q_OBJECT

public:
    TestHeuresDues() : Banc(kAnnee) {}

private slots:
    void initTestCase() {
        ouvrirAnnee(kAnnee);
        petiteecole::semer(kAnnee);
        testdb::exec(QStringLiteral("DELETE FROM %1").arg(T("classe_lecon")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, "
                                    "volume_horaire_hebdomadaire, id_salle) VALUES (6, '6_X', 'HIST', 'T4', 18, 3), "
                                    "(7, '6B', 'HIST', 'T4', 2, 3)")
                         .arg(T("classe_lecon")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (5, '10:45', '11:45', '0'), "
                                    "(6, '11:45', '12:45', '0')")
                         .arg(T("heures")));
        for (const CoursFixe& c : coursDeT4())
            petiteecole::placerCours(kAnnee, c.id, c.heure, kNomsJours.at(c.jour - 1), 3, true, c.allocations);
        testdb::exec(QStringLiteral("INSERT INTO %1 (premier_jour, dernier_jour, jours_de_classe) VALUES "
                                    "('2030-09-02', '2031-06-30', '1111110')")
                         .arg(T("calendrier_scolaire")));
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom, premier_jour, dernier_jour, nature) VALUES "
                                    "('Fête de test', '2031-03-19', '2031-03-19', 'Jour férié'), "
                                    "('Congés de Pâques', '2031-04-12', '2031-04-27', 'Vacances')")
                         .arg(T("conges_scolaires")));
        int id = 1;
        journaliser(QDate(2031, 3, 10), id);
        journaliser(QDate(2031, 3, 17), id);
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin) VALUES "
                                    "('%1', '1', '2030-09-01', '2031-07-31')")
                         .arg(kAnnee));
        testdb::exec(QStringLiteral("INSERT INTO %1 (nom_fr, heure_du_edt) VALUES ('Lycée de Test', '1')")
                         .arg(T("configuration")));
    }

    void init() {
        installerServices();
        Session::current().AnneeActive = true;
    }
    void cleanup() {
        testdb::exec(QStringLiteral("UPDATE %1 SET volume_horaire_hebdomadaire = 18 WHERE id = 1").arg(T("grade")));
        testdb::exec(QStringLiteral("DELETE FROM %1 WHERE nom = '%2'").arg(T("parametres"), TParametre::FuseauHoraire));
        ranger({.horloge = true});
    }

    void periods_data() {
        QTest::addColumn<QDate>("debut");
        QTest::addColumn<QDate>("fin");
        QTest::addColumn<QDate>("aujourdhui");
        QTest::addColumn<QString>("t4");   // owed|programmed|logged|not logged|gap
        QTest::addColumn<QString>("sixX");
        QTest::addColumn<QString>("sixB");
        QTest::addColumn<QString>("semaines");
        QTest::addColumn<QString>("conges");
        const QDate mercredi26(2031, 3, 26);
        // 5 school days of a 6-day week: 0.8 weeks, but T4's whole week.
        QTest::newRow("Monday to Friday") << QDate(2031, 3, 10) << QDate(2031, 3, 14) << mercredi26
                                          << chiffres(18, 18, 18, 0, 0) << chiffres(18, 18, 18, 0, 0)
                                          << chiffres(2, 2, 2, 0, 0) << "0.8 (5 jours de classe)" << "aucun";
        QTest::newRow("Monday to Sunday") << QDate(2031, 3, 10) << QDate(2031, 3, 16) << mercredi26
                                          << chiffres(18, 18, 18, 0, 0) << chiffres(18, 18, 18, 0, 0)
                                          << chiffres(2, 2, 2, 0, 0) << "1 (6 jours de classe)" << "aucun";
        // Wednesday's four slots are not owed, not programmed, not lost.
        QTest::newRow("a week with a holiday")
            << QDate(2031, 3, 17) << QDate(2031, 3, 23) << mercredi26 << chiffres(14, 14, 14, 0, 0)
            << chiffres(14, 14, 14, 0, 0) << chiffres(2, 2, 2, 0, 0) << "0.8 (5 jours de classe)"
            << "Fête de test (le 19/03/2031)";
        // Counted up to Wednesday 26: Monday to Wednesday, nothing logged.
        QTest::newRow("ending in the future")
            << QDate(2031, 3, 24) << QDate(2031, 4, 13) << mercredi26 << chiffres(12, 12, 0, 12, 12)
            << chiffres(12, 12, 0, 12, 12) << chiffres(2, 2, 0, 2, 2)
            << "0.5 (3 jours de classe, comptés jusqu'au 26/03/2031)" << "Congés de Pâques (du 12/04/2031 au 27/04/2031)";
        QTest::newRow("before the first day of classes")
            << QDate(2030, 8, 26) << QDate(2030, 9, 1) << mercredi26 << chiffres(0, 0, 0, 0, 0)
            << chiffres(0, 0, 0, 0, 0) << chiffres(0, 0, 0, 0, 0) << "0 (0 jour de classe)" << "aucun";
        // Two weeks, the second cut on its Wednesday.
        QTest::newRow("two weeks, today on the holiday")
            << QDate(2031, 3, 10) << QDate(2031, 3, 23) << QDate(2031, 3, 19) << chiffres(26, 26, 26, 0, 0)
            << chiffres(26, 26, 26, 0, 0) << chiffres(4, 4, 4, 0, 0)
            << "1.3 (8 jours de classe, comptés jusqu'au 19/03/2031)" << "Fête de test (le 19/03/2031)";
    }
    void periods() {
        QFETCH(QDate, debut);
        QFETCH(QDate, fin);
        QFETCH(QDate, aujourdhui);
        QFETCH(QString, t4);
        QFETCH(QString, sixX);
        QFETCH(QString, sixB);
        QFETCH(QString, semaines);
        QFETCH(QString, conges);
        cahier::fixerAujourdhui(aujourdhui);
        const quint64 avant = TAPDataModule::instance().statementCount();
        const HeuresDuesPerdues h = ChargerHeuresDuesPerdues(kAnnee, debut, fin);
        QVERIFY(TAPDataModule::instance().statementCount() - avant <= 5);
        QCOMPARE(h.enseignants.size(), 1);
        const HeuresEnseignant& e = h.enseignants.first();
        QCOMPARE(e.duesParSemaine, 18);
        QCOMPARE(chiffres(e.dues, e.programmees, e.saisies, e.perdues.nonSaisies, e.ecart()), t4);
        QCOMPARE(e.validees, e.saisies);
        QCOMPARE(e.perdues.autresCauses, 0);
        QStringList classes;
        for (const HeuresClasse& c : h.classes)
            classes.append(c.classe + ' ' + chiffres(c.dues, c.programmees, c.saisies, c.perdues.nonSaisies, c.ecart()));
        QCOMPARE(classes, (QStringList{"6B " + sixB, "6_X " + sixX}));

        TImprimeHeuresDuesPerdues doc;
        doc.Preparer(h);
        doc.QuickRep1().composer();
        QCOMPARE(doc.QuickRep1().texte("QRLabelSemaines").value(),
                 QStringLiteral("Semaines de cours de la période : ") + semaines);
        QCOMPARE(doc.QuickRep1().texte("QRLabelConges").value(), QStringLiteral("Congés et fermetures : ") + conges);
    }

    // The report and the printed schedule owe the same weekly hours: the
    // grade's volume when it has one, else the grade code's rule.
    void oneRuleForTheWeeklyHoursOwed_data() {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("attendu");
        QTest::newRow("the grade's volume") << 17 << 17;
        QTest::newRow("no volume: PLEG's 18") << 0 << 18;
    }
    void oneRuleForTheWeeklyHoursOwed() {
        QFETCH(int, volume);
        QFETCH(int, attendu);
        testdb::exec(QStringLiteral("UPDATE %1 SET volume_horaire_hebdomadaire = %2 WHERE id = 1").arg(T("grade")).arg(volume));
        cahier::fixerAujourdhui(QDate(2031, 3, 26));
        QCOMPARE(ChargerHeuresDuesPerdues(kAnnee, QDate(2031, 3, 10), QDate(2031, 3, 14)).enseignants.first().duesParSemaine,
                 attendu);
        Timp_emploi_cls edt;
        edt.Preparer(ChargerEmploiDuTemps(TypeEmploiDuTemps::Enseignant, QStringLiteral("T4"), kAnnee));
        edt.QuickRep1().composer();
        QCOMPARE(edt.QuickRep1().texte("QRLabelNombreHeuresDues").value(),
                 QStringLiteral("Nombre d'heures dues : %1").arg(attendu));
    }

    // Both hours documents name the holidays and closures of their period.
    void theHoursDocumentsNameTheHolidays() {
        TImprimeHoraireResume resume;
        resume.Preparer(kAnnee, QDate(2031, 3, 10), QDate(2031, 4, 30), false);
        resume.QuickRep1().composer();
        QCOMPARE(resume.QuickRep1().texte("QRLabelConges").value(),
                 QStringLiteral("Congés et fermetures de la période : Fête de test (le 19/03/2031), "
                                "Congés de Pâques (du 12/04/2031 au 27/04/2031)"));
        QCOMPARE(resume.HeuresTotales(), 32);
        TImprimeHoraireDetaille detail(*TCEnseignant::findByMatricule(QStringLiteral("T4")));
        const quint64 avant = TAPDataModule::instance().statementCount();
        detail.Preparer(kAnnee, QDate(2031, 3, 24), QDate(2031, 3, 30), false);
        QVERIFY(TAPDataModule::instance().statementCount() - avant <= 5);
        detail.QuickRep1().composer();
        QCOMPARE(detail.QuickRep1().texte("QRLabelConges").value(),
                 QStringLiteral("Congés et fermetures de la période : aucun"));
    }

    // The export read back by libical's own parser: the zone resolves, each
    // course starts on its first day of classes, no occurrence falls on a
    // day without classes, and the last is on the last day of classes.
    void theCalendarExportReadBack_data() {
        QTest::addColumn<QString>("parametre");
        QTest::addColumn<QString>("fuseau");
        QTest::addColumn<int>("decalage");  // the zone's UTC offset on 2 September 2030, in hours
        QTest::newRow("default") << QString() << "Africa/Douala" << 1;
        QTest::newRow("the school's setting") << "Europe/Paris" << "Europe/Paris" << 2;
    }
    void theCalendarExportReadBack() {
        QFETCH(QString, parametre);
        QFETCH(QString, fuseau);
        QFETCH(int, decalage);
        if (!parametre.isEmpty())
            TParametre::Update(kAnnee, TParametre::FuseauHoraire, parametre, {}, TParametre::TypeTexte, {});
        const EmploiDuTemps edt = ChargerEmploiDuTemps(TypeEmploiDuTemps::Enseignant, QStringLiteral("T4"), kAnnee);
        const QByteArray texte = TexteICalendar(edt, ChargerCalendrierExport(kAnnee)).toUtf8();
        icalcomponent* cal = icalparser_parse_string(texte.constData());
        QVERIFY(cal);
        const auto liberer = qScopeGuard([cal] { icalcomponent_free(cal); });
        QVERIFY(icalcomponent_get_timezone(cal, fuseau.toUtf8().constData()));

        struct Vu {
            QList<QDateTime> debuts;  // UTC
        } vu;
        const QList<QDate> sansClasse = {QDate(2031, 3, 19), QDate(2031, 4, 14), QDate(2031, 4, 22)};
        int evenements = 0;
        QDateTime premier, dernier;
        for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            ++evenements;
            icalproperty* debut = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
            QCOMPARE(QString::fromUtf8(icalproperty_get_parameter_as_string(debut, "TZID")), fuseau);
            vu.debuts.clear();
            icalcomponent_foreach_recurrence(
                e, icaltime_from_string("20300101T000000Z"), icaltime_from_string("20320101T000000Z"),
                [](icalcomponent*, icaltime_span* span, void* donnees) {
                    static_cast<Vu*>(donnees)->debuts.append(QDateTime::fromSecsSinceEpoch(span->start, QTimeZone::utc()));
                },
                &vu);
            QVERIFY(!vu.debuts.isEmpty());
            for (const QDateTime& d : vu.debuts)
                QVERIFY2(!sansClasse.contains(d.toTimeZone(QTimeZone(fuseau.toUtf8())).date()),
                         qPrintable(d.toString(Qt::ISODate)));
            if (!premier.isValid() || vu.debuts.first() < premier)
                premier = vu.debuts.first();
            if (!dernier.isValid() || vu.debuts.last() > dernier)
                dernier = vu.debuts.last();
        }
        // 18 cells of the week, the clash and the grouped course sharing theirs.
        QCOMPARE(evenements, 18);
        // Monday 2 September 2030, 07:30 at the school.
        QCOMPARE(premier, QDateTime(QDate(2030, 9, 2), QTime(7, 30), QTimeZone::utc()).addSecs(-3600 * decalage));
        QCOMPARE(dernier.toTimeZone(QTimeZone(fuseau.toUtf8())).date(), QDate(2031, 6, 30));

        TParametre::Update(kAnnee, TParametre::FuseauHoraire, QStringLiteral("Mars/Olympus"), {}, TParametre::TypeTexte, {});
        QVERIFY_THROWS_EXCEPTION(AppError, TexteICalendar(edt, ChargerCalendrierExport(kAnnee)));
    }
};

QTEST_MAIN(TestHeuresDues)
#include "tst_heures_dues.moc"
