/*
 * Converts between day names and the numbers 1..7 of kNomsJours. NumeroJour and NomJour use exact
 * spelling. NumeroJourStocke and MemeJour compare the case- and accent-free key that CleJour
 * builds.
 */
#include "model/Jours.h"

#include "data/Errors.h"

int NumeroJour(const QString& Nom) {
    const qsizetype index = kNomsJours.indexOf(Nom);
    if (index < 0)
        throw AppError(QStringLiteral("La chaîne ") + Nom + QStringLiteral(" ne correspond à aucun jour"));
    // indexOf is 0-based, so "Lundi" at index 0 gives 1.
    return static_cast<int>(index) + 1;
}

QString CleJour(const QString& Nom) {
    // Without case and without accents, as the server's collation sees it.
    const QString decompose = Nom.trimmed().normalized(QString::NormalizationForm_D);
    QString cle;
    cle.reserve(decompose.size());
    for (const QChar c : decompose)
        if (c.category() != QChar::Mark_NonSpacing)
            cle.append(c.toLower());
    return cle;
}

int NumeroJourStocke(const QString& Nom) {
    const QString cle = CleJour(Nom);
    for (int i = 0; i < kNomsJours.size(); ++i)
        if (CleJour(kNomsJours.at(i)) == cle)
            return i + 1;
    return 0;
}

bool MemeJour(const QString& a, const QString& b) {
    return CleJour(a) == CleJour(b);
}

QString NomJour(int Numero) {
    if (Numero < 1 || Numero > kNomsJours.size())
        throw AppError(QStringLiteral("Le numéro ") + QString::number(Numero) +
                       QStringLiteral(" ne correspond à aucun jour de la semaine"));
    return kNomsJours.at(Numero - 1);
}
