#pragma once

#include <QTextStream>

// The command-line programs' standard and error outputs, as text streams
// that keep French text whole.
inline QTextStream& sortie() {
    static QTextStream out(stdout);
    return out;
}

inline QTextStream& erreur() {
    static QTextStream err(stderr);
    return err;
}
