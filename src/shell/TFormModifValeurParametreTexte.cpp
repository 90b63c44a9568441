/*
 * Edits one text-valued parameter in a single line field: the constructor fills it with the
 * readable value, and saving checks the text against the parameter's type before storing it
 * through the base form. The two payment-cancellation logins take a longer path.
 * utilisateurAnnulation checks the typed login against the active accounts and against the other
 * designated login. Only a login accepted that way is journaled after the save.
 */
#include "shell/TFormModifValeurParametreTexte.h"

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "shell/ParametresAnnulation.h"
#include "ui/DialogService.h"
#include "ui/Gestionnaires.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

namespace {

// The messaging account is stored enciphered: the user sees it clear. A
// stored text that does not decipher (typed in by hand elsewhere) shows as
// it is rather than stopping the window.
QString valeurLisible(const TParametre& parametre) {
    const QString stockee = parametre.GetValeurText();
    // A name that is not enciphered, or an empty stored text, is shown unchanged, so DecryptText
    // is only tried on a non-empty value.
    if (!TParametre::EstChiffre(parametre.GetNom()) || stockee.isEmpty())
        return stockee;
    try {
        return DecryptText(stockee, ProgramPassPhrase());
    } catch (const CipherError&) {
        return stockee;
    }
}

}  // namespace

TFormModifValeurParametreTexte::TFormModifValeurParametreTexte(const TParametre& parametre, QWidget* parent)
    : TFormModifValeurParametre(parametre, QStringLiteral("FormModifValeurParametreTexte"), parent) {
    EditValeurParametre = new QLineEdit(this);
    EditValeurParametre->setObjectName(QStringLiteral("EditValeurParametre"));
    EditValeurParametre->setText(valeurLisible(parametre));
    auto* ligne = new QFormLayout;
    ligne->addRow(QStringLiteral("Valeur :"), EditValeurParametre);
    zoneValeur()->addLayout(ligne);
    zoneValeur()->addStretch(1);
}

void TFormModifValeurParametreTexte::BitBtnEnregistrerClick() {
    // The text is trimmed first, so " 12 " passes as a whole number and is stored as "12". Types
    // other than whole and real numbers get no check: valide stays true.
    const QString texte = EditValeurParametre->text().trimmed();
    const QString& type = Parametre.GetTypeParam();
    bool valide = true;
    if (type == TParametre::TypeEntier)
        texte.toLongLong(&valide);
    else if (type == TParametre::TypeReel)
        QLocale().toDouble(texte, &valide);  // the workstation's decimal separator
    if (!valide) {
        const QString attendu = type == TParametre::TypeEntier ? QStringLiteral("Une valeure entière")
                                                               : QStringLiteral("Une valeure réelle");
        Refuser({{true, QStringLiteral("Valeur saisie incorrecte\r\n%1 est requise pour ce paramètre").arg(attendu)}});
        // The field goes back to the stored text and nothing is saved.
        EditValeurParametre->setText(Parametre.GetValeurText());
        return;
    }

    if (!EstUtilisateurAnnulation(Parametre.GetNom())) {
        Parametre.SetValeurText(texte);
        Sauver();
        return;
    }
    // An unknown, inactive or already-used login comes back empty. That empty value is still
    // stored and saved, so the designation is cleared.
    const QString valeur = utilisateurAnnulation(texte);
    Parametre.SetValeurText(valeur);
    Sauver([&] {
        // Only a login actually designated is journaled.
        if (!valeur.isEmpty())
            TJournal::UpdateJournal(Session::current().Login,
                                    QStringLiteral("Changement/définition d'un utilisateur responsable de l'annulation "
                                                   "d'un versement : [") +
                                        Parametre.GetNom() + QStringLiteral(" =  ") + valeur + QStringLiteral("]"),
                                    TJournal::DomaineAdministration, TJournal::OperationModification);
    });
}

QString TFormModifValeurParametreTexte::utilisateurAnnulation(const QString& login) {
    QString valeur;
    // Lire's result decides here: when it fails, the function returns empty whatever valeur holds.
    const bool lu = Lire([&] {
        const SqlRows actif = TAPDataModule::instance().select(
            Connexion::Annee, QStringLiteral("SELECT login\nFROM utilisateur Where login=:login AND etat = '1' "),
            {{QStringLiteral("login"), login}});
        // No active account (etat '1') carries this login: the result stays empty after the error
        // box.
        if (actif.isEmpty()) {
            dialogs().error(QStringLiteral("Cette utilisateur n'est pas un utilisateur actif reconnu par le systeme"));
            return;
        }
        // As stored: the server matched the login regardless of case.
        valeur = actif.first().text(QStringLiteral("login"));
        const QString autre = TParametre::GetParamValueText(Session::current().Annee,
                                                             AutreUtilisateurAnnulation(Parametre.GetNom()), QString());
        // The typed login is compared, ignoring case, with the other cancellation parameter of the
        // current year, so one person cannot fill both roles. A match clears the result.
        if (autre.compare(valeur, Qt::CaseInsensitive) == 0) {
            dialogs().error(QStringLiteral("Login déjà utilisé"));
            valeur.clear();
        }
    });
    return lu ? valeur : QString();
}
