#pragma once

#include "data/SqlRow.h"

#include <QList>
#include <QString>
#include <QStringList>

// Lists of values written into "... IN (...)".
//
// Ids are formatted from integers only, so the text can stand in a statement
// as it is: nothing typed by a user or read as text ever reaches it. An empty
// list gives "(NULL)", which matches no row instead of breaking the syntax.
QString ListeIdsSql(const QList<int>& ids);

// The same ids joined by a separator, without brackets (", " for texts shown
// or handed to another statement builder).
QString JoindreIds(const QList<int>& ids, const QString& separateur = QStringLiteral(","));

// Texts are bound: gives "(:prefixe0, :prefixe1, ...)" and appends the values
// to `params` under those names. An empty list gives "(NULL)".
QString ListeTextesSql(const QStringList& textes, const QString& prefixe, SqlParams& params);
