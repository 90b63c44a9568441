#include "platform/LectureTerminal.h"

#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace platform {

bool entreeEstUnTerminal() {
    return isatty(STDIN_FILENO);
}

QString lireLigne(const QString& invite, bool masquer) {
    const bool terminal = entreeEstUnTerminal();
    // The echo goes off before the prompt shows: what is typed as soon as
    // it appears is neither shown nor thrown away.
    termios avant{};
    const bool cacher = terminal && masquer && tcgetattr(STDIN_FILENO, &avant) == 0;
    if (cacher) {
        termios sansEcho = avant;
        sansEcho.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &sansEcho);
    }
    if (terminal) {
        QTextStream err(stderr);
        err << invite;
        err.flush();
    }
    std::string ligne;
    std::getline(std::cin, ligne);
    if (cacher) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &avant);
        QTextStream(stderr) << "\n";
    }
    if (!ligne.empty() && ligne.back() == '\r')
        ligne.pop_back();
    return QString::fromStdString(ligne);
}

}  // namespace platform
