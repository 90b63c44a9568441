/*
 * Builds a school's structure in memory: reference rows, time slots, classes, rooms, staff,
 * teaching allocations and pupils. construireStructure walks fixed tables of levels, specialities,
 * lessons and programmes: the classes give the needs, the needs set how many special rooms and
 * teachers there are, and each need is then given a teacher and a room. A limited number of sports
 * needs of one level are paired into one shared course. Every draw comes from a generator derived
 * from the caller's, and the function returns, for each course, the ids of the allocations it
 * covers.
 */
#include "tools/seed/Structure.h"

#include "tools/seed/Noms.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace semis {

namespace {

// These numbers are both the ids written to the tables and the cross-references between rows, so
// they must match the lists built from them below.
enum LangueId { kFrancais = 1, kAnglais = 2 };
enum SectionId { kSectionFr = 1, kSectionEn = 2 };
// The unnamed values count on from kBepc: kProbatoire is 2 and kGceA is 5.
enum ExamenId { kBepc = 1, kProbatoire, kBac, kGceO, kGceA };
enum GradeId { kPleg = 1, kPceg, kPlet, kCont, kVac, kSa, kCop };
enum FonctionId { kProviseur = 1, kCenseur, kSurveillant, kIntendant, kEnseignant, kAnimateur, kSecretaire,
                  kConseiller, kBibliothecaire };

// secondCycle decides whether computing lessons go to a computer room; examen is 0 for a level
// without an examination.
struct DefNiveau {
    const char* code;
    const char* nom;
    int ordre;
    int section;
    int examen;
    bool secondCycle;
};

// ordre restarts at 1 for the anglophone levels, so it ranks a level within its section only.
const QList<DefNiveau> kNiveaux = {
    {"6E", "Sixième", 1, kSectionFr, 0, false},       {"5E", "Cinquième", 2, kSectionFr, 0, false},
    {"4E", "Quatrième", 3, kSectionFr, 0, false},     {"3E", "Troisième", 4, kSectionFr, kBepc, false},
    {"2NDE", "Seconde", 5, kSectionFr, 0, true},      {"1ERE", "Première", 6, kSectionFr, kProbatoire, true},
    {"TLE", "Terminale", 7, kSectionFr, kBac, true},  {"F1", "Form 1", 1, kSectionEn, 0, false},
    {"F2", "Form 2", 2, kSectionEn, 0, false},        {"F3", "Form 3", 3, kSectionEn, 0, false},
    {"F4", "Form 4", 4, kSectionEn, 0, true},         {"F5", "Form 5", 5, kSectionEn, kGceO, true},
    {"LS", "Lower Sixth", 6, kSectionEn, 0, true},    {"US", "Upper Sixth", 7, kSectionEn, kGceA, true},
};

// This is a linear search, and an unknown code throws std::logic_error; every level code used by
// the profiles is listed here.
const DefNiveau& niveauDef(const QString& code) {
    for (const DefNiveau& n : kNiveaux)
        if (code == QLatin1String(n.code))
            return n;
    throw std::logic_error("niveau inconnu");
}

// Department ids are given as position + 1 in kDepartements, so this enum must follow that list's
// order: kMath is 1 because "Mathématiques" comes first.
enum DeptId { kMath = 1, kPhysique, kSvt, kLettres, kAnglaisDept, kHistoire, kLangues, kPhilo, kEps, kInfo, kLcn,
              kArts, kEconomie };

const QList<QString> kDepartements = {
    "Mathématiques", "Sciences physiques", "Sciences de la vie et de la terre", "Lettres françaises",
    "Langue anglaise", "Histoire, géographie et éducation civique", "Langues vivantes étrangères", "Philosophie",
    "Éducation physique et sportive", "Informatique", "Langues et cultures nationales", "Arts et travail manuel",
    "Sciences économiques"};

// Which teachers can take a lesson: a speciality, taught by francophone
// ('F'), anglophone ('E') or any ('M') teachers.
struct DefSpecialite {
    const char* nom;
    int dept;
    // 'F', 'E' or 'M' sets which section a teacher of the speciality is drawn from.
    char langue;
};

// The nom texts are keys: each DefLecon::specialite must match one of them exactly, or
// specialiteDef throws while the lessons are being listed.
const QList<DefSpecialite> kSpecialites = {
    {"Mathématiques", kMath, 'F'},        {"Mathematics", kMath, 'E'},
    {"Physique-chimie", kPhysique, 'F'},  {"Physics and Chemistry", kPhysique, 'E'},
    {"SVT", kSvt, 'F'},                   {"Biology", kSvt, 'E'},
    {"Lettres modernes", kLettres, 'F'},  {"Anglais", kAnglaisDept, 'E'},
    {"Histoire-géographie", kHistoire, 'F'}, {"History and Geography", kHistoire, 'E'},
    {"Allemand", kLangues, 'F'},          {"Espagnol", kLangues, 'F'},
    {"Philosophie", kPhilo, 'M'},         {"EPS", kEps, 'M'},
    {"Informatique", kInfo, 'M'},         {"Langues nationales", kLcn, 'M'},
    {"Travail manuel", kArts, 'M'},       {"Economics", kEconomie, 'E'},
    {"Économie sociale et familiale", kArts, 'F'}, {"Éducation artistique", kArts, 'M'},
};

struct DefLecon {
    const char* code;
    const char* intitule;
    const char* specialite;
    // The kind of room the lesson needs; genreSalle can lower Informatique to Classe for
    // first-cycle levels.
    GenreSalle salle;
};

// The code is used as the lesson id in allocations and as the key of programmes(); each specialite
// decides the lesson's department and which teachers may take it.
const QList<DefLecon> kLecons = {
    {"MATH", "Mathématiques", "Mathématiques", GenreSalle::Classe},
    {"PCT", "Physique-Chimie-Technologie", "Physique-chimie", GenreSalle::Classe},
    {"TPPC", "Travaux pratiques de physique-chimie", "Physique-chimie", GenreSalle::LaboPhysique},
    {"SVT", "Sciences de la vie et de la terre", "SVT", GenreSalle::Classe},
    {"TPSVT", "Travaux pratiques de SVT", "SVT", GenreSalle::LaboSvt},
    {"FRAN", "Français", "Lettres modernes", GenreSalle::Classe},
    {"ANGL", "Anglais", "Anglais", GenreSalle::Classe},
    {"HG", "Histoire-Géographie", "Histoire-géographie", GenreSalle::Classe},
    {"ECM", "Éducation à la citoyenneté et à la morale", "Histoire-géographie", GenreSalle::Classe},
    {"ALL", "Allemand", "Allemand", GenreSalle::Classe},
    {"ESP", "Espagnol", "Espagnol", GenreSalle::Classe},
    {"PHILO", "Philosophie", "Philosophie", GenreSalle::Classe},
    {"EPS", "Éducation physique et sportive", "EPS", GenreSalle::Sport},
    {"INFO", "Informatique", "Informatique", GenreSalle::Informatique},
    {"LCN", "Langues et cultures nationales", "Langues nationales", GenreSalle::Classe},
    {"TM", "Travail manuel", "Travail manuel", GenreSalle::Classe},
    {"ESF", "Économie sociale et familiale", "Économie sociale et familiale", GenreSalle::Classe},
    {"EA", "Éducation artistique", "Éducation artistique", GenreSalle::Classe},
    {"MATHS", "Mathematics", "Mathematics", GenreSalle::Classe},
    {"FMTH", "Further Mathematics", "Mathematics", GenreSalle::Classe},
    {"PHYS", "Physics", "Physics and Chemistry", GenreSalle::Classe},
    {"CHEM", "Chemistry", "Physics and Chemistry", GenreSalle::Classe},
    {"PRAC", "Science Practicals", "Physics and Chemistry", GenreSalle::LaboPhysique},
    {"BIOL", "Biology", "Biology", GenreSalle::Classe},
    {"ENGL", "English Language", "Anglais", GenreSalle::Classe},
    {"LIT", "Literature in English", "Anglais", GenreSalle::Classe},
    {"FREN", "French", "Lettres modernes", GenreSalle::Classe},
    {"HIST", "History", "History and Geography", GenreSalle::Classe},
    {"GEOG", "Geography", "History and Geography", GenreSalle::Classe},
    {"CITI", "Citizenship Education", "History and Geography", GenreSalle::Classe},
    {"REL", "Religious Studies", "History and Geography", GenreSalle::Classe},
    {"ECON", "Economics", "Economics", GenreSalle::Classe},
    {"LOGI", "Logic", "Philosophie", GenreSalle::Classe},
    {"PHED", "Physical Education", "EPS", GenreSalle::Sport},
    {"COMP", "Computer Science", "Informatique", GenreSalle::Informatique},
    {"NLC", "National Languages and Cultures", "Langues nationales", GenreSalle::Classe},
};

// This search throws std::logic_error for a lesson code that is not listed, for example a code
// typed wrongly in a programme.
const DefLecon& leconDef(const QString& code) {
    for (const DefLecon& l : kLecons)
        if (code == QLatin1String(l.code))
            return l;
    throw std::logic_error("leçon inconnue");
}

// The names are compared after UTF-8 decoding because several of them carry accents.
const DefSpecialite& specialiteDef(const QString& nom) {
    for (const DefSpecialite& s : kSpecialites)
        if (nom == QString::fromUtf8(s.nom))
            return s;
    throw std::logic_error("spécialité inconnue");
}

using Programme = QList<std::pair<QString, int>>;  // lesson ("LV2": the class's) and weekly hours

// The weekly programme of each kind of class, close to the official ones.
const QMap<QString, Programme>& programmes() {
    // The keys are what cleProgramme returns, and "LV2" entries are replaced by the class's lv2; a
    // class whose key is missing gets an empty list from QMap::value and therefore no needs.
    static const QMap<QString, Programme> p = {
        {"6E", {{"FRAN", 6}, {"MATH", 5}, {"ANGL", 4}, {"SVT", 3}, {"PCT", 2}, {"HG", 3}, {"ECM", 2},
                {"EPS", 2}, {"INFO", 2}, {"LCN", 2}, {"TM", 2}, {"ESF", 1}, {"EA", 1}}},
        {"4E", {{"FRAN", 5}, {"MATH", 5}, {"ANGL", 4}, {"SVT", 3}, {"PCT", 3}, {"HG", 3}, {"ECM", 2},
                {"EPS", 2}, {"INFO", 2}, {"LV2", 3}, {"LCN", 1}, {"TM", 2}, {"ESF", 1}, {"EA", 1}}},
        {"2NDE:A", {{"FRAN", 5}, {"MATH", 3}, {"ANGL", 4}, {"SVT", 2}, {"PCT", 2}, {"HG", 4}, {"ECM", 2},
                    {"EPS", 2}, {"INFO", 2}, {"LV2", 4}, {"LCN", 2}}},
        {"2NDE:C", {{"MATH", 6}, {"PCT", 4}, {"TPPC", 2}, {"SVT", 3}, {"FRAN", 4}, {"ANGL", 3}, {"HG", 3},
                    {"ECM", 1}, {"EPS", 2}, {"INFO", 2}, {"LV2", 2}}},
        {"1ERE:A", {{"FRAN", 5}, {"MATH", 3}, {"ANGL", 4}, {"HG", 4}, {"ECM", 1}, {"LV2", 4}, {"SVT", 2},
                    {"EPS", 2}, {"INFO", 2}, {"PHILO", 2}, {"LCN", 2}}},
        {"1ERE:C", {{"MATH", 7}, {"PCT", 5}, {"TPPC", 2}, {"SVT", 3}, {"FRAN", 4}, {"ANGL", 3}, {"HG", 3},
                    {"ECM", 1}, {"EPS", 2}, {"INFO", 2}, {"LV2", 2}}},
        {"1ERE:D", {{"MATH", 5}, {"PCT", 4}, {"TPPC", 2}, {"SVT", 4}, {"TPSVT", 2}, {"FRAN", 4}, {"ANGL", 3},
                    {"HG", 3}, {"ECM", 1}, {"EPS", 2}, {"INFO", 2}, {"LV2", 2}}},
        {"TLE:A", {{"PHILO", 5}, {"FRAN", 4}, {"ANGL", 4}, {"HG", 4}, {"MATH", 2}, {"LV2", 4}, {"EPS", 2},
                   {"ECM", 1}, {"INFO", 2}, {"LCN", 2}}},
        {"TLE:C", {{"MATH", 8}, {"PCT", 6}, {"TPPC", 2}, {"SVT", 2}, {"PHILO", 3}, {"FRAN", 3}, {"ANGL", 2},
                   {"HG", 2}, {"EPS", 2}, {"INFO", 2}}},
        {"TLE:D", {{"MATH", 6}, {"PCT", 4}, {"TPPC", 2}, {"SVT", 5}, {"TPSVT", 2}, {"PHILO", 3}, {"FRAN", 3},
                   {"ANGL", 2}, {"HG", 2}, {"EPS", 2}, {"INFO", 2}}},
        {"F1", {{"ENGL", 5}, {"FREN", 4}, {"MATHS", 5}, {"BIOL", 2}, {"CHEM", 2}, {"PHYS", 2}, {"HIST", 2},
                {"GEOG", 2}, {"CITI", 2}, {"COMP", 2}, {"PHED", 2}, {"LIT", 2}, {"NLC", 2}, {"REL", 1}}},
        {"F3", {{"ENGL", 5}, {"FREN", 4}, {"MATHS", 5}, {"BIOL", 3}, {"CHEM", 3}, {"PHYS", 3}, {"HIST", 2},
                {"GEOG", 2}, {"CITI", 1}, {"COMP", 2}, {"PHED", 2}, {"LIT", 2}, {"REL", 1}}},
        {"SIXTH:Science", {{"MATHS", 6}, {"FMTH", 3}, {"PHYS", 5}, {"CHEM", 5}, {"BIOL", 5}, {"PRAC", 2},
                           {"ENGL", 3}, {"FREN", 2}, {"COMP", 2}, {"PHED", 2}}},
        {"SIXTH:Arts", {{"LIT", 5}, {"HIST", 5}, {"GEOG", 5}, {"ECON", 5}, {"LOGI", 2}, {"ENGL", 4}, {"FREN", 3},
                        {"CITI", 2}, {"PHED", 2}, {"COMP", 2}}},
    };
    return p;
}

// Several levels share one programme: 5E gives "6E", F4 gives "F3", LS with Arts gives
// "SIXTH:Arts", and TLE with D gives "TLE:D".
QString cleProgramme(const QString& niveau, const QString& serie) {
    if (niveau == "6E" || niveau == "5E") return "6E";
    if (niveau == "4E" || niveau == "3E") return "4E";
    if (niveau == "F1" || niveau == "F2") return "F1";
    if (niveau == "F3" || niveau == "F4" || niveau == "F5") return "F3";
    if (niveau == "LS" || niveau == "US") return "SIXTH:" + serie;
    return niveau + ":" + serie;
}

// Code and label of the n-th class (from 1) of a level and series.
std::pair<QString, QString> nommerClasse(const QString& niveau, const QString& serie, int n) {
    // Examples: 2NDE C 1 gives "2NDEC1" / "Seconde C1"; LS Science 2 gives "LSS2" / "Lower Sixth
    // Science 2"; F1 2 gives "F1B" / "Form 1 B"; 3E 1 gives "3EME1" / "Troisième 1".
    const DefNiveau& def = niveauDef(niveau);
    const QString nom = QString::fromUtf8(def.nom);
    if (niveau.endsWith('E') && !serie.isEmpty())  // 2NDE, 1ERE
        return {niveau + serie + QString::number(n), nom + ' ' + serie + QString::number(n)};
    if (niveau == "TLE")
        return {niveau + serie + QString::number(n), nom + ' ' + serie + QString::number(n)};
    if (niveau == "LS" || niveau == "US")
        return {niveau + serie.left(1) + QString::number(n), nom + ' ' + serie + ' ' + QString::number(n)};
    if (niveau.startsWith('F')) {
        const QChar lettre = QChar('A' + n - 1);
        return {niveau + lettre, nom + ' ' + lettre};
    }
    // 6E -> 6EME1
    return {niveau + "ME" + QString::number(n), nom + ' ' + QString::number(n)};
}

// The room kind of a lesson for a given level.
GenreSalle genreSalle(const QString& lecon, const QString& niveau) {
    const DefLecon& l = leconDef(lecon);
    // Computing is taught on the machines from the second cycle on only:
    // the younger classes learn it in their own room.
    if (l.salle == GenreSalle::Informatique && !niveauDef(niveau).secondCycle)
        return GenreSalle::Classe;
    return l.salle;
}

// Pads to two digits with a leading zero: 7 gives "07".
QString deuxChiffres(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// For example, a draw of 75 followed by 3, 41 and 99 gives "675 03 41 99".
QString telephone(Hasard& h) {
    return QStringLiteral("6%1 %2 %3 %4")
        .arg(h.entre(50, 99))
        .arg(deuxChiffres(h.entier(100)), deuxChiffres(h.entier(100)), deuxChiffres(h.entier(100)));
}

QDate dateEntre(Hasard& h, const QDate& debut, const QDate& fin) {
    // The + 1 makes the span count both ends: from 1 to 3 September daysTo is 2, so entier
    // receives 3.
    return debut.addDays(h.entier(int(debut.daysTo(fin)) + 1));
}

// Matricules as the program makes them: two digits of the year, a capital
// letter and a two-digit counter.
class Matricules {
public:
    // The prefix is the last two digits of the second year: "2026/2027" gives "27".
    explicit Matricules(const QString& annee) : m_prefixe(annee.mid(7, 2)) {}
    // Draws a letter and advances that letter's counter, giving for example "27K05"; a letter
    // whose counter has reached 99 is drawn again.
    QString suivant(Hasard& h) {
        for (;;) {
            const QChar lettre = QChar('A' + h.entier(26));
            // Taking a reference into the map creates a counter at 0 the first time a letter is
            // used, so that letter's first matricule ends in "01".
            int& compteur = m_compteurs[lettre];
            if (compteur < 99)
                return m_prefixe + lettre + deuxChiffres(++compteur);
        }
    }

private:
    QString m_prefixe;
    QMap<QChar, int> m_compteurs;
};

// One lesson of one class: its weekly hours and the kind of room it needs.
struct Besoin {
    QString classe;
    QString lecon;
    int heures;
    GenreSalle genre;
};

}  // namespace

QList<GroupeCours> construireStructure(Ecole& e, const Profil& profil, Hasard& hasard) {
    Hasard h = hasard.derive(1);

    // Languages, sections, examinations, series, levels -----------------
    e.langues = {{kFrancais, "FR", "Français"}, {kAnglais, "EN", "Anglais"}};
    e.sections = {{kSectionFr, "FRANCO", "Section francophone", kFrancais},
                  {kSectionEn, "ANGLO", "Section anglophone", kAnglais}};
    e.examens = {{kBepc, "BEPC"}, {kProbatoire, "Probatoire"}, {kBac, "Baccalauréat"},
                 {kGceO, "GCE Ordinary Level"}, {kGceA, "GCE Advanced Level"}};
    // Series ids run from 1 to 5; classes find theirs below by comparing the name with
    // GroupeClasses::serie.
    e.series = {{1, "A"}, {2, "C"}, {3, "D"}, {4, "Arts"}, {5, "Science"}};
    // Probatoire and Baccalauréat are taken in series A, C and D, and the GCE Advanced Level in
    // Arts and Science.
    e.examensSeries = {{kProbatoire, 1}, {kProbatoire, 2}, {kProbatoire, 3}, {kBac, 1}, {kBac, 2}, {kBac, 3},
                       {kGceA, 4}, {kGceA, 5}};
    for (const DefNiveau& n : kNiveaux)
        e.niveaux.append({n.code, QString::fromUtf8(n.nom), n.ordre, n.section, n.examen});

    // Departments, functions, grades, lessons ------------------------------
    for (int i = 0; i < kDepartements.size(); ++i)
        e.departements.append({i + 1, kDepartements[i], {}});
    e.fonctions = {{kProviseur, "PROV", "Proviseur", "Chef d'établissement"},
                   {kCenseur, "CENS", "Censeur", "Suivi pédagogique d'un cycle"},
                   {kSurveillant, "SG", "Surveillant général", "Discipline et vie scolaire"},
                   {kIntendant, "INT", "Intendant", "Gestion financière et matérielle"},
                   {kEnseignant, "ENS", "Enseignant", "Enseignement"},
                   {kAnimateur, "AP", "Animateur pédagogique", "Coordonne l'enseignement d'un département"},
                   {kSecretaire, "SEC", "Secrétaire", "Secrétariat de l'établissement"},
                   {kConseiller, "COP", "Conseiller d'orientation", "Orientation scolaire et professionnelle"},
                   {kBibliothecaire, "BIB", "Bibliothécaire", "Bibliothèque et centre de documentation"}};
    // volume is the weekly load that the allocation score divides by; SA and COP have 0, which
    // volumeDu's max(1, …) guards against.
    e.grades = {{kPleg, "PLEG", "Professeur des lycées d'enseignement général", 18},
                {kPceg, "PCEG", "Professeur des collèges d'enseignement général", 21},
                {kPlet, "PLET", "Professeur des lycées d'enseignement technique", 18},
                {kCont, "CONT", "Enseignant contractuel", 20},
                {kVac, "VAC", "Enseignant vacataire", 10},
                {kSa, "SA", "Secrétaire d'administration", 0},
                {kCop, "COP", "Conseiller d'orientation principal", 0}};
    // Each lesson's department is that of its speciality.
    for (const DefLecon& l : kLecons)
        e.lecons.append({l.code, QString::fromUtf8(l.intitule), specialiteDef(QString::fromUtf8(l.specialite)).dept});
    // The marks product knows the same subjects, and two that the schedule
    // has not imported yet.
    for (const Lecon& l : e.lecons)
        e.matieres.append({l.code, l.intitule});
    e.matieres.append(Matiere{"LAT", "Latin"});
    e.matieres.append(Matiere{"ARAB", "Langue arabe"});

    // Time slots: morning, a short break, late morning, lunch, afternoon ---
    const QList<std::pair<QString, QString>> plages = {
        {"07:30", "08:25"}, {"08:25", "09:20"}, {"09:20", "10:15"}, {"10:15", "10:30"}, {"10:30", "11:25"},
        {"11:25", "12:20"}, {"12:20", "13:00"}, {"13:00", "13:55"}, {"13:55", "14:50"}, {"14:50", "15:45"},
        {"15:45", "16:40"}, {"16:40", "17:35"}};
    // cours counts the lesson slots only. The loop stops at the first lesson slot beyond
    // creneauxParJour: with 8 it keeps ten rows, up to 14:50–15:45, with both breaks; with 10 it
    // keeps all twelve.
    int cours = 0;
    for (const auto& [debut, fin] : plages) {
        const bool pause = debut == "10:15" || debut == "12:20";
        if (!pause && cours == profil.creneauxParJour)
            break;
        if (!pause)
            ++cours;
        // Ids run from 1 in time order, breaks included.
        e.heures.append({int(e.heures.size()) + 1, QTime::fromString(debut, "HH:mm"), QTime::fromString(fin, "HH:mm"),
                         pause});
    }

    // Classes ---------------------------------------------------------------
    int indexLv2 = 0;
    for (const GroupeClasses& g : profil.classes) {
        const DefNiveau& def = niveauDef(g.niveau);
        for (int n = 1; n <= g.nombre; ++n) {
            Classe c;
            std::tie(c.code, c.lib) = nommerClasse(g.niveau, g.serie, n);
            c.niv = g.niveau;
            c.idLangue = def.section == kSectionFr ? kFrancais : kAnglais;
            // An empty series matches no name, so serie stays 0.
            for (const Serie& s : e.series)
                if (s.nom == g.serie)
                    c.serie = s.num;
            // The programme key is stored on the class; the needs below look the programme up by
            // it.
            c.programme = cleProgramme(g.niveau, g.serie);
            // One counter runs over all classes, anglophone ones included: the classes at
            // positions 0 and 1 get ALL, 2 gets ESP, 3 and 4 get ALL, and so on.
            c.lv2 = (indexLv2++ % 3 == 2) ? "ESP" : "ALL";
            e.classes.append(c);
        }
    }

    // What each class needs, and which class pairs share their sports lesson.
    QList<Besoin> besoins;
    for (const Classe& c : e.classes)
        for (auto [lecon, heures] : programmes().value(c.programme)) {
            if (lecon == "LV2")
                lecon = c.lv2;
            besoins.append({c.code, lecon, heures, genreSalle(lecon, c.niv)});
        }
    QMap<QString, QString> niveauDe;
    for (const Classe& c : e.classes)
        niveauDe.insert(c.code, c.niv);
    // These indexes point into besoins.
    QSet<int> secondsDePaire;  // besoins whose course is their pair's
    QMap<int, int> paireDe;    // first besoin -> second besoin
    {
        QMap<QString, int> paires;
        // A sports need that is not already the second of a pair, in a level still below
        // pairesEpsParNiveau pairs, takes the next later sports need of the same level with the
        // same hours. With one pair per level, 6EME1 and 6EME2 at 2 h each are paired and 6EME3
        // stays alone.
        for (int i = 0; i < besoins.size(); ++i) {
            const Besoin& b = besoins[i];
            if (b.genre != GenreSalle::Sport || secondsDePaire.contains(i))
                continue;
            const QString niveau = niveauDe.value(b.classe);
            if (paires.value(niveau) >= profil.pairesEpsParNiveau)
                continue;
            for (int j = i + 1; j < besoins.size(); ++j) {
                const Besoin& autre = besoins[j];
                if (autre.genre == GenreSalle::Sport && !secondsDePaire.contains(j) && autre.heures == b.heures &&
                    niveauDe.value(autre.classe) == niveau) {
                    paireDe.insert(i, j);
                    secondsDePaire.insert(j);
                    ++paires[niveau];
                    break;
                }
            }
        }
    }

    // Rooms: the special rooms the programmes fill, then classrooms --------
    QMap<GenreSalle, int> heuresParGenre;
    // A paired course is counted once, through its first need, because it takes one room for its
    // hours.
    for (int i = 0; i < besoins.size(); ++i)
        if (!secondsDePaire.contains(i))
            heuresParGenre[besoins[i].genre] += besoins[i].heures;
    const int joursSemaine = 6;
    // For example, 8 slots over 6 days gives 48 cells.
    const int cellules = profil.creneauxParJour * joursSemaine;
    // For example, 100 sports hours with 48 cells: 100 / 36 rounds up to 3 rooms; a kind with no
    // hours still gets one.
    auto nombreDe = [&](GenreSalle g) {
        // Special rooms kept free a quarter of the week, so that the week
        // can be laid out.
        return std::max(1, int(std::ceil(heuresParGenre.value(g) / (cellules * 0.75))));
    };
    struct DefSpeciale {
        GenreSalle genre;
        QStringList noms;
        QString description;
        int capacite;
    };
    const QList<DefSpeciale> speciales = {
        {GenreSalle::Sport, {"Terrain de football", "Terrain de handball", "Terrain de basket-ball", "Piste d'athlétisme"},
         "Plein air", 120},
        {GenreSalle::Informatique, {"Salle informatique 1", "Salle informatique 2", "Salle informatique 3"},
         "Bâtiment administratif, étage", 40},
        {GenreSalle::LaboPhysique, {"Laboratoire de physique-chimie", "Laboratoire de physique-chimie 2"},
         "Bâtiment des sciences", 50},
        {GenreSalle::LaboSvt, {"Laboratoire de SVT", "Laboratoire de SVT 2"}, "Bâtiment des sciences", 50},
    };
    for (const DefSpeciale& s : speciales) {
        // The count is capped by the number of names given: 4 sports grounds, 3 computer rooms and
        // 2 of each laboratory.
        const int n = std::min(int(s.noms.size()), nombreDe(s.genre));
        for (int i = 0; i < n; ++i)
            e.salles.append({int(e.salles.size()) + 1, s.noms[i], s.description, s.capacite, s.genre});
    }
    // The library is always added, after the special rooms.
    e.salles.append({int(e.salles.size()) + 1, "Bibliothèque", "Centre de documentation", 60, GenreSalle::Autre});
    // profil.salles counts every room: 60 minus, say, 10 special rooms and the library leaves 49
    // classrooms; with 0 there is one classroom per class.
    const int salleClasses = profil.salles > 0 ? profil.salles - int(e.salles.size()) : int(e.classes.size());
    const QStringList batiments = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < salleClasses; ++i) {
        // Rooms go by the dozen into each building: i = 13 gives "Salle B02".
        const QString batiment = batiments[(i / 12) % batiments.size()];
        e.salles.append({int(e.salles.size()) + 1,
                         QStringLiteral("Salle %1%2").arg(batiment).arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Bâtiment %1").arg(batiment), h.entre(6, 10) * 10, GenreSalle::Classe});
    }
    // Classroom ids in creation order, which the classes are then dealt out over.
    QList<int> sallesDeClasse;
    for (const Salle& s : e.salles)
        if (s.genre == GenreSalle::Classe)
            sallesDeClasse.append(s.id);
    // More classes than classrooms: the extra classes share a room with one
    // of the others and move when it is taken.
    for (int i = 0; i < e.classes.size(); ++i)
        e.classes[i].idSalle = sallesDeClasse[i % sallesDeClasse.size()];

    // Teachers: as many per speciality as its hours need -------------------
    QMap<QString, int> heuresParSpecialite;
    // As with the rooms, a paired course is counted once, under its first need's speciality.
    for (int i = 0; i < besoins.size(); ++i) {
        if (secondsDePaire.contains(i))
            continue;
        heuresParSpecialite[QString::fromUtf8(leconDef(besoins[i].lecon).specialite)] += besoins[i].heures;
    }
    // One teacher per speciality, then each further teacher to the
    // speciality whose teachers have the most hours each: no one is left
    // with twice the others' load.
    QMap<QString, int> enseignantsParSpecialite;
    // Every speciality that has hours gets one teacher, even when profil.enseignants is smaller
    // than the number of specialities.
    for (auto it = heuresParSpecialite.begin(); it != heuresParSpecialite.end(); ++it)
        enseignantsParSpecialite[it.key()] = 1;
    // Each further teacher goes to the speciality with the highest hours per teacher: with A at 60
    // h over 2 teachers (30) and B at 40 h over 1 (40), B gets the next teacher.
    for (int n = int(enseignantsParSpecialite.size()); n < profil.enseignants; ++n) {
        QString plusChargee;
        double charge = -1;
        for (auto it = heuresParSpecialite.begin(); it != heuresParSpecialite.end(); ++it) {
            const double parEnseignant = double(it.value()) / enseignantsParSpecialite.value(it.key());
            // Strict comparison: on a tie, the speciality first in the map's key order keeps the
            // teacher.
            if (parEnseignant > charge) {
                charge = parEnseignant;
                plusChargee = it.key();
            }
        }
        ++enseignantsParSpecialite[plusChargee];
    }

    Matricules matricules(e.annee);
    const QDate debutCarriere(1995, 9, 1);
    // Career dates end a year before the rentree.
    const QDate finCarriere = e.rentree.addYears(-1);
    auto remplirCarriere = [&](Membre& m, int grade) {
        m.idGrade = grade;
        switch (grade) {
        case kPleg: m.diplome = "DIPES II"; m.niv = "BAC+5"; m.stat = "Fonctionnaire"; break;
        case kPceg: m.diplome = "DIPES I"; m.niv = "BAC+3"; m.stat = "Fonctionnaire"; break;
        case kPlet: m.diplome = "DIPET II"; m.niv = "BAC+5"; m.stat = "Fonctionnaire"; break;
        case kCont: m.diplome = "Master"; m.niv = "BAC+5"; m.stat = "Contractuel"; break;
        case kVac: m.diplome = "Licence"; m.niv = "BAC+3"; m.stat = "Vacataire"; break;
        case kCop: m.diplome = "DIPCO"; m.niv = "BAC+5"; m.stat = "Fonctionnaire"; break;
        default: m.diplome = "Baccalauréat"; m.niv = "BAC"; m.stat = "Fonctionnaire"; break;
        }
        // The dates are drawn in sequence, each on or after the previous one: entry no earlier
        // than 1 September 1995 nor before the age of 23, then nomination, then taking up the
        // post.
        m.naissance = dateEntre(h, QDate(1966, 1, 1), QDate(1996, 12, 31));
        m.entreeAdministration = dateEntre(h, std::max(debutCarriere, m.naissance.addYears(23)), finCarriere);
        m.nomination = dateEntre(h, m.entreeAdministration, finCarriere);
        m.priseService = dateEntre(h, m.nomination, finCarriere);
        // Only civil servants get a professional matricule; the others keep an empty one.
        if (m.stat == "Fonctionnaire")
            m.matriculePro = QStringLiteral("%1 %2-%3")
                                 .arg(h.entre(300, 799))
                                 .arg(h.entier(1000), 3, 10, QLatin1Char('0'))
                                 .arg(QChar('A' + h.entier(26)));
    };
    auto nouveauMembre = [&](Origine origine, bool apostrophe) {
        const NomPersonne p = tirerNom(h, origine, apostrophe);
        Membre m;
        m.mat = matricules.suivant(h);
        m.nom = p.nom;
        m.pnom = p.prenoms;
        m.nat = p.nationalite;
        m.tel = telephone(h);
        m.adr = "Yaoundé, " + tirerQuartier(h);
        // Women get "Sœur" with odds of 4, otherwise "Madame" with odds of 70, else
        // "Mademoiselle".
        if (p.femme)
            m.civilite = h.chance(4) ? QStringLiteral("Sœur") : h.chance(70) ? "Madame" : "Mademoiselle";
        else
            m.civilite = "Monsieur";
        m.cni = QString::number(h.entre(100000000, 999999999));
        m.situation = p.femme ? (h.chance(60) ? "Mariée" : "Célibataire") : (h.chance(60) ? "Marié" : "Célibataire");
        return m;
    };

    // The school's management first, then the teachers by speciality.
    struct DefPoste {
        int fonction;
        int grade;
        int nombre;
    };
    // Management comes first, so its matricules and names are drawn before any teacher's.
    const QList<DefPoste> postes = {{kProviseur, kPleg, 1},          {kCenseur, kPleg, profil.censeurs},
                                    {kSurveillant, kPceg, profil.surveillants}, {kIntendant, kSa, 1},
                                    {kSecretaire, kSa, profil.secretaires},  {kConseiller, kCop, 1},
                                    {kBibliothecaire, kSa, 1}};
    for (const DefPoste& poste : postes)
        for (int i = 0; i < poste.nombre; ++i) {
            // The odds of 30 choose between the anglophone and the francophone origins.
            Membre m = nouveauMembre(tirerOrigine(h, h.chance(30)), false);
            m.idFonction = poste.fonction;
            remplirCarriere(m, poste.grade);
            e.personnel.append(m);
        }

    QMap<QString, QList<int>> enseignantsDe;  // speciality -> indexes in e.personnel
    int numeroEnseignant = 0;
    // Specialities are taken in the map's key order, which fixes the order of draws and of the
    // teachers in e.personnel.
    for (auto it = enseignantsParSpecialite.begin(); it != enseignantsParSpecialite.end(); ++it) {
        const DefSpecialite& spec = specialiteDef(it.key());
        for (int i = 0; i < it.value(); ++i) {
            // 'E' always means anglophone, 'F' never, and 'M' is drawn with odds of 35;
            // numeroEnseignant counts across all specialities, so the 5th, 14th, 23rd… teacher
            // gets an apostrophe surname.
            const bool anglophone = spec.langue == 'E' || (spec.langue == 'M' && h.chance(35));
            // Every ninth teacher carries one of the names written with an
            // apostrophe, so that they turn up in every list.
            Membre m = nouveauMembre(tirerOrigine(h, anglophone), numeroEnseignant++ % 9 == 4);
            m.enseignant = true;
            m.idFonction = kEnseignant;
            m.spec = it.key();
            m.dept = spec.dept;
            // t below 45 gives PLEG, 45–79 PCEG, 80–89 CONT, 90 and above VAC.
            const int t = h.entier(100);
            remplirCarriere(m, t < 45 ? kPleg : t < 80 ? kPceg : t < 90 ? kCont : kVac);
            // The index is taken before the append, so it is the new member's position.
            enseignantsDe[it.key()].append(int(e.personnel.size()));
            e.personnel.append(m);
        }
    }

    // Allocations: each lesson of a class to the teacher of its speciality
    // with the most room left, keeping a teacher on the same lesson across
    // the classes of a level -----------------------------------------------
    auto volumeDu = [&](const Membre& m) {
        for (const Grade& g : e.grades)
            if (g.id == m.idGrade)
                return g.volume;
        // This fallback applies when a member's grade is not among e.grades.
        return 18;
    };
    QMap<QString, int> salleDe;
    for (const Classe& c : e.classes)
        salleDe.insert(c.code, c.idSalle);
    // Helps keep one teacher on a lesson throughout a level.
    QMap<QString, QSet<int>> dejaSurLecon;  // "niveau|lecon" -> teachers
    QMap<int, int> heuresSalle;
    QList<GroupeCours> groupes;
    for (int i = 0; i < besoins.size(); ++i) {
        if (secondsDePaire.contains(i))
            continue;
        const Besoin& b = besoins[i];
        const QString specialite = QString::fromUtf8(leconDef(b.lecon).specialite);
        const QString cle = niveauDe.value(b.classe) + '|' + b.lecon;
        int choisi = -1;
        double meilleur = 1e9;
        for (int index : enseignantsDe.value(specialite)) {
            const Membre& m = e.personnel[index];
            // The score is the load after taking the need, divided by the weekly volume, with 0.15
            // off for a teacher already on this lesson at this level: 15/18 = 0.83 against 17/21 =
            // 0.81, but 0.68 with the bonus. The chosen teacher always exists, since every
            // speciality with hours received at least one teacher.
            double score = double(m.charge + b.heures) / std::max(1, volumeDu(m));
            if (dejaSurLecon.value(cle).contains(index))
                score -= 0.15;
            // Strict comparison: on a tie, the teacher first in the speciality's list is chosen.
            if (score < meilleur) {
                meilleur = score;
                choisi = index;
            }
        }
        Membre& enseignant = e.personnel[choisi];
        enseignant.charge += b.heures;
        dejaSurLecon[cle].insert(choisi);

        int salle = salleDe.value(b.classe);
        // Classroom lessons use the class's own room; the others use the least used room of their
        // kind, and every special kind was given at least one room above.
        if (b.genre != GenreSalle::Classe) {
            // The least used room of the kind.
            int moins = 1 << 30;
            for (const Salle& s : e.salles)
                if (s.genre == b.genre && heuresSalle.value(s.id) < moins) {
                    moins = heuresSalle.value(s.id);
                    salle = s.id;
                }
        }
        // A shared course is counted once in the room's hours.
        heuresSalle[salle] += b.heures;

        GroupeCours groupe;
        // A pair gives two allocations, one per class, with the same teacher and the same room;
        // the teacher's charge grew by the first need's hours only.
        const QList<int> membres = paireDe.contains(i) ? QList<int>{i, paireDe.value(i)} : QList<int>{i};
        for (int indexBesoin : membres) {
            const Besoin& bb = besoins[indexBesoin];
            const int id = int(e.allocations.size()) + 1;
            e.allocations.append({id, bb.classe, bb.lecon, enseignant.mat, bb.heures, salle});
            groupe.append(id);
        }
        groupes.append(groupe);
    }

    // Heads of department, class teachers ----------------------------------
    for (Departement& d : e.departements) {
        // The head is the department's most loaded teacher, the first one winning a tie; the
        // fonction changes but enseignant stays true, and a department without teachers keeps an
        // empty animateur.
        int meilleur = -1;
        for (int i = 0; i < e.personnel.size(); ++i)
            if (e.personnel[i].enseignant && e.personnel[i].dept == d.num &&
                (meilleur < 0 || e.personnel[i].charge > e.personnel[meilleur].charge))
                meilleur = i;
        if (meilleur >= 0) {
            d.animateur = e.personnel[meilleur].mat;
            e.personnel[meilleur].idFonction = kAnimateur;
        }
    }
    for (Classe& c : e.classes) {
        // The class teacher teaches the class's lesson with the most hours, the first allocation
        // winning a tie; a class without allocations keeps no class teacher.
        int plus = 0;
        for (const Allocation& a : e.allocations)
            if (a.classe == c.code && a.volume > plus) {
                plus = a.volume;
                c.profTitulaire = a.enseignant;
            }
    }

    // Pupils, and the subjects the marks product knows for each class -----
    const QString an = e.annee.mid(2, 2);
    int numeroEleve = 0;
    for (Classe& c : e.classes) {
        c.effectif = h.entre(profil.elevesMin, profil.elevesMax);
        for (int i = 0; i < c.effectif; ++i) {
            // Pupils of an anglophone class draw their origin as the anglophone section does.
            const NomPersonne p = tirerNom(h, tirerOrigine(h, c.idLangue == kAnglais));
            e.eleves.append({QStringLiteral("%1E%2").arg(an).arg(++numeroEleve, 5, 10, QLatin1Char('0')),
                             p.nom + ' ' + p.prenoms, c.code});
        }
    }
    // One subject row per allocation, so a paired sports course still gives one row per class.
    for (const Allocation& a : e.allocations)
        e.classesMatieres.append({a.classe, a.lecon, a.enseignant});

    // Each group lists the allocation ids taught as one course: one id, or two for a paired sports
    // course.
    return groupes;
}

}  // namespace semis
