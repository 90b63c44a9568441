#include "admin/ComptesUtilisateurs.h"

#include "data/APDataModule.h"
#include "data/MotDePasse.h"
#include "data/TJournal.h"

namespace {

QString SansBlancsFinaux(const QString& texte) {
    qsizetype fin = texte.size();
    while (fin > 0 && texte.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texte.left(fin);
}

}  // namespace

bool MemeLogin(const QString& a, const QString& b) {
    return SansBlancsFinaux(a).compare(SansBlancsFinaux(b), Qt::CaseInsensitive) == 0;
}

void EcrireMotDePasse(const QString& login, const QString& motDePasse, const QString& auteur) {
    TAPDataModule::instance().execute(
        Connexion::Annee,
        QStringLiteral("UPDATE utilisateur SET pass = ") + HachageMotDePasse(QStringLiteral(":pas")) +
            QStringLiteral(" WHERE login = :login"),
        {{QStringLiteral("pas"), motDePasse}, {QStringLiteral("login"), login}});
    TJournal::UpdateJournal(auteur, QStringLiteral("Modification du mot de passe de l'utilisateur: ") + login,
                            TJournal::DomaineAdministration, TJournal::OperationModification);
}

#include "data/MotDePasse.h"
#include "ui/Gestionnaires.h"
#include "ui/LimiteSaisie.h"

#include <QLineEdit>

QLineEdit* SaisieMotDePasse(QWidget* parent, const QString& nom) {
    auto* saisie = new QLineEdit(parent);
    saisie->setObjectName(nom);
    LimiterSaisie(saisie, 30);
    saisie->setEchoMode(QLineEdit::Password);
    return saisie;
}

bool NouveauMotDePasseRefuse(const QString& motDePasse, const QString& confirmation) {
    const QString caractere = RefusMotDePasse(motDePasse);
    return Refuser({{motDePasse.size() < kLongueurMinimaleMotDePasse, kMotDePasseTropCourt},
                    {motDePasse != confirmation, kConfirmationIncorrecte},
                    {!caractere.isEmpty(), caractere}});
}
