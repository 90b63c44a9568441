#pragma once

#include "data/Session.h"

#include <QLabel>
#include <QMainWindow>

// The main window. It holds the session for the whole run and shows the
// school's banners once a user is logged in.
class TAccueil : public QMainWindow {
    Q_OBJECT
public:
    explicit TAccueil(QWidget* parent = nullptr);

    Session& session() { return Session::current(); }

    QLabel* Label1;  // "school name -- English name"
    QLabel* Label2;  // "motto -- English motto"

public slots:
    // Fills the banners and the title from the session after a login.
    void AfficherSession();
};
