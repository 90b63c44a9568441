/*
 * Reads FET's timetable of the activities back into a PlacementResultat. lireActivites streams the
 * XML into one day, hour and room name per activity; indices and indice turn those names into the
 * positions the export wrote in the BilanFet; LireResultatFet then spreads each activity over its
 * duration and poses the hours that carry a room, marking that room taken in SallesPrises.
 * Roomless hours are only given a room after every FET room is taken, so they never take a room
 * FET placed. Hours with no day, no hour or no slot left, and activities never listed, count as
 * missing hours of their allocation.
 */
#include "model/ResultatFet.h"

#include "data/Errors.h"
#include "model/PlacementMoteur.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

namespace {

// One activity as read: id is FET's own, counted from 1; a string stays empty when its element was
// absent.
struct ActiviteLue {
    int id = 0;
    QString jour, heure, salle;
};

// Elements are matched by name alone, so an Id, Day, Hour or Room anywhere inside an Activity sets
// the current fields; an activity is only kept at its closing tag.
QList<ActiviteLue> lireActivites(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Impossible de lire l'emploi du temps de FET « %1 » : %2")
                           .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    QList<ActiviteLue> activites;
    QXmlStreamReader r(&fichier);
    ActiviteLue courante;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            // Resetting at each opening Activity keeps one activity's fields from leaking into the
            // next when that one lacks, say, a Room.
            if (n == QLatin1String("Activity"))
                courante = {};
            else if (n == QLatin1String("Id"))
                courante.id = r.readElementText().toInt();
            else if (n == QLatin1String("Day"))
                courante.jour = r.readElementText();
            else if (n == QLatin1String("Hour"))
                courante.heure = r.readElementText();
            else if (n == QLatin1String("Room"))
                courante.salle = r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("Activity")) {
            activites.append(courante);
        }
    }
    // atEnd also turns true on a parse error, so without this check a truncated file would pass as
    // a shorter timetable.
    if (r.hasError())
        throw AppError(QStringLiteral("L'emploi du temps de FET « %1 » est illisible : %2")
                           .arg(QDir::toNativeSeparators(chemin), r.errorString()));
    return activites;
}

// Name to position in the export's list; if a name appears twice, insert replaces the entry, so
// the last position wins.
QHash<QString, int> indices(const QStringList& noms) {
    QHash<QString, int> h;
    for (int i = 0; i < noms.size(); ++i)
        h.insert(noms.at(i), i);
    return h;
}

// The index of `nom` in the export's names, -1 when FET left it empty.
int indice(const QHash<QString, int>& connus, const QString& nom, const QString& chemin) {
    if (nom.isEmpty())
        return -1;
    const auto it = connus.constFind(nom);
    if (it == connus.constEnd())
        throw AppError(QStringLiteral("L'emploi du temps de FET « %1 » nomme « %2 », que l'export n'a pas écrit.")
                           .arg(QDir::toNativeSeparators(chemin), nom));
    return *it;
}

// The rooms held at each moment, by the current courses and the hours read.
class SallesPrises {
public:
    // The rooms of locked hours (verrous with a room) are taken from the start, so the fallback in
    // libre never hands one of them out.
    explicit SallesPrises(const PlacementProbleme& p) : m_p(p), m_parTaille(SallesParTaille(p)) {
        for (const auto& v : p.verrous)
            if (v.salle >= 0)
                prendre(v.salle, v.jour, v.periode);
    }
    // The moment is flattened to jour * nbPeriodes + periode; with 8 periods, day 2 period 3 is
    // 19.
    void prendre(int salle, int jour, int periode) { m_prises.insert({salle, jour * m_p.nbPeriodes + periode}); }

    // The usual room when free, else the smallest free room that seats the
    // class; -1 when none.
    int libre(int allocation, int jour, int periode) const {
        const auto& a = m_p.allocations.at(allocation);
        const int t = jour * m_p.nbPeriodes + periode;
        if (a.salle >= 0 && !m_prises.contains({a.salle, t}))
            return a.salle;
        // m_parTaille is walked in the order SallesParTaille gives, and the first room free at
        // that moment that SalleConvient accepts is chosen.
        for (int r : m_parTaille)
            if (!m_prises.contains({r, t}) && SalleConvient(m_p, r, a))
                return r;
        return -1;
    }

private:
    const PlacementProbleme& m_p;
    QSet<std::pair<int, int>> m_prises;
    std::vector<int> m_parTaille;
};

}  // namespace

PlacementResultat LireResultatFet(const PlacementProbleme& probleme, const BilanFet& bilan, const QString& chemin) {
    const QHash<QString, int> jours = indices(bilan.nomsJours), heures = indices(bilan.nomsHeures),
                              salles = indices(bilan.nomsSalles);
    PlacementResultat resultat;
    QList<int> manquantes(probleme.allocations.size(), 0);
    for (const auto& a : probleme.allocations)
        resultat.heuresDemandees += a.heures;
    QList<bool> lue(bilan.allocationDeActivite.size(), false);
    SallesPrises prises(probleme);
    QList<PlacementPose> sansSalle;
    for (const ActiviteLue& a : lireActivites(chemin)) {
        // FET ids start at 1 and the bilan's lists at 0; value() gives -1 for an id beyond the
        // list, so such ids are skipped too, and lue is only indexed when the id is in range.
        const int allocation = bilan.allocationDeActivite.value(a.id - 1, -1);
        if (allocation < 0)
            continue;  // a current course, or an activity of no allocation
        lue[a.id - 1] = true;
        const int jour = indice(jours, a.jour, chemin), periode = indice(heures, a.heure, chemin),
                  salle = indice(salles, a.salle, chemin);
        // A block's activity holds its hours from the one FET gives.
        const int duree = bilan.dureeDeActivite.value(a.id - 1, 1);
        for (int i = 0; i < duree; ++i) {
            // Example: with 8 periods, a 3-hour block placed at period 6 poses periods 6 and 7 and
            // counts its third hour as missing.
            if (jour < 0 || periode < 0 || periode + i >= probleme.nbPeriodes) {
                ++manquantes[allocation];
            } else if (salle < 0) {
                sansSalle.append({allocation, jour, periode + i, -1});
            } else {
                resultat.poses.append({allocation, jour, periode + i, salle});
                prises.prendre(salle, jour, periode + i);
            }
        }
    }
    // FET leaves without a room an hour whose wished room it could not
    // give: it takes a room as the placement gives one, or stays missing.
    for (PlacementPose pose : std::as_const(sansSalle)) {
        pose.salle = prises.libre(pose.allocation, pose.jour, pose.periode);
        if (pose.salle < 0) {
            ++manquantes[pose.allocation];
        } else {
            resultat.poses.append(pose);
            prises.prendre(pose.salle, pose.jour, pose.periode);
        }
    }
    // An hour FET did not list at all is missing too.
    for (int id = 0; id < lue.size(); ++id)
        if (!lue.at(id) && bilan.allocationDeActivite.at(id) >= 0)
            manquantes[bilan.allocationDeActivite.at(id)] += bilan.dureeDeActivite.value(id, 1);
    for (int i = 0; i < manquantes.size(); ++i)
        if (manquantes.at(i) > 0)
            resultat.manques.append({i, manquantes.at(i), QStringLiteral("FET ne l'a pas placée.")});
    // The penalty is computed on the poses kept; missing hours take no part in it.
    resultat.penalite = PenaliteSemaine(probleme, resultat.poses);
    return resultat;
}
