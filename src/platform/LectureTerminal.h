#pragma once

#include <QString>

namespace platform {

// One line of standard input, without its end. On a terminal `invite` is
// written to the error output first and, with `masquer`, what is typed is
// not echoed (a password); piped input is read as it comes, silently.
QString lireLigne(const QString& invite, bool masquer);

// Whether standard input is a terminal (someone may be asked).
bool entreeEstUnTerminal();

}  // namespace platform
