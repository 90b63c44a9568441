#include "model/PlacementMoteur.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kLibre = -1;
constexpr int kFixe = -2;  // held by a current course
// A moment the class or the teacher is not available: never placed on,
// but no course either, for the gaps and the days of the week's score.
constexpr int kIndisponible = -3;

bool occupe(int v) {
    return v != kLibre && v != kIndisponible;
}

// Weights of the soft goals.
constexpr int kTrouClasse = 3;
constexpr int kJourEnseignant = 2;
constexpr int kTrouEnseignant = 1;
constexpr int kDeuxAdjacentes = 3;
constexpr int kDeuxSeparees = 8;
constexpr int kPlusDeDeux = 20;
constexpr int kAutreSalle = 2;

// A block of an allocation's hours taught in one go (one hour unless the
// allocation is split in blocks): it starts at t and holds the next
// periods of the day, with no break between them.
struct Unite {
    int allocation = 0;
    int t = -1;  // day * periods + period of its first hour; -1 while unplaced
    int salle = -1;
    int duree = 1;
};

// The week as counts and holders, indexed by entity * T + t.
class Semaine {
public:
    explicit Semaine(const PlacementProbleme& p)
        : pp(&p), N(p.nbPeriodes), T(p.nbJours * p.nbPeriodes),
          classe(size_t(p.classes.size()) * T, kLibre), enseignant(size_t(p.enseignants.size()) * T, kLibre),
          salle(size_t(p.salles.size()) * T, kLibre), alloc(size_t(p.allocations.size()) * T, 0) {
        for (const PlacementProbleme::Verrou& v : p.verrous) {
            if (v.jour < 0 || v.jour >= p.nbJours || v.periode < 0 || v.periode >= N)
                continue;
            const int t = v.jour * N + v.periode;
            for (int c : v.classes)
                classe[size_t(c) * T + t] = kFixe;
            for (int e : v.enseignants)
                enseignant[size_t(e) * T + t] = kFixe;
            if (v.salle >= 0)
                salle[size_t(v.salle) * T + t] = kFixe;
            for (int a : v.allocations)
                ++alloc[size_t(a) * T + t];
        }
        for (const PlacementProbleme::Indisponibilite& i : p.indisponibilites) {
            if (i.jour < 0 || i.jour >= p.nbJours || i.periode < 0 || i.periode >= N)
                continue;
            const int t = i.jour * N + i.periode;
            if (i.classe >= 0 && classe[size_t(i.classe) * T + t] == kLibre)
                classe[size_t(i.classe) * T + t] = kIndisponible;
            if (i.enseignant >= 0 && enseignant[size_t(i.enseignant) * T + t] == kLibre)
                enseignant[size_t(i.enseignant) * T + t] = kIndisponible;
        }
    }

    const PlacementProbleme* pp;
    int N;
    int T;
    std::vector<int> classe;
    std::vector<int> enseignant;
    std::vector<int> salle;
    std::vector<unsigned char> alloc;

    int& deClasse(int c, int t) { return classe[size_t(c) * T + t]; }
    // A teacher's hold on a moment; an allocation with no teacher (-1)
    // finds every moment free and holds none.
    int deEnseignant(int e, int t) const { return e < 0 ? kLibre : enseignant[size_t(e) * T + t]; }
    void tenirEnseignant(int e, int t, int u) {
        if (e >= 0)
            enseignant[size_t(e) * T + t] = u;
    }
    int& deSalle(int r, int t) { return salle[size_t(r) * T + t]; }

    int coutClasse(int c, int jour) const {
        const int* ligne = &classe[size_t(c) * T + size_t(jour) * N];
        return kTrouClasse * trous(ligne);
    }
    int coutEnseignant(int e, int jour) const {
        if (e < 0)
            return 0;
        const int* ligne = &enseignant[size_t(e) * T + size_t(jour) * N];
        int n = 0;
        for (int i = 0; i < N; ++i)
            n += occupe(ligne[i]);
        return n == 0 ? 0 : kJourEnseignant + kTrouEnseignant * trous(ligne);
    }
    int coutAllocation(int a, int jour) const {
        const unsigned char* ligne = &alloc[size_t(a) * T + size_t(jour) * N];
        int n = 0, premiere = -1;
        for (int i = 0; i < N; ++i) {
            if (ligne[i] && premiere < 0)
                premiere = i;
            n += ligne[i];
        }
        if (n <= 1)
            return 0;
        if (n == 2) {
            const bool adjacentes = premiere + 1 < N && ligne[premiere] == 1 && ligne[premiere + 1] == 1 &&
                                    pp->suiviDeLaSuivante.value(premiere, true);
            return adjacentes ? kDeuxAdjacentes : kDeuxSeparees;
        }
        return kDeuxSeparees + kPlusDeDeux * (n - 2);
    }

private:
    int trous(const int* ligne) const {
        int premiere = -1, derniere = -1, n = 0;
        for (int i = 0; i < N; ++i)
            if (occupe(ligne[i])) {
                if (premiere < 0)
                    premiere = i;
                derniere = i;
                ++n;
            }
        return premiere < 0 ? 0 : derniere - premiere + 1 - n;
    }
};

class Recherche {
public:
    Recherche(const PlacementProbleme& p, const PlacementOptions& o)
        : p(p), o(o), s(p), rng(o.graine), N(p.nbPeriodes), T(p.nbJours * p.nbPeriodes),
          sallesParTaille(SallesParTaille(p)) {
        for (int a = 0; a < p.allocations.size(); ++a) {
            const PlacementProbleme::Allocation& x = p.allocations.at(a);
            // Blocks as the allocation is split, when none of its hours is
            // placed yet; else hour by hour.
            int somme = 0;
            bool valides = !x.blocs.isEmpty();
            for (int d : x.blocs) {
                somme += d;
                valides = valides && d >= 1 && d <= N;
            }
            if (valides && somme == x.heures && x.heures == x.heuresTotal)
                for (int d : x.blocs)
                    unites.push_back({a, -1, -1, d});
            else
                for (int h = 0; h < x.heures; ++h)
                    unites.push_back({a, -1, -1, 1});
        }
        for (const Unite& u : unites)
            heuresTotal += u.duree;
        budget = 20000 + quint64(unites.size()) * 3000;
        pasMax = o.pas > 0 ? o.pas : o.limiteSecondes > 0 ? 0 : budget;
        borne = borneInferieure();
        chrono.start();
    }

    PlacementResultat executer();

private:
    const PlacementProbleme& p;
    const PlacementOptions& o;
    Semaine s;
    std::mt19937 rng;
    const int N;
    const int T;
    std::vector<Unite> unites;
    std::vector<int> sallesParTaille;
    std::vector<quint64> tabou;
    int heuresTotal = 0;  // of every unit
    quint64 budget = 0;  // steps of one round of repair and improvement
    quint64 pasMax = 0;  // 0: until the time limit
    int borne = 0;       // no week scores lower
    quint64 pas = 0;
    int penalite = 0;
    int placees = 0;
    bool arret = false;
    bool annule = false;
    bool tempsEcoule = false;
    QElapsedTimer chrono;
    std::vector<Unite> meilleure;
    int meilleurPlacees = -1;
    int meilleurePenalite = 0;
    qint64 complete = -1;  // ms when every hour was first placed
    qint64 ecoule = 0;     // ms, read every 1024 steps
    qint64 dernierSignal = 0;
    bool aSignaler = false;  // the best week changed since it was last reported

    int aleatoire(int n) { return int(rng() % quint32(n)); }
    const PlacementProbleme::Allocation& alloc(const Unite& u) const { return p.allocations.at(u.allocation); }

    bool salleConvient(int r, const PlacementProbleme::Allocation& a) const { return SalleConvient(p, r, a); }
    // The usual room when free, else the smallest free room that fits.
    int salleLibre(const PlacementProbleme::Allocation& a, int t, int d = 1) {
        const auto libreDe = [&](int r) {
            for (int i = 0; i < d; ++i)
                if (s.deSalle(r, t + i) != kLibre)
                    return false;
            return true;
        };
        if (a.salle >= 0 && libreDe(a.salle))
            return a.salle;
        for (int r : sallesParTaille)
            if (r != a.salle && libreDe(r) && salleConvient(r, a))
                return r;
        return -1;
    }
    // Whether a block of `d` hours may start at `t`: within the day, with
    // no break between its hours.
    bool debutPossible(int t, int d) const {
        const int periode = t % N;
        if (periode + d > N)
            return false;
        for (int i = 0; i + 1 < d; ++i)
            if (!p.suiviDeLaSuivante.value(periode + i, true))
                return false;
        return true;
    }
    bool libre(const PlacementProbleme::Allocation& a, int t, int d = 1) {
        if (!debutPossible(t, d))
            return false;
        for (int i = 0; i < d; ++i) {
            if (s.deClasse(a.classe, t + i) != kLibre || s.deEnseignant(a.enseignant, t + i) != kLibre)
                return false;
            for (int c : a.autresClasses)
                if (s.deClasse(c, t + i) != kLibre)
                    return false;
        }
        return true;
    }
    // The placed hours in the way of an hour of `a` at `t` (its classes'
    // and its teacher's), each once; false when a current course or a
    // moment not available stands there.
    bool occupants(const PlacementProbleme::Allocation& a, int t, std::vector<int>& occ, int d = 1) {
        occ.clear();
        if (!debutPossible(t, d))
            return false;
        bool libreDeRegle = true;
        const auto voir = [&](int v) {
            if (v < kLibre)
                libreDeRegle = false;
            else if (v >= 0 && std::find(occ.begin(), occ.end(), v) == occ.end())
                occ.push_back(v);
        };
        for (int i = 0; i < d; ++i) {
            voir(s.deClasse(a.classe, t + i));
            for (int c : a.autresClasses)
                voir(s.deClasse(c, t + i));
            voir(s.deEnseignant(a.enseignant, t + i));
        }
        return libreDeRegle;
    }
    static bool aLaClasse(const PlacementProbleme::Allocation& a, int c) {
        return a.classe == c || a.autresClasses.contains(c);
    }

    // The cost of the parts of the week that moving hours of allocations
    // `x` and `y` (-1 for none) between these days touches, each part once.
    int coutLocal(int x, int y, int j1, int j2) const {
        const auto& a = p.allocations.at(x);
        const PlacementProbleme::Allocation* b = y >= 0 ? &p.allocations.at(y) : nullptr;
        int c = 0;
        for (int j : {j1, j2 == j1 ? -1 : j2}) {
            if (j < 0)
                continue;
            c += s.coutClasse(a.classe, j) + s.coutEnseignant(a.enseignant, j) + s.coutAllocation(x, j);
            for (int k : a.autresClasses)
                c += s.coutClasse(k, j);
            if (b) {
                if (!aLaClasse(a, b->classe))
                    c += s.coutClasse(b->classe, j);
                for (int k : b->autresClasses)
                    if (!aLaClasse(a, k))
                        c += s.coutClasse(k, j);
                if (b->enseignant != a.enseignant)
                    c += s.coutEnseignant(b->enseignant, j);
                if (y != x)
                    c += s.coutAllocation(y, j);
            }
        }
        return c;
    }
    int coutLocal(int x, int j1) const { return coutLocal(x, -1, j1, -1); }

    void poser(int u, int t, int r) {
        Unite& x = unites[size_t(u)];
        const auto& a = alloc(x);
        x.t = t;
        x.salle = r;
        for (int i = 0; i < x.duree; ++i) {
            s.deClasse(a.classe, t + i) = u;
            for (int c : a.autresClasses)
                s.deClasse(c, t + i) = u;
            s.tenirEnseignant(a.enseignant, t + i, u);
            s.deSalle(r, t + i) = u;
            ++s.alloc[size_t(x.allocation) * T + t + i];
        }
        penalite += r == a.salle || a.salle < 0 ? 0 : kAutreSalle * x.duree;
        placees += x.duree;
    }
    void oter(int u) {
        Unite& x = unites[size_t(u)];
        const auto& a = alloc(x);
        for (int i = 0; i < x.duree; ++i) {
            s.deClasse(a.classe, x.t + i) = kLibre;
            for (int c : a.autresClasses)
                s.deClasse(c, x.t + i) = kLibre;
            s.tenirEnseignant(a.enseignant, x.t + i, kLibre);
            s.deSalle(x.salle, x.t + i) = kLibre;
            --s.alloc[size_t(x.allocation) * T + x.t + i];
        }
        penalite -= x.salle == a.salle || a.salle < 0 ? 0 : kAutreSalle * x.duree;
        x.t = -1;
        x.salle = -1;
        placees -= x.duree;
    }
    // Places the unit where the week costs least; false when no period
    // holds the class, the teacher and a room free together.
    bool placerAuMieux(int u) {
        const int ia = unites[size_t(u)].allocation;
        const int d = unites[size_t(u)].duree;
        const auto& a = p.allocations.at(ia);
        int meilleurT = -1, meilleurR = -1, meilleurCout = 0;
        for (int t = 0; t < T; ++t) {
            if (!libre(a, t, d))
                continue;
            const int r = salleLibre(a, t, d);
            if (r < 0)
                continue;
            const int jour = t / N;
            const int avant = coutLocal(ia, jour) + penalite;
            poser(u, t, r);
            const int cout = coutLocal(ia, jour) + penalite - avant;
            oter(u);
            const int note = cout * 16 + aleatoire(16);
            if (meilleurT < 0 || note < meilleurCout) {
                meilleurT = t;
                meilleurR = r;
                meilleurCout = note;
            }
        }
        if (meilleurT < 0)
            return false;
        const int avant = coutLocal(ia, meilleurT / N);
        poser(u, meilleurT, meilleurR);
        penalite += coutLocal(ia, meilleurT / N) - avant;
        return true;
    }
    void oterCompte(int u) {
        const int ia = unites[size_t(u)].allocation;
        const int jour = unites[size_t(u)].t / N;
        const int avant = coutLocal(ia, jour);
        oter(u);
        penalite += coutLocal(ia, jour) - avant;
    }

    // The clock is read only here, every 1024 steps, and only to stop: what
    // the search does never depends on it, so the step count at which it
    // stopped is enough to get the same week again.
    bool continuer() {
        if (arret)
            return false;
        ++pas;
        if ((pas & 1023) == 0) {
            ecoule = chrono.elapsed();
            if (o.limiteSecondes > 0 && ecoule >= qint64(o.limiteSecondes) * 1000) {
                tempsEcoule = true;
                arret = true;
            } else if (o.progression && !o.progression(pourcent(), std::max(placees, meilleurPlacees), heuresTotal)) {
                annule = true;
                arret = true;
            }
            if (aSignaler && ecoule - dernierSignal >= 1000)
                signaler(ecoule);
        }
        if (pasMax > 0 && pas >= pasMax)
            arret = true;
        return !arret;
    }
    int pourcent() const {
        double part = 0;
        if (pasMax > 0)
            part = double(pas) / double(pasMax);
        if (o.limiteSecondes > 0)
            part = std::max(part, double(ecoule) / (double(o.limiteSecondes) * 1000.0));
        return int(std::min(99.0, part * 100.0));
    }
    void signaler(qint64 ms) {
        aSignaler = false;
        dernierSignal = ms;
        if (o.meilleure)
            o.meilleure(dernierSignal, meilleurPlacees, heuresTotal, meilleurePenalite);
    }
    void retenir() {
        const bool premiere = complete < 0 && placees == heuresTotal;
        if (premiere)
            complete = chrono.elapsed();
        if (placees > meilleurPlacees || (placees == meilleurPlacees && penalite < meilleurePenalite)) {
            meilleure = unites;
            meilleurPlacees = placees;
            meilleurePenalite = penalite;
            aSignaler = true;
            // A complete week at the lowest score possible: nothing left to gain.
            if (meilleurPlacees == heuresTotal && meilleurePenalite <= borne)
                arret = true;
        }
        if (premiere)
            signaler(complete);
    }

    // A score no week can beat: each teacher comes in on as few days as
    // their hours need, each lesson's hours are spread over the days as
    // cheaply as their number allows; no gap, every hour in its room.
    int borneInferieure() const {
        std::vector<int> heuresEnseignant(size_t(p.enseignants.size()), 0), heuresAllocation(size_t(p.allocations.size()), 0);
        for (size_t e = 0; e < heuresEnseignant.size(); ++e)
            for (int t = 0; t < T; ++t)
                heuresEnseignant[e] += s.enseignant[e * size_t(T) + size_t(t)] == kFixe;
        for (size_t a = 0; a < heuresAllocation.size(); ++a)
            for (int t = 0; t < T; ++t)
                heuresAllocation[a] += s.alloc[a * size_t(T) + size_t(t)];
        for (const Unite& u : unites) {
            heuresAllocation[size_t(u.allocation)] += u.duree;
            if (alloc(u).enseignant >= 0)
                heuresEnseignant[size_t(alloc(u).enseignant)] += u.duree;
        }
        int b = 0;
        for (int h : heuresEnseignant)
            b += N > 0 ? kJourEnseignant * ((h + N - 1) / N) : 0;
        // The cheapest spread of h hours over the days, day by day.
        const auto jour = [](int n) { return n <= 1 ? 0 : n == 2 ? kDeuxAdjacentes : kDeuxSeparees + kPlusDeDeux * (n - 2); };
        constexpr int kInfini = 1 << 29;
        for (int h : heuresAllocation) {
            if (h <= p.nbJours)
                continue;
            std::vector<int> cout(size_t(h) + 1, kInfini);
            cout[0] = 0;
            for (int d = 0; d < p.nbJours; ++d) {
                std::vector<int> suivant(size_t(h) + 1, kInfini);
                for (int k = 0; k <= h; ++k)
                    if (cout[size_t(k)] < kInfini)
                        for (int n = 0; n <= N && k + n <= h; ++n)
                            suivant[size_t(k + n)] = std::min(suivant[size_t(k + n)], cout[size_t(k)] + jour(n));
                cout = std::move(suivant);
            }
            if (cout[size_t(h)] < kInfini)
                b += cout[size_t(h)];
        }
        return b;
    }

    void construire();
    void reparer(quint64 jusqua);
    void ameliorer(int tour);
    void repartirDeLaMeilleure();
};

void Recherche::construire() {
    // The hardest first: the teachers and classes with the fewest free
    // periods for what they still need, then the longest allocations.
    std::vector<int> charge(size_t(p.enseignants.size()), 0), chargeClasse(size_t(p.classes.size()), 0);
    for (const Unite& u : unites) {
        if (alloc(u).enseignant >= 0)
            charge[size_t(alloc(u).enseignant)] += u.duree;
        chargeClasse[size_t(alloc(u).classe)] += u.duree;
        for (int c : alloc(u).autresClasses)
            chargeClasse[size_t(c)] += u.duree;
    }
    const auto libres = [&](const std::vector<int>& occ, int x) {
        int n = 0;
        for (int t = 0; t < T; ++t)
            n += occ[size_t(x) * T + t] == kLibre;
        return std::max(n, 1);
    };
    std::vector<double> difficulte(unites.size());
    for (size_t u = 0; u < unites.size(); ++u) {
        const auto& a = alloc(unites[u]);
        difficulte[u] = (a.enseignant < 0 ? 0.0 : double(charge[size_t(a.enseignant)]) / libres(s.enseignant, a.enseignant)) +
                        double(chargeClasse[size_t(a.classe)]) / libres(s.classe, a.classe) + 0.01 * a.heures;
        for (int c : a.autresClasses)
            difficulte[u] += double(chargeClasse[size_t(c)]) / libres(s.classe, c);
        // Blocks find fewer places: before the single hours.
        difficulte[u] += unites[u].duree - 1;
    }
    std::vector<int> ordre(unites.size());
    for (size_t u = 0; u < ordre.size(); ++u)
        ordre[u] = int(u);
    std::shuffle(ordre.begin(), ordre.end(), rng);
    std::stable_sort(ordre.begin(), ordre.end(), [&](int x, int y) { return difficulte[size_t(x)] > difficulte[size_t(y)]; });
    for (int u : ordre) {
        if (!continuer())
            break;
        placerAuMieux(u);
    }
}

// Each step takes an unplaced hour, puts it at the period where the
// fewest placed hours stand in its way, and places those again elsewhere;
// what cannot be placed again waits its turn. Recently placed hours are
// not pushed aside at once, so the search does not go round in circles.
void Recherche::reparer(quint64 jusqua) {
    tabou.assign(unites.size(), 0);
    std::vector<int> attente;
    for (size_t u = 0; u < unites.size(); ++u)
        if (unites[u].t < 0)
            attente.push_back(int(u));
    quint64 iteration = 0;
    while (!attente.empty() && pas < jusqua && continuer()) {
        ++iteration;
        const size_t k = size_t(aleatoire(int(attente.size())));
        const int u = attente[k];
        attente[k] = attente.back();
        attente.pop_back();
        if (placerAuMieux(u))
            continue;
        const int ia = unites[size_t(u)].allocation;
        const int d = unites[size_t(u)].duree;
        const auto& a = p.allocations.at(ia);
        int meilleurT = -1, meilleurNb = 0;
        std::vector<int> occ;
        const auto dedans = [&occ](int v) { return std::find(occ.begin(), occ.end(), v) != occ.end(); };
        for (int t = 0; t < T; ++t) {
            // A current course or a moment not available blocks it.
            if (!occupants(a, t, occ, d))
                continue;
            bool enTabou = false;
            for (int v : occ)
                enTabou = enTabou || tabou[size_t(v)] > iteration;
            if (enTabou)
                continue;
            int nb = int(occ.size());
            // Without a free room, the hour in the usual room goes too.
            bool salle = false;
            for (int r = 0; r < p.salles.size() && !salle; ++r) {
                salle = salleConvient(r, a);
                for (int i = 0; i < d && salle; ++i)
                    salle = s.deSalle(r, t + i) == kLibre || dedans(s.deSalle(r, t + i));
            }
            if (!salle) {
                const int r = a.salle >= 0 && d == 1 ? s.deSalle(a.salle, t) : kFixe;
                if (r < 0 || tabou[size_t(r)] > iteration)
                    continue;
                nb += int(!dedans(r));
            }
            const int note = nb * 8 + aleatoire(8);
            if (meilleurT < 0 || note < meilleurNb) {
                meilleurT = t;
                meilleurNb = note;
            }
        }
        if (meilleurT < 0) {
            attente.push_back(u);
            if (attente.size() == 1)
                break;  // nothing can ever make room for it
            continue;
        }
        const int t = meilleurT;
        std::vector<int> ecartees;
        occupants(a, t, ecartees, d);
        for (int v : ecartees)
            oterCompte(v);
        int r = salleLibre(a, t, d);
        if (r < 0 && d == 1 && a.salle >= 0 && s.deSalle(a.salle, t) >= 0) {
            const int v = s.deSalle(a.salle, t);
            oterCompte(v);
            ecartees.push_back(v);
            r = a.salle;
        }
        if (r < 0) {
            for (int v : ecartees)
                if (!placerAuMieux(v))
                    attente.push_back(v);
            attente.push_back(u);
            continue;
        }
        const int avant = coutLocal(ia, t / N);
        poser(u, t, r);
        penalite += coutLocal(ia, t / N) - avant;
        tabou[size_t(u)] = iteration + 8 + quint64(aleatoire(8));
        for (int v : ecartees)
            if (!placerAuMieux(v))
                attente.push_back(v);
        retenir();
    }
    retenir();
}

// Simulated annealing on the soft goals: an hour moves to another period,
// or two hours of one class trade their periods.
void Recherche::ameliorer(int tour) {
    std::vector<int> posees;
    for (size_t u = 0; u < unites.size(); ++u)
        if (unites[u].t >= 0)
            posees.push_back(int(u));
    if (posees.empty() || T < 2)
        return;
    // Each round cools the week over its steps, from a lower heat than the
    // round before: the first ones move it a lot, the later ones polish the
    // best week found.
    const quint64 debut = pas;
    const double t0 = 3.0 * std::pow(0.5, std::min(tour, 4)), t1 = 0.05;
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    while (pas - debut < budget && continuer()) {
        const double avancement = double(pas - debut) / double(budget);
        const double temperature = t0 * std::pow(t1 / t0, std::min(avancement, 1.0));
        const int u = posees[size_t(aleatoire(int(posees.size())))];
        const int ia = unites[size_t(u)].allocation;
        const auto& a = p.allocations.at(ia);
        const int t1u = unites[size_t(u)].t, r1u = unites[size_t(u)].salle;
        const int d = unites[size_t(u)].duree;
        const int t2 = aleatoire(T);
        if (t2 == t1u)
            continue;
        const int v = s.deClasse(a.classe, t2);
        if (v < kLibre)
            continue;
        const int j1 = t1u / N, j2 = t2 / N;
        const int avant = penalite;
        // A block moves to free periods only.
        if (v == kLibre || d > 1) {
            if (!libre(a, t2, d))  // its teacher, its other classes, its hours
                continue;
            const int base = coutLocal(ia, -1, j1, j2);
            oter(u);
            const int r = salleLibre(a, t2, d);
            if (r < 0) {
                poser(u, t1u, r1u);
                continue;
            }
            poser(u, t2, r);
            penalite += coutLocal(ia, -1, j1, j2) - base;
            const int delta = penalite - avant;
            if (delta <= 0 || uniforme(rng) < std::exp(-delta / temperature)) {
                retenir();
                continue;
            }
            const int retour = coutLocal(ia, -1, j1, j2);
            oter(u);
            poser(u, t1u, r1u);
            penalite += coutLocal(ia, -1, j1, j2) - retour;
            continue;
        }
        // Swap with the class's other hour, between hours of one class
        // only (a shared lesson moves alone).
        const int ib = unites[size_t(v)].allocation;
        const auto& b = p.allocations.at(ib);
        if (!a.autresClasses.isEmpty() || !b.autresClasses.isEmpty() || unites[size_t(v)].duree > 1)
            continue;
        const int r1v = unites[size_t(v)].salle;
        const bool memeEnseignant = a.enseignant == b.enseignant;
        if (!memeEnseignant && (s.deEnseignant(a.enseignant, t2) != kLibre || s.deEnseignant(b.enseignant, t1u) != kLibre))
            continue;
        const int base = coutLocal(ia, ib, j1, j2);
        oter(u);
        oter(v);
        const int ru = salleLibre(a, t2);
        int rv = -1;
        if (ru >= 0) {
            s.deSalle(ru, t2) = u;  // held while the other room is chosen
            rv = salleLibre(b, t1u);
            s.deSalle(ru, t2) = kLibre;
        }
        if (ru < 0 || rv < 0) {
            poser(u, t1u, r1u);
            poser(v, t2, r1v);
            continue;
        }
        poser(u, t2, ru);
        poser(v, t1u, rv);
        penalite += coutLocal(ia, ib, j1, j2) - base;
        const int delta = penalite - avant;
        if (delta <= 0 || uniforme(rng) < std::exp(-delta / temperature)) {
            retenir();
            continue;
        }
        const int retour = coutLocal(ia, ib, j1, j2);
        oter(u);
        oter(v);
        poser(u, t1u, r1u);
        poser(v, t2, r1v);
        penalite += coutLocal(ia, ib, j1, j2) - retour;
    }
}

void Recherche::repartirDeLaMeilleure() {
    unites = meilleure;
    s = Semaine(p);
    placees = 0;
    for (size_t u = 0; u < unites.size(); ++u)
        if (unites[u].t >= 0) {
            const int t = unites[u].t, r = unites[u].salle;
            unites[u].t = -1;
            poser(int(u), t, r);
        }
    QList<PlacementPose> poses;
    for (const Unite& u : unites)
        if (u.t >= 0)
            poses.append({u.allocation, u.t / N, u.t % N, u.salle});
    penalite = PenaliteSemaine(p, poses);
}

PlacementResultat Recherche::executer() {
    PlacementResultat res;
    res.heuresDemandees = heuresTotal;
    if (T > 0 && !p.salles.isEmpty()) {
        penalite = PenaliteSemaine(p, {});
        placees = 0;
        construire();
        retenir();
        // Rounds until the limit: while hours are missing, the repair works
        // on the best week; then the improvement, from the best week again.
        for (int tour = 0; !arret; ++tour) {
            const quint64 avant = pas;
            if (meilleurPlacees < heuresTotal) {
                if (tour > 0)
                    repartirDeLaMeilleure();
                reparer(pas + (tour == 0 ? (budget - std::min(budget, pas)) / 2 : budget / 2));
            }
            if (arret)
                break;
            repartirDeLaMeilleure();
            ameliorer(tour);
            if (pas == avant)
                break;  // nothing moves: no round will do better
        }
        retenir();
    }
    if (aSignaler)
        signaler(chrono.elapsed());
    if (!meilleure.empty() || unites.empty())
        unites = meilleure;
    std::vector<int> manques(size_t(p.allocations.size()), 0);
    for (const Unite& u : unites) {
        for (int i = 0; i < u.duree; ++i)
            if (u.t >= 0)
                res.poses.append({u.allocation, u.t / N, u.t % N + i, u.salle});
            else
                ++manques[size_t(u.allocation)];
    }
    for (int a = 0; a < p.allocations.size(); ++a)
        if (manques[size_t(a)] > 0)
            res.manques.append({a, manques[size_t(a)], RaisonNonPlace(p, a)});
    res.penalite = PenaliteSemaine(p, res.poses);
    res.annule = annule;
    res.tempsEcoule = tempsEcoule;
    res.iterations = pas;
    res.millisecondes = chrono.elapsed();
    res.millisecondesSemaineComplete = complete;
    if (o.progression && !annule)
        o.progression(100, int(res.poses.size()), res.heuresDemandees);
    return res;
}

}  // namespace

PlacementResultat PlacerAutomatiquement(const PlacementProbleme& probleme, const PlacementOptions& options) {
    return Recherche(probleme, options).executer();
}

DetailPenalite DetaillerPenalite(const PlacementProbleme& p, const QList<PlacementPose>& poses) {
    Semaine s(p);
    DetailPenalite d;
    for (const PlacementPose& x : poses) {
        const int t = x.jour * s.N + x.periode;
        const auto& a = p.allocations.at(x.allocation);
        s.deClasse(a.classe, t) = 0;
        for (int c : a.autresClasses)
            s.deClasse(c, t) = 0;
        s.tenirEnseignant(a.enseignant, t, 0);
        ++s.alloc[size_t(x.allocation) * s.T + t];
        d.autresSalles += x.salle == a.salle || a.salle < 0 ? 0 : kAutreSalle;
    }
    for (int j = 0; j < p.nbJours && s.N > 0; ++j) {
        for (int c = 0; c < p.classes.size(); ++c)
            d.trousClasses += s.coutClasse(c, j);
        for (int e = 0; e < p.enseignants.size(); ++e) {
            const int cout = s.coutEnseignant(e, j);
            const int jour = cout > 0 ? kJourEnseignant : 0;
            d.joursEnseignants += jour;
            d.trousEnseignants += cout - jour;
        }
        for (int a = 0; a < p.allocations.size(); ++a)
            d.repartition += s.coutAllocation(a, j);
    }
    return d;
}

int PenaliteSemaine(const PlacementProbleme& p, const QList<PlacementPose>& poses) {
    return DetaillerPenalite(p, poses).total();
}
