/*
 * Dialog and sound services for unattended runs: every text or caption that would reach the user
 * is appended to boites, yes/no and OK/cancel questions get false, file choices return an empty
 * string, and sounds do nothing. A non-empty boites after a run shows the program tried to talk to
 * the user.
 */
#pragma once

#include "platform/SoundService.h"
#include "ui/DialogService.h"

#include <QStringList>

// The program's boxes during a measure: none is expected, so each is kept
// to be reported, and every question is answered No.
class DialoguesBench : public DialogService {
public:
    QStringList boites;

    void information(const QString& text) override { boites.append(text); }
    void warning(const QString& text) override { boites.append(text); }
    void error(const QString& text) override { boites.append(text); }
    bool confirmYesNo(const QString& text) override { return refuser(text); }
    bool confirmOkCancel(const QString& text) override { return refuser(text); }
    QString openFileName(const QString& caption, const QString&) override { return aucun(caption); }
    QString saveFileName(const QString& caption, const QString&, const QString&) override { return aucun(caption); }
    QString openPictureName(const QString& caption) override { return aucun(caption); }

private:
    bool refuser(const QString& text) {
        boites.append(text);
        return false;
    }
    QString aucun(const QString& caption) {
        boites.append(caption);
        return {};
    }
};

class SonsMuets : public SoundService {
public:
    void play(const QString&) override {}
};
