/*
 * Lays out the week greedily. Each group of allocations taught together splits its weekly volume
 * into blocks; the blocks are sorted hardest first, and each goes to the lowest-scoring free day
 * and slot. Planificateur keeps one bitmask of busy slots per class, teacher and room, plus counts
 * of hours per day, and updates them on every placement, so later blocks see earlier ones. At the
 * end, numeroter replaces ecole.cours with the placements sorted by day, slot and room. Draws come
 * from a generator derived from the caller's, so the result depends only on the seed and the
 * school.
 */
#include "tools/seed/Emploi.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <vector>

namespace semis {

namespace {

constexpr int kJours = 6;  // Lundi to Samedi

// Who is busy when: one bit per course slot, one word per day.
using Semaine = std::array<quint32, kJours>;

bool libre(const Semaine& s, int jour, int creneau, int longueur) {
    // With longueur 2 and creneau 3, the mask is 0b11000: bits 3 and 4.
    const quint32 masque = ((1u << longueur) - 1u) << creneau;
    return (s[jour] & masque) == 0;
}

void occuper(Semaine& s, int jour, int creneau, int longueur) {
    s[jour] |= ((1u << longueur) - 1u) << creneau;
}

// Several hours of a lesson: blocks of two slots and single slots, as
// timetables usually have them (8 hours: 2+2+2+1+1).
QList<int> decouper(int volume) {
    // For volume 5: min(2, max(1, 2)) = 2 doubles and 1 single. For volume 1: min(0, 1) = 0
    // doubles, so a single slot only.
    const int doubles = std::min(volume / 2, std::max(1, (volume + 1) / 3));
    QList<int> blocs;
    for (int i = 0; i < doubles; ++i)
        blocs.append(2);
    for (int i = 0; i < volume - 2 * doubles; ++i)
        blocs.append(1);
    return blocs;
}

struct Demande {
    int groupe;
    int longueur;
    quint64 ordre;  // drawn, breaks ties
};

struct Placement {
    int groupe;
    int jour;
    int creneau;
    // jour 0 is Monday; creneau is an index in m_creneaux.
    int salle;  // index in ecole.salles
};

class Planificateur {
public:
    // Only indexes the school here; it keeps references to the school, the groups and the
    // generator, which must outlive it.
    Planificateur(Ecole& e, const QList<GroupeCours>& groupes, Hasard& h) : m_e(e), m_groupes(groupes), m_h(h) {
        for (int i = 0; i < e.heures.size(); ++i)
            if (!e.heures[i].pause)
                m_creneaux.append(i);
        for (int s = 0; s < m_creneaux.size(); ++s) {
            // Two slots make a block only when no break stands between them.
            m_contigu.append(s + 1 < m_creneaux.size() && m_creneaux[s + 1] == m_creneaux[s] + 1);
            const QTime debut = e.heures[m_creneaux[s]].debut;
            // Penalty 0 before 13:00, 2 from 13:00, 5 from 15:45, so morning slots win when the
            // other terms tie.
            m_penaliteCreneau.append(debut >= QTime(15, 45) ? 5 : debut >= QTime(13, 0) ? 2 : 0);
        }
        for (int i = 0; i < e.classes.size(); ++i)
            m_indexClasse.insert(e.classes[i].code, i);
        for (int i = 0; i < e.personnel.size(); ++i)
            m_indexEnseignant.insert(e.personnel[i].mat, i);
        for (int i = 0; i < e.salles.size(); ++i) {
            m_indexSalle.insert(e.salles[i].id, i);
            if (e.salles[i].genre == GenreSalle::Classe)
                m_sallesDeClasse.append(i);
        }
        for (const Allocation& a : e.allocations)
            m_allocation.insert(a.id, &a);
        m_classes.assign(e.classes.size(), Semaine{});
        m_enseignants.assign(e.personnel.size(), Semaine{});
        m_salles.assign(e.salles.size(), Semaine{});
        m_heuresClasseJour.assign(e.classes.size(), std::array<int, kJours>{});
        m_heuresEnseignantJour.assign(e.personnel.size(), std::array<int, kJours>{});
        // Bit d is set once the group has a block on day d.
        m_joursDuGroupe.assign(groupes.size(), 0);
    }

    void placerTout() {
        QList<Demande> demandes;
        for (int g = 0; g < m_groupes.size(); ++g)
            for (int longueur : decouper(premiere(g).volume))
                demandes.append({g, longueur, m_h.suivant()});
        // The hardest first: shared courses, special rooms, two-slot blocks,
        // the busiest teachers.
        auto difficulte = [&](const Demande& d) {
            const Allocation& a = premiere(d.groupe);
            const bool speciale = m_e.salles[m_indexSalle.value(a.idSalle)].genre != GenreSalle::Classe;
            // Tuples compare left to right: courses shared by more allocations first, then special
            // rooms, then two-slot blocks, then teachers with the higher load.
            return std::make_tuple(int(m_groupes[d.groupe].size()), speciale ? 1 : 0, d.longueur,
                                   m_e.personnel[m_indexEnseignant.value(a.enseignant)].charge);
        };
        std::stable_sort(demandes.begin(), demandes.end(), [&](const Demande& a, const Demande& b) {
            const auto da = difficulte(a), db = difficulte(b);
            if (da != db)
                return da > db;
            // Equal difficulty falls back on the drawn order, so ties are shuffled yet
            // reproducible from the seed.
            return a.ordre < b.ordre;
        });
        for (const Demande& d : demandes) {
            // A two-slot block that fails is retried as two singles, and each single that still
            // fails counts one unplaced hour; a failed one-slot block counts one hour without a
            // retry.
            if (placer(d.groupe, d.longueur))
                continue;
            // No room for the block: its hours one by one, wherever they fit.
            for (int i = 0; i < d.longueur; ++i)
                if (d.longueur == 1 || !placer(d.groupe, 1))
                    ++m_e.heuresNonPlacees;
        }
        numeroter();
    }

private:
    const Allocation& premiere(int groupe) const { return *m_allocation.value(m_groupes[groupe].first()); }

    // The best free moment for one block of a group, or false.
    bool placer(int groupe, int longueur) {
        const Allocation& a = premiere(groupe);
        const int enseignant = m_indexEnseignant.value(a.enseignant);
        const int salleHabituelle = m_indexSalle.value(a.idSalle);
        const bool salleDeClasse = m_e.salles[salleHabituelle].genre == GenreSalle::Classe;
        QList<int> classes;
        for (int id : m_groupes[groupe])
            classes.append(m_indexClasse.value(m_allocation.value(id)->classe));
        // Starting point of the rotation over classrooms, drawn on every call so that displaced
        // courses spread over rooms.
        const int depart = m_h.entier(int(std::max<qsizetype>(1, m_sallesDeClasse.size())));

        // Pass 0 skips the days the group already uses; pass 1 runs only if pass 0 found nothing,
        // and allows those days at a cost of 20.
        for (int passe = 0; passe < 2; ++passe) {
            int meilleurScore = 1 << 30;
            Placement meilleur{groupe, -1, -1, -1};
            for (int jour = 0; jour < kJours; ++jour) {
                // First pass: a lesson once a day at most.
                if (passe == 0 && (m_joursDuGroupe[groupe] >> jour & 1u))
                    continue;
                for (int c = 0; c + longueur <= m_creneaux.size(); ++c) {
                    // m_contigu is false for the last slot and for a slot before a break, so a
                    // double never straddles a break.
                    if (longueur == 2 && !m_contigu[c])
                        continue;
                    if (!libre(m_enseignants[enseignant], jour, c, longueur))
                        continue;
                    bool classesLibres = true;
                    for (int k : classes)
                        classesLibres = classesLibres && libre(m_classes[k], jour, c, longueur);
                    if (!classesLibres)
                        continue;
                    // The usual room is tried first; a course in a special room never moves, while
                    // a classroom course may take any free classroom, starting at depart.
                    int salle = -1;
                    if (libre(m_salles[salleHabituelle], jour, c, longueur))
                        salle = salleHabituelle;
                    else if (salleDeClasse)
                        for (int i = 0; i < m_sallesDeClasse.size() && salle < 0; ++i) {
                            const int autre = m_sallesDeClasse[(depart + i) % m_sallesDeClasse.size()];
                            if (libre(m_salles[autre], jour, c, longueur))
                                salle = autre;
                        }
                    if (salle < 0)
                        continue;

                    // A double at a penalty-2 slot, in its usual room, for a class with 3 hours
                    // that day and a teacher with 5, scores 4 + 9 + 2 = 15, minus 2 if the class
                    // is busy next to it, plus 0 to 3.
                    int score = m_penaliteCreneau[c] * longueur + (salle == salleHabituelle ? 0 : 8);
                    if (jour == kJours - 1)
                        score += 6 + 3 * m_penaliteCreneau[c];  // Saturday afternoons stay free
                    if (m_joursDuGroupe[groupe] >> jour & 1u)
                        score += 20;
                    for (int k : classes) {
                        score += 3 * m_heuresClasseJour[k][jour];
                        // Keep the class's day in one piece.
                        if ((c > 0 && !libre(m_classes[k], jour, c - 1, 1)) ||
                            (c + longueur < m_creneaux.size() && !libre(m_classes[k], jour, c + longueur, 1)))
                            score -= 2;
                    }
                    // A teacher's fifth and later hours of a day cost 2 each.
                    score += 2 * std::max(0, m_heuresEnseignantJour[enseignant][jour] - 4);
                    score += m_h.entier(4);
                    // Strictly lower only, so among equal scores the first one found (earlier day,
                    // then earlier slot) wins.
                    if (score < meilleurScore) {
                        meilleurScore = score;
                        meilleur = {groupe, jour, c, salle};
                    }
                }
            }
            // Nothing fits in this pass: move to the next pass, or report failure after pass 1.
            if (meilleur.jour < 0)
                continue;
            for (int i = 0; i < longueur; ++i)
                m_places.append({groupe, meilleur.jour, meilleur.creneau + i, meilleur.salle});
            occuper(m_enseignants[enseignant], meilleur.jour, meilleur.creneau, longueur);
            occuper(m_salles[meilleur.salle], meilleur.jour, meilleur.creneau, longueur);
            for (int k : classes) {
                occuper(m_classes[k], meilleur.jour, meilleur.creneau, longueur);
                m_heuresClasseJour[k][meilleur.jour] += longueur;
            }
            m_heuresEnseignantJour[enseignant][meilleur.jour] += longueur;
            m_joursDuGroupe[groupe] |= 1u << meilleur.jour;
            return true;
        }
        return false;
    }

    // Course ids in the order of the week: day, slot, room.
    void numeroter() {
        std::stable_sort(m_places.begin(), m_places.end(), [](const Placement& a, const Placement& b) {
            return std::tie(a.jour, a.creneau, a.salle) < std::tie(b.jour, b.creneau, b.salle);
        });
        m_e.cours.clear();
        for (const Placement& p : m_places)
            m_e.cours.append({int(m_e.cours.size()) + 1, m_e.heures[m_creneaux[p.creneau]].id, p.jour + 1,
                              m_e.salles[p.salle].id, m_groupes[p.groupe]});
    }

    Ecole& m_e;
    const QList<GroupeCours>& m_groupes;
    Hasard& m_h;

    QList<int> m_creneaux;  // indexes in ecole.heures of the course slots
    QList<bool> m_contigu;
    QList<int> m_penaliteCreneau;
    QMap<QString, int> m_indexClasse;
    QMap<QString, int> m_indexEnseignant;
    QMap<int, int> m_indexSalle;
    QList<int> m_sallesDeClasse;
    QMap<int, const Allocation*> m_allocation;

    std::vector<Semaine> m_classes, m_enseignants, m_salles;
    std::vector<std::array<int, kJours>> m_heuresClasseJour, m_heuresEnseignantJour;
    std::vector<quint32> m_joursDuGroupe;
    QList<Placement> m_places;
};

}  // namespace

void construireEmploi(Ecole& ecole, const QList<GroupeCours>& groupes, Hasard& hasard) {
    // Salt 2 gives the timetable its own stream, so draws elsewhere do not shift it.
    Hasard h = hasard.derive(2);
    Planificateur(ecole, groupes, h).placerTout();
}

}  // namespace semis
