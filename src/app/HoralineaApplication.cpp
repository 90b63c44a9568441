#include "app/HoralineaApplication.h"

#include "data/Errors.h"
#include "platform/TraductionsQt.h"
#include "ui/DialogService.h"

HoralineaApplication::HoralineaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Horalinea"));
    setOrganizationName(QStringLiteral("VELMIS"));
    // The login and main windows hide each other in turn: the program ends
    // only through its own quit paths.
    setQuitOnLastWindowClosed(false);
    ChargerTraductionsQt();
}

bool HoralineaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const AppError& e) {
        dialogs().error(e.message());
    } catch (const std::exception& e) {
        dialogs().error(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
