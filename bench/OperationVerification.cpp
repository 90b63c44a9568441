// The integrity check of a year, as `horalinea-verifier` runs it: every
// count in one statement, then the rows of each kind found. The seeded
// school is whole, so any row at fault is a failed run.

#include "Operations.h"

#include "data/Errors.h"
#include "model/VerificationIntegrite.h"

#include <QStringList>

void verificationAnnee(ContexteBench&) {
    const QList<ConstatIntegrite> constats = VerifierIntegrite(20);
    QStringList sortes;
    for (const ConstatIntegrite& c : constats)
        sortes << c.controle.libelle + QStringLiteral(" : ") + QString::number(c.nombre);
    if (!sortes.isEmpty())
        throw AppError(QStringLiteral("l'école semée a des lignes à corriger (%1)").arg(sortes.join(QStringLiteral(", "))));
}
