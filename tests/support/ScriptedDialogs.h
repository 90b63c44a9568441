#pragma once

#include "platform/SoundService.h"
#include "ui/DialogService.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Records every box a handler shows and answers confirmations from a queue.
// A confirmation with no answer queued fails the test (it is recorded as
// "unexpected" and answered No); so does a box still untaken when the
// services are removed.
class ScriptedDialogs : public DialogService {
public:
    struct Box {
        QString kind;  // information, warning, error, yesno, okcancel, unexpected, file
        QString text;
        bool operator==(const Box&) const = default;
    };

    QList<Box> boxes;
    QQueue<bool> answers;  // Oui/OK = true
    QQueue<QString> fileNames;

    // Returns the boxes shown so far and forgets them.
    QList<Box> take();

    void information(const QString& text) override { boxes.append({QStringLiteral("information"), text}); }
    void warning(const QString& text) override { boxes.append({QStringLiteral("warning"), text}); }
    void error(const QString& text) override { boxes.append({QStringLiteral("error"), text}); }
    bool confirmYesNo(const QString& text) override { return answer(QStringLiteral("yesno"), text); }
    bool confirmOkCancel(const QString& text) override { return answer(QStringLiteral("okcancel"), text); }
    QString openFileName(const QString& caption, const QString&) override { return fileName(caption); }
    QString saveFileName(const QString& caption, const QString&, const QString&) override { return fileName(caption); }
    QString openPictureName(const QString& caption) override { return fileName(caption); }
    QString existingDirectory(const QString& caption, const QString&) override { return fileName(caption); }

private:
    bool answer(const QString& kind, const QString& text);
    QString fileName(const QString& caption);
};

class RecordingSounds : public SoundService {
public:
    QStringList played;
    void play(const QString& path) override { played.append(path); }
};

// Installs the scripted services for the lifetime of the object and records
// the program's attempts to end itself; the fail-fast services come back
// after it.
class ScriptedServices {
public:
    ScriptedServices();
    ~ScriptedServices();

    ScriptedDialogs& dialogs() { return *m_dialogs; }
    RecordingSounds& sounds() { return *m_sounds; }
    int terminations = 0;

private:
    ScriptedDialogs* m_dialogs;
    RecordingSounds* m_sounds;
};

// For QCOMPARE failures to print boxes readably.
char* toString(const ScriptedDialogs::Box& box);
