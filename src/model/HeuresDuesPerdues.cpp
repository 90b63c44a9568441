#include "model/HeuresDuesPerdues.h"

#include "data/APDataModule.h"
#include "data/Utilitaires.h"
#include "model/Jours.h"

#include <QHash>
#include <QSet>

namespace {

SqlRows lire(const QString& sql, const SqlParams& params = {}) {
    return TAPDataModule::instance().select(Connexion::Annee, sql, params);
}

// Hours a week of courses gives over the period: each weekday's courses
// times the number of such days in it.
int surLaPeriode(const QHash<QString, int>& parJour, const std::array<int, 7>& jours) {
    int total = 0;
    for (auto it = parJour.constBegin(); it != parJour.constEnd(); ++it) {
        const int index = NumeroJourStocke(it.key()) - 1;
        if (index >= 0)
            total += it.value() * jours[index];
    }
    return total;
}

}  // namespace

HeuresDuesPerdues ChargerHeuresDuesPerdues(const QString& annee, const QDate& debut, const QDate& fin) {
    HeuresDuesPerdues h;
    h.annee = annee;
    const auto [rentree, finAnnee] = BornesAnneeScolaire(annee);
    h.debut = std::max(debut, rentree);
    h.fin = std::min(fin, finAnnee);
    for (QDate d = h.debut; d <= h.fin; d = d.addDays(1))
        ++h.joursParJourSemaine[d.dayOfWeek() - 1];
    const qint64 jours = h.debut <= h.fin ? h.debut.daysTo(h.fin) + 1 : 0;
    h.semaines = jours / 7.0;
    h.etablissement = LireEtablissementEDT(false);
    const QString debutTexte = h.debut.toString(QStringLiteral("yyyy/MM/dd"));
    const QString finTexte = h.fin.toString(QStringLiteral("yyyy/MM/dd"));
    const SqlParams periode = {{QStringLiteral("debut"), debutTexte},
                               {QStringLiteral("fin"), finTexte},
                               {QStringLiteral("debut2"), debutTexte},
                               {QStringLiteral("fin2"), finTexte}};

    // Teachers: staff with at least one allocation.
    QHash<QString, int> indexEnseignant;
    for (const SqlRow& r : lire(QStringLiteral(
             "SELECT P.mat, E.civilite, P.nom, P.pnom, G.code AS code_grade, G.volume_horaire_hebdomadaire\n"
             "FROM personne P INNER JOIN personnel E ON E.mat = P.mat LEFT JOIN grade G ON G.id = E.id_grade\n"
             "WHERE EXISTS (SELECT 1 FROM classe_lecon CL WHERE CL.matricule_enseignant = P.mat)\n"
             "ORDER BY P.nom ASC, P.pnom ASC, P.mat ASC"))) {
        HeuresEnseignant e;
        e.matricule = r.text("mat");
        e.nom = QStringList{GetAbreviationCivilite(r.text("civilite")), r.text("nom"), r.text("pnom")}
                    .join(QLatin1Char(' '))
                    .simplified();
        const int volume = r.integer("volume_horaire_hebdomadaire");
        e.duesParSemaine = volume > 0 ? volume : NombreHeuresDues(r.text("code_grade"));
        e.dues = e.duesParSemaine * h.semaines;
        indexEnseignant.insert(e.matricule, int(h.enseignants.size()));
        h.enseignants.append(e);
    }
    // The current courses, one row per course and class: a grouped course
    // counts once for its teacher and once for each of its classes.
    QHash<QString, QHash<QString, QSet<int>>> coursEnseignant;  // teacher -> day -> courses
    QHash<QString, int> indexClasse;
    QHash<QString, QHash<QString, int>> coursClasse;             // class and subject -> day -> courses
    auto classe = [&](const SqlRow& r) -> HeuresClasseMatiere& {
        const QString cle = r.text("code_classe") + QLatin1Char('\n') + r.text("code_lecon");
        if (!indexClasse.contains(cle)) {
            indexClasse.insert(cle, int(h.classes.size()));
            h.classes.append({r.text("code_classe"), r.text("code_lecon"), r.text("intitule")});
        }
        return h.classes[indexClasse.value(cle)];
    };
    for (const SqlRow& r : lire(QStringLiteral(
             "SELECT DISTINCT C.id, C.jour, CL.matricule_enseignant, CL.code_classe, CL.code_lecon, L.intitule\n"
             "FROM cours C INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id\n"
             "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon INNER JOIN lecon L ON L.code = CL.code_lecon\n"
             "WHERE C.valide = '1'"))) {
        coursEnseignant[r.text("matricule_enseignant")][r.text("jour")].insert(r.integer("id"));
        const HeuresClasseMatiere& c = classe(r);
        ++coursClasse[c.classe + QLatin1Char('\n') + c.codeLecon][r.text("jour")];
    }
    for (HeuresEnseignant& e : h.enseignants) {
        QHash<QString, int> parJour;
        const auto jours = coursEnseignant.value(e.matricule);
        for (auto it = jours.constBegin(); it != jours.constEnd(); ++it)
            parJour.insert(it.key(), int(it.value().size()));
        e.programmees = surLaPeriode(parJour, h.joursParJourSemaine);
    }
    for (HeuresClasseMatiere& c : h.classes)
        c.programmees = surLaPeriode(coursClasse.value(c.classe + QLatin1Char('\n') + c.codeLecon), h.joursParJourSemaine);

    // What the lesson log records over the period, in one statement: per
    // teacher the entries' hours, per class and subject each logged course
    // (logged courses no longer in the timetable still count).
    for (const SqlRow& r : lire(
             QStringLiteral(
                 "SELECT 'E' AS genre, matricule_enseignant AS code_classe, '' AS code_lecon, '' AS intitule, "
                 "SUM(nb_heures) AS saisies, SUM(IF(valide = '1', nb_heures, 0)) AS validees\n"
                 "FROM enseignements WHERE date BETWEEN :debut AND :fin GROUP BY matricule_enseignant\n"
                 "UNION ALL\n"
                 "SELECT 'C', CL.code_classe, CL.code_lecon, L.intitule, COUNT(*), 0\n"
                 "FROM enseignements E INNER JOIN enseignements_cours EC ON EC.id_enseignement = E.id\n"
                 "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = EC.id_cours\n"
                 "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon INNER JOIN lecon L ON L.code = "
                 "CL.code_lecon\n"
                 "WHERE E.date BETWEEN :debut2 AND :fin2 GROUP BY CL.code_classe, CL.code_lecon, L.intitule"),
             periode)) {
        if (r.text("genre") == QLatin1String("C")) {
            classe(r).saisies = r.integer("saisies");
            continue;
        }
        const auto it = indexEnseignant.constFind(r.text("code_classe"));
        if (it == indexEnseignant.constEnd())
            continue;
        h.enseignants[*it].saisies = r.integer("saisies");
        h.enseignants[*it].validees = r.integer("validees");
    }
    std::sort(h.classes.begin(), h.classes.end(), [](const HeuresClasseMatiere& a, const HeuresClasseMatiere& b) {
        return a.classe != b.classe ? a.classe < b.classe : a.intitule < b.intitule;
    });
    return h;
}
