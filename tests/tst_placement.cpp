// Automatic placement: the engine on small weeks with a known answer, and
// the proposal read from, checked against, written to and withdrawn from a
// small school's year database.

#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "model/PlacementDonnees.h"
#include "model/PlacementMoteur.h"
#include "support/Banc.h"
#include "support/EtatCours.h"
#include "support/PetiteEcole.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QtTest>

namespace {

const QString kAnnee = QStringLiteral("2041/2042");

// A week of `jours` days of `periodes` periods, `classes` classes,
// `enseignants` teachers and `salles` rooms of 30 places.
PlacementProbleme semaine(int jours, int periodes, int classes, int enseignants, int salles) {
    PlacementProbleme p;
    p.nbJours = jours;
    p.nbPeriodes = periodes;
    for (int i = 0; i < periodes; ++i)
        p.suiviDeLaSuivante.append(i + 1 < periodes);
    for (int c = 0; c < classes; ++c) {
        p.classes.append(QStringLiteral("C%1").arg(c));
        p.effectifs.append(30);
    }
    for (int e = 0; e < enseignants; ++e)
        p.enseignants.append(QStringLiteral("E%1").arg(e));
    for (int r = 0; r < salles; ++r)
        p.salles.append({r + 1, QStringLiteral("S%1").arg(r), 30});
    return p;
}

void allouer(PlacementProbleme& p, int classe, int enseignant, int heures, int salle) {
    p.allocations.append({int(p.allocations.size()) + 1, classe, enseignant, QStringLiteral("L%1").arg(p.allocations.size()),
                          heures, heures, salle, {}, {}});
}

// Hard rules of a result, with the current courses: no class, teacher or
// room twice at one moment, no more hours than lacking.
QString fautes(const PlacementProbleme& p, const PlacementResultat& r) {
    QSet<QString> pris;
    const auto prendre = [&](const QString& cle) {
        if (pris.contains(cle))
            return false;
        pris.insert(cle);
        return true;
    };
    for (const auto& v : p.verrous) {
        for (int c : v.classes)
            prendre(QStringLiteral("c%1@%2.%3").arg(c).arg(v.jour).arg(v.periode));
        for (int e : v.enseignants)
            prendre(QStringLiteral("e%1@%2.%3").arg(e).arg(v.jour).arg(v.periode));
        prendre(QStringLiteral("s%1@%2.%3").arg(v.salle).arg(v.jour).arg(v.periode));
    }
    QHash<int, int> parAllocation;
    for (const PlacementPose& x : r.poses) {
        const auto& a = p.allocations.at(x.allocation);
        const QString m = QStringLiteral("@%1.%2").arg(x.jour).arg(x.periode);
        for (int c : a.autresClasses)
            if (!prendre(QStringLiteral("c%1").arg(c) + m))
                return QStringLiteral("deux cours au moment ") + m;
        if (!prendre(QStringLiteral("c%1").arg(a.classe) + m) ||
            (a.enseignant >= 0 && !prendre(QStringLiteral("e%1").arg(a.enseignant) + m)) ||
            !prendre(QStringLiteral("s%1").arg(x.salle) + m))
            return QStringLiteral("deux cours au moment ") + m;
        if (++parAllocation[x.allocation] > a.heures)
            return QStringLiteral("trop d'heures pour ") + a.lecon;
    }
    return {};
}

QString signature(const PlacementResultat& r) {
    QStringList s;
    for (const PlacementPose& x : r.poses)
        s << QStringLiteral("%1:%2:%3:%4").arg(x.allocation).arg(x.jour).arg(x.periode).arg(x.salle);
    return s.join(QLatin1Char(' '));
}

// A school of `classes` classes of 30 hours over 6 days of 6 periods,
// taught by teachers of 18 hours, in their own rooms.
PlacementProbleme ecole(int classes) {
    PlacementProbleme p = semaine(6, 6, classes, 0, classes + 2);
    int e = 0, charge = 0;
    for (int c = 0; c < classes; ++c)
        for (int h : {5, 5, 4, 4, 3, 3, 2, 2, 2}) {
            if (charge + h > 18) {
                ++e;
                charge = 0;
            }
            charge += h;
            allouer(p, c, e, h, c);
        }
    for (int i = 0; i <= e; ++i)
        p.enseignants.append(QStringLiteral("E%1").arg(i));
    return p;
}

PlacementOptions options(quint32 graine = 7) {
    PlacementOptions o;
    o.graine = graine;
    o.limiteSecondes = 120;
    // Steps, not seconds, so that a slow machine gives the same week.
    o.pas = 400000;
    return o;
}

}  // namespace

class TestPlacement : public Banc {
    Q_OBJECT

public:
    TestPlacement() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    // Two classes and two teachers filling every period of a 2 x 3 week
    // with two rooms: exactly solvable, and solved.
    void semaineSerreeRemplie() {
        PlacementProbleme p = semaine(2, 3, 2, 2, 2);
        allouer(p, 0, 0, 3, 0);
        allouer(p, 0, 1, 3, 0);
        allouer(p, 1, 0, 3, 1);
        allouer(p, 1, 1, 3, 1);
        const PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(r.poses.size(), 12);
        QVERIFY(r.manques.isEmpty());
        QCOMPARE(fautes(p, r), QString());
    }

    // A teacher with more hours than the week has periods: the blocking
    // allocation is named with the counts; the other one is placed whole.
    void semaineImpossibleNommeLeBlocage() {
        PlacementProbleme p = semaine(2, 3, 2, 2, 2);
        allouer(p, 0, 0, 4, 0);
        allouer(p, 1, 0, 3, 1);
        allouer(p, 1, 1, 2, 1);
        const PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(fautes(p, r), QString());
        QCOMPARE(r.poses.size(), 8);
        QCOMPARE(r.manques.size(), 1);
        QVERIFY(r.manques.first().allocation == 0 || r.manques.first().allocation == 1);
        QCOMPARE(r.manques.first().heures, 1);
        QCOMPARE(r.manques.first().raison, QStringLiteral("l'enseignant E0 a 7 heures à placer et seulement 6 créneaux libres."));
    }

    // Current courses stay where they are: no placed hour meets them, and
    // the hours they already give are not placed again.
    void coursActuelsRespectes() {
        PlacementProbleme p = semaine(2, 3, 2, 2, 2);
        allouer(p, 0, 0, 3, 0);
        allouer(p, 0, 1, 3, 0);
        allouer(p, 1, 0, 3, 1);
        allouer(p, 1, 1, 3, 1);
        // C0 with E0 on day 0 period 0 and C1 with E1 at the same moment.
        p.verrous.append({0, 0, {0}, {0}, 0, {0}});
        p.verrous.append({0, 0, {1}, {1}, 1, {3}});
        p.allocations[0].heures = 2;
        p.allocations[3].heures = 2;
        const PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(r.poses.size(), 10);
        QCOMPARE(fautes(p, r), QString());
    }

    // The same seed gives the same week; another seed may differ but is
    // just as sound.
    void memeGraineMemeSemaine() {
        const PlacementProbleme p = ecole(6);
        const PlacementResultat a = PlacerAutomatiquement(p, options(3));
        const PlacementResultat b = PlacerAutomatiquement(p, options(3));
        const PlacementResultat c = PlacerAutomatiquement(p, options(4));
        QCOMPARE(signature(a), signature(b));
        QCOMPARE(a.penalite, b.penalite);
        QVERIFY(!a.tempsEcoule);
        for (const PlacementResultat* r : {&a, &c}) {
            QCOMPARE(fautes(p, *r), QString());
            QCOMPARE(r->poses.size(), r->heuresDemandees);
            QCOMPARE(r->penalite, PenaliteSemaine(p, r->poses));
        }
    }

    // The week's score goal by goal, on one class's day of four periods
    // with one teacher: each part as the weights say, and the parts add up
    // to the score the search minimises.
    void penaliteParObjectif_data() {
        QTest::addColumn<QList<int>>("periodes");
        QTest::addColumn<int>("salle");
        QTest::addColumn<bool>("pauseApresLaPremiere");
        QTest::addColumn<QList<int>>("attendu");  // spread, class gaps, teacher days, teacher gaps, rooms
        QTest::newRow("une heure") << QList<int>{0} << 0 << false << QList<int>{0, 0, 2, 0, 0};
        QTest::newRow("deux heures qui se suivent") << QList<int>{0, 1} << 0 << false << QList<int>{3, 0, 2, 0, 0};
        QTest::newRow("deux heures séparées") << QList<int>{0, 2} << 0 << false << QList<int>{8, 3, 2, 1, 0};
        QTest::newRow("deux heures de part et d'autre d'une pause")
            << QList<int>{0, 1} << 0 << true << QList<int>{8, 0, 2, 0, 0};
        QTest::newRow("trois heures le même jour") << QList<int>{0, 1, 2} << 0 << false << QList<int>{28, 0, 2, 0, 0};
        QTest::newRow("hors de la salle habituelle") << QList<int>{0} << 1 << false << QList<int>{0, 0, 2, 0, 2};
    }
    void penaliteParObjectif() {
        QFETCH(QList<int>, periodes);
        QFETCH(int, salle);
        QFETCH(bool, pauseApresLaPremiere);
        QFETCH(QList<int>, attendu);
        PlacementProbleme p = semaine(1, 4, 1, 1, 2);
        p.suiviDeLaSuivante[0] = !pauseApresLaPremiere;
        allouer(p, 0, 0, int(periodes.size()), 0);
        QList<PlacementPose> poses;
        for (int periode : periodes)
            poses.append({0, 0, periode, salle});
        const DetailPenalite d = DetaillerPenalite(p, poses);
        QCOMPARE((QList<int>{d.repartition, d.trousClasses, d.joursEnseignants, d.trousEnseignants, d.autresSalles}),
                 attendu);
        QCOMPARE(PenaliteSemaine(p, poses), d.total());
    }

    // Hours with no teacher wait on nobody: two classes' untaught hours
    // take the same moments; the one hour too many is put down to its
    // class, not to a blank teacher.
    void heuresSansEnseignant() {
        PlacementProbleme p = semaine(1, 2, 2, 0, 2);
        allouer(p, 0, -1, 2, 0);
        allouer(p, 1, -1, 2, 1);
        allouer(p, 1, -1, 1, 1);
        const PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(fautes(p, r), QString());
        QCOMPARE(r.poses.size(), 4);
        QCOMPARE(r.manques.size(), 1);
        QCOMPARE(r.manques.first().raison, QStringLiteral("la classe C1 a 3 heures à placer et seulement 2 créneaux libres."));
        QCOMPARE(r.penalite, PenaliteSemaine(p, r.poses));
    }

    // A lesson shared by two classes needs both free with its teacher: the
    // one moment where they all are; its second hour has none left once
    // the other class's hour is placed too, and is the one missing.
    void coursPartageAttendToutesSesClasses() {
        PlacementProbleme p = semaine(1, 3, 2, 2, 2);
        p.effectifs = {15, 15};  // both seated in one room
        p.verrous.append({0, 0, {0}, {1}, 0, {}});
        p.verrous.append({0, 1, {1}, {1}, 1, {}});
        allouer(p, 0, 0, 1, -1);
        p.allocations[0].autresClasses = {1};
        PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(signature(r).section(QLatin1Char(':'), 0, 2), QStringLiteral("0:0:2"));

        p.allocations[0].heures = p.allocations[0].heuresTotal = 2;
        allouer(p, 1, 0, 1, 1);
        r = PlacerAutomatiquement(p, options());
        QCOMPARE(fautes(p, r), QString());
        QCOMPARE(r.poses.size(), 2);
        QCOMPARE(r.manques.size(), 1);
        QCOMPARE(r.manques.first().allocation, 0);
        QCOMPARE(r.manques.first().heures, 1);
    }

    // A double period takes two consecutive periods of one day, never
    // across a break: here the one place left; without one it is missing
    // whole, never cut in two.
    void blocsDeDeuxHeures() {
        PlacementProbleme p = semaine(1, 4, 1, 2, 1);
        p.suiviDeLaSuivante[1] = false;  // a break after the second period
        p.verrous.append({0, 0, {0}, {1}, 0, {}});
        allouer(p, 0, 0, 2, 0);
        p.allocations[0].blocs = {2};
        PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(signature(r), QStringLiteral("0:0:2:0 0:0:3:0"));
        QCOMPARE(r.penalite, PenaliteSemaine(p, r.poses));

        p.verrous.append({0, 3, {0}, {1}, 0, {}});
        r = PlacerAutomatiquement(p, options());
        QVERIFY(r.poses.isEmpty());
        QCOMPARE(r.manques.size(), 1);
        QCOMPARE(r.manques.first().heures, 2);
    }

    // Moments a teacher or a class is not available are never used: the
    // one hour left fits only where both are; an hour more is put down to
    // the teacher's free periods.
    void indisponibilitesRespectees() {
        PlacementProbleme p = semaine(1, 4, 2, 1, 2);
        allouer(p, 0, 0, 1, 0);
        for (int periode : {0, 1})
            p.indisponibilites.append({0, periode, -1, 0});
        p.indisponibilites.append({0, 3, 0, -1});
        PlacementResultat r = PlacerAutomatiquement(p, options());
        QCOMPARE(signature(r), QStringLiteral("0:0:2:0"));
        // The score sees no course at the moments not available.
        QCOMPARE(r.penalite, 2);

        allouer(p, 1, 0, 2, 1);
        r = PlacerAutomatiquement(p, options());
        QCOMPARE(fautes(p, r), QString());
        QCOMPARE(r.poses.size(), 2);
        QCOMPARE(r.manques.size(), 1);
        QCOMPARE(r.manques.first().raison, QStringLiteral("l'enseignant E0 a 3 heures à placer et seulement 2 créneaux libres."));
    }

    // The search takes the whole limit while the week can get better,
    // reports its first complete week and each better score as it goes,
    // and the steps it took give the same week again without a clock.
    void rechercheJusquALaLimite() {
        const PlacementProbleme p = ecole(8);
        PlacementOptions o;
        o.graine = 5;
        o.limiteSecondes = 2;
        QList<QList<qint64>> signaux;
        o.meilleure = [&signaux](qint64 ms, int placees, int total, int penalite) {
            signaux.append({ms, placees, total, penalite});
        };
        const PlacementResultat a = PlacerAutomatiquement(p, o);
        QVERIFY(a.tempsEcoule);
        QVERIFY2(a.millisecondes >= 2000 && a.millisecondes < 4000, qPrintable(QString::number(a.millisecondes)));
        QCOMPARE(a.poses.size(), a.heuresDemandees);
        QVERIFY(a.millisecondesSemaineComplete >= 0 && a.millisecondesSemaineComplete < 2000);
        QVERIFY(signaux.size() >= 2);
        // The first complete week is reported when it comes; then only
        // better scores, the last one the week returned.
        int complete = -1;
        for (int i = 0; i < signaux.size(); ++i)
            if (complete < 0 && signaux.at(i).at(1) == signaux.at(i).at(2))
                complete = i;
        QVERIFY(complete >= 0);
        QCOMPARE(signaux.at(complete).at(0), a.millisecondesSemaineComplete);
        for (int i = complete + 1; i < signaux.size(); ++i)
            QVERIFY(signaux.at(i).at(3) < signaux.at(i - 1).at(3));
        QCOMPARE(signaux.last().at(3), qint64(a.penalite));

        PlacementOptions b;
        b.graine = 5;
        b.limiteSecondes = 0;
        b.pas = a.iterations;
        const PlacementResultat r = PlacerAutomatiquement(p, b);
        QVERIFY(!r.tempsEcoule);
        QCOMPARE(r.iterations, a.iterations);
        QCOMPARE(signature(r), signature(a));
    }

    // A week that cannot get better (every hour placed, each teacher on
    // as few days as their hours need, each lesson spread as well as it
    // can be) ends the search long before the limit.
    void semaineOptimaleArreteTot() {
        PlacementProbleme p = semaine(2, 3, 2, 2, 2);
        allouer(p, 0, 0, 3, 0);
        allouer(p, 0, 1, 3, 0);
        allouer(p, 1, 0, 3, 1);
        allouer(p, 1, 1, 3, 1);
        PlacementOptions o;
        o.limiteSecondes = 60;
        const PlacementResultat r = PlacerAutomatiquement(p, o);
        QVERIFY(!r.tempsEcoule);
        QVERIFY2(r.millisecondes < 10000, qPrintable(QString::number(r.millisecondes)));
        QCOMPARE(r.poses.size(), 12);
        // 2 days for each teacher, two hours together and one alone for
        // each lesson.
        QCOMPARE(r.penalite, 4 * 2 + 4 * 3);
    }

    // A cancel stops the search and marks the result.
    void annulation() {
        const PlacementProbleme p = ecole(6);
        PlacementOptions o = options();
        int appels = 0;
        o.progression = [&appels](int, int, int) { return ++appels < 3; };
        const PlacementResultat r = PlacerAutomatiquement(p, o);
        QVERIFY(r.annule);
        QCOMPARE(appels, 3);
        QCOMPARE(fautes(p, r), QString());
    }

    void init() { petiteecole::semer(kAnnee); }

    // The small school from its allocations, with one current course kept:
    // every missing hour placed, nothing in conflict by the grids' rule,
    // written in one step with a journal row and withdrawn in one step.
    void ecoleCompleteeAccepteeRetiree() {
        petiteecole::placerCours(kAnnee, 500, 1, QStringLiteral("Lundi"), 1, true, {1});
        const QStringList avant = EtatCours(501);
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        QCOMPARE(charge.probleme.nbPeriodes, 3);
        const PlacementResultat r = PlacerAutomatiquement(charge.probleme, options());
        QCOMPARE(r.heuresDemandees, 14);
        QCOMPARE(r.poses.size(), 14);
        const QList<TCCours> cours = CoursProposes(charge, r);
        QCOMPARE(ConflitsProposition(cours), QString());
        QVERIFY(!RapportPlacement(charge, r).contains(QStringLiteral("non placées")));

        const QList<TCCours> ecrits = AppliquerProposition(cours, charge.grille, QStringLiteral("admin"));
        QCOMPARE(ecrits.size(), 14);
        for (const TCCours& c : ecrits)
            QVERIFY(c.GetId() > 0);
        const QStringList apres = EtatCours(501);
        QCOMPARE(apres.size(), avant.size() + 14);
        for (const QString& ligne : avant)
            QVERIFY(apres.contains(ligne));
        // Placed again, nothing is missing any more.
        QCOMPARE(PlacerAutomatiquement(ChargerPlacement(kAnnee).probleme, options()).heuresDemandees, 0);
        const auto journal = TAPDataModule::instance().select(
            Connexion::Annee, QStringLiteral("SELECT COUNT(*) AS n FROM journal WHERE libelle LIKE :l"),
            {{"l", QStringLiteral("%Placement automatique de 14%")}});
        QCOMPARE(journal.first().integer("n"), 1);

        RetirerProposition(ecrits, charge.grille, QStringLiteral("admin"));
        QCOMPARE(EtatCours(501), avant);
    }

    // A stored volume beyond a week (2,000,000,000 hours written by another
    // tool) or below zero asks for nothing and is named, instead of making
    // the search allocate for every hour.
    void volumeAbsurdeEcarte() {
        testdb::exec(QStringLiteral("UPDATE %1 SET volume_horaire_hebdomadaire = CASE id WHEN 1 THEN 2000000000 "
                                    "WHEN 2 THEN -3 ELSE volume_horaire_hebdomadaire END")
                         .arg(petiteecole::T(kAnnee, "classe_lecon")));
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        QCOMPARE(charge.avertissements,
                 (QStringList{"- 6A, Français : -3 heure(s) par semaine, hors des limites (0 à 60) ; aucune heure "
                              "n'est placée pour cette leçon.",
                              "- 6A, Mathématiques : 2000000000 heure(s) par semaine, hors des limites (0 à 60) ; "
                              "aucune heure n'est placée pour cette leçon."}));
        const PlacementResultat r = PlacerAutomatiquement(charge.probleme, options());
        QCOMPARE(r.heuresDemandees, 6);  // 6B's mathematics and 5A's history
        QVERIFY(RapportPlacement(charge, r).startsWith(QStringLiteral("Volumes horaires écartés :\n- 6A, Français")));
    }

    // A course saved from another workstation meanwhile where the proposal
    // puts one: the proposal is refused whole.
    void propositionRefuseeSiLaSemaineAChange() {
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        const PlacementResultat r = PlacerAutomatiquement(charge.probleme, options());
        const QList<TCCours> cours = CoursProposes(charge, r);
        const TCCours& premier = cours.first();
        petiteecole::placerCours(kAnnee, 600, premier.GetPlageHoraire().GetId(), premier.GetJour(),
                                 premier.GetSalle().GetId(), true, {premier.GetListeClasseLecons().first().getId()});
        const QStringList avant = EtatCours(601);
        QVERIFY(!ConflitsProposition(cours).isEmpty());
        QVERIFY_THROWS_EXCEPTION(ConflitEnregistrement,
                                 AppliquerProposition(cours, charge.grille, QStringLiteral("admin")));
        QCOMPARE(EtatCours(601), avant);
    }
};

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
