#pragma once

#include "data/MotDePasse.h"

#include <QString>

// Small rules the account windows share.

// Whether two logins name the same account as the server compares them
// (letters without regard to case, trailing blanks ignored).
bool MemeLogin(const QString& a, const QString& b);

inline const QString kConfirmationIncorrecte = QStringLiteral("La confirmation du mot de passe est incorrecte.");
inline const QString kEchecCompte = QStringLiteral("Une erreur est survenue. Opération annulée.\r\n");

class QLineEdit;
class QWidget;
// A password field: 30 characters at most, shown as "*".
QLineEdit* SaisieMotDePasse(QWidget* parent, const QString& nom);

// The refusals of a new password typed twice, in their order: too short,
// confirmation different, a character the shared table cannot hold.
// Shows the first (failure sound) and returns true when one holds.
bool NouveauMotDePasseRefuse(const QString& motDePasse, const QString& confirmation);
