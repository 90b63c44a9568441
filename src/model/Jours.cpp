#include "model/Jours.h"

#include "data/Errors.h"

int NumeroJour(const QString& Nom) {
    const qsizetype index = kNomsJours.indexOf(Nom);
    if (index < 0)
        throw AppError(QStringLiteral("La chaîne ") + Nom + QStringLiteral(" ne correspond à aucun jour"));
    return static_cast<int>(index) + 1;
}

QString NomJour(int Numero) {
    if (Numero < 1 || Numero > kNomsJours.size())
        throw AppError(QStringLiteral("Le numéro ") + QString::number(Numero) +
                       QStringLiteral(" ne correspond à aucun jour de la semaine"));
    return kNomsJours.at(Numero - 1);
}
