#include "model/HeuresDuesPerdues.h"

#include "data/APDataModule.h"
#include "data/Utilitaires.h"
#include "model/TCCalendrierScolaire.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

SqlRows lire(const QString& sql, const SqlParams& params = {}) {
    return TAPDataModule::instance().select(Connexion::Annee, sql, params);
}

// A course's weekday, 1 (Monday) to 7, whatever spelling another
// workstation stored (the server's collation ignores case and accents);
// 0 for a text that is no day.
const QString kJourCours = QStringLiteral(
    "(CASE TRIM(C.jour) WHEN 'Lundi' THEN 1 WHEN 'Mardi' THEN 2 WHEN 'Mercredi' THEN 3 WHEN 'Jeudi' THEN 4 "
    "WHEN 'Vendredi' THEN 5 WHEN 'Samedi' THEN 6 WHEN 'Dimanche' THEN 7 ELSE 0 END)");

// Teachers with an allocation (by name), classes with the weekly volume
// of their allocations, and every course with its slot, weekday, state,
// teachers and classes (a grouped course has a row per class).
const QString kStructure = QStringLiteral(
    "SELECT 'E' AS genre, P.mat AS cle, E.civilite AS a, P.nom AS b, P.pnom AS c, G.code AS d,\n"
    "IFNULL(G.volume_horaire_hebdomadaire, 0) AS n, 0 AS heure, 0 AS jour, '' AS valide\n"
    "FROM personne P INNER JOIN personnel E ON E.mat = P.mat LEFT JOIN grade G ON G.id = E.id_grade\n"
    "WHERE EXISTS (SELECT 1 FROM classe_lecon CL WHERE CL.matricule_enseignant = P.mat)\n"
    "UNION ALL\n"
    "SELECT 'C', K.code, NULL, K.lib, NULL, NULL, IFNULL(SUM(CL.volume_horaire_hebdomadaire), 0), 0, 0, ''\n"
    "FROM classe K LEFT JOIN classe_lecon CL ON CL.code_classe = K.code GROUP BY K.code, K.lib\n"
    "UNION ALL\n"
    "SELECT 'K', CLC.id_cours, CL.matricule_enseignant, CL.code_classe, NULL, NULL, 0, C.idheure, %1, C.valide\n"
    "FROM classe_lecon_cours CLC INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon\n"
    "LEFT JOIN cours C ON C.id = CLC.id_cours\n"
    "ORDER BY genre, b, c, cle");

// The entries of the counted days: within the period and a '1' in the
// period's day string (its school days, computed once from the calendar).
const QString kJoursComptes = QStringLiteral(
    "E.date BETWEEN :premier%1 AND :dernier%1 AND SUBSTRING(:jours%1, DATEDIFF(E.date, :origine%1) + 1, 1) = '1'");

// What the lesson log records on the counted days, grouped by the server:
// per teacher the entries' hours (E); per course and weekday the entries
// covering the course and their distinct days (L), which the courses read
// before turn into slots held, per teacher and per class. A course is held
// when an entry covers it that day, whoever wrote the entry.
const QString kJournal = QStringLiteral(
    "SELECT 'E' AS genre, E.matricule_enseignant AS cle, 0 AS cours, 0 AS jour, SUM(E.nb_heures) AS n1,\n"
    "SUM(IF(E.valide = '1', E.nb_heures, 0)) AS n2\n"
    "FROM enseignements E WHERE %1 GROUP BY E.matricule_enseignant\n"
    "UNION ALL\n"
    "SELECT 'L', '', EC.id_cours, WEEKDAY(E.date) + 1, COUNT(*), COUNT(DISTINCT E.date)\n"
    "FROM enseignements E INNER JOIN enseignements_cours EC ON EC.id_enseignement = E.id\n"
    "WHERE %2 GROUP BY EC.id_cours, WEEKDAY(E.date)");

// A course as the hours count it.
struct Cours {
    int jour = 0;  // 1 (Monday) to 7; 0 for a text that is no day
    int heure = 0;
    bool courant = false;  // valide '1'
    QStringList enseignants;  // one or two: plain lists
    QStringList classes;
    bool compte() const { return courant && jour >= 1 && jour <= 7; }
};

// Distinct slots of a week's timetable, by weekday (Monday first).
using Semaine = std::array<int, 7>;

// Programmed hours over the period, and the hours owed over it from a
// weekly figure: the week's hours spread over the weekdays the timetable
// uses (school weekdays only); with nothing programmed, evenly over the
// school days.
struct Repartition {
    int programmees = 0;
    double dues = 0;
};

Repartition repartir(const Semaine& semaine, int duesParSemaine, const PeriodeDeClasse& p,
                     const TCCalendrierScolaire& calendrier) {
    Repartition r;
    int parSemaine = 0;
    for (int j = 0; j < 7; ++j) {
        r.programmees += semaine[j] * p.parJour[j];
        if (!calendrier.Defini() || calendrier.JourOuvre(j + 1))
            parSemaine += semaine[j];
    }
    r.dues = parSemaine > 0 ? double(duesParSemaine) * r.programmees / parSemaine : duesParSemaine * p.semaines();
    return r;
}

// (teacher or class, weekday, slot).
QString cleCreneau(const QString& qui, int jour, int heure) {
    return qui + QLatin1Char('\n') + QString::number(jour) + QLatin1Char('\n') + QString::number(heure);
}

}  // namespace

HeuresDuesPerdues ChargerHeuresDuesPerdues(const QString& annee, const QDate& debut, const QDate& fin) {
    HeuresDuesPerdues h;
    h.annee = annee;
    const BornesAnnee bornes = LireBornesAnnee(annee);
    const TCCalendrierScolaire calendrier = TCCalendrierScolaire::Charger(annee);
    h.periode = CalculerPeriodeDeClasse(calendrier, bornes.debut, bornes.fin, bornes.aujourdhui, debut, fin);
    const PeriodeDeClasse& p = h.periode;
    h.etablissement = LireEtablissementEDT(false);

    QHash<QString, int> indexEnseignant, indexClasse;
    QHash<int, Cours> cours;
    for (const SqlRow& r : lire(kStructure.arg(kJourCours))) {
        const QString genre = r.text("genre");
        const QString cle = r.text("cle");
        if (genre == QLatin1String("E")) {
            HeuresEnseignant e;
            e.matricule = cle;
            e.nom = QStringList{GetAbreviationCivilite(r.text("a")), r.text("b"), r.text("c")}
                        .join(QLatin1Char(' '))
                        .simplified();
            e.duesParSemaine = NombreHeuresDues(r.text("d"), r.integer("n"));
            indexEnseignant.insert(cle, int(h.enseignants.size()));
            h.enseignants.append(e);
        } else if (genre == QLatin1String("C")) {
            HeuresClasse c;
            c.classe = cle;
            c.libelle = r.text("b");
            c.duesParSemaine = r.integer("n");
            h.classes.append(c);
        } else {
            Cours& c = cours[cle.toInt()];
            c.jour = r.integer("jour");
            c.heure = r.integer("heure");
            c.courant = r.text("valide") == QLatin1String("1");
            const QString enseignant = r.text("a");
            if (!r.isNull("a") && !c.enseignants.contains(enseignant))
                c.enseignants.append(enseignant);
            const QString classe = r.text("b");
            if (!c.classes.contains(classe))
                c.classes.append(classe);
        }
    }
    std::sort(h.classes.begin(), h.classes.end(),
              [](const HeuresClasse& a, const HeuresClasse& b) { return a.classe < b.classe; });
    for (int i = 0; i < h.classes.size(); ++i)
        indexClasse.insert(h.classes.at(i).classe, i);

    // The week's distinct slots of each teacher and class: clashing courses
    // share one, a grouped course gives one to each of its classes.
    QSet<QString> creneaux;
    QHash<QString, Semaine> semaineEnseignant, semaineClasse;
    for (const Cours& c : std::as_const(cours)) {
        if (!c.compte())
            continue;
        for (const QString& e : c.enseignants)
            if (!creneaux.contains(cleCreneau(QStringLiteral("E") + e, c.jour, c.heure))) {
                creneaux.insert(cleCreneau(QStringLiteral("E") + e, c.jour, c.heure));
                ++semaineEnseignant[e][c.jour - 1];
            }
        for (const QString& k : c.classes)
            if (!creneaux.contains(cleCreneau(QStringLiteral("C") + k, c.jour, c.heure))) {
                creneaux.insert(cleCreneau(QStringLiteral("C") + k, c.jour, c.heure));
                ++semaineClasse[k][c.jour - 1];
            }
    }
    for (HeuresEnseignant& e : h.enseignants) {
        const Repartition r = repartir(semaineEnseignant.value(e.matricule), e.duesParSemaine, p, calendrier);
        e.programmees = r.programmees;
        e.dues = r.dues;
    }
    for (HeuresClasse& c : h.classes) {
        const Repartition r = repartir(semaineClasse.value(c.classe), c.duesParSemaine, p, calendrier);
        c.programmees = r.programmees;
        c.dues = r.dues;
    }

    // Days held per (teacher or class, weekday, slot), from the entries'
    // courses of that weekday; a slot counts at most once on each of the
    // period's days.
    QHash<QString, int> tenus;
    if (!p.vide()) {
        SqlParams params;
        QStringList jours;
        for (const QString& suffixe : {QStringLiteral("E"), QStringLiteral("L")}) {
            params.append({QStringLiteral("premier") + suffixe, p.premier.toString(QStringLiteral("yyyy/MM/dd"))});
            params.append({QStringLiteral("dernier") + suffixe, p.dernier.toString(QStringLiteral("yyyy/MM/dd"))});
            params.append({QStringLiteral("origine") + suffixe, p.premier.toString(QStringLiteral("yyyy/MM/dd"))});
            params.append({QStringLiteral("jours") + suffixe, p.joursDeClasse});
            jours.append(kJoursComptes.arg(suffixe));
        }
        for (const SqlRow& r : lire(kJournal.arg(jours.at(0), jours.at(1)), params)) {
            const QString matricule = r.text("cle");
            if (r.text("genre") == QLatin1String("E")) {
                const auto it = indexEnseignant.constFind(matricule);
                if (it != indexEnseignant.constEnd()) {
                    h.enseignants[*it].saisies = r.integer("n1");
                    h.enseignants[*it].validees = r.integer("n2");
                }
                continue;
            }
            const auto c = cours.constFind(r.integer("cours"));
            if (c == cours.constEnd())
                continue;
            // Logged courses, current or not, count for their classes.
            for (const QString& k : c->classes) {
                const auto it = indexClasse.constFind(k);
                if (it != indexClasse.constEnd())
                    h.classes[*it].saisies += r.integer("n1");
            }
            if (!c->compte() || c->jour != r.integer("jour"))
                continue;
            for (const QString& e : c->enseignants)
                tenus[cleCreneau(QStringLiteral("E") + e, c->jour, c->heure)] += r.integer("n2");
            for (const QString& k : c->classes)
                tenus[cleCreneau(QStringLiteral("C") + k, c->jour, c->heure)] += r.integer("n2");
        }
    }
    QHash<QString, int> tenusParQui;
    for (auto it = tenus.constBegin(); it != tenus.constEnd(); ++it) {
        const QStringList parties = it.key().split(QLatin1Char('\n'));
        tenusParQui[parties.at(0)] += std::min(it.value(), p.parJour[parties.at(1).toInt() - 1]);
    }
    for (HeuresEnseignant& e : h.enseignants)
        e.perdues.nonSaisies = std::max(0, e.programmees - tenusParQui.value(QStringLiteral("E") + e.matricule));
    for (HeuresClasse& c : h.classes)
        c.perdues.nonSaisies = std::max(0, c.programmees - tenusParQui.value(QStringLiteral("C") + c.classe));
    // A class with nothing owed, programmed or logged says nothing.
    h.classes.erase(std::remove_if(h.classes.begin(), h.classes.end(),
                                   [](const HeuresClasse& c) {
                                       return c.duesParSemaine == 0 && c.programmees == 0 && c.saisies == 0;
                                   }),
                    h.classes.end());
    return h;
}
