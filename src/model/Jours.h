#pragma once

#include <QString>
#include <QStringList>

// Days of the week are stored and shown by their French names and numbered
// 1 ("Lundi") to 7 ("Dimanche"); in every week grid the column index is the
// day number.
inline const QStringList kNomsJours = {QStringLiteral("Lundi"),    QStringLiteral("Mardi"),  QStringLiteral("Mercredi"),
                                       QStringLiteral("Jeudi"),    QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
                                       QStringLiteral("Dimanche")};

// Exact comparison (case and accents count), for the names this program
// writes; throws AppError for any other text. Stored names, which other
// workstations and tools may have spelt otherwise, go through
// NumeroJourStocke or MemeJour.
int NumeroJour(const QString& Nom);
// A day name as stored by any workstation, whatever its case, accents and
// surrounding blanks ("lundi", "LUNDI", " Mércredi"); 0 when the text is no
// day.
int NumeroJourStocke(const QString& Nom);
// Whether two stored day names name the same day, by the same tolerance
// (the server's collation compares them so too); two texts that are no day
// are compared the same way.
bool MemeJour(const QString& a, const QString& b);
// A key equal for every spelling of the same day: use it to group or index
// courses by day.
QString CleJour(const QString& Nom);
// Throws AppError outside 1..7.
QString NomJour(int Numero);
