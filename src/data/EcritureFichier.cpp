#include "data/EcritureFichier.h"

#include "data/Errors.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

QString MessageEcritureImpossible(const QString& chemin) {
    return QStringLiteral("Impossible d'écrire le fichier « %1 ».").arg(chemin);
}

void EcrireFichierEnUneFois(const QString& chemin, const std::function<void(const QString& provisoire)>& ecrire) {
    // Opened first: a folder that cannot be written is told before any work.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw AppError(MessageEcritureImpossible(chemin));
    QTemporaryFile provisoire;
    if (!provisoire.open())
        throw AppError(MessageEcritureImpossible(chemin));
    provisoire.close();  // the writer opens it by its name
    ecrire(provisoire.fileName());
    QFile lu(provisoire.fileName());
    if (!lu.open(QIODevice::ReadOnly) || fichier.write(lu.readAll()) < 0 || !fichier.commit())
        throw AppError(MessageEcritureImpossible(chemin));
}
