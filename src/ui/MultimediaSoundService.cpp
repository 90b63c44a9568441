/*
 * Plays a sound file without waiting for it. A relative path is resolved through CheminRessource,
 * and each call creates a sound effect owned by the application. The effect starts once it has
 * loaded and deletes itself after playing or on error.
 */
#include "ui/MultimediaSoundService.h"

#include "data/Utilitaires.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

void MultimediaSoundService::play(const QString& path) {
    const QFileInfo file(QDir::isRelativePath(path) ? CheminRessource(path) : path);
    if (!file.exists())
        return;
    // The effect frees itself once it has played (or failed to).
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    // The source loads asynchronously, so play starts only when the status reaches Ready.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
        else if (effect->status() == QSoundEffect::Ready && !effect->isPlaying())
            effect->play();
    });
}
