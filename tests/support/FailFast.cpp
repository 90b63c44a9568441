/*
 * Replaces the program's dialog, sound, termination and modal services with ones that report any
 * unscripted use through failUnexpected. That call fails the running test, or ends the program
 * outside one. Q_COREAPP_STARTUP_FUNCTION installs them once the application object is built.
 */
#include "support/FailFast.h"

#include "platform/ApplicationExit.h"
#include "platform/SoundService.h"
#include "ui/DialogService.h"
#include "ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QtTest>

namespace {

class FailingDialogs : public DialogService {
public:
    void information(const QString& text) override { shown(QStringLiteral("information"), text); }
    void warning(const QString& text) override { shown(QStringLiteral("warning"), text); }
    void error(const QString& text) override { shown(QStringLiteral("error"), text); }
    // Comma operator: report the box, then answer false as if refused.
    bool confirmYesNo(const QString& text) override { return shown(QStringLiteral("yesno"), text), false; }
    bool confirmOkCancel(const QString& text) override { return shown(QStringLiteral("okcancel"), text), false; }
    QString openFileName(const QString& caption, const QString&) override { return shown(QStringLiteral("file"), caption), QString(); }
    QString saveFileName(const QString& caption, const QString&, const QString&) override {
        return shown(QStringLiteral("file"), caption), QString();
    }
    QString openPictureName(const QString& caption) override { return shown(QStringLiteral("file"), caption), QString(); }

private:
    static void shown(const QString& kind, const QString& text) {
        failUnexpected(QStringLiteral("boîte inattendue (%1): %2").arg(kind, text));
    }
};

class SilentSounds : public SoundService {
public:
    void play(const QString&) override {}
};

}  // namespace

void failUnexpected(const QString& what) {
    // qFail records the failure but does not leave the caller, which goes on with the refusing
    // answer.
    if (QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(what), __FILE__, __LINE__);
        return;
    }
    // qFatal ends the process, since no test is there to fail.
    qFatal("%s", qPrintable(what));
}

void installFailFastServices() {
    setDialogService(std::make_unique<FailingDialogs>());
    setSoundService(std::make_unique<SilentSounds>());
    setTerminationAction([] { failUnexpected(QStringLiteral("fin du programme inattendue")); });
    setModalHandler(failingModalHandler());
}

ModalHandler failingModalHandler() {
    return [](QDialog& dialog) {
        failUnexpected(QStringLiteral("fenêtre modale inattendue: %1").arg(dialog.metaObject()->className()));
        // The caller sees a refused window.
        return int(QDialog::Rejected);
    };
}

// Installed as soon as the test program's application object exists.
Q_COREAPP_STARTUP_FUNCTION(installFailFastServices)
