// The year written for FET: the small school's file read back (its lists,
// its activities, its locked course, names with apostrophes and accents),
// a file that cannot be written, and FET itself generating a timetable from
// it when fet-cl is installed.

#include "data/Errors.h"
#include "model/ExportFet.h"
#include "model/ResultatFet.h"
#include "model/PlacementDonnees.h"
#include "support/Banc.h"
#include "support/PetiteEcole.h"
#include "support/TestDatabase.h"

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString kAnnee = QStringLiteral("2043/2044");

// What the test reads back from a .fet document.
struct Lu {
    QMap<QString, QStringList> noms;  // list element ("Teachers_List") -> names of its items
    struct Activite {
        int id = 0;
        int groupe = 0;
        QStringList enseignants, classes;
        QString matiere;
    };
    QList<Activite> activites;
    // Locked constraints: "type|activity|day or room|hour".
    QStringList verrous;
    QMap<QString, int> capacites;  // of each room
    int minJours = 0;
    int sallesPreferees = 0;
    QSet<QString> poidsSallesPreferees;  // of the hours to place
};

Lu lire(const QByteArray& xml) {
    Lu lu;
    QXmlStreamReader r(xml);
    QString liste;
    QString contrainte;
    QMap<QString, QString> champs;
    Lu::Activite activite;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString n = r.name().toString();
            if (n.endsWith(QLatin1String("_List")))
                liste = n;
            else if (n == QLatin1String("Activity"))
                activite = {};
            else if (n.startsWith(QLatin1String("Constraint")))
                contrainte = n, champs.clear();
            else if (n == QLatin1String("Name") && !liste.isEmpty())
                lu.noms[liste].append(r.readElementText());
            else if (n == QLatin1String("Capacity"))
                lu.capacites[lu.noms[liste].last()] = r.readElementText().toInt();
            else if (liste == QLatin1String("Activities_List")) {
                const QString t = r.readElementText();
                if (n == QLatin1String("Teacher"))
                    activite.enseignants.append(t);
                else if (n == QLatin1String("Students"))
                    activite.classes.append(t);
                else if (n == QLatin1String("Subject"))
                    activite.matiere = t;
                else if (n == QLatin1String("Id"))
                    activite.id = t.toInt();
                else if (n == QLatin1String("Activity_Group_Id"))
                    activite.groupe = t.toInt();
            } else if (!contrainte.isEmpty())
                champs[n] = r.readElementText();
        } else if (r.isEndElement()) {
            const QString n = r.name().toString();
            if (n == QLatin1String("Activity"))
                lu.activites.append(activite);
            if (n == contrainte) {
                if (champs.value(QStringLiteral("Permanently_Locked")) == QLatin1String("true"))
                    lu.verrous.append(QStringList{contrainte, champs.value(QStringLiteral("Activity_Id")),
                                                  champs.value(QStringLiteral("Preferred_Day"),
                                                               champs.value(QStringLiteral("Room"))),
                                                  champs.value(QStringLiteral("Preferred_Hour"))}
                                          .join(QLatin1Char('|')));
                else if (n == QLatin1String("ConstraintActivityPreferredRoom")) {
                    ++lu.sallesPreferees;
                    lu.poidsSallesPreferees.insert(champs.value(QStringLiteral("Weight_Percentage")));
                }
                if (n == QLatin1String("ConstraintMinDaysBetweenActivities"))
                    ++lu.minJours;
                contrainte.clear();
            }
        }
    }
    if (r.hasError())
        qWarning() << r.errorString();
    return lu;
}

QByteArray exporter(BilanFet* bilan = nullptr) {
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    const BilanFet b = EcrireFet(ChargerPlacement(kAnnee), QStringLiteral("Collège d'essai"), &tampon);
    if (bilan)
        *bilan = b;
    return tampon.data();
}

}  // namespace

class TestExportFet : public Banc {
    Q_OBJECT

public:
    TestExportFet() : Banc(kAnnee, {.velmis = false}) {}

private slots:
    void init() {
        petiteecole::semer(kAnnee);
        // One current course grouping 6A's and 6B's mathematics (T1 and T3),
        // 50 pupils in the 30 places of the laboratory.
        petiteecole::placerCours(kAnnee, 500, 2, QStringLiteral("Mardi"), 2, true, {1, 3});
        testdb::exec(QStringLiteral("UPDATE %1 SET effectif = 25 WHERE code IN ('6A', '6B')")
                         .arg(petiteecole::T(kAnnee, "classe")));
    }

    // The small school's file, read back: its lists, one activity per hour
    // still lacking plus the locked course, every name it uses declared.
    void fichierRelu() {
        BilanFet bilan;
        const QByteArray xml = exporter(&bilan);
        QXmlStreamReader verif(xml);
        while (!verif.atEnd())
            verif.readNext();
        QVERIFY2(!verif.hasError(), qPrintable(verif.errorString()));
        const Lu lu = lire(xml);

        QCOMPARE(lu.noms.value(QStringLiteral("Days_List")),
                 (QStringList{QStringLiteral("Lundi"), QStringLiteral("Mardi"), QStringLiteral("Mercredi"),
                              QStringLiteral("Jeudi"), QStringLiteral("Vendredi"), QStringLiteral("Samedi")}));
        // The 09:30 break is no hour of FET's.
        QCOMPARE(lu.noms.value(QStringLiteral("Hours_List")),
                 (QStringList{QStringLiteral("07:30-08:30"), QStringLiteral("08:30-09:30"),
                              QStringLiteral("09:45-10:45")}));
        const QStringList enseignants = lu.noms.value(QStringLiteral("Teachers_List"));
        QCOMPARE(enseignants.size(), 3);
        QCOMPARE(lu.noms.value(QStringLiteral("Subjects_List")).size(), 3);
        QCOMPARE(lu.noms.value(QStringLiteral("Students_List")),
                 (QStringList{QStringLiteral("5A"), QStringLiteral("6A"), QStringLiteral("6B")}));
        QCOMPARE(lu.noms.value(QStringLiteral("Rooms_List")).size(), 3);
        // FET seats no more pupils than a room holds: the laboratory takes
        // the 50 the school puts there, the others keep their places.
        QCOMPARE(lu.capacites, (QMap<QString, int>{{QStringLiteral("Salle A1"), 40},
                                                  {QStringLiteral("Labo Chimie"), 50},
                                                  {QStringLiteral("salle b2"), 35}}));

        // 15 hours allocated, 2 of them held by the grouped course.
        QCOMPARE(lu.activites.size(), 14);
        QCOMPARE(bilan.activites, 14);
        QCOMPARE(bilan.verrouillees, 1);
        QCOMPARE(bilan.enseignants, 3);
        QCOMPARE(lu.sallesPreferees, 13);
        // The usual room is a wish: another room that seats the class will do.
        QCOMPARE(lu.poidsSallesPreferees, QSet<QString>{QStringLiteral("90")});
        QCOMPARE(lu.minJours, 4);  // each lesson with more than one hour to place

        // Apostrophes and accents come back as written.
        QVERIFY2(std::any_of(enseignants.cbegin(), enseignants.cend(),
                             [](const QString& n) { return n.contains(QStringLiteral("N'DIAYE")); }),
                 qPrintable(enseignants.join(u',')));
        QVERIFY2(std::any_of(enseignants.cbegin(), enseignants.cend(),
                             [](const QString& n) { return n.contains(QStringLiteral("ÉBODÉ")); }),
                 qPrintable(enseignants.join(u',')));
        QVERIFY(xml.contains("Collège d'essai"));

        int groupees = 0;
        QSet<int> ids;
        for (const auto& a : lu.activites) {
            QVERIFY(!ids.contains(a.id));
            ids.insert(a.id);
            QVERIFY(lu.noms.value(QStringLiteral("Subjects_List")).contains(a.matiere));
            for (const QString& e : a.enseignants)
                QVERIFY2(enseignants.contains(e), qPrintable(e));
            for (const QString& c : a.classes)
                QVERIFY2(lu.noms.value(QStringLiteral("Students_List")).contains(c), qPrintable(c));
            if (a.classes.size() == 2) {
                ++groupees;
                QCOMPARE(a.enseignants.size(), 2);
                QCOMPARE(a.groupe, 0);
                QCOMPARE(lu.verrous,
                         (QStringList{QStringLiteral("ConstraintActivityPreferredStartingTime|%1|Mardi|08:30-09:30").arg(a.id),
                                      QStringLiteral("ConstraintActivityPreferredRoom|%1|Labo Chimie|").arg(a.id)}));
            }
        }
        QCOMPARE(groupees, 1);
    }

    // A file that cannot be written: a French message naming it, nothing left.
    void fichierImpossible() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("absent/annee.fet"));
        try {
            ExporterFet(ChargerPlacement(kAnnee), QStringLiteral("Collège"), chemin);
            QFAIL("aucune erreur");
        } catch (const AppError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Impossible d'écrire le fichier")), qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("annee.fet")));
        }
        QVERIFY(!QFileInfo::exists(chemin));
    }

    // FET reads the file and completes the small school's week; its
    // timetable, read back, places every hour with no clash under the
    // grids' own rule.
    void fetGenere() {
        const QString fetCl = QStandardPaths::findExecutable(QStringLiteral("fet-cl"));
        if (fetCl.isEmpty())
            QSKIP("fet-cl n'est pas installé");
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("petite école.fet"));
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        const BilanFet bilan = ExporterFet(charge, QStringLiteral("Collège d'essai"), chemin);
        QProcess fet;
        fet.setProcessChannelMode(QProcess::MergedChannels);
        fet.start(fetCl, {QStringLiteral("--inputfile=") + chemin, QStringLiteral("--outputdir=") + dossier.path(),
                          QStringLiteral("--timelimitseconds=20"), QStringLiteral("--htmllevel=0"),
                          QStringLiteral("--language=en_US")});
        QVERIFY(fet.waitForFinished(40000));
        const QString sortie = QString::fromUtf8(fet.readAll());
        QVERIFY2(fet.exitStatus() == QProcess::NormalExit && fet.exitCode() == 0, qPrintable(sortie));
        QVERIFY2(sortie.contains(QLatin1String("Simulation successful"), Qt::CaseInsensitive), qPrintable(sortie));
        // FET knows every tag of the file: an unknown one is skipped with
        // a warning, and a skipped room constraint leaves hours roomless.
        QVERIFY2(!sortie.contains(QLatin1String("unrecognized"), Qt::CaseInsensitive), qPrintable(sortie));

        const QString emploi = dossier.filePath(QStringLiteral("timetables/petite école/petite école_activities.xml"));
        // FET gave every hour a room itself: none is left to the read-back's
        // fallback.
        QFile fichier(emploi);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QXmlStreamReader lecteur(&fichier);
        int activites = 0, sansSalle = 0;
        while (!lecteur.atEnd()) {
            lecteur.readNext();
            if (lecteur.isStartElement() && lecteur.name() == QLatin1String("Activity"))
                ++activites;
            else if (lecteur.isStartElement() && lecteur.name() == QLatin1String("Room"))
                sansSalle += lecteur.readElementText().trimmed().isEmpty();
        }
        QCOMPARE(activites, bilan.activites);
        QCOMPARE(sansSalle, 0);

        const PlacementResultat resultat = LireResultatFet(charge.probleme, bilan, emploi);
        QCOMPARE(resultat.heuresDemandees, 13);
        QCOMPARE(resultat.poses.size(), 13);
        QVERIFY(resultat.manques.isEmpty());
        const QString conflits = ConflitsProposition(CoursProposes(charge, resultat));
        QVERIFY2(conflits.isEmpty(), qPrintable(conflits));
    }

    // A timetable FET could not finish: its unplaced activities are hours
    // missing from their allocations; a name the export never wrote is an
    // error, not a silent drop.
    void resultatIncompletOuEtranger() {
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        const BilanFet bilan = EcrireFet(charge, QStringLiteral("Collège"), &tampon);
        QTemporaryDir dossier;
        const auto ecrire = [&](const QString& nom, const QString& corps) {
            QFile f(dossier.filePath(nom));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Activities_Timetable>" + corps +
                     "</Activities_Timetable>\n")
                        .toUtf8());
        };
        const QString salle = bilan.nomsSalles.first();
        ecrire(QStringLiteral("incomplet.xml"),
               QStringLiteral("<Activity><Id>1</Id><Day>Lundi</Day><Hour>%1</Hour><Room>%2</Room></Activity>"
                              "<Activity><Id>2</Id><Day></Day><Hour></Hour><Room></Room></Activity>")
                   .arg(bilan.nomsHeures.first(), salle));
        const PlacementResultat r = LireResultatFet(charge.probleme, bilan, dossier.filePath(QStringLiteral("incomplet.xml")));
        QCOMPARE(r.poses.size(), 1);
        QCOMPARE(r.poses.first().allocation, bilan.allocationDeActivite.first());
        QCOMPARE(r.poses.first().jour, 0);
        QCOMPARE(r.poses.first().periode, 0);
        int manquantes = 0;
        for (const auto& m : r.manques)
            manquantes += m.heures;
        QCOMPARE(manquantes, 12);  // the empty one and the eleven FET did not list

        ecrire(QStringLiteral("etranger.xml"),
               QStringLiteral("<Activity><Id>1</Id><Day>Dimanche</Day><Hour>%1</Hour><Room>%2</Room></Activity>")
                   .arg(bilan.nomsHeures.first(), salle));
        try {
            LireResultatFet(charge.probleme, bilan, dossier.filePath(QStringLiteral("etranger.xml")));
            QFAIL("aucune erreur");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("« Dimanche »")), qPrintable(e.message()));
        }
    }
};

QTEST_MAIN(TestExportFet)
#include "tst_export_fet.moc"
