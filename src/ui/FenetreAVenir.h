#pragma once

#include <QString>

// The notice shown by every entry or button whose window comes in a later
// version of the program (the main window's menu entries, the choosers'
// double clicks).
inline const QString kTexteFenetreAVenir =
    QStringLiteral("Cette fonction n'est pas encore disponible dans cette version de VELMIS Horalinea.\r\n"
                   "Elle sera livrée dans une prochaine version.");

void AnnoncerFenetreAVenir();
