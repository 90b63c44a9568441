/*
 * Finds the user manual PDF and shows it in a modal viewer. EmplacementsManuel lists candidate
 * paths: the current directory first, then the resource folders. OuvrirManuel opens the first
 * candidate that exists as a file. When none exists, it lists every folder searched; when the
 * viewer cannot read the file, it reports an error naming it.
 */
#include "shell/ManuelUtilisateur.h"

#include "data/DossiersRessources.h"
#include "shell/TVisionneuseManuel.h"
#include "ui/DialogService.h"
#include "ui/ModalRunner.h"

#include <QDir>
#include <QFileInfo>

QStringList EmplacementsManuel() {
    const QStringList dossiers = QStringList{QDir::currentPath()} << DossiersRessources();
    QStringList chemins;
    for (const QString& dossier : dossiers) {
        // Paths are cleaned before the duplicate test, so the same folder written two ways, such
        // as "/app/./res" and "/app/res", is listed once.
        const QString chemin = QDir::cleanPath(QDir(dossier).absoluteFilePath(kFichierManuel));
        if (!chemins.contains(chemin))
            chemins.append(chemin);
    }
    return chemins;
}

void OuvrirManuel(QWidget* parent, const QStringList& emplacements, const QString& titre) {
    QString trouve;
    // The first existing file in list order wins, so a manual in the current directory takes
    // precedence over those in the resource folders.
    for (const QString& chemin : emplacements)
        if (QFileInfo(chemin).isFile()) {
            trouve = chemin;
            break;
        }
    if (trouve.isEmpty()) {
        QString message = QStringLiteral("Le fichier d'aide  \"Horalinea manual.pdf\" est introuvable.\r\n"
                                         "Il a été cherché dans :");
        for (const QString& chemin : emplacements)
            message += QStringLiteral("\r\n") + QDir::toNativeSeparators(QFileInfo(chemin).absolutePath());
        dialogs().warning(message);
        return;
    }
    TVisionneuseManuel fenetre(parent);
    // A file that exists but cannot be opened by the viewer gives an error naming its full path,
    // not the not-found warning.
    if (!fenetre.Ouvrir(trouve)) {
        dialogs().error(QStringLiteral("Le fichier d'aide \"%1\" ne peut pas être lu : il est endommagé ou n'est pas "
                                       "un document PDF.")
                            .arg(QDir::toNativeSeparators(trouve)));
        return;
    }
    fenetre.setWindowTitle(titre);
    runModal(fenetre);
}
