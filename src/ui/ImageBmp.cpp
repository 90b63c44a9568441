/*
 * Runs the cheapest checks first: extension, size, opening, then a full decode by QImage; the
 * first failure picks the refusal.
 */
#include "ui/ImageBmp.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

ImageChoisie LireImageBmp(const QString& chemin) {
    using Refus = ImageChoisie::Refus;
    if (QFileInfo(chemin).suffix().compare(QStringLiteral("bmp"), Qt::CaseInsensitive) != 0)
        return {{}, Refus::Format};
    QFile fichier(chemin);
    // A missing file reads as size 0 here and then fails at the open.
    if (fichier.size() > kTailleMaxImage)
        return {{}, Refus::Taille};
    if (!fichier.open(QIODevice::ReadOnly))
        return {{}, Refus::Format};
    QByteArray octets = fichier.readAll();
    if (QImage::fromData(octets).isNull())
        return {{}, Refus::Format};
    return {std::move(octets), Refus::Aucun};
}
