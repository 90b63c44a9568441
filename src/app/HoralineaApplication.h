#pragma once

#include <QApplication>

// The application object. An error that escapes a handler is shown in a box
// instead of ending the program, as the users of the suite are used to.
class HoralineaApplication : public QApplication {
    Q_OBJECT
public:
    HoralineaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
