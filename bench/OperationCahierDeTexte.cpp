// The lesson log: the review of the busiest class over a term, and both
// hours documents over a term (the detailed one for the busiest teacher).
// Beside each, the statements the one-statement-per-line way would send on
// the same data.

#include "Operations.h"

#include "data/APDataModule.h"
#include "data/Errors.h"
#include "model/TCClasse.h"
#include "model/TCNiveau.h"
#include "model/TCSection.h"
#include "model/HeuresDuesPerdues.h"
#include "records/TImprimeHeuresDuesPerdues.h"
#include "records/TImprimeHoraires.h"
#include "records/TListeEnseignements.h"
#include "records/TSelectPeriode.h"
#include "report/RenduDocument.h"
#include "ui/EntityItems.h"
#include "ui/GrilleSql.h"

#include <QComboBox>
#include <QDateEdit>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<TListeEnseignements> g_revue;

template <class T, class Egal>
void choisir(QComboBox* combo, Egal egal) {
    for (int i = 0; i < combo->count(); ++i)
        if (const auto e = ElementA<T>(combo, i); e && egal(*e)) {
            combo->setCurrentIndex(i);
            return;
        }
    throw AppError(QStringLiteral("élément introuvable dans ") + combo->objectName());
}

void imprimer(ContexteBench& c, int appel) {
    TSelectPeriode f;
    f.appel = appel;
    if (appel == 0)
        f.CEnseignant = TCEnseignant::findByMatricule(c.enseignantLePlusOccupe);
    f.DateTimePickerDebut->setDate(c.debutTrimestre);
    f.DateTimePickerFin->setDate(c.finTrimestre);
    f.CheckBoxHeureValide->setChecked(false);
    const qulonglong avant = TAPDataModule::instance().statementCount();
    auto document = f.PreparerDocument();
    static QTemporaryDir dossier;
    ExporterPdf(document->QuickRep1(), dossier.filePath(QStringLiteral("horaires.pdf")));
    if (document->Lignes().isEmpty())
        throw AppError(QStringLiteral("aucune ligne d'heures"));
    if (appel == 0 && TAPDataModule::instance().statementCount() - avant > 5)
        throw AppError(QStringLiteral("trop d'instructions"));
}

}  // namespace

void libererRevueCahierDeTexte() {
    g_revue.reset();
}

void preparerRevueCahierDeTexte(ContexteBench& c) {
    g_revue = std::make_unique<TListeEnseignements>();
    g_revue->Initialiser();
    const auto classe = TCClasse::FindByCode(c.classeLaPlusChargee);
    if (!classe || !classe->GetCNiveau())
        throw AppError(QStringLiteral("classe introuvable"));
    const QSignalBlocker a(g_revue->ComboBoxSection), b(g_revue->ComboBoxNiveau), d(g_revue->ComboBoxClasse),
        e(g_revue->DateTimePickerDebut), f(g_revue->DateTimePickerFin);
    const QString niveau = classe->GetCNiveau()->GetCode();
    for (int i = 0; i < g_revue->ComboBoxSection->count(); ++i) {
        g_revue->ComboBoxSection->setCurrentIndex(i);
        g_revue->ComboBoxSectionChange();
        bool trouve = false;
        for (int j = 0; j < g_revue->ComboBoxNiveau->count() && !trouve; ++j)
            if (ElementA<TCNiveau>(g_revue->ComboBoxNiveau, j)->GetCode() == niveau) {
                g_revue->ComboBoxNiveau->setCurrentIndex(j);
                g_revue->ComboBoxNiveauChange();
                trouve = true;
            }
        if (trouve)
            break;
    }
    choisir<TCClasse>(g_revue->ComboBoxClasse,
                      [&](const TCClasse& k) { return k.GetCode() == c.classeLaPlusChargee; });
    g_revue->DateTimePickerDebut->setDate(c.debutTrimestre);
    g_revue->DateTimePickerFin->setDate(c.finTrimestre);
}

void revueCahierDeTexte(ContexteBench&) {
    g_revue->Rafraichirtab();
    if (g_revue->DBGrid1->nombreLignes() == 0)
        throw AppError(QStringLiteral("aucune ligne dans la revue"));
}

// The review's statement, then the classes of the current row: the same
// both ways (the grid's rows come from one statement).
qlonglong revueCahierDeTexteParLigne(ContexteBench&) {
    return 2;
}

void horairesDetailles(ContexteBench& c) {
    imprimer(c, 0);
}

void horairesResumes(ContexteBench& c) {
    imprimer(c, 1);
}

// The school header and the entries, then one class statement per line.
qlonglong horairesDetaillesParLigne(ContexteBench& c) {
    TSelectPeriode f;
    f.appel = 0;
    f.CEnseignant = TCEnseignant::findByMatricule(c.enseignantLePlusOccupe);
    f.DateTimePickerDebut->setDate(c.debutTrimestre);
    f.DateTimePickerFin->setDate(c.finTrimestre);
    f.CheckBoxHeureValide->setChecked(false);
    return 2 + f.PreparerDocument()->Lignes().size();
}

// The summary is grouped by the server either way: header and totals.
qlonglong horairesResumesParLigne(ContexteBench&) {
    return 2;
}

void heuresDuesPerdues(ContexteBench& c) {
    TImprimeHeuresDuesPerdues document;
    document.Preparer(ChargerHeuresDuesPerdues(c.annee, c.debutTrimestre, c.finTrimestre));
    static QTemporaryDir dossier;
    ExporterPdf(document.QuickRep1(), dossier.filePath(QStringLiteral("heures_dues.pdf")));
    if (document.Donnees().enseignants.isEmpty())
        throw AppError(QStringLiteral("aucun enseignant"));
}

// The year, its calendar, the school header and the teachers and classes,
// then for each teacher and each class its timetable and its log over the
// period.
qlonglong heuresDuesPerduesParLigne(ContexteBench& c) {
    const HeuresDuesPerdues h = ChargerHeuresDuesPerdues(c.annee, c.debutTrimestre, c.finTrimestre);
    return 5 + 2 * (h.enseignants.size() + h.classes.size());
}
