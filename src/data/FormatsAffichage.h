#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// The one date format and the one time format a user reads, in every
// window, list and printed document. What is stored or bound to a statement
// ("yyyy/MM/dd", ISO) and what exported files carry keep their own formats.
inline const QString kFormatDateAffichee = QStringLiteral("dd/MM/yyyy");
inline const QString kFormatHeureAffichee = QStringLiteral("HH:mm");

// "02/10/2026"; empty for an invalid date.
QString TexteDate(const QDate& date);
// "07:30" (never the seconds); empty for an invalid time.
QString TexteHeure(const QTime& heure);
// "02/10/2026 à 07:30".
QString TexteDateHeure(const QDateTime& moment);
// A slot as its start and end: "07:30 - 08:25" (or with another separator).
QString TextePlage(const QTime& debut, const QTime& fin, const QString& separateur = QStringLiteral(" - "));
// A value read from a statement as a user reads it: dates and times in the
// formats above (a TIME column comes as the text "07:30:00"), anything else
// as its text; empty for NULL.
QString TexteValeur(const QVariant& valeur);
