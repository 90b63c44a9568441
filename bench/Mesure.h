#pragma once

#include "Operations.h"

class ProxyLatence;

struct ResultatMesure {
    enum class Etat { Mesuree, Manquante, Erreur };
    QString nom;
    Etat etat = Etat::Manquante;
    QString erreur;
    qlonglong instructions = 0;   // statements the server ran for one run
    qlonglong requetes = 0;       // messages sent through the relay for one run
    double medianeMs = 0;
    qlonglong instructionsDetaillees = -1;  // counted for the cell-by-cell way; -1 when not counted
};

// Runs an operation several times and keeps the medians. Statements are
// read from the server's own session counters ('Questions', which counts
// each executed statement, prepared or not) on both connections of the
// program, less the counter reads themselves; requests from the relay (a
// bound statement costs two or three: prepare, execute, close).
class Mesureur {
public:
    explicit Mesureur(const ProxyLatence& proxy);
    ResultatMesure mesurer(const OperationBench& operation, ContexteBench& contexte, int repetitions);
    // Median time of one empty statement ("SELECT 1", one request) through
    // the relay: what every request costs before the server does any work.
    double allerRetourAVide();

private:
    struct Releve {
        qlonglong annee = 0;
        qlonglong installation = 0;
    };
    Releve relever();

    const ProxyLatence& m_proxy;
    Releve m_etalon;  // what two reads in a row count
};
