#pragma once

#include <QList>

#include <cstdint>
#include <utility>

namespace semis {

// A pseudo-random generator whose draws depend only on the seed, on every
// machine and compiler: the standard distributions are not specified bit for
// bit, so the seeder never uses them (splitmix64, then plain arithmetic).
class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : m_etat(graine) {}

    std::uint64_t suivant() {
        std::uint64_t z = (m_etat += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // An integer in [0, n); n > 0.
    int entier(int n) { return int(suivant() % std::uint64_t(n)); }
    // An integer in [min, max].
    int entre(int min, int max) { return min + entier(max - min + 1); }
    // True with probability pourcent / 100.
    bool chance(int pourcent) { return entier(100) < pourcent; }

    template <typename T>
    const T& choisir(const QList<T>& liste) {
        return liste.at(entier(int(liste.size())));
    }

    template <typename T>
    void melanger(QList<T>& liste) {
        for (qsizetype i = liste.size() - 1; i > 0; --i)
            std::swap(liste[i], liste[entier(int(i + 1))]);
    }

    // An independent generator for one part of the school, so that changing
    // how one part draws does not reshuffle the others.
    Hasard derive(std::uint64_t sel) { return Hasard(suivant() ^ (sel * 0x2545F4914F6CDD1Dull)); }

private:
    std::uint64_t m_etat;
};

}  // namespace semis
