// The week grids: opening the busiest room's and teacher's grids, the
// checks of a placement (one cell, then six days by three slots), saving a
// week with ten changes, the overlap search and the availability window.
// Beside each, what a cell-by-cell, row-by-row reading of the same data
// would have sent: counted from the data, never run.

#include "Operations.h"
#include "ServicesBench.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "model/EnregistrerEmploiDuTemps.h"
#include "model/Jours.h"
#include "schedule/TDisponobiliteEnseignantForm.h"
#include "schedule/TFormProgCoursParSalle.h"
#include "schedule/TFormRechercheChevauchementCours.h"
#include "schedule/TProgCoursEnseignantForm.h"
#include "ui/GrilleEdition.h"
#include "ui/GrilleSql.h"

#include <QListWidget>
#include <QSet>

#include <memory>

namespace {

TAPDataModule& dm() {
    return TAPDataModule::instance();
}

qlonglong nombre(const QString& sql, const SqlParams& params = {}) {
    const SqlRows r = dm().select(Connexion::Annee, sql, params);
    return r.isEmpty() ? 0 : r.first().id("n");
}

// Courses and allocation rows of the current courses of a room or a teacher.
std::pair<qlonglong, qlonglong> coursEtAllocations(const QString& condition, const SqlParams& params) {
    const QString sql = QStringLiteral(
                            "SELECT COUNT(DISTINCT C.id) AS c, COUNT(*) AS n FROM cours C "
                            "INNER JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id "
                            "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon "
                            "WHERE C.valide = '1' AND ") +
                        condition;
    const SqlRow r = dm().select(Connexion::Annee, sql, params).first();
    return {r.id("c"), r.id("n")};
}

// A grid read row by row: the slots, the courses, then for each course its
// allocations and, for each allocation, its class and its teacher.
qlonglong ouvertureDetaillee(const std::pair<qlonglong, qlonglong>& ca) {
    return 2 + ca.first + 2 * ca.second;
}

TCSalle salle(const ContexteBench& c) {
    return TCSalle(c.salleLaPlusOccupee, QStringLiteral("Salle"), QString(), 0);
}

void verifierChargee(bool ok, const FenetreProgCours& f, const ContexteBench& c) {
    if (!ok || f.OldHoralinea.isEmpty())
        throw AppError(QStringLiteral("grille vide ou illisible (%1)").arg(c.dialogues->boites.join(QStringLiteral(" | "))));
}

// ---- Placement checks: the busiest room's grid, kept open.

struct Placement {
    std::unique_ptr<TFormProgCoursParSalle> grille;
    QList<TCClasseLecon> allocations;
};
Placement g_placement;

void preparerPlacement(ContexteBench& c) {
    if (!g_placement.grille) {
        g_placement.grille = std::make_unique<TFormProgCoursParSalle>(salle(c));
        verifierChargee(g_placement.grille->Charger(), *g_placement.grille, c);
        // Two classes of one lesson and one teacher, as for a grouped course.
        const SqlRows lignes = dm().select(
            Connexion::Annee,
            QStringLiteral("SELECT CL.id, CL.code_classe, CL.code_lecon, CL.matricule_enseignant FROM classe_lecon CL "
                           "INNER JOIN (SELECT code_lecon, matricule_enseignant FROM classe_lecon "
                           "GROUP BY code_lecon, matricule_enseignant HAVING COUNT(*) >= 2 LIMIT 1) G "
                           "ON G.code_lecon = CL.code_lecon AND G.matricule_enseignant = CL.matricule_enseignant "
                           "ORDER BY CL.id LIMIT 2"));
        for (const SqlRow& r : lignes) {
            const TCEnseignant e(TCPersonne(r.text("matricule_enseignant"), QStringLiteral("Nom"), QString(), QString(),
                                            QString(), QString()),
                                 QString(), QString(), QString(), QString(), std::nullopt, QStringLiteral("Monsieur"));
            g_placement.allocations.append(TCClasseLecon(r.integer("id"), TCClasse(r.text("code_classe"), QString()),
                                                         TCLecon(r.text("code_lecon"), QString()), e, salle(c)));
        }
        if (g_placement.allocations.isEmpty())
            throw AppError(QStringLiteral("aucune affectation"));
    }
    g_placement.grille->NewHoralinea = g_placement.grille->OldHoralinea;
}

int cellulesDeCours(const QRect& r) {
    int n = 0;
    for (int ligne = r.top(); ligne <= r.bottom(); ++ligne)
        n += g_placement.grille->StringGridEDT->EstPause(ligne) ? 0 : r.width();
    return n;
}

const QRect kUneCellule(QPoint(1, 1), QPoint(1, 1));
const QRect kSixSurTrois(QPoint(1, 1), QPoint(6, 3));

void placer(ContexteBench& c, const QRect& r) {
    g_placement.grille->InitSelection(r, g_placement.allocations, salle(c));
    // The conflicts of a busy room are the expected answer, not a failure.
    c.dialogues->boites.clear();
}

// Per cell: one class statement per allocation, a teacher and a room statement.
qlonglong placementDetaille(const QRect& r) {
    return qlonglong(cellulesDeCours(r)) * (g_placement.allocations.size() + 2);
}

// ---- Saving: five of the busiest teacher's courses each moved to a free
// room at the same moment (five withdrawn, five inserted).

struct Enregistrement {
    std::unique_ptr<TProgCoursEnseignantForm> grille;
    SqlRows coursAvant;       // the teacher's course rows before any run
    SqlRows allocationsAvant;
    QList<int> ids;
    int retires = 0;
    int lies = 0;
};
Enregistrement g_enregistrement;

QString conditionEnseignant() {
    return QStringLiteral(
        "id IN (SELECT CLC.id_cours FROM classe_lecon_cours CLC INNER JOIN classe_lecon CL ON CL.id = "
        "CLC.id_classe_lecon WHERE CL.matricule_enseignant = :mat)");
}

void remettreLeTempsDEnseignant(const ContexteBench& c) {
    Enregistrement& e = g_enregistrement;
    TransactionGuard t;
    // Courses the last run wrote go; those it withdrew come back.
    const SqlRows nouveaux = dm().select(
        Connexion::Annee, QStringLiteral("SELECT id FROM cours WHERE ") + conditionEnseignant() + QStringLiteral(" AND id NOT IN ") + ListeIdsSql(e.ids),
        {{"mat", c.enseignantLePlusOccupe}});
    QList<int> aOter;
    for (const SqlRow& r : nouveaux)
        aOter.append(r.integer("id"));
    if (!aOter.isEmpty()) {
        dm().execute(Connexion::Annee, QStringLiteral("DELETE FROM classe_lecon_cours WHERE id_cours IN ") + ListeIdsSql(aOter));
        dm().execute(Connexion::Annee, QStringLiteral("DELETE FROM cours WHERE id IN ") + ListeIdsSql(aOter));
    }
    for (const SqlRow& r : e.coursAvant)
        dm().execute(Connexion::Annee,
                     QStringLiteral("INSERT INTO cours (id, idheure, jour, id_salle, valide) VALUES (:id, :h, :j, :s, :v) "
                                    "ON DUPLICATE KEY UPDATE valide = VALUES(valide)"),
                     {{"id", r.integer("id")}, {"h", r.integer("idheure")}, {"j", r.text("jour")},
                      {"s", r.integer("id_salle")}, {"v", r.text("valide")}});
    for (const SqlRow& r : e.allocationsAvant)
        dm().execute(Connexion::Annee,
                     QStringLiteral("INSERT IGNORE INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES (:a, :c)"),
                     {{"a", r.integer("id_classe_lecon")}, {"c", r.integer("id_cours")}});
    t.commit();
}

void preparerEnregistrement(ContexteBench& c) {
    Enregistrement& e = g_enregistrement;
    if (e.coursAvant.isEmpty()) {
        const SqlParams p{{"mat", c.enseignantLePlusOccupe}};
        e.coursAvant = dm().select(Connexion::Annee,
                                   QStringLiteral("SELECT id, idheure, jour, id_salle, valide FROM cours WHERE ") +
                                       conditionEnseignant(),
                                   p);
        for (const SqlRow& r : e.coursAvant)
            e.ids.append(r.integer("id"));
        e.allocationsAvant = dm().select(
            Connexion::Annee,
            QStringLiteral("SELECT id_classe_lecon, id_cours FROM classe_lecon_cours WHERE id_cours IN ") + ListeIdsSql(e.ids));
    } else {
        remettreLeTempsDEnseignant(c);
    }
    e.grille = std::make_unique<TProgCoursEnseignantForm>(*TCEnseignant::findByMatricule(c.enseignantLePlusOccupe));
    verifierChargee(e.grille->Charger(), *e.grille, c);
    // Five courses, each to a room free at its moment.
    e.retires = 0;
    QList<int> retires;
    for (auto it = e.grille->OldHoralinea.cbegin(); it != e.grille->OldHoralinea.cend() && e.retires < 5; ++it) {
        const TCCours& cours = *it;
        const SqlRows libres = dm().select(
            Connexion::Annee,
            QStringLiteral("SELECT S.id, S.nom FROM salle S WHERE S.id NOT IN (SELECT id_salle FROM cours WHERE "
                           "valide = '1' AND jour = :j AND idheure = :h) ORDER BY S.id LIMIT 1"),
            {{"j", cours.GetJour()}, {"h", cours.GetPlageHoraire().GetId()}});
        if (libres.isEmpty())
            continue;
        const TCSalle libre(libres.first().integer("id"), libres.first().text("nom"), QString(), 0);
        e.grille->NewHoralinea.insert(it.key(), TCCours(-1, cours.GetJour(), libre, cours.GetPlageHoraire(),
                                                        cours.GetListeClasseLecons()));
        retires.append(cours.GetId());
        ++e.retires;
    }
    if (e.retires < 5)
        throw AppError(QStringLiteral("pas assez de salles libres"));
    e.lies = TCCours::IdsLiesAEnseignement(retires, c.annee).size();
}

void enregistrement(ContexteBench&) {
    FenetreProgCours& f = *g_enregistrement.grille;
    EnregistrerEmploiDuTemps(f.OldHoralinea, f.NewHoralinea, f.StringGridEDT->rowCount(), 7, f.ListePlageHoraire.values());
}

// A look-up of the lesson log per withdrawn course, the invalidation, the
// two deletions, and three statements per inserted course.
qlonglong enregistrementDetaille(ContexteBench&) {
    const Enregistrement& e = g_enregistrement;
    return e.retires + (e.lies > 0 ? 1 : 0) + (e.lies < e.retires ? 2 : 0) + 3 * e.retires;
}

// ---- Overlap search: a few courses placed twice make duplicated groups
// (the search lists current courses only).

void preparerRecherche(ContexteBench&) {
    // The first twenty current courses, copied as current courses under
    // id + 900000; copies already there (an earlier bench made them
    // withdrawn) become current again, and each copy gets its original's
    // classes once.
    TransactionGuard t;
    dm().execute(Connexion::Annee,
                 QStringLiteral("INSERT INTO cours (id, idheure, jour, id_salle, valide) SELECT 900000 + id, idheure, jour, "
                                "id_salle, '1' FROM cours WHERE valide = '1' AND id < 900000 ORDER BY id LIMIT 20 "
                                "ON DUPLICATE KEY UPDATE valide = '1'"));
    dm().execute(Connexion::Annee,
                 QStringLiteral("INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) SELECT CLC.id_classe_lecon, "
                                "CLC.id_cours + 900000 FROM classe_lecon_cours CLC INNER JOIN cours C ON C.id = "
                                "CLC.id_cours + 900000 WHERE CLC.id_cours < 900000 AND NOT EXISTS (SELECT 1 FROM "
                                "classe_lecon_cours X WHERE X.id_cours = CLC.id_cours + 900000)"));
    t.commit();
}

void recherche(ContexteBench&) {
    TFormRechercheChevauchementCours f;
    if (!f.RefreshGrid() || f.CheckListBoxCours->count() == 0)
        throw AppError(QStringLiteral("aucun doublon listé"));
}

// The groups, then per group its courses, then per course its allocations
// with their classes and teachers.
qlonglong rechercheDetaillee(ContexteBench&) {
    TFormRechercheChevauchementCours f;
    f.RefreshGrid();
    QList<int> ids;
    QSet<QString> groupes;  // a group sits in one room at one moment
    for (int i = 0; i < f.CheckListBoxCours->count(); ++i) {
        const TCCours c = f.CheckListBoxCours->item(i)->data(Qt::UserRole).value<TCCours>();
        ids.append(c.GetId());
        groupes.insert(QStringLiteral("%1|%2|%3").arg(c.GetSalle().GetId()).arg(c.GetJour()).arg(c.GetPlageHoraire().GetId()));
    }
    const qlonglong allocations = nombre(
        QStringLiteral("SELECT COUNT(*) AS n FROM classe_lecon_cours WHERE id_cours IN ") + ListeIdsSql(ids));
    return 1 + groupes.size() + ids.size() + 2 * allocations;
}

// ---- Availability: the window beside the busiest room's grid.

std::unique_ptr<TFormProgCoursParSalle> g_grilleDisponibilite;

void preparerDisponibilite(ContexteBench& c) {
    if (!g_grilleDisponibilite) {
        g_grilleDisponibilite = std::make_unique<TFormProgCoursParSalle>(salle(c));
        verifierChargee(g_grilleDisponibilite->Charger(), *g_grilleDisponibilite, c);
    }
    if (g_grilleDisponibilite->Disponibilite)
        delete g_grilleDisponibilite->Disponibilite.data();
}

void disponibilite(ContexteBench&) {
    g_grilleDisponibilite->ButtonEDTSalleClick();
    if (!g_grilleDisponibilite->Disponibilite || g_grilleDisponibilite->Disponibilite->DBGrid1->nombreLignes() == 0)
        throw AppError(QStringLiteral("fenêtre des disponibilités vide"));
}

}  // namespace

void ouvertureGrilleSalle(ContexteBench& c) {
    TFormProgCoursParSalle f(salle(c));
    verifierChargee(f.Charger(), f, c);
}

qlonglong ouvertureGrilleSalleDetaillee(ContexteBench& c) {
    return ouvertureDetaillee(coursEtAllocations(QStringLiteral("C.id_salle = :s"), {{"s", c.salleLaPlusOccupee}}));
}

void ouvertureGrilleEnseignant(ContexteBench& c) {
    const auto enseignant = TCEnseignant::findByMatricule(c.enseignantLePlusOccupe);
    if (!enseignant)
        throw AppError(QStringLiteral("enseignant introuvable"));
    TProgCoursEnseignantForm f(*enseignant);
    verifierChargee(f.Charger(), f, c);
}

qlonglong ouvertureGrilleEnseignantDetaillee(ContexteBench& c) {
    return 1 + ouvertureDetaillee(coursEtAllocations(QStringLiteral("CL.matricule_enseignant = :m"),
                                                     {{"m", c.enseignantLePlusOccupe}}));
}

void libererOperationsGrilles() {
    g_placement = Placement{};
    g_enregistrement = Enregistrement{};
    g_grilleDisponibilite.reset();
}

QList<OperationBench> operationsGrilles() {
    return {
        {QStringLiteral("Grille de la salle la plus occupée (ouverture)"), ouvertureGrilleSalle, {},
         ouvertureGrilleSalleDetaillee},
        {QStringLiteral("Grille de l'enseignant le plus occupé (ouverture)"), ouvertureGrilleEnseignant, {},
         ouvertureGrilleEnseignantDetaillee},
        {QStringLiteral("Contrôles du placement d'une cellule (2 classes)"), [](ContexteBench& c) { placer(c, kUneCellule); },
         preparerPlacement, [](ContexteBench&) { return placementDetaille(kUneCellule); }},
        {QStringLiteral("Contrôles du placement d'une sélection 6x3 (2 classes)"),
         [](ContexteBench& c) { placer(c, kSixSurTrois); }, preparerPlacement,
         [](ContexteBench&) { return placementDetaille(kSixSurTrois); }},
        {QStringLiteral("Enregistrement d'une semaine avec dix changements"), enregistrement, preparerEnregistrement,
         enregistrementDetaille},
        {QStringLiteral("Recherche des chevauchements"), recherche, preparerRecherche, rechercheDetaillee},
        {QStringLiteral("Disponibilités des enseignants (ouverture)"), disponibilite, preparerDisponibilite,
         [](ContexteBench&) { return qlonglong(3); }},
    };
}
