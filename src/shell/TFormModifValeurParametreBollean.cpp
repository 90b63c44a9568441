/*
 * The editor of yes/no parameters, with two radio buttons checked from a stored "1" or "0". Saving
 * is refused until one is chosen. For the double-authentication parameter, choosing Oui checks
 * that both designated users are set and saves "0" when they are not. Switching it off from a
 * stored "1" needs a successful `TFormDoubleAuthentication`.
 */
#include "shell/TFormModifValeurParametreBollean.h"

#include "data/Session.h"
#include "shell/ParametresAnnulation.h"
#include "shell/TFormDoubleAuthentication.h"
#include "ui/DialogService.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TFormModifValeurParametreBollean::TFormModifValeurParametreBollean(const TParametre& parametre, QWidget* parent)
    : TFormModifValeurParametre(parametre, QStringLiteral("FormModifValeurParametreBollean"), parent) {
    RadioGroup1 = new QGroupBox(QStringLiteral("Valeur du paramètre"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioOui = new QRadioButton(QStringLiteral("Oui/Vrai"), RadioGroup1);
    RadioNon = new QRadioButton(QStringLiteral("Non/Faux"), RadioGroup1);
    auto* radios = new QVBoxLayout(RadioGroup1);
    radios->addWidget(RadioOui);
    radios->addWidget(RadioNon);
    // A stored value other than "1" or "0" leaves both buttons unchecked.
    RadioOui->setChecked(parametre.GetValeurText() == QLatin1String("1"));
    RadioNon->setChecked(parametre.GetValeurText() == QLatin1String("0"));
    zoneValeur()->addWidget(RadioGroup1);
    zoneValeur()->addStretch(1);
}

void TFormModifValeurParametreBollean::BitBtnEnregistrerClick() {
    if (Refuser({{!RadioOui->isChecked() && !RadioNon->isChecked(), QStringLiteral("Aucun choix effectué")}}))
        return;
    // Only this one parameter gets the extra checks below.
    const bool doubleAuthentification = Parametre.GetNom() == kAnnulationDoubleAuthentification;
    QString valeur = RadioOui->isChecked() ? QStringLiteral("1") : QStringLiteral("0");

    if (doubleAuthentification && RadioOui->isChecked()) {
        bool definis = false;
        // A failed read returns without saving, and the dialog stays open.
        if (!Lire([&] {
                const QString annee = Session::current().Annee;
                definis = !TParametre::GetParamValueText(annee, kAnnulationUtilisateur1, QString()).isEmpty() &&
                          !TParametre::GetParamValueText(annee, kAnnulationUtilisateur2, QString()).isEmpty();
            }))
            return;
        // Example: choosing Oui while user 2 is unset shows the error, yet still saves "0" and
        // closes.
        if (!definis) {
            dialogs().error(QStringLiteral("Impossible d'activer la double authentification pour l'anulation d'un "
                                           "reçu de versement\r\nVeuillez d'abord définir les utilisateurs"));
            valeur = QStringLiteral("0");
        }
    } else if (doubleAuthentification && Parametre.GetValeurText() == QLatin1String("1")) {
        // `Parametre` still holds the stored value here. The prompt is asked only when "1" is
        // stored and Non is chosen; a stored "0" with Non saves directly.
        TFormDoubleAuthentication prompt(this);
        runModal(prompt);
        // Closing the prompt or a wrong password leaves `authenticated` false, so nothing is
        // saved.
        if (!prompt.authenticated) {
            dialogs().error(QStringLiteral("Impossible de désactiver la double authentification."));
            return;
        }
    }
    Parametre.SetValeurText(valeur);
    Sauver();
}
