/*
 * Measures benchmark operations through the program's own data module. The constructor calibrates
 * by reading the server's 'Questions' counter on both connections three times. It keeps the
 * difference of the last two reads as the cost of one read pair. mesurer runs each operation
 * repetitions + 1 times and brackets every run with counter reads, the relay's request count and
 * the module's statement count. It discards the first run and returns the medians of time,
 * statements and requests. An AppError or an unexpected dialog box ends the measure with the
 * Erreur state.
 */
#include "Mesure.h"

#include "ProxyLatence.h"
#include "ServicesBench.h"

#include "data/APDataModule.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

template <typename T>
T mediane(QList<T> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const qsizetype n = valeurs.size();
    // Sorts a copy. An odd count takes the middle value. An even count averages the two middle
    // ones: for integers {1, 2, 3, 4} this gives (2 + 3) / 2 = 2, since integer division
    // truncates.
    return n % 2 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

qlonglong questions(Connexion connexion) {
    const SqlRows r =
        TAPDataModule::instance().select(connexion, QStringLiteral("SHOW SESSION STATUS LIKE 'Questions'"));
    // A missing status row counts as 0.
    return r.isEmpty() ? 0 : r.first().text(QStringLiteral("Value")).toLongLong();
}

}  // namespace

Mesureur::Mesureur(const ProxyLatence& proxy) : m_proxy(proxy) {
    // This read is discarded so that connection opening does not land in the calibration.
    relever();  // opens both connections
    const Releve a = relever();
    const Releve b = relever();
    // Each later reading pair adds this much on its own, including the counter queries themselves.
    m_etalon = {b.annee - a.annee, b.installation - a.installation};
}

double Mesureur::allerRetourAVide() {
    QList<double> temps;
    // An odd count of runs gives a median that is a single measured value.
    for (int i = 0; i < 51; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        TAPDataModule::instance().select(Connexion::Annee, QStringLiteral("SELECT 1"));
        temps.append(chrono.nsecsElapsed() / 1e6);
    }
    return mediane(temps);
}

Mesureur::Releve Mesureur::relever() {
    return {questions(Connexion::Annee), questions(Connexion::Installation)};
}

ResultatMesure Mesureur::mesurer(const OperationBench& operation, ContexteBench& c, int repetitions) {
    ResultatMesure r;
    r.nom = operation.nom;
    if (!operation.executer)
        return r;
    TAPDataModule& dm = TAPDataModule::instance();
    QList<double> temps;
    QList<qlonglong> instructions, requetes;
    try {
        // The first run is not kept: the server's caches and the program's
        // first-use costs are not what users wait for every day.
        for (int i = 0; i <= repetitions; ++i) {
            if (operation.preparer)
                operation.preparer(c);
            // Only boxes raised by this run are caught below.
            c.dialogues->boites.clear();
            const Releve avant = relever();
            // Counters are read outside the timer, so their cost is not timed.
            const quint64 requetesAvant = m_proxy.requetes();
            const quint64 moduleAvant = dm.statementCount();
            QElapsedTimer chrono;
            chrono.start();
            operation.executer(c);
            const double ms = chrono.nsecsElapsed() / 1e6;
            const quint64 moduleApres = dm.statementCount();
            const quint64 requetesApres = m_proxy.requetes();
            const Releve apres = relever();
            if (!c.dialogues->boites.isEmpty())
                throw AppError(QStringLiteral("boîte inattendue : ") + c.dialogues->boites.join(QStringLiteral(" | ")));
            // Example: annee goes from 100 to 112 with a calibration of 2, giving 10 statements.
            qlonglong n = (apres.annee - avant.annee - m_etalon.annee) +
                          (apres.installation - avant.installation - m_etalon.installation);
            // A connection reopened during the operation starts its counter
            // again: the program's own count stands in.
            if (apres.annee < avant.annee || apres.installation < avant.installation)
                n = qlonglong(moduleApres - moduleAvant);
            // The first run is still checked for errors and boxes, just not kept.
            if (i == 0)
                continue;
            temps.append(ms);
            instructions.append(n);
            requetes.append(qlonglong(requetesApres - requetesAvant));
        }
    } catch (const AppError& e) {
        r.etat = ResultatMesure::Etat::Erreur;
        r.erreur = e.message();
        return r;
    }
    r.etat = ResultatMesure::Etat::Mesuree;
    if (operation.compterDetaille) {
        try {
            // A failing detailed count leaves the field at -1.
            r.instructionsDetaillees = operation.compterDetaille(c);
        } catch (const AppError&) {
        }
    }
    r.medianeMs = mediane(temps);
    r.instructions = mediane(instructions);
    r.requetes = mediane(requetes);
    return r;
}
