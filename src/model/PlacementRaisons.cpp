/*
 * Explains why an allocation's hours stayed unplaced by running checks on the counts of the week
 * in a fixed order, the first that fails giving the message. A table of taken periods per class
 * and teacher, built from current courses and unavailabilities, gives the free periods, and the
 * loads are the hours still to place. When every count fits, the message falls back to the search
 * running out of time.
 */
#include "model/PlacementMoteur.h"

#include <vector>

namespace {

// Periods of the week each class and teacher holds a current course or is
// not available.
struct Prises {
    std::vector<std::vector<bool>> classes;
    std::vector<std::vector<bool>> enseignants;
};

// Periods are numbered day after day, t = jour * nbPeriodes + periode: with 8 periods, Tuesday's
// third is 1 * 8 + 2 = 10. Entries outside the week are skipped, and a moment both locked and
// unavailable counts once.
Prises prises(const PlacementProbleme& p, int T) {
    Prises x{std::vector<std::vector<bool>>(size_t(p.classes.size()), std::vector<bool>(size_t(T), false)),
             std::vector<std::vector<bool>>(size_t(p.enseignants.size()), std::vector<bool>(size_t(T), false))};
    for (const PlacementProbleme::Verrou& v : p.verrous) {
        if (v.jour < 0 || v.jour >= p.nbJours || v.periode < 0 || v.periode >= p.nbPeriodes)
            continue;
        const size_t t = size_t(v.jour * p.nbPeriodes + v.periode);
        for (int c : v.classes)
            x.classes[size_t(c)][t] = true;
        for (int e : v.enseignants)
            x.enseignants[size_t(e)][t] = true;
    }
    for (const PlacementProbleme::Indisponibilite& i : p.indisponibilites) {
        if (i.jour < 0 || i.jour >= p.nbJours || i.periode < 0 || i.periode >= p.nbPeriodes)
            continue;
        const size_t t = size_t(i.jour * p.nbPeriodes + i.periode);
        if (i.classe >= 0)
            x.classes[size_t(i.classe)][t] = true;
        if (i.enseignant >= 0)
            x.enseignants[size_t(i.enseignant)][t] = true;
    }
    return x;
}

int libres(const std::vector<bool>& prises) {
    int n = 0;
    for (bool b : prises)
        n += !b;
    return n;
}

QString heures(int n) {
    return QString::number(n) + (n > 1 ? QStringLiteral(" heures") : QStringLiteral(" heure"));
}

}  // namespace

QString RaisonNonPlace(const PlacementProbleme& p, int allocation) {
    const PlacementProbleme::Allocation& a = p.allocations.at(allocation);
    const int T = p.nbJours * p.nbPeriodes;
    // T sizes every vector below, so with no course period nothing can be counted.
    if (T <= 0)
        return QStringLiteral("aucune plage horaire de cours n'est définie.");
    if (p.salles.isEmpty())
        return QStringLiteral("aucune salle n'est définie.");
    const Prises x = prises(p, T);
    const bool aUnEnseignant = a.enseignant >= 0;
    const QString enseignant = aUnEnseignant ? p.enseignants.at(a.enseignant) : QString();
    const QString& classe = p.classes.at(a.classe);
    int chargeEnseignant = 0, chargeClasse = 0;
    // The loads add the remaining hours of every allocation with the same teacher or the same main
    // class, this one included; a class's share in other classes' shared lessons is not added.
    for (const PlacementProbleme::Allocation& b : p.allocations) {
        if (aUnEnseignant && b.enseignant == a.enseignant)
            chargeEnseignant += b.heures;
        if (b.classe == a.classe)
            chargeClasse += b.heures;
    }
    const int libresEnseignant = aUnEnseignant ? libres(x.enseignants[size_t(a.enseignant)]) : T;
    if (aUnEnseignant && chargeEnseignant > libresEnseignant)
        return QStringLiteral("l'enseignant %1 a %2 à placer et seulement %3 créneaux libres.")
            .arg(enseignant, heures(chargeEnseignant))
            .arg(libresEnseignant);
    const int libresClasse = libres(x.classes[size_t(a.classe)]);
    if (chargeClasse > libresClasse)
        return QStringLiteral("la classe %1 a %2 à placer et seulement %3 créneaux libres.")
            .arg(classe, heures(chargeClasse))
            .arg(libresClasse);
    // A common period needs the class free and, when there is one, the teacher free: class free at
    // periods 1, 2, 3 and teacher at 2, 3, 4 give 2, so an allocation lacking 3 hours fails here.
    int communs = 0;
    for (size_t t = 0; t < size_t(T); ++t)
        communs += !x.classes[size_t(a.classe)][t] && (!aUnEnseignant || !x.enseignants[size_t(a.enseignant)][t]);
    if (aUnEnseignant && a.heures > communs)
        return QStringLiteral("la classe %1 et l'enseignant %2 n'ont que %3 créneaux libres en commun pour %4.")
            .arg(classe, enseignant)
            .arg(communs)
            .arg(heures(a.heures));
    const int effectif = p.effectifs.value(a.classe, 0);
    // Checked only without a usual room and with a known class size, against this class alone, not
    // the classes sharing the lesson.
    if (a.salle < 0 && effectif > 0) {
        bool assez = false;
        for (const PlacementProbleme::Salle& s : p.salles)
            assez = assez || s.capacite >= effectif;
        if (!assez)
            return QStringLiteral("aucune salle n'a assez de places pour les %1 élèves de la classe %2.")
                .arg(effectif)
                .arg(classe);
    }
    // Reached when every count fits; the search itself found no slot.
    return QStringLiteral("aucun créneau où la classe, l'enseignant et une salle sont libres ensemble n'a été "
                          "trouvé dans le temps de recherche.");
}
