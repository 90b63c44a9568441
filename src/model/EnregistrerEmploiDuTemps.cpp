#include "model/EnregistrerEmploiDuTemps.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "data/ListesSql.h"
#include "data/Session.h"

#include <exception>

namespace {

// Allocation ids of a course, each once, in list order.
QList<int> idsAllocations(const TCCours& cours) {
    QList<int> ids;
    for (const TCClasseLecon& cl : cours.GetListeClasseLecons())
        if (!ids.contains(cl.getId()))
            ids.append(cl.getId());
    return ids;
}

QList<int> sauf(const QList<int>& ids, const QList<int>& aOter) {
    QList<int> reste;
    for (int id : ids)
        if (!aOter.contains(id))
            reste.append(id);
    return reste;
}

// A course that keeps its id while classes join or leave it.
struct Regroupement {
    int idCours;
    QList<int> allocations;
};

struct Modifications {
    QList<int> retires;  // loaded courses leaving the schedule
    QList<TCCours> aInserer;
    QList<Regroupement> aDetacher;
    QList<Regroupement> aAttacher;

    bool vides() const { return retires.isEmpty() && aInserer.isEmpty() && aDetacher.isEmpty() && aAttacher.isEmpty(); }
};

Modifications classer(const TTableSemaine& ancien, const TTableSemaine& nouveau, int nbLignes, int nbColonnes) {
    Modifications m;
    const auto retirer = [&m](const TCCours& cours) {
        if (!m.retires.contains(cours.GetId()))
            m.retires.append(cours.GetId());
    };
    for (int c = 1; c <= nbColonnes; ++c) {
        for (int r = 1; r <= nbLignes; ++r) {
            const QString cle = CleGrille(r, c);
            const auto a = ancien.constFind(cle);
            const auto n = nouveau.constFind(cle);
            const bool dansAncien = a != ancien.constEnd();
            const bool dansNouveau = n != nouveau.constEnd();
            if (dansAncien && dansNouveau) {
                if (n->egale(*a))
                    continue;
                if (n->MatriculeEnseignant() == a->MatriculeEnseignant() && n->CodeLecon() == a->CodeLecon() &&
                    n->GetSalle().GetId() == a->GetSalle().GetId()) {
                    const QList<int> anciens = idsAllocations(*a);
                    const QList<int> nouveaux = idsAllocations(*n);
                    const QList<int> detacher = sauf(anciens, nouveaux);
                    const QList<int> attacher = sauf(nouveaux, anciens);
                    if (!detacher.isEmpty())
                        m.aDetacher.append({a->GetId(), detacher});
                    if (!attacher.isEmpty())
                        m.aAttacher.append({a->GetId(), attacher});
                } else {
                    retirer(*a);
                    m.aInserer.append(*n);
                }
            } else if (dansNouveau) {
                m.aInserer.append(*n);
            } else if (dansAncien) {
                retirer(*a);
            }
        }
    }
    return m;
}

void inserer(TAPDataModule& dm, const TCCours& cours) {
    const QList<int> allocations = idsAllocations(cours);
    // A course with no class has nothing to record.
    if (allocations.isEmpty())
        return;
    const qlonglong idCours =
        dm.insert(Connexion::Annee,
                  QStringLiteral("INSERT INTO cours (idheure, jour, id_salle, valide) VALUES (:idheure, :jour, :id_salle, '1')"),
                  {{"idheure", cours.GetPlageHoraire().GetId()},
                   {"jour", cours.GetJour()},
                   {"id_salle", cours.GetSalle().GetId()}});
    QStringList groupes;
    SqlParams params{{"id_cours", idCours}};
    for (int i = 0; i < allocations.size(); ++i) {
        groupes.append(QStringLiteral("(:cl%1, :id_cours)").arg(i));
        params.append({QStringLiteral("cl%1").arg(i), allocations.at(i)});
    }
    dm.execute(Connexion::Annee,
               QStringLiteral("INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES ") +
                   groupes.join(QLatin1Char(',')),
               params);
}

void ecrire(const Modifications& m) {
    TAPDataModule& dm = TAPDataModule::instance();
    TransactionGuard transaction;

    // Courses covered by the lesson log stay readable by it.
    QList<int> invalider;
    QList<int> supprimer;
    const QSet<int> lies = TCCours::IdsLiesAEnseignement(m.retires, Session::current().Annee);
    for (int id : m.retires)
        (lies.contains(id) ? invalider : supprimer).append(id);

    if (!invalider.isEmpty())
        dm.execute(Connexion::Annee, QStringLiteral("UPDATE COURS set valide ='0' WHERE id IN ") + ListeIdsSql(invalider));
    if (!supprimer.isEmpty()) {
        dm.execute(Connexion::Annee,
                   QStringLiteral("DELETE FROM CLASSE_LECON_COURS WHERE id_cours IN ") + ListeIdsSql(supprimer));
        dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM COURS WHERE id IN ") + ListeIdsSql(supprimer));
    }
    for (const TCCours& cours : m.aInserer)
        inserer(dm, cours);
    // Classes leaving their courses, all courses at once; the pairs are
    // made of integers only.
    if (!m.aDetacher.isEmpty()) {
        QStringList paires;
        for (const Regroupement& r : m.aDetacher)
            for (int idAllocation : r.allocations)
                paires.append(QStringLiteral("(%1, %2)").arg(r.idCours).arg(idAllocation));
        dm.execute(Connexion::Annee,
                   QStringLiteral("DELETE FROM Classe_Lecon_Cours WHERE (id_cours, id_classe_lecon) IN (") +
                       paires.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    if (!m.aAttacher.isEmpty()) {
        QStringList groupes;
        SqlParams params;
        for (const Regroupement& r : m.aAttacher)
            for (int idAllocation : r.allocations) {
                const int n = static_cast<int>(groupes.size());
                groupes.append(QStringLiteral("(:cl%1, :co%1)").arg(n));
                params.append({QStringLiteral("cl%1").arg(n), idAllocation});
                params.append({QStringLiteral("co%1").arg(n), r.idCours});
            }
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO Classe_Lecon_Cours (id_classe_lecon, id_cours) VALUES ") +
                       groupes.join(QLatin1Char(',')),
                   params);
    }
    transaction.commit();
}

}  // namespace

void EnregistrerEmploiDuTemps(const TTableSemaine& Ancien, const TTableSemaine& Nouveau, int NbLignes,
                              int NbColonnes) {
    const QString entete = QStringLiteral("Une erreur est survenue :\r\n");
    try {
        const Modifications modifications = classer(Ancien, Nouveau, NbLignes, NbColonnes);
        if (!modifications.vides())
            ecrire(modifications);
    } catch (const AppError& e) {
        throw AppError(entete + e.message());
    } catch (const std::exception& e) {
        throw AppError(entete + QString::fromLocal8Bit(e.what()));
    }
}
