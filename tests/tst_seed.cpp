// The demo school seeder, run as the demo runs it (the horalinea-seed
// program) against the test server: same seed, same rows; a week without
// double bookings; allocations, courses and lesson log that hold together;
// accounts that log in.

#include "data/VerificationLogin.h"
#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/YearDatabase.h"
#include "support/Semeur.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kAnnee = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");
// The day the school is seeded as of: the same day and seed, the same rows.
const QString kJour = QStringLiteral("2026-12-13");

TAPDataModule& dm() {
    return TAPDataModule::instance();
}

SqlRows lignes(const QString& sql, const SqlParams& params = {}) {
    return dm().select(Connexion::Annee, sql, params);
}

qlonglong nombre(const QString& sql, const SqlParams& params = {}) {
    return lignes(sql, params).first().id(QStringLiteral("n"));
}

}  // namespace

class TestSeed : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString fichierComptes() const { return m_dir.filePath(QStringLiteral("comptes.txt")); }

    // Runs the seeder; returns its exit code and leaves its output in `sortie`.
    int semer(quint64 graine, const QString& archive, QString* sortie = nullptr, QString comptes = {}) {
        if (comptes.isEmpty())
            comptes = fichierComptes();
        return testdb::lancerSemeur({"--jour", kJour, "--annee", kAnnee, "--archive", archive, "--taille", "demo",
                                     "--comptes", comptes, "--graine", QString::number(graine)},
                                    sortie);
    }

    // The checksum of every table of both years and of the school years.
    QString empreinte() {
        QStringList tables{QStringLiteral("`velmis`.`annee_scolaire`")};
        for (const QString& annee : {kAnnee, kArchive})
            for (const SqlRow& t :
                 lignes(QStringLiteral("SELECT table_name AS nom FROM information_schema.tables "
                                       "WHERE table_schema = :base ORDER BY table_name"),
                        {{QStringLiteral("base"), IdentifiantBaseAnnee(annee)}}))
                tables.append(TableAnnee(annee, t.text(QStringLiteral("nom"))));
        QString texte;
        for (const QString& table : tables)
            for (const SqlRow& r : lignes(QStringLiteral("CHECKSUM TABLE ") + table))
                texte += table + QLatin1Char('=') + r.text(QStringLiteral("Checksum")) + QLatin1Char('\n');
        return texte;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        testdb::recreateVelmis();
        testdb::recreateYear(kAnnee);
        testdb::recreateYear(kArchive);
        testdb::connectModule(kAnnee);
        QString sortie;
        QCOMPARE(semer(7, kArchive, &sortie), 0);
        // The demo must not leave hours out of the week.
        QVERIFY2(!sortie.contains(QStringLiteral("pas trouvé de place")), qPrintable(sortie));
    }

    // The years and log days a day gives, without a server. The year turns
    // in September; in July and August the year just ended is still the one
    // in progress, its log complete; before the first Monday of September
    // the new year's log is empty.
    void planOfTheDay_data() {
        QTest::addColumn<QString>("jour");
        QTest::addColumn<QString>("plan");
        QTest::newRow("December") << "2026-12-13" << "2026/2027 2025/2026 2026-09-07 2026-12-12";
        // In the Christmas holidays the log stops on their eve.
        QTest::newRow("New Year's Day") << "2027-01-01" << "2026/2027 2025/2026 2026-09-07 2026-12-18";
        QTest::newRow("summer holidays") << "2027-07-20" << "2026/2027 2025/2026 2026-09-07 2027-06-30";
        QTest::newRow("last day of August") << "2027-08-31" << "2026/2027 2025/2026 2026-09-07 2027-06-30";
        QTest::newRow("September, before the lessons") << "2027-09-01" << "2027/2028 2026/2027 2027-09-06";
        QTest::newRow("first day of lessons") << "2027-09-06" << "2027/2028 2026/2027 2027-09-06";
        QTest::newRow("second day of lessons") << "2027-09-07" << "2027/2028 2026/2027 2027-09-06 2027-09-06";
        QTest::newRow("not a day") << "2026-13-01" << "Jour invalide : 2026-13-01 (attendu AAAA-MM-JJ)";
    }
    void planOfTheDay() {
        QFETCH(QString, jour);
        QFETCH(QString, plan);
        QString sortie;
        const int code = testdb::lancerSemeur({"--plan", "--jour", jour}, &sortie);
        QStringList valeurs;
        static const QRegularExpression cle(QStringLiteral("^[a-z_]+="));
        for (const QString& ligne : sortie.split('\n', Qt::SkipEmptyParts))
            valeurs.append(QString(ligne).remove(cle));
        QCOMPARE(valeurs.join(' ').trimmed(), plan);
        QCOMPARE(code, plan.startsWith("Jour") ? 2 : 0);
    }

    void sameSeedGivesTheSameRows() {
        const QString premier = empreinte();
        QCOMPARE(semer(8, kArchive), 0);
        QVERIFY(empreinte() != premier);
        QCOMPARE(semer(7, kArchive), 0);
        QCOMPARE(empreinte(), premier);
    }

    void refusesAMissingDatabaseBeforeEmptyingAnything() {
        const QString avant = empreinte();
        QString sortie;
        QCOMPARE(semer(9, QStringLiteral("2019/2020"), &sortie), 1);
        QVERIFY2(sortie.contains(QStringLiteral("bd_2019_2020 n'existe pas")), qPrintable(sortie));
        QCOMPARE(empreinte(), avant);
    }

    // An accounts file that cannot be written is found out before the two
    // years are emptied; the previous accounts file is kept.
    void refusesAnUnwritableAccountsFileBeforeEmptyingAnything_data() {
        QTest::addColumn<QString>("comptes");
        QTest::newRow("missing folder") << "absent/comptes.txt";
        QTest::newRow("a folder") << "dossier";
    }
    void refusesAnUnwritableAccountsFileBeforeEmptyingAnything() {
        QFETCH(QString, comptes);
        QVERIFY(QDir(m_dir.path()).mkpath("dossier"));
        const QString avant = empreinte();
        auto lireComptes = [this] {
            QFile f(fichierComptes());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray comptesAvant = lireComptes();
        QVERIFY(!comptesAvant.isEmpty());
        QString sortie;
        QCOMPARE(semer(9, kArchive, &sortie, m_dir.filePath(comptes)), 1);
        QVERIFY2(sortie.contains("Impossible d'écrire le fichier des comptes " + m_dir.filePath(comptes)),
                 qPrintable(sortie));
        QVERIFY2(sortie.contains("Aucune base n'a été modifiée."), qPrintable(sortie));
        QCOMPARE(empreinte(), avant);
        QCOMPARE(semer(9, "2019/2020"), 1);  // a failed seeding keeps the previous accounts file too
        QCOMPARE(lireComptes(), comptesAvant);
    }

    void accountsFileIsTheOwnersOnly() {
        const QFileDevice::Permissions autres = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        QCOMPARE(QFileInfo(fichierComptes()).permissions() & autres, QFileDevice::Permissions());
    }

    void weekHasNoDoubleBooking_data() {
        QTest::addColumn<QString>("qui");
        QTest::newRow("classe") << "CL.code_classe";
        QTest::newRow("enseignant") << "CL.matricule_enseignant";
        QTest::newRow("salle") << "C.id_salle";
    }
    void weekHasNoDoubleBooking() {
        QFETCH(QString, qui);
        const SqlRows doubles = lignes(
            "SELECT C.jour, C.idheure, " + qui + " AS qui, COUNT(DISTINCT C.id) AS n FROM cours C "
            "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id "
            "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon "
            "WHERE C.valide = '1' GROUP BY C.jour, C.idheure, qui HAVING n > 1");
        QVERIFY2(doubles.isEmpty(), doubles.isEmpty() ? "" : qPrintable(doubles.first().text("qui")));
        QVERIFY(nombre("SELECT COUNT(*) AS n FROM cours WHERE valide = '1'") > 500);
    }

    void coursesAndAllocationsHoldTogether() {
        // Every allocation's class, lesson, teacher and usual room exist.
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM classe_lecon CL LEFT JOIN classe C ON C.code = CL.code_classe "
                        "LEFT JOIN lecon L ON L.code = CL.code_lecon "
                        "LEFT JOIN personnel P ON P.mat = CL.matricule_enseignant "
                        "LEFT JOIN salle S ON S.id = CL.id_salle "
                        "WHERE C.code IS NULL OR L.code IS NULL OR P.mat IS NULL OR S.id IS NULL"),
                 0);
        // Each allocation has as many courses as its weekly hours.
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM (SELECT CL.id FROM classe_lecon CL "
                        "LEFT JOIN classe_lecon_cours CLC ON CLC.id_classe_lecon = CL.id "
                        "GROUP BY CL.id, CL.volume_horaire_hebdomadaire "
                        "HAVING COUNT(CLC.id_cours) <> CL.volume_horaire_hebdomadaire) X"),
                 0);
        // No course on a break or a Sunday; one lesson and one teacher per
        // course, however many classes share it; some courses are shared.
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM cours C INNER JOIN heures H ON H.id = C.idheure "
                        "WHERE H.pause = '1' OR C.jour NOT IN ('Lundi','Mardi','Mercredi','Jeudi','Vendredi','Samedi')"),
                 0);
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM cours C LEFT JOIN salle S ON S.id = C.id_salle "
                        "WHERE S.id IS NULL OR NOT EXISTS (SELECT 1 FROM classe_lecon_cours CLC WHERE CLC.id_cours = C.id)"),
                 0);
        const SqlRow partage =
            lignes("SELECT MAX(n_lecons) AS lecons, MAX(n_enseignants) AS enseignants, MAX(n_classes) AS classes FROM "
                   "(SELECT COUNT(DISTINCT CL.code_lecon) AS n_lecons, COUNT(DISTINCT CL.matricule_enseignant) AS n_enseignants, "
                   "COUNT(*) AS n_classes FROM classe_lecon_cours CLC INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon "
                   "GROUP BY CLC.id_cours) X")
                .first();
        QCOMPARE(partage.integer("lecons"), 1);
        QCOMPARE(partage.integer("enseignants"), 1);
        QCOMPARE(partage.integer("classes"), 2);
    }

    void lessonLogMatchesTheWeek() {
        // Each covered course is a current course of the entry's teacher on
        // the entry's weekday, within the entry's hours.
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM enseignements_cours EC "
                        "INNER JOIN enseignements E ON E.id = EC.id_enseignement "
                        "LEFT JOIN cours C ON C.id = EC.id_cours "
                        "LEFT JOIN heures H ON H.id = C.idheure "
                        "WHERE C.id IS NULL OR C.valide <> '1' "
                        "OR ELT(WEEKDAY(E.date) + 1, 'Lundi','Mardi','Mercredi','Jeudi','Vendredi','Samedi','Dimanche') <> C.jour "
                        "OR H.debut < E.debut OR H.fin > E.fin "
                        "OR NOT EXISTS (SELECT 1 FROM classe_lecon_cours CLC INNER JOIN classe_lecon CL "
                        "ON CL.id = CLC.id_classe_lecon WHERE CLC.id_cours = C.id "
                        "AND CL.matricule_enseignant = E.matricule_enseignant)"),
                 0);
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM enseignements E WHERE nb_heures <> "
                        "(SELECT COUNT(*) FROM enseignements_cours EC WHERE EC.id_enseignement = E.id)"),
                 0);
        // A course is logged once a date at most.
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM (SELECT E.date, EC.id_cours FROM enseignements E "
                        "INNER JOIN enseignements_cours EC ON EC.id_enseignement = E.id "
                        "GROUP BY E.date, EC.id_cours HAVING COUNT(*) > 1) X"),
                 0);
        const SqlRow etat = lignes("SELECT SUM(valide = '1') AS valides, SUM(valide = '0') AS autres, "
                                   "SUM(nb_heures > 1) AS blocs, COUNT(DISTINCT date) AS jours FROM enseignements")
                                .first();
        QVERIFY(etat.integer("valides") > 0);
        QVERIFY(etat.integer("autres") > 0);
        QVERIFY(etat.integer("blocs") > 0);
        QVERIFY(etat.integer("jours") >= 6 * 4);
    }

    // Both years have the three terms and the national days off, and their
    // logs skip them.
    void theCalendarIsSeededAndTheLogSkipsItsHolidays() {
        for (const QString& annee : {kAnnee, kArchive}) {
            const SqlRows calendrier = lignes(QStringLiteral("SELECT premier_jour, dernier_jour, jours_de_classe FROM %1")
                                                  .arg(TableAnnee(annee, "calendrier_scolaire")));
            QCOMPARE(calendrier.size(), 1);
            QCOMPARE(calendrier.first().date("premier_jour").dayOfWeek(), int(Qt::Monday));
            QCOMPARE(calendrier.first().text("jours_de_classe"), QStringLiteral("1111110"));
            QStringList noms;
            for (const SqlRow& r : lignes(QStringLiteral("SELECT nom FROM %1 ORDER BY premier_jour")
                                              .arg(TableAnnee(annee, "conges_scolaires"))))
                noms.append(r.text("nom"));
            for (const char* nom : {"Congés de Noël", "Fête de la jeunesse", "Congés de Pâques", "Fête nationale"})
                QVERIFY2(noms.contains(QString::fromUtf8(nom)), qPrintable(annee + ": " + noms.join(", ")));
            QCOMPARE(nombre(QStringLiteral("SELECT COUNT(*) AS n FROM %1 E INNER JOIN %2 C ON E.date BETWEEN "
                                           "C.premier_jour AND C.dernier_jour")
                                .arg(TableAnnee(annee, "enseignements"), TableAnnee(annee, "conges_scolaires"))),
                     0);
        }
        // 2026/2027: Christmas from Saturday 19 December to Sunday 3 January,
        // Easter (28 March 2027) with the week before and after it.
        const SqlRows paques = lignes(QStringLiteral("SELECT premier_jour, dernier_jour FROM %1 WHERE nom = 'Congés de Pâques'")
                                          .arg(TableAnnee(kAnnee, "conges_scolaires")));
        QCOMPARE(paques.first().date("premier_jour"), QDate(2027, 3, 20));
        QCOMPARE(paques.first().date("dernier_jour"), QDate(2027, 4, 4));
    }

    void yearsIdentityAndParameters() {
        const SqlRows annees = dm().select(Connexion::Annee,
            QStringLiteral("SELECT code, active, date_debut, date_fin FROM velmis.annee_scolaire ORDER BY code"));
        QCOMPARE(annees.size(), 2);
        QCOMPARE(annees[0].text("code"), kArchive);
        QCOMPARE(annees[0].text("active"), QStringLiteral("0"));
        QCOMPARE(annees[0].date("date_fin"), annees[1].date("date_debut"));
        QCOMPARE(annees[1].text("active"), QStringLiteral("1"));
        QVERIFY(annees[1].isNull("date_fin"));
        for (const QString& annee : {kAnnee, kArchive}) {
            QCOMPARE(nombre("SELECT COUNT(*) AS n FROM " + TableAnnee(annee, "configuration")), 1);
            QCOMPARE(nombre("SELECT COUNT(*) AS n FROM " + TableAnnee(annee, "parametres") +
                            " WHERE nom IN ('VELMIS_SCHOOL_NAME_EN', 'VELMIS_SCHOOL_DEVISE_FR', "
                            "'VELMIS_SCHOOL_DEVISE_EN', 'VELMIS_SCHOOL_POBOX', 'VELMIS_SCHOOL_PHONE_NUMBER', "
                            "'VELMIS_SCHOOL_CITY', 'NOTARA_DISPLAY_LOGO_ON_REPORT') AND valeur_text <> ''"),
                     7);
        }
        QCOMPARE(nombre("SELECT COUNT(*) AS n FROM parametres WHERE nom = 'VELMIS_LOGO_ETABLISSEMENT' "
                        "AND type_param = 'IM' AND LENGTH(valeur_blob) > 100"),
                 1);
        // Names with an apostrophe are among the staff.
        QVERIFY(nombre("SELECT COUNT(*) AS n FROM personne WHERE nom LIKE '%''%'") > 0);
    }

    void adminHoldsEveryRightOfTheCatalogue() {
        for (const QString& annee : {kAnnee, kArchive}) {
            QStringList detenus;
            for (const SqlRow& r : lignes("SELECT droit FROM " + TableAnnee(annee, "droits") +
                                          " WHERE utilisateur = 'admin' ORDER BY droit"))
                detenus.append(r.text("droit"));
            QStringList catalogue;
            for (const DefinitionDroit& d : CatalogueDroits())
                catalogue.append(d.code);
            catalogue.sort();
            QCOMPARE(detenus, catalogue);
        }
        // Every right granted to anyone is a code of the catalogue.
        for (const SqlRow& r : lignes("SELECT DISTINCT droit FROM droits"))
            QVERIFY2(DefinitionDuDroit(r.text("droit")), qPrintable(r.text("droit")));
    }

    void printedAccountsLogIn() {
        QFile fichier(fichierComptes());
        QVERIFY(fichier.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList comptes = QString::fromUtf8(fichier.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(comptes.size(), 3);
        static const QRegularExpression ligne(QStringLiteral("^(\\S+) / (\\S+)  \\((.+)\\)$"));
        for (const QString& compte : comptes) {
            const auto m = ligne.match(compte);
            QVERIFY2(m.hasMatch(), qPrintable(compte));
            const QString login = m.captured(1);
            // Through the server's own login, as the login window does.
            const ResultatLogin ok = VerifierLogin(kAnnee, login, m.captured(2));
            QCOMPARE(int(ok.issue), int(IssueLogin::Acceptee));
            QCOMPARE(int(VerifierLogin(kAnnee, login, m.captured(2) + "x").issue), int(IssueLogin::Incorrecte));
            const bool enseignant = m.captured(3).startsWith(QStringLiteral("enseignant"));
            QCOMPARE(ok.enseignant, enseignant);
            if (enseignant) {
                // A teacher logs in with the matricule, and has a week to log.
                QVERIFY(nombre("SELECT COUNT(*) AS n FROM classe_lecon WHERE matricule_enseignant = :mat",
                               {{"mat", login}}) > 0);
                QVERIFY(login != m.captured(2));  // not the first-login password
            }
        }
        // The administrator opens the archive too.
        QCOMPARE(testdb::scalar("SELECT COUNT(*) FROM " + TableAnnee(kArchive, "utilisateur") +
                                    " WHERE login = 'admin' AND pass = SHA1(?)",
                                {QStringLiteral("demo-admin")})
                     .toInt(),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestSeed)
#include "tst_seed.moc"
