/*
 * Exports the load to a .fet file, runs fet-cl with the time limit and six seeds derived from
 * ours, then reads back every activities file FET wrote under the output folder. Without fet-cl,
 * or when no timetable is found, echec carries the reason.
 */
#include "CoteFet.h"

#include "data/Errors.h"
#include "model/ExportFet.h"
#include "model/PlacementMoteur.h"
#include "model/ResultatFet.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// FET's six seed components, all from ours, none zero.
QStringList graines(quint32 graine) {
    QStringList arguments;
    const char* noms[] = {"10", "11", "12", "20", "21", "22"};
    for (int i = 0; i < 6; ++i)
        arguments.append(QStringLiteral("--randomseeds%1=%2").arg(QLatin1String(noms[i])).arg(quint64(graine % 4000000000u) + 1 + i));
    return arguments;
}

}  // namespace

ResultatFet PlacerParFet(const PlacementCharge& charge, quint32 graine, int limiteSecondes, const QString& garde) {
    ResultatFet fet;
    const QString fetCl = QStandardPaths::findExecutable(QStringLiteral("fet-cl"));
    if (fetCl.isEmpty()) {
        fet.echec = QStringLiteral("fet-cl n'est pas installé");
        return fet;
    }
    // Removed when it goes out of scope, so it must outlive the reading below; with garde set, it
    // stays unused.
    QTemporaryDir temporaire;
    const QDir dossier(garde.isEmpty() ? temporaire.path() : garde);
    if (!garde.isEmpty()) {
        QDir(garde).removeRecursively();
        QDir().mkpath(garde);
    }
    const QString fichier = dossier.filePath(QStringLiteral("horalinea.fet"));
    const BilanFet bilan = ExporterFet(charge, QStringLiteral("Horalinea"), fichier);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(dossier.path());
    QElapsedTimer chrono;
    chrono.start();
    process.start(fetCl, QStringList{QStringLiteral("--inputfile=") + fichier,
                                     QStringLiteral("--outputdir=") + dossier.filePath(QStringLiteral("sortie")),
                                     QStringLiteral("--timelimitseconds=%1").arg(limiteSecondes),
                                     QStringLiteral("--htmllevel=0"), QStringLiteral("--language=en_US")} +
                         graines(graine));
    // FET stops itself at the limit; past a generous margin it is stopped
    // the way that still makes it write its timetables.
    if (!process.waitForFinished((limiteSecondes + 120) * 1000)) {
        process.terminate();
        process.waitForFinished(60000);
    }
    const qint64 ms = chrono.elapsed();
    const QString sortie = QString::fromUtf8(process.readAll());
    // Completion is judged only from FET's merged output text.
    fet.termine = sortie.contains(QLatin1String("Simulation successful"), Qt::CaseInsensitive);

    bool trouve = false;
    QDirIterator it(dossier.filePath(QStringLiteral("sortie")), {QStringLiteral("*_activities.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const PlacementResultat lu = LireResultatFet(charge.probleme, bilan, it.next());
        // The timetable with the most poses wins, ties broken by the lower penalty.
        if (!trouve || lu.poses.size() > fet.resultat.poses.size() ||
            (lu.poses.size() == fet.resultat.poses.size() && lu.penalite < fet.resultat.penalite))
            fet.resultat = lu;
        trouve = true;
    }
    if (!trouve)
        fet.echec = QStringLiteral("aucun emploi du temps écrit (%1)").arg(sortie.trimmed().section(QLatin1Char('\n'), -1));
    fet.resultat.millisecondes = ms;
    // Any run that did not report success counts as stopped by the limit.
    fet.resultat.tempsEcoule = !fet.termine;
    return fet;
}
