#pragma once

#include "shell/TFormModifValeurParametre.h"

class QLineEdit;

// Text, whole-number and real parameters; also the two logins that must
// both confirm the cancellation of a payment receipt.
class TFormModifValeurParametreTexte : public TFormModifValeurParametre {
    Q_OBJECT
public:
    TFormModifValeurParametreTexte(const TParametre& parametre, QWidget* parent);

    QLineEdit* EditValeurParametre;

public slots:
    void BitBtnEnregistrerClick() override;

private:
    // The value to store for a payment-cancellation user: the login when it
    // is an active account other than the other designated user, otherwise
    // empty after saying why.
    QString utilisateurAnnulation(const QString& login);
};
