/*
 * Holds the rules shared by the account windows: how logins are compared, how a password field is
 * built, and the ordered checks on a new password typed twice.
 */
#include "admin/ComptesUtilisateurs.h"

#include "data/MotDePasse.h"

namespace {

// Drops trailing spaces only, not tabs or leading spaces: "ab  " becomes "ab", and "   " becomes
// an empty string.
QString SansBlancsFinaux(const QString& texte) {
    qsizetype fin = texte.size();
    while (fin > 0 && texte.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texte.left(fin);
}

}  // namespace

bool MemeLogin(const QString& a, const QString& b) {
    // Trims both sides first, then compares without case, so "Jean " and "JEAN" name the same
    // account.
    return SansBlancsFinaux(a).compare(SansBlancsFinaux(b), Qt::CaseInsensitive) == 0;
}

#include "data/MotDePasse.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"

#include <QLineEdit>

QLineEdit* SaisieMotDePasse(QWidget* parent, const QString& nom) {
    auto* saisie = new QLineEdit(parent);
    saisie->setObjectName(nom);
    // The 30-character cap comes from LimiterSaisie, and the password echo mode masks what is
    // typed.
    LimiterSaisie(saisie, 30);
    saisie->setEchoMode(QLineEdit::Password);
    return saisie;
}

bool NouveauMotDePasseRefuse(const QString& motDePasse, const QString& confirmation) {
    // The character check always runs first, and its message becomes the third refusal's text,
    // empty when every character passes.
    const QString caractere = RefusMotDePasse(motDePasse);
    return Refuser({{motDePasse.size() < kLongueurMinimaleMotDePasse, kMotDePasseTropCourt},
                    {motDePasse != confirmation, kConfirmationIncorrecte},
                    {!caractere.isEmpty(), caractere}});
}
