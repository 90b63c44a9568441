#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks the passwords of the two users designated to confirm the
// cancellation of a payment receipt: the first must be the first user's,
// the second the second user's.
class TFormDoubleAuthentication : public QDialog {
    Q_OBJECT
public:
    explicit TFormDoubleAuthentication(QWidget* parent = nullptr);

    bool authenticated = false;

    QLineEdit* EditPassUser1;
    QLineEdit* EditPassUser2;
    QPushButton* ButtonValider;
    QPushButton* ButtonFermer;

public slots:
    void ButtonValiderClick();
};
