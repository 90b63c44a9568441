#include "SolveurCbc.h"

#include "ResultatSolveur.h"

#include "model/PlacementMoteur.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The second pass runs until the limit less this, so that CBC, which looks
// at its clock only between steps, has time to write its week.
constexpr qint64 kReserveMs = 3000;
// Past the limit by this much, CBC is stopped and its pass is lost.
constexpr qint64 kMargeMs = 5000;

struct Solution {
    QString echec;  // empty when the file was read
    bool tempsEcoule = false;
    QHash<QByteArray, double> valeurs;  // the non-zero variables
};

// CBC's solution file: a status line ("Optimal - objective value 12",
// "Stopped on time - objective value 40", "Stopped on time (no integer
// solution - continuous used) ..."), then one line per non-zero variable:
// index, name, value, reduced cost, sometimes preceded by "**" when the
// value breaks a bound.
Solution lireSolution(const QString& chemin) {
    Solution s;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        s.echec = QStringLiteral("CBC n'a écrit aucune solution.");
        return s;
    }
    const QByteArray statut = f.readLine().trimmed();
    s.tempsEcoule = statut.startsWith("Stopped");
    if (statut.contains("nfeasible") || statut.contains("no integer solution")) {
        s.echec = QStringLiteral("CBC n'a trouvé aucune semaine valable dans le temps donné.");
        return s;
    }
    while (!f.atEnd()) {
        QList<QByteArray> champs = f.readLine().simplified().split(' ');
        if (!champs.isEmpty() && champs.first() == "**")
            champs.removeFirst();
        if (champs.size() < 3)
            continue;
        bool ok = false;
        const double v = champs.at(2).toDouble(&ok);
        if (ok)
            s.valeurs.insert(champs.at(1), v);
    }
    return s;
}

// Two passes: the hard rules alone, which CBC solves in seconds and which
// gives a week to fall back on, then the soft goals from that week.
class Execution {
public:
    Execution(const PlacementProbleme& p, const PlacementOptions& o, const OptionsModele& m) : p(p), o(o), m(m) {
        chrono.start();
        // With a log asked for, the models and solutions stay beside it.
        dossier.setAutoRemove(qEnvironmentVariableIsEmpty("HORALINEA_CBC_JOURNAL"));
    }
    PlacementResultat executer();

private:
    const PlacementProbleme& p;
    const PlacementOptions& o;
    const OptionsModele& m;
    QElapsedTimer chrono;
    QTemporaryDir dossier;
    PlacementResultat res;

    qint64 limiteMs() const { return o.limiteSecondes > 0 ? qint64(o.limiteSecondes) * 1000 : 0; }
    Solution resoudre(const ModeleLp& modele, const QString& nom, qint64 finMs, const QStringList& extra);
    QList<PlacementPose> semaine(const ModeleLp& modele, const Solution& solution) const {
        return SemaineDuModele(p, modele, [&](const QByteArray& v) { return solution.valeurs.value(v) > 0.5; });
    }
    QString depart(const Solution& base);
};

// The first week as a start for the second pass, in CBC's solution format.
// CBC takes a variable left out as 0, continuous ones included, so the
// teachers' days, the unplaced hours and the lessons' extra hours of a day
// are given too, or it cannot rebuild the week.
QString Execution::depart(const Solution& base) {
    const QString chemin = dossier.filePath(QStringLiteral("depart.sol"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return {};
    QByteArray texte = "Stopped on time - objective value 0\n";
    int n = 0;
    const auto ligne = [&](const QByteArray& variable, int valeur) {
        if (valeur != 0)
            texte += QByteArray::number(n++) + ' ' + variable + ' ' + QByteArray::number(valeur) + " 0\n";
    };
    const auto nom = [](char prefixe, int i, int j) {
        return prefixe + QByteArray::number(i) + '_' + QByteArray::number(j);
    };
    for (auto it = base.valeurs.constBegin(); it != base.valeurs.constEnd(); ++it)
        if (it.value() > 0.5 && (it.key().startsWith('x') || it.key().startsWith('y')))
            ligne(it.key(), 1);
    const int D = p.nbJours;
    QList<int> parJour(p.allocations.size() * D, 0), placees(p.allocations.size(), 0);
    QSet<QByteArray> jours;
    for (const PlacementPose& x : res.poses) {
        ++parJour[x.allocation * D + x.jour];
        ++placees[x.allocation];
        if (p.allocations.at(x.allocation).enseignant >= 0)
            jours.insert(nom('v', p.allocations.at(x.allocation).enseignant, x.jour));
    }
    for (const QByteArray& v : jours)
        ligne(v, 1);
    for (const PlacementProbleme::Verrou& v : p.verrous)
        if (v.jour >= 0 && v.jour < D && v.periode >= 0 && v.periode < p.nbPeriodes)
            for (int a : v.allocations)
                ++parJour[a * D + v.jour];
    for (int a = 0; a < p.allocations.size(); ++a) {
        ligne('u' + QByteArray::number(a), std::max(0, p.allocations.at(a).heures - placees.at(a)));
        for (int d = 0; d < D; ++d) {
            ligne(nom('s', a, d), std::clamp(parJour.at(a * D + d) - 1, 0, 1));
            ligne(nom('r', a, d), std::max(0, parJour.at(a * D + d) - 2));
        }
    }
    if (f.write(texte) != texte.size())
        return {};
    return chemin;
}

Solution Execution::resoudre(const ModeleLp& modele, const QString& nom, qint64 finMs, const QStringList& extra) {
    Solution s;
    if (!dossier.isValid()) {
        s.echec = QStringLiteral("dossier temporaire impossible à créer pour CBC.");
        return s;
    }
    const QString lp = dossier.filePath(nom + QStringLiteral(".lp"));
    const QString sol = dossier.filePath(nom + QStringLiteral(".sol"));
    QFile f(lp);
    if (!f.open(QIODevice::WriteOnly) || f.write(modele.texte) != modele.texte.size() || !f.flush()) {
        s.echec = QStringLiteral("modèle impossible à écrire pour CBC : %1").arg(f.errorString());
        return s;
    }
    f.close();
    // The paths are ours and go as arguments, never through a shell.
    QStringList arguments{QStringLiteral("-import"), lp, QStringLiteral("-timeMode"), QStringLiteral("elapsed"),
                          QStringLiteral("-randomCbcSeed"), QString::number(std::max<quint32>(o.graine, 1))};
    if (finMs > 0)
        arguments << QStringLiteral("-sec") << QString::number(std::max<qint64>(1, (finMs - chrono.elapsed()) / 1000));
    arguments << extra << QStringLiteral("-solve") << QStringLiteral("-solution") << sol;
    QProcess cbc;
    // CBC's log, kept only when asked for: HORALINEA_CBC_JOURNAL names a
    // folder, the file name is ours.
    const QString journal = qEnvironmentVariable("HORALINEA_CBC_JOURNAL");
    cbc.setProcessChannelMode(QProcess::MergedChannels);
    cbc.setStandardOutputFile(journal.isEmpty() ? QProcess::nullDevice()
                                                : QDir(journal).filePath(nom + QStringLiteral(".log")));
    cbc.start(QStringLiteral("cbc"), arguments);
    if (!cbc.waitForStarted()) {
        s.echec = QStringLiteral("la commande cbc est introuvable (paquet coinor-cbc).");
        return s;
    }
    while (!cbc.waitForFinished(200)) {
        const qint64 ecoule = chrono.elapsed();
        if (limiteMs() > 0 && ecoule > limiteMs() + kMargeMs) {
            cbc.kill();
            cbc.waitForFinished();
            res.tempsEcoule = true;
            s.echec = QStringLiteral("CBC n'a rendu aucune semaine dans le temps donné.");
            return s;
        }
        const int pourcent = limiteMs() > 0 ? int(std::min<qint64>(99, ecoule * 100 / limiteMs())) : 0;
        if (o.progression && !o.progression(pourcent, int(res.poses.size()), res.heuresDemandees)) {
            cbc.kill();
            cbc.waitForFinished();
            res.annule = true;
            s.echec = QStringLiteral("recherche annulée.");
            return s;
        }
    }
    if (cbc.exitStatus() != QProcess::NormalExit) {
        s.echec = QStringLiteral("CBC s'est arrêté anormalement.");
        return s;
    }
    s = lireSolution(sol);
    res.tempsEcoule = res.tempsEcoule || s.tempsEcoule;
    return s;
}

PlacementResultat Execution::executer() {
    for (const PlacementProbleme::Allocation& a : p.allocations)
        res.heuresDemandees += std::max(0, a.heures);
    QString echec;
    if (res.heuresDemandees > 0) {
        OptionsModele regles = m;
        regles.objectifsSouples = false;
        const ModeleLp premier = ConstruireModeleLp(p, regles);
        const Solution base = resoudre(premier, QStringLiteral("regles"), limiteMs(), {});
        echec = base.echec;
        if (echec.isEmpty())
            res.poses = semaine(premier, base);
        const qint64 fin = limiteMs() > 0 ? limiteMs() - kReserveMs : 0;
        const QString debut = echec.isEmpty() ? depart(base) : QString();
        if (!debut.isEmpty() && !res.annule && m.objectifsSouples && (fin == 0 || chrono.elapsed() < fin)) {
            // From the first week; cuts at the root cost more time than
            // they bring on these models.
            const ModeleLp second = ConstruireModeleLp(p, m);
            const Solution mieux = resoudre(second, QStringLiteral("objectifs"), fin,
                                            {QStringLiteral("-mipStart"), debut, QStringLiteral("-cuts"),
                                             QStringLiteral("off")});
            if (mieux.echec.isEmpty()) {
                const QList<PlacementPose> poses = semaine(second, mieux);
                if (poses.size() > res.poses.size() ||
                    (poses.size() == res.poses.size() && PenaliteSemaine(p, poses) < PenaliteSemaine(p, res.poses)))
                    res.poses = poses;
            }
        }
    }
    ConclureResultat(p, res, echec);
    res.millisecondes = chrono.elapsed();
    if (o.progression && !res.annule)
        o.progression(100, int(res.poses.size()), res.heuresDemandees);
    return res;
}

}  // namespace

PlacementResultat PlacerParCbc(const PlacementProbleme& probleme, const PlacementOptions& options,
                               const OptionsModele& modele) {
    return Execution(probleme, options, modele).executer();
}
