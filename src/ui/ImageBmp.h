#pragma once

#include <QByteArray>
#include <QString>

// The pictures users give the program (a parameter's picture, the school's
// logo, the head's signature) are Windows bitmaps of at most 512 Ko, as
// the suite's other products expect them.
inline constexpr qint64 kTailleMaxImage = 512 * 1024;

struct ImageChoisie {
    enum class Refus { Aucun, Format, Taille };
    QByteArray octets;  // the file as it is, stored unchanged
    Refus refus = Refus::Aucun;
};

// Reads `chemin` when it names a bitmap (".bmp", any case) of at most
// 512 Ko that Qt can show. A file that cannot be read, or that is no
// picture, is refused like a wrong format: stored, it would show as
// nothing in every product of the suite.
ImageChoisie LireImageBmp(const QString& chemin);

inline const QString kRefusTailleImage = QStringLiteral("La taille de l'image ne doit pas dépasser 512 Ko.");
