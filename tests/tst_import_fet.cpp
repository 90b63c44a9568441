// A FET timetable brought into a year: a small file written here, with
// its shared lessons, blocks, unavailability, fixed hours and what the
// year cannot hold; the trial that writes nothing; the refusal of a year
// that is not empty; the round trip through our export, read by fet-cl;
// and two real schools of FET's examples.

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "model/ExportFet.h"
#include "model/ImportFet.h"
#include "model/PlacementDonnees.h"
#include "model/PlacementMoteur.h"
#include "model/ResultatFet.h"
#include "support/Banc.h"
#include "support/OutilLigneDeCommande.h"
#include "support/TestDatabase.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Year code used by Banc, by the year row inserted below and by every import of this test.
const QString kAnnee = QStringLiteral("2044/2045");
const QString kExemples = QStringLiteral("/usr/share/doc/fet-data/examples/FET-5-official/");

// Five days; the third hour is a break every day. Year 7 has two groups;
// year 9 two divisions (languages, options) whose groups share subgroups.
const char* const kPetitFichier = R"(<?xml version="1.0" encoding="UTF-8"?>
<fet version="6.8.5">
<Institution_Name>École d'essai</Institution_Name>
<Days_List><Number_of_Days>5</Number_of_Days>
<Day><Name>Mon</Name></Day><Day><Name>Tue</Name></Day><Day><Name>Wed</Name></Day><Day><Name>Thu</Name></Day><Day><Name>Fri</Name></Day>
</Days_List>
<Hours_List><Number_of_Hours>5</Number_of_Hours>
<Hour><Name>08:00-09:00</Name></Hour><Hour><Name>09:00-10:00</Name></Hour><Hour><Name>10:00-10:15</Name></Hour>
<Hour><Name>10:15-11:15</Name></Hour><Hour><Name>11:15-12:15</Name></Hour>
</Hours_List>
<Subjects_List><Subject><Name>Maths</Name></Subject><Subject><Name>Français</Name></Subject><Subject><Name>Sport</Name></Subject></Subjects_List>
<Activity_Tags_List></Activity_Tags_List>
<Teachers_List><Teacher><Name>Anne O'Hara</Name></Teacher><Teacher><Name>Bruno</Name></Teacher><Teacher><Name>Céline</Name></Teacher></Teachers_List>
<Students_List>
<Year><Name>7</Name><Number_of_Students>50</Number_of_Students>
 <Group><Name>7a</Name><Number_of_Students>25</Number_of_Students></Group>
 <Group><Name>7b</Name><Number_of_Students>25</Number_of_Students></Group>
</Year>
<Year><Name>8</Name><Number_of_Students>28</Number_of_Students></Year>
<Year><Name>9</Name><Number_of_Students>40</Number_of_Students>
 <Group><Name>9 L1</Name><Number_of_Students>20</Number_of_Students>
  <Subgroup><Name>9 L1 O1</Name><Number_of_Students>10</Number_of_Students></Subgroup>
  <Subgroup><Name>9 L1 O2</Name><Number_of_Students>10</Number_of_Students></Subgroup></Group>
 <Group><Name>9 L2</Name><Number_of_Students>20</Number_of_Students>
  <Subgroup><Name>9 L2 O1</Name><Number_of_Students>10</Number_of_Students></Subgroup>
  <Subgroup><Name>9 L2 O2</Name><Number_of_Students>10</Number_of_Students></Subgroup></Group>
 <Group><Name>9 O1</Name><Number_of_Students>20</Number_of_Students>
  <Subgroup><Name>9 L1 O1</Name><Number_of_Students>10</Number_of_Students></Subgroup>
  <Subgroup><Name>9 L2 O1</Name><Number_of_Students>10</Number_of_Students></Subgroup></Group>
 <Group><Name>9 O2</Name><Number_of_Students>20</Number_of_Students>
  <Subgroup><Name>9 L1 O2</Name><Number_of_Students>10</Number_of_Students></Subgroup>
  <Subgroup><Name>9 L2 O2</Name><Number_of_Students>10</Number_of_Students></Subgroup></Group>
</Year>
</Students_List>
<Activities_List>
<Activity><Teacher>Anne O'Hara</Teacher><Subject>Maths</Subject><Students>7a</Students><Duration>2</Duration><Total_Duration>4</Total_Duration><Id>1</Id><Activity_Group_Id>1</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Teacher>Anne O'Hara</Teacher><Subject>Maths</Subject><Students>7a</Students><Duration>2</Duration><Total_Duration>4</Total_Duration><Id>2</Id><Activity_Group_Id>1</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Teacher>Bruno</Teacher><Teacher>Céline</Teacher><Subject>Sport</Subject><Students>7</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>3</Id><Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Teacher>Céline</Teacher><Subject>Français</Subject><Students>8</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>4</Id><Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Subject>Maths</Subject><Students>8</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>5</Id><Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Teacher>Anne O'Hara</Teacher><Subject>Français</Subject><Students>9 L1</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>6</Id><Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Teacher>Bruno</Teacher><Subject>Sport</Subject><Students>9 O2</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>7</Id><Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>
<Activity><Teacher>Bruno</Teacher><Subject>Sport</Subject><Students>8</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>8</Id><Activity_Group_Id>0</Activity_Group_Id><Active>false</Active></Activity>
<Activity><Teacher>Bruno</Teacher><Subject>Sport</Subject><Students>Z</Students><Duration>1</Duration><Total_Duration>1</Total_Duration><Id>9</Id><Activity_Group_Id>0</Activity_Group_Id><Active>true</Active></Activity>
</Activities_List>
<Buildings_List></Buildings_List>
<Rooms_List>
<Room><Name>R1</Name><Building></Building><Capacity>60</Capacity><Virtual>false</Virtual></Room>
<Room><Name>Gymnase</Name><Building></Building><Capacity>30000</Capacity><Virtual>false</Virtual></Room>
</Rooms_List>
<Time_Constraints_List>
<ConstraintBasicCompulsoryTime><Weight_Percentage>100</Weight_Percentage><Active>true</Active></ConstraintBasicCompulsoryTime>
<ConstraintBreakTimes><Weight_Percentage>100</Weight_Percentage><Number_of_Break_Times>5</Number_of_Break_Times>
<Break_Time><Day>Mon</Day><Hour>10:00-10:15</Hour></Break_Time><Break_Time><Day>Tue</Day><Hour>10:00-10:15</Hour></Break_Time>
<Break_Time><Day>Wed</Day><Hour>10:00-10:15</Hour></Break_Time><Break_Time><Day>Thu</Day><Hour>10:00-10:15</Hour></Break_Time>
<Break_Time><Day>Fri</Day><Hour>10:00-10:15</Hour></Break_Time><Active>true</Active></ConstraintBreakTimes>
<ConstraintTeacherNotAvailableTimes><Weight_Percentage>100</Weight_Percentage><Teacher>Bruno</Teacher><Number_of_Not_Available_Times>2</Number_of_Not_Available_Times>
<Not_Available_Time><Day>Mon</Day><Hour>08:00-09:00</Hour></Not_Available_Time><Not_Available_Time><Day>Mon</Day><Hour>09:00-10:00</Hour></Not_Available_Time><Active>true</Active></ConstraintTeacherNotAvailableTimes>
<ConstraintStudentsSetNotAvailableTimes><Weight_Percentage>100</Weight_Percentage><Students>7</Students><Number_of_Not_Available_Times>1</Number_of_Not_Available_Times>
<Not_Available_Time><Day>Fri</Day><Hour>11:15-12:15</Hour></Not_Available_Time><Active>true</Active></ConstraintStudentsSetNotAvailableTimes>
<ConstraintMinDaysBetweenActivities><Weight_Percentage>95</Weight_Percentage><Consecutive_If_Same_Day>true</Consecutive_If_Same_Day><Number_of_Activities>2</Number_of_Activities><Activity_Id>1</Activity_Id><Activity_Id>2</Activity_Id><MinDays>1</MinDays><Active>true</Active></ConstraintMinDaysBetweenActivities>
<ConstraintTeachersMaxGapsPerWeek><Weight_Percentage>100</Weight_Percentage><Max_Gaps>3</Max_Gaps><Active>true</Active></ConstraintTeachersMaxGapsPerWeek>
<ConstraintActivityPreferredStartingTime><Weight_Percentage>100</Weight_Percentage><Activity_Id>4</Activity_Id><Preferred_Day>Tue</Preferred_Day><Preferred_Hour>08:00-09:00</Preferred_Hour><Permanently_Locked>true</Permanently_Locked><Active>true</Active></ConstraintActivityPreferredStartingTime>
</Time_Constraints_List>
<Space_Constraints_List>
<ConstraintBasicCompulsorySpace><Weight_Percentage>100</Weight_Percentage><Active>true</Active></ConstraintBasicCompulsorySpace>
<ConstraintActivityPreferredRoom><Weight_Percentage>100</Weight_Percentage><Activity_Id>7</Activity_Id><Room>Gymnase</Room><Permanently_Locked>false</Permanently_Locked><Active>true</Active></ConstraintActivityPreferredRoom>
<ConstraintStudentsSetHomeRoom><Weight_Percentage>100</Weight_Percentage><Students>8</Students><Room>R1</Room><Active>true</Active></ConstraintStudentsSetHomeRoom>
</Space_Constraints_List>
</fet>
)";

// Queries run on the year's connection, and every query below names its tables without a year
// prefix.
SqlRows lire(const QString& sql) {
    return TAPDataModule::instance().select(Connexion::Annee, sql);
}
// Row count of a table, read from the n column of the single result row.
int compter(const QString& table) {
    return lire(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).first().integer(QStringLiteral("n"));
}
// Text of column v in each row, in the query's own order. Every query given to it aliases its
// value as v.
QStringList colonne(const QString& sql) {
    QStringList l;
    for (const SqlRow& r : lire(sql))
        l.append(r.text(QStringLiteral("v")));
    return l;
}

// FET's example file, uncompressed when it comes gzipped.
QString exemple(const QString& relatif, const QTemporaryDir& dossier) {
    // A plain file is used where it lies. Otherwise the .gz beside it is unpacked, and an empty
    // string means neither exists.
    const QString chemin = kExemples + relatif;
    if (QFileInfo::exists(chemin))
        return chemin;
    if (!QFileInfo::exists(chemin + QStringLiteral(".gz")))
        return {};
    // chemin has no .gz suffix, so the copy in the temporary folder gets the plain file name.
    const QString copie = dossier.filePath(QFileInfo(chemin).fileName());
    QProcess zcat;
    zcat.setStandardOutputFile(copie);
    zcat.start(QStringLiteral("zcat"), {chemin + QStringLiteral(".gz")});
    // Empty when zcat fails or runs over 30 seconds, which makes the caller skip.
    return zcat.waitForFinished(30000) && zcat.exitCode() == 0 ? copie : QString();
}

}  // namespace

// Every slot starts from emptied year tables and a freshly written small file. The temporary
// folder lasts as long as the test object.
class TestImportFet : public Banc {
    Q_OBJECT

public:
    TestImportFet() : Banc(kAnnee) {}

private slots:
    // The command finds the year in the installation database.
    void initTestCase() {
        ouvrirAnnee(kAnnee, {.acces = Ouverture::Aucun});
        // Year row in the installation database, where the command-line tool looks the year up.
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin) VALUES "
                                    "('2044/2045', '1', '2044-09-05', '2045-06-30')"));
        testdb::openSession(kAnnee);
    }
    void init() {
        // Empties every table an import writes. Each slot then starts from an empty year, and
        // refus can compare a second import with exactly twice the first one's rows.
        testdb::clearYearTables(kAnnee, {"langue", "niveau", "classe", "salle", "fonction", "grade", "personne",
                                         "personnel", "lecon", "classe_lecon", "heures", "cours", "classe_lecon_cours",
                                         "indisponibilite", "jours_semaine", "journal"});
        // A name with a space and an accented letter. Every import and command below reads this
        // path.
        m_fichier = m_dossier.filePath(QStringLiteral("petite école.fet"));
        QFile f(m_fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // f closes when init returns, so the whole file is on disk before the slot reads it.
        f.write(kPetitFichier);
    }

    // The trial reports what the import brings and writes nothing; the
    // import writes the same, in one step, with its journal row.
    void petitFichier() {
        // appliquer keeps its default here, which the ecrit check below shows to be a trial.
        OptionsImportFet o;
        o.login = QStringLiteral("admin");
        const RapportImportFet essai = ImporterFet(m_fichier, o);
        // The trial reports that nothing was written, and every listed table, journal included,
        // holds zero rows.
        QVERIFY(!essai.ecrit);
        for (const char* table : {"heures", "classe", "classe_lecon", "cours", "indisponibilite", "journal", "personnel"})
            QCOMPARE(compter(QString::fromLatin1(table)), 0);

        o.appliquer = true;
        const RapportImportFet r = ImporterFet(m_fichier, o);
        QVERIFY(r.ecrit);
        // Trial and import report the same counts. The 7 classes are 7a, 7b, 8 and 9's four
        // subgroups; 8 activities are active, with activity 8 inactive. The 9 weekly hours are 4 +
        // 1 + 1 + 1 + 1 + 1, activity 9 adding none. The 4 unavailable hours are Bruno's 2 plus
        // year 7's one, once for 7a and once for 7b; the 1 locked hour is activity 4.
        for (const RapportImportFet* x : {&essai, &r}) {
            QCOMPARE((QList<int>{x->jours, x->heures, x->pauses, x->enseignants, x->lecons, x->salles, x->niveaux, x->classes}),
                     (QList<int>{5, 5, 1, 3, 3, 2, 3, 7}));
            QCOMPARE((QList<int>{x->activites, x->inactives, x->allocations, x->leconsPartagees, x->heuresHebdomadaires,
                                 x->blocs, x->indisponibilites, x->heuresVerrouillees}),
                     (QList<int>{8, 1, 9, 3, 9, 2, 4, 1}));
        }
        // The trial lists the same rejected activities as the import.
        QCOMPARE(essai.ecartesParActivite, r.ecartesParActivite);

        // Days and slots, the break kept.
        QCOMPARE(colonne(QStringLiteral("SELECT nom AS v FROM jours_semaine ORDER BY numero")),
                 (QStringList{"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"}));
        // Each FET hour name gives start and end around its "-". The 10:00-10:15 break is kept as
        // a slot with pause 1.
        QCOMPARE(colonne(QStringLiteral("SELECT CONCAT(TIME_FORMAT(debut, '%H:%i'), '-', TIME_FORMAT(fin, '%H:%i'), ' ', pause) "
                                        "AS v FROM heures ORDER BY id")),
                 (QStringList{"08:00-09:00 0", "09:00-10:00 0", "10:00-10:15 1", "10:15-11:15 0", "11:15-12:15 0"}));
        // The finest sets named: the groups of 7, year 8 itself, and the
        // subgroups of 9, whose groups overlap.
        QCOMPARE(colonne(QStringLiteral("SELECT CONCAT(C.code, '/', N.nom, '/', COALESCE(C.effectif, '-')) AS v FROM classe C "
                                        "JOIN niveau N ON N.code = C.niv ORDER BY C.code")),
                 (QStringList{"7a/7/25", "7b/7/25", "8/8/28", "9 L1 O1/9/10", "9 L1 O2/9/10", "9 L2 O1/9/10", "9 L2 O2/9/10"}));
        // R1 keeps its capacity 60, while Gymnase's 30000 comes in as no capacity, shown "-".
        QCOMPARE(colonne(QStringLiteral("SELECT CONCAT(nom, '/', COALESCE(capacite, '-')) AS v FROM salle ORDER BY id")),
                 (QStringList{"R1/60", "Gymnase/-"}));
        // Each of the three teachers becomes a person with a staff record, named as in the file,
        // in matricule order.
        QCOMPARE(colonne(QStringLiteral("SELECT P.nom AS v FROM personne P JOIN personnel E ON E.mat = P.mat ORDER BY P.mat")),
                 (QStringList{"Anne O'Hara", "Bruno", "Céline"}));

        // One allocation per class; a shared lesson's share a number; the
        // blocks are kept; no teacher is no teacher.
        QCOMPARE(colonne(QStringLiteral(
                     "SELECT CONCAT(CL.code_classe, '|', L.intitule, '|', COALESCE(P.nom, '-'), '|', "
                     "CL.volume_horaire_hebdomadaire, '|', COALESCE(CL.decoupage, '-'), '|', COALESCE(CL.regroupement, '-'), "
                     "'|', COALESCE(S.nom, '-')) AS v FROM classe_lecon CL JOIN lecon L ON L.code = CL.code_lecon "
                     "LEFT JOIN personne P ON P.mat = CL.matricule_enseignant LEFT JOIN salle S ON S.id = CL.id_salle "
                     "ORDER BY CL.code_classe, L.intitule")),
                 (QStringList{"7a|Maths|Anne O'Hara|4|2+2|-|-", "7a|Sport|Bruno|1|-|3|-", "7b|Sport|Bruno|1|-|3|-",
                              "8|Français|Céline|1|-|-|R1", "8|Maths|-|1|-|-|R1",
                              "9 L1 O1|Français|Anne O'Hara|1|-|6|-", "9 L1 O2|Français|Anne O'Hara|1|-|6|-",
                              "9 L1 O2|Sport|Bruno|1|-|7|Gymnase", "9 L2 O2|Sport|Bruno|1|-|7|Gymnase"}));
        // Type C rows are classes and E rows teachers. Year 7's Friday 11:15 gives one row each
        // for 7a and 7b. A class code matches no person, so COALESCE shows I.code.
        QCOMPARE(colonne(QStringLiteral("SELECT CONCAT(I.type, '|', COALESCE(P.nom, I.code), '|', I.jour, '|', "
                                        "TIME_FORMAT(H.debut, '%H:%i')) AS v FROM indisponibilite I JOIN heures H ON "
                                        "H.id = I.idheure LEFT JOIN personne P ON P.mat = I.code ORDER BY v")),
                 (QStringList{"C|7a|Vendredi|11:15", "C|7b|Vendredi|11:15", "E|Bruno|Lundi|08:00", "E|Bruno|Lundi|09:00"}));
        // The fixed hour: a current course of 8's French, Tuesday 08:00.
        QCOMPARE(colonne(QStringLiteral("SELECT CONCAT(C.jour, '|', TIME_FORMAT(H.debut, '%H:%i'), '|', CL.code_classe, '|', "
                                        "L.intitule, '|', COALESCE(S.nom, '-')) AS v FROM cours C JOIN heures H ON "
                                        "H.id = C.idheure JOIN classe_lecon_cours X ON X.id_cours = C.id JOIN classe_lecon CL "
                                        "ON CL.id = X.id_classe_lecon JOIN lecon L ON L.code = CL.code_lecon "
                                        "LEFT JOIN salle S ON S.id = C.id_salle")),
                 QStringList{"Mardi|08:00|8|Français|R1"});
        // The import writes exactly one journal row.
        QCOMPARE(compter(QStringLiteral("journal")), 1);

        // What the year cannot hold, activity by activity, and by kind.
        QCOMPARE(r.ecartesParActivite,
                 (QStringList{"Activité 1 (Maths ; 7a) : ConstraintMinDaysBetweenActivities (souhait à 95 %)",
                              "Activité 3 (Sport ; 7) : enseignant de plus « Céline »",
                              "Activité 9 (Sport ; Z) : aucune classe pour « Z » : activité non reprise"}));
        // Dropped constraints, counted by kind: one ConstraintTeachersMaxGapsPerWeek.
        QCOMPARE(r.contraintesEcartees, QStringList{"ConstraintTeachersMaxGapsPerWeek : 1"});
        const QString texte = r.texte(m_fichier, kAnnee);
        // The printed report heads its per-activity list with the count of the three rejected
        // activities.
        QVERIFY2(texte.contains(QStringLiteral("Non repris, par activité (3) :")), qPrintable(texte));
    }

    // A year that holds data is refused unless the user asks, with nothing
    // written; a file that is no FET file is refused too.
    void refus() {
        OptionsImportFet o;
        o.appliquer = true;
        // Cancelled late, once everything is written: all of it taken back.
        o.progression = [](int pourcent) { return pourcent < 90; };
        // The import has to throw. Reaching QFAIL fails the slot.
        try {
            ImporterFet(m_fichier, o);
            QFAIL("aucune erreur");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Import annulé : rien n'a été écrit."));
        }
        // After the cancel, not one row remains in any table the import writes.
        for (const char* table : {"heures", "salle", "classe", "classe_lecon", "cours", "indisponibilite", "personne"})
            QCOMPARE(compter(QString::fromLatin1(table)), 0);
        // With no progress callback, nothing cancels, and this import fills the year.
        o.progression = {};
        ImporterFet(m_fichier, o);
        // 7 classes after the first full import. The counts below are compared with this number.
        const int classes = compter(QStringLiteral("classe"));
        try {
            ImporterFet(m_fichier, o);
            QFAIL("aucune erreur");
        } catch (const AppError& e) {
            // The message starts with what the year holds: its 5 slots.
            QVERIFY2(e.message().startsWith(QStringLiteral("L'année n'est pas vide (5 plages horaires")), qPrintable(e.message()));
        }
        // The refused import added no class.
        QCOMPARE(compter(QStringLiteral("classe")), classes);
        // Asked for: added beside, the slots shared, codes kept apart.
        o.anneeNonVide = true;
        const RapportImportFet r = ImporterFet(m_fichier, o);
        // The slots are shared, so still 5 rows, while classes and allocations each double.
        QCOMPARE(compter(QStringLiteral("heures")), 5);
        QCOMPARE(compter(QStringLiteral("classe")), 2 * classes);
        QCOMPARE(compter(QStringLiteral("classe_lecon")), 2 * r.allocations);
        // Each import's shared lessons keep numbers of their own.
        QCOMPARE(lire(QStringLiteral("SELECT COUNT(DISTINCT regroupement) AS n FROM classe_lecon")).first().integer(QStringLiteral("n")),
                 2 * r.leconsPartagees);

        // A week of more days than ours has.
        QString texte = QString::fromUtf8(kPetitFichier);
        // Saturday, Sunday and a second Monday after Friday make a week of eight days.
        texte.replace(QStringLiteral("<Day><Name>Fri</Name></Day>"),
                      QStringLiteral("<Day><Name>Fri</Name></Day><Day><Name>Sat</Name></Day><Day><Name>Sun</Name></Day>"
                                     "<Day><Name>Mon 2</Name></Day>"));
        const QString huit = m_dossier.filePath(QStringLiteral("huit jours.fet"));
        QFile h(huit);
        QVERIFY(h.open(QIODevice::WriteOnly));
        h.write(texte.toUtf8());
        h.close();
        try {
            ImporterFet(huit, o);
            QFAIL("aucune erreur");
        } catch (const AppError& e) {
            // The week size is checked before anything is written.
            QCOMPARE(e.message(), QStringLiteral("La semaine du fichier FET a 8 jours ; une semaine de l'établissement en a au plus 7."));
        }

        // Well-formed XML whose root element is not fet.
        const QString autre = m_dossier.filePath(QStringLiteral("autre.xml"));
        QFile f(autre);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><Activities_Timetable></Activities_Timetable>");
        f.close();
        // Also a path never written. Each error message names the file it refused.
        for (const QString& chemin : {autre, m_dossier.filePath(QStringLiteral("absent.fet"))}) {
            try {
                ImporterFet(chemin, o);
                QFAIL("aucune erreur");
            } catch (const AppError& e) {
                QVERIFY2(e.message().contains(QFileInfo(chemin).fileName()), qPrintable(e.message()));
            }
        }
    }

    // horalinea-placement --importer-fet: a trial by default, the report
    // printed; --appliquer writes under the login, which needs the right
    // to program the courses; a second import into the filled year is
    // refused.
    void commande() {
        const OutilLigneDeCommande outil;
        // planif holds the right to program courses, lecteur only the right to print timetables.
        OutilLigneDeCommande::ajouterCompte(kAnnee, QStringLiteral("planif"), QStringLiteral("secret"), true,
                                            {QStringLiteral("HORA_LINEA_PROGRAMMER_COURS")});
        OutilLigneDeCommande::ajouterCompte(kAnnee, QStringLiteral("lecteur"), QStringLiteral("secret"), true,
                                            {QStringLiteral("HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS")});
        // Each run answers the password prompt with secret on standard input. --appliquer is added
        // only when asked.
        const auto lancer = [&](const QString& login, bool appliquer) {
            QStringList arguments{QStringLiteral("--login"), login, QStringLiteral("--annee"), kAnnee,
                                  QStringLiteral("--importer-fet"), m_fichier};
            if (appliquer)
                arguments << QStringLiteral("--appliquer");
            return outil.lancer(QStringLiteral("horalinea-placement"), arguments, "secret\n");
        };
        // Default run: a trial with exit code 0, whose report gives the counts and writes no
        // class.
        OutilLigneDeCommande::Sortie s = lancer(QStringLiteral("planif"), false);
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QVERIFY2(s.texte.contains(QStringLiteral("essai, rien n'a été enregistré")), qPrintable(s.texte));
        QVERIFY(s.texte.contains(QStringLiteral("Enseignants : 3 ; leçons : 3 ; salles : 2 ; niveaux : 3 ; classes : 7.")));
        QVERIFY(s.texte.contains(QStringLiteral("Rien n'a été enregistré (ajoutez --appliquer pour enregistrer).")));
        QCOMPARE(compter(QStringLiteral("classe")), 0);

        // Writing without the programming right exits with 1 and leaves the year empty.
        s = lancer(QStringLiteral("lecteur"), true);
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QStringLiteral("Erreur : Vous n'êtes pas autorisé à programmer les cours.")),
                 qPrintable(s.erreurs));
        QCOMPARE(compter(QStringLiteral("classe")), 0);

        // The authorised import writes the 7 classes, and every journal row carries planif as
        // user.
        s = lancer(QStringLiteral("planif"), true);
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QVERIFY2(s.texte.contains(kAnnee + QStringLiteral(" : enregistré.")), qPrintable(s.texte));
        QCOMPARE(compter(QStringLiteral("classe")), 7);
        QCOMPARE(colonne(QStringLiteral("SELECT DISTINCT utilisateur AS v FROM journal")), QStringList{"planif"});

        // A second applied run finds the year filled, exits with 1 and adds no class.
        s = lancer(QStringLiteral("planif"), true);
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(QStringLiteral("Erreur : L'année n'est pas vide")), qPrintable(s.erreurs));
        QCOMPARE(compter(QStringLiteral("classe")), 7);
    }

    // Round trip: the imported year, written back for FET, is read by
    // fet-cl with no unknown tag, and it completes the week.
    void allerRetour() {
        const QString fetCl = QStandardPaths::findExecutable(QStringLiteral("fet-cl"));
        // The round trip needs FET's command-line program on PATH. Without it the slot is skipped.
        if (fetCl.isEmpty())
            QSKIP("fet-cl n'est pas installé");
        OptionsImportFet o;
        o.appliquer = true;
        ImporterFet(m_fichier, o);
        const QString chemin = m_dossier.filePath(QStringLiteral("retour.fet"));
        const PlacementCharge charge = ChargerPlacement(kAnnee);
        QCOMPARE(charge.probleme.nbJours, 5);
        // The five FET hours less the break leave 4 periods a day.
        QCOMPARE(charge.probleme.nbPeriodes, 4);
        // Bruno's Monday morning and 7a's and 7b's last Friday hour.
        QStringList indisponibles;
        // A negative teacher index marks a class's row. Example: "7a|4|3" is Friday, day index 4,
        // at 11:15, period index 3 once the break is dropped.
        for (const auto& i : charge.probleme.indisponibilites)
            indisponibles << QStringLiteral("%1|%2|%3")
                                 .arg(i.enseignant >= 0 ? charge.probleme.enseignants.at(i.enseignant).trimmed()
                                                        : charge.probleme.classes.at(i.classe))
                                 .arg(i.jour)
                                 .arg(i.periode);
        indisponibles.sort();
        QCOMPARE(indisponibles, (QStringList{"7a|4|3", "7b|4|3", "Bruno|0|0", "Bruno|0|1"}));
        // A lesson shared by classes is one allocation of the problem
        // holding them all, and one course of our proposal.
        QCOMPARE(charge.probleme.allocations.size(), 6);
        QStringList partagees;
        // Only shared allocations list other classes. Their size plus one is the number of classes
        // the lesson holds.
        for (const auto& a : charge.probleme.allocations)
            if (!a.autresClasses.isEmpty())
                partagees << QStringLiteral("%1 %2").arg(a.lecon).arg(a.autresClasses.size() + 1);
        partagees.sort();
        // French for 9 L1 O1 and 9 L1 O2, Sport for 7a and 7b, and Sport for 9 L1 O2 and 9 L2 O2.
        QCOMPARE(partagees, (QStringList{"Français 2", "Sport 2", "Sport 2"}));
        PlacementOptions options;
        options.pas = 100000;
        const PlacementResultat notre = PlacerAutomatiquement(charge.probleme, options);
        // Every allocation was placed, and the proposed courses raise no conflict, reported as an
        // empty string.
        QVERIFY(notre.manques.isEmpty());
        const QList<TCCours> cours = CoursProposes(charge, notre);
        QCOMPARE(ConflitsProposition(cours), QString());
        // Courses holding more than one class allocation: one per shared lesson, so 3.
        int groupes = 0;
        for (const TCCours& c : cours)
            groupes += c.GetListeClasseLecons().size() > 1;
        QCOMPARE(groupes, 3);
        // 7a's mathematics in two double periods, each on one day, on
        // consecutive periods with no break between.
        const auto doubles = [&charge](const PlacementResultat& r) {
            QMap<int, QList<int>> maths;
            for (const PlacementPose& x : r.poses)
                if (charge.probleme.allocations.at(x.allocation).blocs == QList<int>{2, 2})
                    maths[x.jour].append(x.periode);
            bool ok = maths.size() == 2;
            for (QList<int> periodes : maths) {
                std::sort(periodes.begin(), periodes.end());
                ok = ok && (periodes == QList<int>{0, 1} || periodes == QList<int>{2, 3});
            }
            return ok;
        };
        QVERIFY(doubles(notre));

        const BilanFet bilan = ExporterFet(charge, QStringLiteral("École d'essai"), chemin);
        QCOMPARE(bilan.classes, 6);  // 9 L2 O1 has no lesson of its own here
        QCOMPARE(bilan.verrouillees, 1);
        QCOMPARE(bilan.activites, 7);  // the double periods are one activity each
        QProcess fet;
        // FET's errors and messages merged into one stream, so a single text is searched.
        fet.setProcessChannelMode(QProcess::MergedChannels);
        fet.start(fetCl, {QStringLiteral("--inputfile=") + chemin, QStringLiteral("--outputdir=") + m_dossier.path(),
                          QStringLiteral("--timelimitseconds=20"), QStringLiteral("--htmllevel=0"),
                          QStringLiteral("--language=en_US")});
        // Up to 40 seconds, for a run limited to 20.
        QVERIFY(fet.waitForFinished(40000));
        const QString sortie = QString::fromUtf8(fet.readAll());
        // An unrecognised tag in our export would appear in FET's output.
        QVERIFY2(!sortie.contains(QLatin1String("unrecognized"), Qt::CaseInsensitive), qPrintable(sortie));
        QVERIFY2(sortie.contains(QLatin1String("Simulation successful"), Qt::CaseInsensitive), qPrintable(sortie));
        // FET's week, read back, holds under the grids' own rule.
        const PlacementResultat sien = LireResultatFet(
            charge.probleme, bilan, m_dossier.filePath(QStringLiteral("timetables/retour/retour_activities.xml")));
        QVERIFY(sien.manques.isEmpty());
        // FET places as many poses as our engine, and its week also keeps the double periods and
        // raises no conflict.
        QCOMPARE(sien.poses.size(), notre.poses.size());
        QVERIFY(doubles(sien));
        QCOMPARE(ConflitsProposition(CoursProposes(charge, sien)), QString());
    }

    // Two real schools of FET's examples, from two countries: what came
    // in, counted against the file.
    void exemplesReels_data() {
        // Paths are relative to kExemples. A .gz copy is unpacked by exemple.
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QList<int>>("comptes");  // days, hours, teachers, rooms, classes, activities, allocations, unavailable, locked hours
        // Counted in the files: 78 classes are the subgroups of years 5, 8,
        // 9 and 10 and the groups of 6 and 7; 28 hours teachers are not
        // available; one fixed double period. In Spain, 22 groups, 119
        // teachers' and 20 x 15 groups' hours not available (breaks
        // included). The allocations: one per class each lesson reaches.
        QTest::newRow("Allemagne, groupes d'options") << QStringLiteral("Germany/secondary-school-1/older/secondary_school.fet")
                                                      << QList<int>{5, 6, 33, 34, 78, 589, 972, 28, 2};
        QTest::newRow("Espagne, salles de classe") << QStringLiteral("Spain/1-school/school.fet")
                                                   << QList<int>{5, 9, 66, 39, 22, 439, 284, 419, 0};
    }
    void exemplesReels() {
        QFETCH(QString, fichier);
        QFETCH(QList<int>, comptes);
        // An empty path means neither the file nor its .gz is installed.
        const QString chemin = exemple(fichier, m_dossier);
        if (chemin.isEmpty())
            QSKIP("Les exemples de FET ne sont pas installés (paquet fet-data).");
        OptionsImportFet o;
        o.appliquer = true;
        const RapportImportFet r = ImporterFet(chemin, o);
        // The report's first seven lines go to the test log.
        qInfo().noquote() << r.texte(chemin, kAnnee).section(QLatin1Char('\n'), 0, 6);
        // Same order as the comptes column.
        const QList<int> lus{r.jours, r.heures, r.enseignants, r.salles, r.classes, r.activites, r.allocations,
                             r.indisponibilites, r.heuresVerrouillees};
        QCOMPARE(lus, comptes);
        // What the report counts is what the tables hold: allocations, classes and unavailable
        // hours.
        QCOMPARE(compter(QStringLiteral("classe_lecon")), r.allocations);
        QCOMPARE(compter(QStringLiteral("classe")), r.classes);
        QCOMPARE(compter(QStringLiteral("indisponibilite")), r.indisponibilites);
        // Every weekly hour of the file is an hour of some allocation.
        QCOMPARE(lire(QStringLiteral("SELECT COALESCE(SUM(V.h), 0) AS n FROM (SELECT MAX(volume_horaire_hebdomadaire) AS h "
                                     "FROM classe_lecon GROUP BY COALESCE(regroupement, -id)) V"))
                     .first()
                     .integer(QStringLiteral("n")),
                 r.heuresHebdomadaires);
    }

private:
    // Removed with the test object. init writes the small file into it before each slot.
    QTemporaryDir m_dossier;
    // Path of the small FET file, set by init and read by each slot.
    QString m_fichier;
};

QTEST_MAIN(TestImportFet)
#include "tst_import_fet.moc"
