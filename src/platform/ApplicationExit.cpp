/*
 * Holds a replaceable exit action. By default it queues QCoreApplication::quit on the event loop;
 * setTerminationAction replaces it for every later TerminerApplication call.
 */
#include "platform/ApplicationExit.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

std::function<void()>& action() {
    static std::function<void()> current = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return current;
}

}  // namespace

void TerminerApplication() {
    action()();
}

void setTerminationAction(std::function<void()> newAction) {
    action() = std::move(newAction);
}
