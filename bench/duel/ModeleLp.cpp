#include "ModeleLp.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

constexpr int kNonPlacee = 1000;  // above any sum of soft goals one hour can change
constexpr int kDeuxiemeHeure = 8;
constexpr int kAdjacentes = 7;  // the second hour costs 1 when it follows the first
constexpr int kHeureEnPlus = 20;
constexpr int kJourEnseignant = 2;
constexpr int kTrouClasse = 3;
constexpr int kRang = 1;  // per period from the first of the day

// One LP section at a time; a line is broken every few terms, since some
// readers limit the length of a line.
class Section {
public:
    void commencer(const QByteArray& nom) {
        m_texte += ' ';
        m_texte += nom;
        m_texte += ':';
        m_termes = 0;
    }
    void terme(int coefficient, const QByteArray& variable) {
        if (coefficient == 0)
            return;
        if (++m_termes % 12 == 0)
            m_texte += "\n  ";
        m_texte += coefficient < 0 ? " - " : " + ";
        if (std::abs(coefficient) != 1) {
            m_texte += QByteArray::number(std::abs(coefficient));
            m_texte += ' ';
        }
        m_texte += variable;
    }
    // Without a sense for the objective.
    void finir(const char* sens = nullptr, int droite = 0) {
        if (m_termes == 0)
            m_texte += " 0 x0";  // an empty side is not valid LP text
        if (sens) {
            m_texte += ' ';
            m_texte += sens;
            m_texte += ' ';
            m_texte += QByteArray::number(droite);
        }
        m_texte += '\n';
    }
    void ligne(const QByteArray& texte) {
        m_texte += ' ';
        m_texte += texte;
        m_texte += '\n';
    }
    const QByteArray& texte() const { return m_texte; }

private:
    QByteArray m_texte;
    int m_termes = 0;
};

QByteArray nom(char prefixe, int i, int j = -1, int k = -1) {
    QByteArray n(1, prefixe);
    n += QByteArray::number(i);
    if (j >= 0)
        n += '_' + QByteArray::number(j);
    if (k >= 0)
        n += '_' + QByteArray::number(k);
    return n;
}

struct Construction {
    const PlacementProbleme& p;
    ModeleLp& m;
    int D, N, T;
    std::vector<char> classeTenue, enseignantTenu, salleTenue;
    std::vector<int> heuresFixes;  // per allocation and day
    std::vector<int> caseDe;       // per allocation and moment, -1 when none
    std::vector<int> niveaux;      // the class sizes in use, ascending
    std::vector<int> libres;       // free rooms per moment and size, as niveaux
    Section objectif, contraintes, bornes, binaires;

    Construction(const PlacementProbleme& probleme, ModeleLp& modele)
        : p(probleme), m(modele), D(p.nbJours), N(p.nbPeriodes), T(p.nbJours * p.nbPeriodes) {}

    int effectif(int a) const { return std::max(0, p.effectifs.value(p.allocations.at(a).classe, 0)); }
    bool exceptee(int a) const {
        const int s = p.allocations.at(a).salle;
        return s >= 0 && !SalleAssezGrande(p, s, effectif(a));
    }
    int indiceNiveau(int k) const { return int(std::lower_bound(niveaux.begin(), niveaux.end(), k) - niveaux.begin()); }

    void binaire(const QByteArray& v) {
        binaires.ligne(v);
        ++m.variables;
    }
    void borne(const QByteArray& v, int max) {
        bornes.ligne("0 <= " + v + " <= " + QByteArray::number(max));
        ++m.variables;
    }
    void contrainte() {
        contraintes.commencer(nom('c', m.contraintes));
        ++m.contraintes;
    }

    void occupations();
    void cases();
    void heures();
    void classesEtEnseignants();
    void salles();
    void repartition();
    void trousClasses();
};

void Construction::occupations() {
    classeTenue.assign(size_t(p.classes.size()) * size_t(T), 0);
    enseignantTenu.assign(size_t(p.enseignants.size()) * size_t(T), 0);
    salleTenue.assign(size_t(p.salles.size()) * size_t(T), 0);
    heuresFixes.assign(size_t(p.allocations.size()) * size_t(D), 0);
    for (const PlacementProbleme::Verrou& v : p.verrous) {
        if (v.jour < 0 || v.jour >= D || v.periode < 0 || v.periode >= N)
            continue;
        const int t = v.jour * N + v.periode;
        for (int c : v.classes)
            classeTenue[size_t(c) * T + t] = 1;
        for (int e : v.enseignants)
            enseignantTenu[size_t(e) * T + t] = 1;
        if (v.salle >= 0)
            salleTenue[size_t(v.salle) * T + t] = 1;
        for (int a : v.allocations)
            ++heuresFixes[size_t(a) * D + v.jour];
    }
    std::set<int> tailles;
    for (int a = 0; a < p.allocations.size(); ++a)
        tailles.insert(effectif(a));
    niveaux.assign(tailles.begin(), tailles.end());
    libres.assign(size_t(T) * niveaux.size(), 0);
    for (int t = 0; t < T; ++t)
        for (size_t k = 0; k < niveaux.size(); ++k)
            for (int r = 0; r < p.salles.size(); ++r)
                libres[size_t(t) * niveaux.size() + k] += !salleTenue[size_t(r) * T + t] && SalleAssezGrande(p, r, niveaux[k]);
}

// A cell wherever the class and the teacher are free and some room could
// take the hour.
void Construction::cases() {
    caseDe.assign(size_t(p.allocations.size()) * size_t(T), -1);
    for (int a = 0; a < p.allocations.size(); ++a) {
        const PlacementProbleme::Allocation& al = p.allocations.at(a);
        if (al.heures <= 0)
            continue;
        const int k = indiceNiveau(effectif(a));
        for (int t = 0; t < T; ++t) {
            if (classeTenue[size_t(al.classe) * T + t] ||
                (al.enseignant >= 0 && enseignantTenu[size_t(al.enseignant) * T + t]))
                continue;
            const bool habituelle = exceptee(a) && !salleTenue[size_t(al.salle) * T + t];
            if (!habituelle && libres[size_t(t) * niveaux.size() + size_t(k)] == 0)
                continue;
            caseDe[size_t(a) * T + t] = int(m.cases.size());
            m.cases.append({a, t, habituelle});
            binaire(nom('x', int(m.cases.size()) - 1));
            if (habituelle) {
                binaire(nom('y', int(m.cases.size()) - 1));
                contrainte();
                contraintes.terme(1, nom('y', int(m.cases.size()) - 1));
                contraintes.terme(-1, nom('x', int(m.cases.size()) - 1));
                contraintes.finir("<=", 0);
            }
        }
    }
}

void Construction::heures() {
    for (int a = 0; a < p.allocations.size(); ++a) {
        const int h = p.allocations.at(a).heures;
        if (h <= 0)
            continue;
        contrainte();
        for (int t = 0; t < T; ++t)
            if (caseDe[size_t(a) * T + t] >= 0)
                contraintes.terme(1, nom('x', caseDe[size_t(a) * T + t]));
        contraintes.terme(1, nom('u', a));
        contraintes.finir("=", h);
        borne(nom('u', a), h);
        objectif.terme(kNonPlacee, nom('u', a));
    }
    // Days kept to their first periods have few gaps: a cheap stand-in for
    // counting them, which the relaxation can bear.
    if (m.options.objectifsSouples && m.options.matinees)
        for (int i = 0; i < m.cases.size(); ++i)
            objectif.terme(kRang * (m.cases.at(i).t % N), nom('x', i));
}

// A class holds one hour at a moment; so does a teacher, whose day counts
// once it holds any (v<e>_<d>), unless a current course already brings
// them in that day.
void Construction::classesEtEnseignants() {
    std::vector<std::vector<int>> parClasse(size_t(p.classes.size()) * T), parEnseignant(size_t(p.enseignants.size()) * T);
    for (int i = 0; i < m.cases.size(); ++i) {
        const PlacementProbleme::Allocation& al = p.allocations.at(m.cases.at(i).allocation);
        parClasse[size_t(al.classe) * T + m.cases.at(i).t].push_back(i);
        if (al.enseignant >= 0)
            parEnseignant[size_t(al.enseignant) * T + m.cases.at(i).t].push_back(i);
    }
    for (const std::vector<int>& liste : parClasse)
        if (liste.size() >= 2) {
            contrainte();
            for (int i : liste)
                contraintes.terme(1, nom('x', i));
            contraintes.finir("<=", 1);
        }
    for (int e = 0; e < p.enseignants.size(); ++e)
        for (int d = 0; d < D; ++d) {
            bool vient = false;
            std::vector<int> duJour;
            for (int q = 0; q < N; ++q) {
                vient = vient || enseignantTenu[size_t(e) * T + d * N + q];
                const std::vector<int>& liste = parEnseignant[size_t(e) * T + d * N + q];
                duJour.insert(duJour.end(), liste.begin(), liste.end());
                if (liste.size() < 2)
                    continue;
                contrainte();
                for (int i : liste)
                    contraintes.terme(1, nom('x', i));
                contraintes.finir("<=", 1);
            }
            if (vient || duJour.empty() || !m.options.objectifsSouples || !m.options.joursEnseignants)
                continue;
            // One constraint per day, not per period: the tighter form (an
            // hour at any period brings the day in) makes the relaxation
            // of the large school far too slow to solve.
            contrainte();
            for (int i : duJour)
                contraintes.terme(1, nom('x', i));
            contraintes.terme(-N, nom('v', e, d));
            contraintes.finir("<=", 0);
            binaire(nom('v', e, d));
            objectif.terme(kJourEnseignant, nom('v', e, d));
        }
}

// Hall's condition per moment and class size; the usual rooms taken
// through y hold one hour each.
void Construction::salles() {
    std::vector<std::vector<int>> parMoment(static_cast<size_t>(T), std::vector<int>());
    for (int i = 0; i < m.cases.size(); ++i)
        parMoment[size_t(m.cases.at(i).t)].push_back(i);
    for (int t = 0; t < T; ++t) {
        const std::vector<int>& liste = parMoment[size_t(t)];
        for (size_t k = 0; k < niveaux.size(); ++k) {
            std::set<int> classes;
            for (int i : liste)
                if (effectif(m.cases.at(i).allocation) >= niveaux[k])
                    classes.insert(p.allocations.at(m.cases.at(i).allocation).classe);
            const int disponibles = libres[size_t(t) * niveaux.size() + k];
            if (int(classes.size()) <= disponibles)
                continue;  // never binding
            contrainte();
            for (int i : liste) {
                const int a = m.cases.at(i).allocation;
                if (effectif(a) < niveaux[k])
                    continue;
                contraintes.terme(1, nom('x', i));
                // In its usual room the hour takes none of the rooms of this
                // size when that room is smaller.
                if (m.cases.at(i).salleHabituelleExceptee &&
                    !SalleAssezGrande(p, p.allocations.at(a).salle, niveaux[k]))
                    contraintes.terme(-1, nom('y', i));
            }
            contraintes.finir("<=", disponibles);
        }
        std::vector<std::vector<int>> parSalle(size_t(p.salles.size()));
        for (int i : liste)
            if (m.cases.at(i).salleHabituelleExceptee)
                parSalle[size_t(p.allocations.at(m.cases.at(i).allocation).salle)].push_back(i);
        for (const std::vector<int>& memeSalle : parSalle)
            if (memeSalle.size() >= 2) {
                contrainte();
                for (int i : memeSalle)
                    contraintes.terme(1, nom('y', i));
                contraintes.finir("<=", 1);
            }
    }
}

// A lesson's hours of one day beyond the first: s<a>_<d> (at most 1) for
// the second, r<a>_<d> for the others, current courses counted. Where the
// week is too short for one hour a day, w rewards a second hour that
// follows the first.
void Construction::repartition() {
    for (int a = 0; a < p.allocations.size(); ++a) {
        const PlacementProbleme::Allocation& al = p.allocations.at(a);
        int fixes = 0;
        for (int d = 0; d < D; ++d)
            fixes += heuresFixes[size_t(a) * D + d];
        if (al.heures <= 0 || al.heures + fixes < 2)
            continue;
        const bool serre = al.heures + fixes > D;
        for (int d = 0; d < D; ++d) {
            const int dejaLa = heuresFixes[size_t(a) * D + d];
            int nb = 0;
            for (int q = 0; q < N; ++q)
                nb += caseDe[size_t(a) * T + d * N + q] >= 0;
            if (nb == 0 || nb + dejaLa < 2)
                continue;
            contrainte();
            for (int q = 0; q < N; ++q)
                if (caseDe[size_t(a) * T + d * N + q] >= 0)
                    contraintes.terme(1, nom('x', caseDe[size_t(a) * T + d * N + q]));
            contraintes.terme(-1, nom('s', a, d));
            contraintes.terme(-1, nom('r', a, d));
            contraintes.finir("<=", 1 - dejaLa);
            borne(nom('s', a, d), 1);
            borne(nom('r', a, d), al.heures + dejaLa);
            objectif.terme(kDeuxiemeHeure, nom('s', a, d));
            objectif.terme(kHeureEnPlus, nom('r', a, d));
            if (!serre || dejaLa > 0)
                continue;
            QList<QByteArray> suites;
            for (int q = 0; q + 1 < N; ++q) {
                const int i = caseDe[size_t(a) * T + d * N + q], j = caseDe[size_t(a) * T + d * N + q + 1];
                if (i < 0 || j < 0 || !p.suiviDeLaSuivante.value(q, false))
                    continue;
                const QByteArray w = nom('w', a, d, q);
                for (int x : {i, j}) {
                    contrainte();
                    contraintes.terme(1, w);
                    contraintes.terme(-1, nom('x', x));
                    contraintes.finir("<=", 0);
                }
                borne(w, 1);
                objectif.terme(-kAdjacentes, w);
                suites.append(w);
            }
            if (suites.isEmpty())
                continue;
            contrainte();
            for (const QByteArray& w : suites)
                contraintes.terme(1, w);
            contraintes.terme(-1, nom('s', a, d));
            contraintes.finir("<=", 0);
        }
    }
}

// A class's day spans from its first hour to its last; its gaps are that
// span less its hours, and its hours of the week are fixed, so the spans
// are what to shorten. b<c>_<t> = 1 from the first hour of the day on,
// f<c>_<t> = 1 up to the last; both at least the period's hours.
void Construction::trousClasses() {
    std::vector<std::vector<int>> parClasse(size_t(p.classes.size()) * T);
    for (int i = 0; i < m.cases.size(); ++i)
        parClasse[size_t(p.allocations.at(m.cases.at(i).allocation).classe) * T + m.cases.at(i).t].push_back(i);
    for (int c = 0; c < p.classes.size(); ++c)
        for (int d = 0; d < D; ++d) {
            const size_t debut = size_t(c) * T + size_t(d) * N;
            bool libre = false;
            for (int q = 0; q < N; ++q)
                libre = libre || !parClasse[debut + q].empty();
            if (!libre)
                continue;  // nothing to place: its gaps are what they are
            for (int q = 0; q < N; ++q) {
                const QByteArray b = nom('b', c, d * N + q), f = nom('f', c, d * N + q);
                for (const QByteArray& v : {b, f}) {
                    borne(v, 1);
                    objectif.terme(kTrouClasse, v);
                    if (classeTenue[debut + q]) {
                        contrainte();
                        contraintes.terme(1, v);
                        contraintes.finir(">=", 1);
                    } else if (!parClasse[debut + q].empty()) {
                        contrainte();
                        for (int i : parClasse[debut + q])
                            contraintes.terme(1, nom('x', i));
                        contraintes.terme(-1, v);
                        contraintes.finir("<=", 0);
                    }
                }
                if (q > 0) {
                    contrainte();
                    contraintes.terme(1, nom('b', c, d * N + q - 1));
                    contraintes.terme(-1, b);
                    contraintes.finir("<=", 0);
                    contrainte();
                    contraintes.terme(1, f);
                    contraintes.terme(-1, nom('f', c, d * N + q - 1));
                    contraintes.finir("<=", 0);
                }
            }
        }
}

}  // namespace

bool SalleAssezGrande(const PlacementProbleme& p, int salle, int effectif) {
    return effectif <= 0 || p.salles.at(salle).capacite >= effectif;
}

ModeleLp ConstruireModeleLp(const PlacementProbleme& probleme, const OptionsModele& options) {
    ModeleLp m;
    m.options = options;
    Construction c(probleme, m);
    c.objectif.commencer("obj");
    if (c.T > 0 && !probleme.salles.isEmpty()) {
        c.occupations();
        c.cases();
        c.heures();
        c.classesEtEnseignants();
        c.salles();
        if (options.objectifsSouples)
            c.repartition();
        if (options.objectifsSouples && options.trousClasses)
            c.trousClasses();
    }
    c.objectif.finir();
    m.texte = "Minimize\n" + c.objectif.texte() + "Subject To\n" + c.contraintes.texte();
    if (m.contraintes == 0)
        m.texte += " c0: 0 x0 >= 0\n";  // LP text needs a constraint
    m.texte += "Bounds\n" + c.bornes.texte() + "Binaries\n" + c.binaires.texte() + "End\n";
    return m;
}
