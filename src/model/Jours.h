#pragma once

#include <QString>
#include <QStringList>

// Days of the week are stored and shown by their French names and numbered
// 1 ("Lundi") to 7 ("Dimanche"); in every week grid the column index is the
// day number.
inline const QStringList kNomsJours = {QStringLiteral("Lundi"),    QStringLiteral("Mardi"),  QStringLiteral("Mercredi"),
                                       QStringLiteral("Jeudi"),    QStringLiteral("Vendredi"), QStringLiteral("Samedi"),
                                       QStringLiteral("Dimanche")};

// Exact comparison (case and accents count); throws AppError for any other text.
int NumeroJour(const QString& Nom);
// A day name as stored by any workstation, whatever its case ("lundi",
// "LUNDI"); 0 when the text is no day.
int NumeroJourStocke(const QString& Nom);
// Throws AppError outside 1..7.
QString NomJour(int Numero);
