#include "support/ScriptedDialogs.h"

#include "platform/ApplicationExit.h"
#include "support/FailFast.h"
#include "ui/ModalRunner.h"

#include <QtTest>

QList<ScriptedDialogs::Box> ScriptedDialogs::take() {
    QList<Box> shown = boxes;
    boxes.clear();
    return shown;
}

bool ScriptedDialogs::answer(const QString& kind, const QString& text) {
    if (answers.isEmpty()) {
        boxes.append({QStringLiteral("unexpected"), text});
        failUnexpected(QStringLiteral("confirmation sans réponse prévue: ") + text);
        return false;
    }
    boxes.append({kind, text});
    return answers.dequeue();
}

QString ScriptedDialogs::fileName(const QString& caption) {
    boxes.append({QStringLiteral("file"), caption});
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

ScriptedServices::ScriptedServices() {
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    setDialogService(std::move(dialogs));
    auto sounds = std::make_unique<RecordingSounds>();
    m_sounds = sounds.get();
    setSoundService(std::move(sounds));
    setTerminationAction([this] { ++terminations; });
    // No real modal loop in tests: a window opened without a handler is a
    // test that forgot to say what it expects.
    setModalHandler(failingModalHandler());
}

ScriptedServices::~ScriptedServices() {
    // A box the test never looked at is a box it did not expect.
    if (!m_dialogs->boxes.isEmpty() && QTest::currentTestFunction()) {
        QStringList texts;
        for (const ScriptedDialogs::Box& box : std::as_const(m_dialogs->boxes))
            texts.append(box.kind + QStringLiteral(": ") + box.text);
        failUnexpected(QStringLiteral("boîtes non vérifiées par le test: ") + texts.join(QStringLiteral(" | ")));
    }
    installFailFastServices();
}

char* toString(const ScriptedDialogs::Box& box) {
    return QTest::toString(QString(box.kind + QStringLiteral(": ") + box.text));
}
