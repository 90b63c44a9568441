#include "model/Jours.h"

#include "data/Errors.h"

int NumeroJour(const QString& Nom) {
    const qsizetype index = kNomsJours.indexOf(Nom);
    if (index < 0)
        throw AppError(QStringLiteral("La chaîne ") + Nom + QStringLiteral(" ne correspond à aucun jour"));
    return static_cast<int>(index) + 1;
}

int NumeroJourStocke(const QString& Nom) {
    for (int i = 0; i < kNomsJours.size(); ++i)
        if (kNomsJours.at(i).compare(Nom.trimmed(), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString NomJour(int Numero) {
    if (Numero < 1 || Numero > kNomsJours.size())
        throw AppError(QStringLiteral("Le numéro ") + QString::number(Numero) +
                       QStringLiteral(" ne correspond à aucun jour de la semaine"));
    return kNomsJours.at(Numero - 1);
}
