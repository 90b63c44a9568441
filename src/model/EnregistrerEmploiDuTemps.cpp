#include "model/EnregistrerEmploiDuTemps.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/Session.h"
#include "model/Chevauchements.h"
#include "model/Jours.h"
#include "model/OccupationsCours.h"

#include <exception>

namespace {

const QString kRetour = QStringLiteral("\r\n");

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

QString debut(const TCCours& cours) {
    return cours.GetPlageHoraire().GetDebut().toString(QStringLiteral("HH:mm"));
}

// A course about to be written, at its cell's day and slot.
struct Ecriture {
    TCCours cours;
    CelluleControlee cellule;
};

// A stored course that keeps its id while classes join or leave it.
struct Regroupement {
    int idCours;
    QList<int> detacher;
    QList<int> attacher;
    Ecriture nouveau;
};

struct Modifications {
    QList<int> retires;  // loaded courses leaving the schedule
    QList<Ecriture> aInserer;
    QList<Regroupement> regroupements;

    bool vides() const { return retires.isEmpty() && aInserer.isEmpty() && regroupements.isEmpty(); }
};

// The course as the cell holds it: its column names the day, its row the
// slot when the grid's slots are known. A course with no class, or with a
// class whose allocation is not stored, cannot be written.
Ecriture aLaCellule(const TCCours& cours, int ligne, int colonne, const QList<TCHeure>& creneaux) {
    TCHeure creneau = cours.GetPlageHoraire();
    if (!creneaux.isEmpty()) {
        if (ligne > creneaux.size() || creneaux.at(ligne - 1).IsPause())
            throw AppError(QStringLiteral("Aucun cours ne peut être placé sur la ligne ") + QString::number(ligne) +
                           QStringLiteral(" de la grille."));
        creneau = creneaux.at(ligne - 1);
    }
    const QString jour = NomJour(colonne);
    const QString moment = jour + QStringLiteral(" à ") + creneau.GetDebut().toString(QStringLiteral("HH:mm"));
    if (cours.GetListeClasseLecons().isEmpty())
        throw AppError(QStringLiteral("Le cours du ") + moment + QStringLiteral(" n'a aucune classe."));
    for (const TCClasseLecon& cl : cours.GetListeClasseLecons())
        if (cl.getId() <= 0)
            throw AppError(QStringLiteral("Le cours du ") + moment + QStringLiteral(" porte la classe ") +
                           cl.CodeClasse() + QStringLiteral(" sans leçon enregistrée pour elle."));
    Ecriture e{TCCours(cours.GetId(), jour, cours.GetSalle(), creneau, cours.GetListeClasseLecons()), {}};
    e.cellule = {ligne, colonne, jour, creneau.GetId(), creneau.GetDebut().toString(QStringLiteral("HH:mm"))};
    return e;
}

Modifications classer(const TTableSemaine& ancien, const TTableSemaine& nouveau, int nbLignes, int nbColonnes,
                      const QList<TCHeure>& creneaux) {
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
                    Regroupement g{a->GetId(), sauf(anciens, nouveaux), sauf(nouveaux, anciens),
                                   aLaCellule(*n, r, c, creneaux)};
                    if (!g.detacher.isEmpty() || !g.attacher.isEmpty())
                        m.regroupements.append(g);
                } else {
                    retirer(*a);
                    m.aInserer.append(aLaCellule(*n, r, c, creneaux));
                }
            } else if (dansNouveau) {
                m.aInserer.append(aLaCellule(*n, r, c, creneaux));
            } else if (dansAncien) {
                retirer(*a);
            }
        }
    }
    return m;
}

// The classes that join a course, all courses at once.
struct Participations {
    QStringList groupes;
    SqlParams params;

    void ajouter(int idAllocation, qlonglong idCours) {
        const int n = static_cast<int>(groupes.size());
        groupes.append(QStringLiteral("(:cl%1, :co%1)").arg(n));
        params.append({QStringLiteral("cl%1").arg(n), idAllocation});
        params.append({QStringLiteral("co%1").arg(n), idCours});
    }
    void ecrire(TAPDataModule& dm) const {
        if (!groupes.isEmpty())
            dm.execute(Connexion::Annee,
                       QStringLiteral("INSERT INTO Classe_Lecon_Cours (id_classe_lecon, id_cours) VALUES ") +
                           groupes.join(QLatin1Char(',')),
                       params);
    }
};

void inserer(TAPDataModule& dm, const TCCours& cours, Participations& participations) {
    const qlonglong idCours =
        dm.insert(Connexion::Annee,
                  QStringLiteral("INSERT INTO cours (idheure, jour, id_salle, valide) VALUES (:idheure, :jour, :id_salle, '1')"),
                  {{"idheure", cours.GetPlageHoraire().GetId()},
                   {"jour", cours.GetJour()},
                   {"id_salle", cours.GetSalle().GetId()}});
    for (int idAllocation : idsAllocations(cours))
        participations.ajouter(idAllocation, idCours);
}

// What another workstation changed in the loaded courses: one line each.
QString coursChanges(const TTableSemaine& ancien, int nbLignes, int nbColonnes) {
    QList<const TCCours*> charges;
    QList<int> ids;
    for (auto it = ancien.cbegin(); it != ancien.cend(); ++it) {
        int r = 0, c = 0;
        if (!LireCleGrille(it.key(), r, c) || r < 1 || r > nbLignes || c < 1 || c > nbColonnes || it->GetId() <= 0)
            continue;
        charges.append(&*it);
        ids.append(it->GetId());
    }
    const QHash<int, EtatCours> etats = LireEtatCours(ids);
    QString lignes;
    for (const TCCours* cours : charges) {
        const auto e = etats.constFind(cours->GetId());
        const QList<int> allocations = idsAllocations(*cours);
        const bool inchange = e != etats.constEnd() && e->valide == QLatin1String("1") &&
                              e->idHeure == cours->GetPlageHoraire().GetId() &&
                              MemeJour(e->jour, cours->GetJour()) &&
                              e->idSalle == cours->GetSalle().GetId() &&
                              e->allocations == QSet<int>(allocations.cbegin(), allocations.cend());
        if (inchange)
            continue;
        const TCClasseLecon& premiere = cours->GetListeClasseLecons().first();
        lignes += QStringLiteral("Le cours de ") + (premiere.getLecon() ? premiere.getLecon()->GetIntitule() : QString()) +
                  QStringLiteral(" en classe de ") + TCCours::getListeCLasses(*cours) + QStringLiteral(", le ") +
                  cours->GetJour() + QStringLiteral(" à ") + debut(*cours) +
                  QStringLiteral(", a été modifié ou retiré depuis un autre poste.") + kRetour;
    }
    return lignes;
}

// Another workstation may have saved since the grid opened: with the slots
// locked, the loaded courses must be as they were and the courses written
// must meet no class, teacher or room elsewhere.
void controler(const Modifications& m, const TTableSemaine& ancien, int nbLignes, int nbColonnes) {
    QList<CoursAEcrire> aEcrire;
    const auto ajouter = [&aEcrire](const Ecriture& e, int idCours, const QList<int>& seulement) {
        CoursAEcrire c;
        c.idCours = idCours;
        c.cellule = e.cellule;
        c.salle = e.cours.GetSalle();
        for (const TCClasseLecon& cl : e.cours.GetListeClasseLecons())
            if (seulement.isEmpty() || seulement.contains(cl.getId()))
                c.allocations.append(cl);
        c.nomEnseignant = NomCompletEnseignant(e.cours.GetListeClasseLecons().first());
        aEcrire.append(c);
    };
    for (const Ecriture& e : m.aInserer)
        ajouter(e, -1, {});
    for (const Regroupement& g : m.regroupements)
        if (!g.attacher.isEmpty())
            ajouter(g.nouveau, g.idCours, g.attacher);

    QStringList jours, classes, matricules;
    QList<int> heures, salles;
    for (const CoursAEcrire& c : aEcrire) {
        jours.append(c.cellule.jour);
        heures.append(c.cellule.idHeure);
        salles.append(c.salle.GetId());
        for (const TCClasseLecon& cl : c.allocations) {
            classes.append(cl.CodeClasse());
            matricules.append(cl.MatriculeEnseignant());
        }
    }
    jours.removeDuplicates();
    classes.removeDuplicates();
    matricules.removeDuplicates();
    const QSet<int> creneauxDeCours = VerrouillerCreneaux(heures);
    QString lignes = coursChanges(ancien, nbLignes, nbColonnes);
    QSet<int> creneauxPerdus;
    for (const CoursAEcrire& c : aEcrire)
        if (!creneauxDeCours.contains(c.cellule.idHeure) && !creneauxPerdus.contains(c.cellule.idHeure)) {
            creneauxPerdus.insert(c.cellule.idHeure);
            lignes += QStringLiteral("La plage horaire de %1 a été supprimée ou changée en pause depuis un autre poste.")
                          .arg(c.cellule.debut) +
                      kRetour;
        }
    if (!aEcrire.isEmpty()) {
        const QList<int> retires = m.retires;
        lignes += ConflitsAEcrire(aEcrire, QSet<int>(retires.cbegin(), retires.cend()),
                                  LireOccupations(jours, heures, classes, matricules, salles, true));
    }
    if (!lignes.isEmpty())
        throw ConflitEnregistrement(
            QStringLiteral("Rien n'a été enregistré : l'emploi de temps a changé depuis l'ouverture de cette grille.") +
            kRetour + lignes + kRetour +
            QStringLiteral("Fermez la grille puis rouvrez-la pour voir les cours enregistrés depuis, et refaites vos "
                           "modifications."));
}

void ecrire(Modifications m, const TTableSemaine& ancien, int nbLignes, int nbColonnes) {
    TAPDataModule& dm = TAPDataModule::instance();
    TransactionGuard transaction;

    // Courses covered by the lesson log stay readable by it, with the
    // classes they were given to: a regrouped one is withdrawn and its new
    // classes go to a new course.
    QList<int> suivis = m.retires;
    for (const Regroupement& g : m.regroupements)
        suivis.append(g.idCours);
    const QSet<int> lies = TCCours::IdsLiesAEnseignement(suivis, Session::current().Annee);
    QList<Regroupement> regroupements;
    for (const Regroupement& g : m.regroupements) {
        if (lies.contains(g.idCours)) {
            m.retires.append(g.idCours);
            m.aInserer.append(g.nouveau);
        } else {
            regroupements.append(g);
        }
    }
    m.regroupements = regroupements;
    controler(m, ancien, nbLignes, nbColonnes);

    QList<int> invalider;
    QList<int> supprimer;
    for (int id : m.retires)
        (lies.contains(id) ? invalider : supprimer).append(id);

    if (!invalider.isEmpty())
        dm.execute(Connexion::Annee, QStringLiteral("UPDATE COURS set valide ='0' WHERE id IN ") + ListeIdsSql(invalider));
    if (!supprimer.isEmpty()) {
        dm.execute(Connexion::Annee,
                   QStringLiteral("DELETE FROM CLASSE_LECON_COURS WHERE id_cours IN ") + ListeIdsSql(supprimer));
        dm.execute(Connexion::Annee, QStringLiteral("DELETE FROM COURS WHERE id IN ") + ListeIdsSql(supprimer));
    }
    Participations participations;
    for (const Ecriture& e : m.aInserer)
        inserer(dm, e.cours, participations);
    // Classes leaving their courses, all courses at once; the pairs are
    // made of integers only.
    QStringList paires;
    for (const Regroupement& g : m.regroupements) {
        for (int idAllocation : g.detacher)
            paires.append(QStringLiteral("(%1, %2)").arg(g.idCours).arg(idAllocation));
        for (int idAllocation : g.attacher)
            participations.ajouter(idAllocation, g.idCours);
    }
    if (!paires.isEmpty())
        dm.execute(Connexion::Annee,
                   QStringLiteral("DELETE FROM Classe_Lecon_Cours WHERE (id_cours, id_classe_lecon) IN (") +
                       paires.join(QStringLiteral(", ")) + QLatin1Char(')'));
    participations.ecrire(dm);
    transaction.commit();
}

}  // namespace

void EnregistrerEmploiDuTemps(const TTableSemaine& Ancien, const TTableSemaine& Nouveau, int NbLignes,
                              int NbColonnes, const QList<TCHeure>& Creneaux) {
    const QString entete = QStringLiteral("Une erreur est survenue :\r\n");
    try {
        Modifications modifications = classer(Ancien, Nouveau, NbLignes, NbColonnes, Creneaux);
        if (!modifications.vides())
            ecrire(std::move(modifications), Ancien, NbLignes, NbColonnes);
    } catch (const ConflitEnregistrement&) {
        throw;
    } catch (const AppError& e) {
        throw AppError(entete + e.message());
    } catch (const std::exception& e) {
        throw AppError(entete + QString::fromLocal8Bit(e.what()));
    }
}
