// Printed schedules: the class, teacher and room schedules as the choosers'
// printing modes prepare them (week read, header filled, document laid out
// and written as PDF), and every schedule of the school as the command-line
// exporter writes them. Beside each, the statements that the one-statement-
// per-cell way of filling the document would send on the same data.

#include "Operations.h"

#include "data/Errors.h"
#include "report/RenduDocument.h"
#include "model/DonneesEmploiDuTemps.h"
#include "model/ExportEmploisDuTemps.h"
#include "model/Timp_emploi_cls.h"

#include <QTemporaryDir>

namespace {

QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}

void imprimer(ContexteBench& c, TypeEmploiDuTemps type, const QString& code) {
    Timp_emploi_cls document;
    document.Preparer(ChargerEmploiDuTemps(type, code, c.annee));
    ExporterPdf(document.QuickRep1(), dossier().filePath(QStringLiteral("edt.pdf")));
    if (document.QuickRep1().pages().isEmpty())
        throw AppError(QStringLiteral("aucune page imprimée"));
}

// The per-cell way: the school header and the week statement; for each
// cell showing a course, the class's teacher statement, or for a teacher
// the room look-up and the class list, or for a room the teacher look-up
// and the class list; the seven day counts; for a teacher the classes held
// and the server's date for the seniority.
qlonglong parCellule(const EmploiDuTemps& edt) {
    const qlonglong cellules = edt.cellulesOccupees();
    switch (edt.type) {
    case TypeEmploiDuTemps::Classe: return 2 + cellules + 7;
    case TypeEmploiDuTemps::Enseignant: return 2 + 2 * cellules + 7 + 1 + (edt.sujet.anneeEntree ? 1 : 0);
    case TypeEmploiDuTemps::Salle: break;
    }
    return 2 + 2 * cellules + 7;
}

}  // namespace

void impressionClasse(ContexteBench& c) {
    imprimer(c, TypeEmploiDuTemps::Classe, c.classeLaPlusChargee);
}

void impressionEnseignant(ContexteBench& c) {
    imprimer(c, TypeEmploiDuTemps::Enseignant, c.enseignantLePlusOccupe);
}

void impressionSalle(ContexteBench& c) {
    imprimer(c, TypeEmploiDuTemps::Salle, QString::number(c.salleLaPlusOccupee));
}

void exportTousLesEmploisDuTemps(ContexteBench& c) {
    QTemporaryDir cible;
    const BilanExport bilan = ExporterTousLesEmploisDuTemps(c.annee, cible.path());
    if (bilan.emplois == 0)
        throw AppError(QStringLiteral("aucun emploi du temps exporté"));
}

qlonglong impressionClasseParCellule(ContexteBench& c) {
    return parCellule(ChargerEmploiDuTemps(TypeEmploiDuTemps::Classe, c.classeLaPlusChargee, c.annee));
}

qlonglong impressionEnseignantParCellule(ContexteBench& c) {
    return parCellule(ChargerEmploiDuTemps(TypeEmploiDuTemps::Enseignant, c.enseignantLePlusOccupe, c.annee));
}

qlonglong impressionSalleParCellule(ContexteBench& c) {
    return parCellule(ChargerEmploiDuTemps(TypeEmploiDuTemps::Salle, QString::number(c.salleLaPlusOccupee), c.annee));
}

qlonglong exportTousParCellule(ContexteBench& c) {
    qlonglong total = 0;
    for (const EmploiDuTemps& edt : ChargerTousLesEmploisDuTemps(c.annee))
        total += parCellule(edt);
    return total;
}
