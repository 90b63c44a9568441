#pragma once

#include "report/DocumentBande.h"

#include <QString>

// The attestation of effective presence at the post and the certificates
// of taking up and of resuming duty: one page with the Republic's and the
// school's bilingual heading, the numbered title, the head of school's
// statement about the staff member, and the signature.
class TEtatPresenceEffectivePriseDeServiceForm {
public:
    TEtatPresenceEffectivePriseDeServiceForm();
    TEtatPresenceEffectivePriseDeServiceForm(const TEtatPresenceEffectivePriseDeServiceForm&) = delete;
    TEtatPresenceEffectivePriseDeServiceForm& operator=(const TEtatPresenceEffectivePriseDeServiceForm&) = delete;

    bool PresenceEffective = true;      // the attestation rather than a certificate
    QString DatePriseRepriseDeService;  // "dd/mm/yyyy"
    QString Annee;                      // the session's year code, for the heading
    QDate DateDuJour;                   // "Fait à ..., le": the workstation's date

    // Fills the document for the staff member. False, after telling the
    // user why, when it must not be printed: a staff member without
    // function or grade, without civility or professional number, or an
    // error while reading.
    bool PrintPresenceEffectivePriseDeService(const QString& Matricule_Enseignant, const QString& TypeAffectation,
                                              bool Prise, const QString& FonctionService,
                                              const QString& NumeroDocument, const QString& NumeroAffectation);

    DocumentBande& QuickRep1() { return m_document; }
    // The texts the document prints, by item name (tests read them).
    QString Texte(const char* nom) const;

private:
    void RemplirEntete();
    QString& texte(const char* nom);

    DocumentBande m_document;
};
