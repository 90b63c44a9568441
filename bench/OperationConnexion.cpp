// Login: the login window's own handler, from the click on "Valider" to
// the main window shown with the session filled.

#include "Operations.h"
#include "ServicesBench.h"

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/Errors.h"
#include "data/Session.h"

void preparerConnexion(ContexteBench& c) {
    c.accueil->hide();
    c.motDePasse->show();  // a new showing: the attempt counter starts again
    c.motDePasse->EditLogin->setText(c.loginAdmin);
    c.motDePasse->EditPassword->setText(c.motDePasseAdmin);
    Session::current().Login.clear();
    c.dialogues->boites.clear();
}

void connexion(ContexteBench& c) {
    c.motDePasse->BitBtnValiderClick();
    if (Session::current().Login != c.loginAdmin || c.motDePasse->isVisible())
        throw AppError(QStringLiteral("la connexion a échoué (%1)").arg(c.dialogues->boites.join(QStringLiteral(" | "))));
}
