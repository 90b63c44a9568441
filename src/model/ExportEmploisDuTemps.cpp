/*
 * Exports schedules in two ways: one at a time, with the file's extension choosing PDF, iCalendar
 * or workbook, or all the schedules of a year into a folder tree. In the bulk export, the kSortes
 * table drives one pass per kind. Each schedule of that kind gets a PDF and an .ics in its
 * sub-folder, then one PDF gathers them all, and a workbook holding every schedule comes last. The
 * etape lambda reports progress before each of these steps, and every written path is appended to
 * the BilanExport in write order.
 */
#include "model/ExportEmploisDuTemps.h"

#include "data/Errors.h"
#include "report/RenduDocument.h"
#include "model/ExportClasseur.h"
#include "model/ExportICalendar.h"
#include "model/Timp_emploi_cls.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>

namespace {

struct Sorte {
    TypeEmploiDuTemps type;
    QString dossier;    // sub-folder of the single schedules
    QString recueil;    // the PDF holding them all
    QString prefixe;    // of each file name
};

// Their order sets the order of the passes over the sub-folders, and so the order of the files in
// the BilanExport.
const Sorte kSortes[] = {
    {TypeEmploiDuTemps::Classe, QStringLiteral("classes"), QStringLiteral("Emplois du temps des classes.pdf"),
     QStringLiteral("Classe_")},
    {TypeEmploiDuTemps::Enseignant, QStringLiteral("enseignants"),
     QStringLiteral("Emplois du temps des enseignants.pdf"), QStringLiteral("Enseignant_")},
    {TypeEmploiDuTemps::Salle, QStringLiteral("salles"), QStringLiteral("Emplois du temps des salles.pdf"),
     QStringLiteral("Salle_")},
};

const QString kClasseur = QStringLiteral("Emplois du temps.xlsx");

// Example: a room with code 12 named Labo gives "12_Labo" before NomDeFichierSur reworks it.
QString codeDeFichier(const EmploiDuTemps& edt) {
    // A room's name says more than its id; the id keeps two rooms of the
    // same name apart.
    if (edt.type == TypeEmploiDuTemps::Salle)
        return edt.sujet.code + QLatin1Char('_') + edt.sujet.libelle;
    return edt.sujet.code;
}

void creerDossier(const QString& chemin) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(chemin))
        throw AppError(QStringLiteral("Impossible de créer le dossier « %1 ».").arg(chemin));
}

}  // namespace

void ExporterEmploiDuTemps(TypeEmploiDuTemps type, const QString& code, const QString& annee, const QString& chemin) {
    // The extension is compared lowercased, so ".PDF" is accepted. The check comes before the
    // schedule is loaded.
    const QString extension = QFileInfo(chemin).suffix().toLower();
    if (extension != QLatin1String("pdf") && extension != QLatin1String("ics") && extension != QLatin1String("xlsx"))
        throw AppError(QStringLiteral("Le fichier « %1 » doit se terminer par .pdf, .ics ou .xlsx.").arg(chemin));
    const EmploiDuTemps edt = ChargerEmploiDuTemps(type, code, annee);
    if (extension == QLatin1String("ics")) {
        ExporterICalendar(edt, ChargerCalendrierExport(annee), chemin);
    } else if (extension == QLatin1String("xlsx")) {
        ExporterClasseur({&edt}, chemin);
    } else {
        Timp_emploi_cls document;
        document.Preparer(edt);
        ExporterPdf(document.QuickRep1(), chemin);
    }
}

BilanExport ExporterTousLesEmploisDuTemps(const QString& annee, const QString& dossier,
                                          const ProgressionExport& progression) {
    const CalendrierExport calendrier = ChargerCalendrierExport(annee);
    const QList<EmploiDuTemps> tous = ChargerTousLesEmploisDuTemps(annee);
    const QDir racine(dossier);
    creerDossier(racine.absolutePath());

    BilanExport bilan;
    // There are two steps per schedule (PDF, then .ics), one collection PDF per kind in kSortes
    // and the workbook. Ten schedules give 20 + 3 + 1 = 24 calls to etape.
    const int total = int(tous.size()) * 2 + 3 + 1;
    int fait = 0;
    auto etape = [&](const QString& quoi) {
        // The count is reported before it grows, so the first step shows 0 done.
        if (progression)
            progression(fait, total, quoi);
        ++fait;
    };

    for (const Sorte& sorte : kSortes) {
        QList<const EmploiDuTemps*> siens;
        // These are pointers into tous, which stays unchanged until the function returns.
        for (const EmploiDuTemps& edt : tous)
            if (edt.type == sorte.type)
                siens.append(&edt);
        const QString sousDossier = racine.filePath(sorte.dossier);
        creerDossier(sousDossier);
        QSet<QString> pris;
        for (const EmploiDuTemps* edt : siens) {
            QString nom = sorte.prefixe + NomDeFichierSur(codeDeFichier(*edt));
            // Names are compared lowercased and numbered within each kind: a second code giving
            // "Classe_6A" becomes "Classe_6A_2".
            for (int n = 2; pris.contains(nom.toLower()); ++n)
                nom = sorte.prefixe + NomDeFichierSur(codeDeFichier(*edt)) + QStringLiteral("_%1").arg(n);
            pris.insert(nom.toLower());
            const QString base = QDir(sousDossier).filePath(nom);

            etape(TitreEmploiDuTemps(*edt));
            Timp_emploi_cls document;
            document.Preparer(*edt);
            ExporterPdf(document.QuickRep1(), base + QStringLiteral(".pdf"));
            bilan.fichiers.append(base + QStringLiteral(".pdf"));
            etape(TitreEmploiDuTemps(*edt));
            ExporterICalendar(*edt, calendrier, base + QStringLiteral(".ics"));
            bilan.fichiers.append(base + QStringLiteral(".ics"));
            ++bilan.emplois;
        }

        etape(sorte.recueil);
        std::unique_ptr<Timp_emploi_cls> courant;
        const QString recueil = racine.filePath(sorte.recueil);
        ExporterPdf(
            int(siens.size()),
            [&](int i) -> DocumentBande& {
                // Each call replaces the previous document and destroys it. Only one report is
                // alive at a time, and the returned reference holds only until the next call.
                courant = std::make_unique<Timp_emploi_cls>();
                courant->Preparer(*siens[i]);
                return courant->QuickRep1();
            },
            recueil, sorte.recueil);
        bilan.fichiers.append(recueil);
    }

    etape(kClasseur);
    QList<const EmploiDuTemps*> tousPointeurs;
    for (const EmploiDuTemps& edt : tous)
        tousPointeurs.append(&edt);
    ExporterClasseur(tousPointeurs, racine.filePath(kClasseur));
    bilan.fichiers.append(racine.filePath(kClasseur));
    // A last report with done equal to total marks the end.
    if (progression)
        progression(total, total, QString());
    return bilan;
}
