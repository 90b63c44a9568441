#pragma once

#include "model/Timp_emploi_cls.h"

// The modal preview of a printed week schedule, with the exports of the
// week (iCalendar, workbook) in its tool bar.
void ApercuEmploiDuTemps(Timp_emploi_cls& document);

// Reads the week of a class, a teacher or a room in the session's year and
// opens its preview: what the choosers' printing entries call. A failure is
// shown in an error box and the preview does not open.
void OuvrirEmploiDuTemps(TypeEmploiDuTemps type, const QString& code);
inline void OuvrirEmploiDuTempsClasse(const QString& codeClasse) {
    OuvrirEmploiDuTemps(TypeEmploiDuTemps::Classe, codeClasse);
}
inline void OuvrirEmploiDuTempsEnseignant(const QString& matricule) {
    OuvrirEmploiDuTemps(TypeEmploiDuTemps::Enseignant, matricule);
}
inline void OuvrirEmploiDuTempsSalle(int idSalle) {
    OuvrirEmploiDuTemps(TypeEmploiDuTemps::Salle, QString::number(idSalle));
}
