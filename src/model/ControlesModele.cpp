/*
 * A blank-text test and two argument checks, each throwing AppError with the caller's message.
 */
#include "model/ControlesModele.h"

#include "data/Errors.h"

bool EstVide(const QString& texte) {
    // Every code unit up to 0x20 counts as blank, so spaces, tabs and line breaks alone are empty.
    for (const QChar c : texte)
        if (c.unicode() > 0x20)
            return false;
    return true;
}

void VerifierComposant(const QObject* composant, const QString& message) {
    if (!composant)
        throw AppError(message);
}

void VerifierAnnee(const QString& annee, const QString& message) {
    if (EstVide(annee))
        throw AppError(message);
}
