#pragma once

#include "data/Session.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// The installation wizard, opened when no school year exists yet. This first
// version only names the year it would open and lets the user leave: the
// program then ends, as it must when the wizard does not complete.
class TAssistantConfig : public QDialog {
    Q_OBJECT
public:
    explicit TAssistantConfig(Session& session, QWidget* parent = nullptr);

    QLineEdit* AnneeScolaireEdit;
    QPushButton* BitBtn5;  // "&Quitter"

    bool OK = false;  // true after a successful end

private:
    Session& m_session;
};
