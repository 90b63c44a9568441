/*
 * Opens the print preview of a week schedule, with an iCalendar export and a workbook export in
 * its tool bar. OuvrirEmploiDuTemps sets the document's class, teacher or room field by type,
 * prepares the document for the session's year and then shows the preview. Any AppError from these
 * steps becomes a failure sound and an error box.
 */
#include "schedule/ApercuEmploiDuTemps.h"

#include "data/Errors.h"
#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/ExportClasseur.h"
#include "model/ExportICalendar.h"
#include "ui/ApercuDocument.h"
#include "ui/DialogService.h"

void ApercuEmploiDuTemps(Timp_emploi_cls& document) {
    OptionsApercu options;
    // Teacher and room weeks open maximised; a class week does not.
    options.maximise = document.Donnees().type != TypeEmploiDuTemps::Classe;
    options.nomFichierPdf = document.NomDeFichier() + QStringLiteral(".pdf");
    const QString nom = document.NomDeFichier();
    const EmploiDuTemps& donnees = document.Donnees();
    // An export of the week: asks for the file, writes, plays the success sound.
    auto exporter = [nom](const QString& titre, const QString& filtre, const QString& extension,
                          std::function<void(const QString&)> ecrire) {
        // The action copies what it captured. A cancelled dialog gives an empty path and writes
        // nothing, and the success sound plays only once `ecrire` has returned.
        return [=] {
            const QString chemin = dialogs().saveFileName(titre, filtre, nom + extension);
            if (chemin.isEmpty())
                return;
            ecrire(chemin);
            PlaySuccessSound();
        };
    };
    options.actions.append({QStringLiteral("ActionExporterICalendar"), QStringLiteral("Exporter en iCalendar..."),
                            exporter(QStringLiteral("Exporter en iCalendar"), QStringLiteral("Calendriers (*.ics)"),
                                     QStringLiteral(".ics"), [&donnees](const QString& chemin) {
                                         // This holds a reference into `document`'s data, so the
                                         // action must not run after the document is gone.
                                         ExporterICalendar(donnees, ChargerCalendrierExport(donnees.annee),
                                                           chemin);
                                     })});
    options.actions.append({QStringLiteral("ActionExporterClasseur"), QStringLiteral("Exporter en classeur..."),
                            exporter(QStringLiteral("Exporter en classeur"), QStringLiteral("Classeurs (*.xlsx)"),
                                     QStringLiteral(".xlsx"),
                                     [&donnees](const QString& chemin) { ExporterClasseur({&donnees}, chemin); })});
    ApercuDocument(document.QuickRep1(), Session::current().TitreApplication + QStringLiteral(" - ") + TitreEmploiDuTemps(document.Donnees()),
                   options);
}

void OuvrirEmploiDuTemps(TypeEmploiDuTemps type, const QString& code) {
    try {
        Timp_emploi_cls document;
        document.AppelEDT = int(type);
        switch (type) {
        case TypeEmploiDuTemps::Classe: document.Classe = code; break;
        case TypeEmploiDuTemps::Enseignant: document.MatriculeEnseignant = code; break;
        // A room code is given as text; toInt gives 0 for text that is not a number.
        case TypeEmploiDuTemps::Salle: document.ID_Salle = code.toInt(); break;
        }
        // An AppError thrown while preparing skips the preview and lands in the catch below.
        document.Preparer(Session::current().Annee);
        ApercuEmploiDuTemps(document);
    } catch (const AppError& e) {
        PlayFailureSound();
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
}
