#pragma once

#include <QString>

// The parameters of the pupils-and-fees product that this program edits:
// cancelling a payment receipt may need the confirmation of two designated
// users.
inline const QString kAnnulationUtilisateur1 = QStringLiteral("EDUVANTIS_CANCEL_PAYEMENT_USER1");
inline const QString kAnnulationUtilisateur2 = QStringLiteral("EDUVANTIS_CANCEL_PAYEMENT_USER2");
inline const QString kAnnulationDoubleAuthentification =
    QStringLiteral("EDUVANTIS_CANCEL_PAYEMENT_DOUBLE_AUTHENTICATION");

inline bool EstUtilisateurAnnulation(const QString& nom) {
    return nom == kAnnulationUtilisateur1 || nom == kAnnulationUtilisateur2;
}

// USER2 for USER1 and USER1 for USER2.
inline QString AutreUtilisateurAnnulation(const QString& nom) {
    return nom == kAnnulationUtilisateur1 ? kAnnulationUtilisateur2 : kAnnulationUtilisateur1;
}
