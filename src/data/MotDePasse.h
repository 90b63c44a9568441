#pragma once

#include <QString>

// Passwords are stored as the server's SHA1() of their Windows-1252 bytes:
// the sibling programs that share the accounts table send 8-bit Windows
// text, so the same password must hash to the same digest here. The
// server's latin1 is Windows-1252, hence the conversion inside SQL.

// SQL expression of the stored digest of the bound value `placeholder`
// (":pas", or "?" for positional statements).
QString HachageMotDePasse(const QString& placeholder);

// Empty when every character of `motDePasse` has a Windows-1252 byte;
// otherwise the French message that names the first one that has none.
QString RefusMotDePasse(const QString& motDePasse);

// Every password chosen by a user has at least this many characters (the
// teacher's first-login one aside); below, this warning.
inline constexpr int kLongueurMinimaleMotDePasse = 6;
inline const QString kMotDePasseTropCourt =
    QStringLiteral("Le mot de passe doit contenir au moin six (06) caractères.");
