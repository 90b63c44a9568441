#pragma once

#include "report/DocumentBande.h"
#include "model/DonneesEmploiDuTemps.h"

#include <QString>

// The printed week schedule of a class, a teacher or a room: one line per
// time slot, one column per day, the school's bilingual header and a
// summary of hours. Prepared from the week's data, then previewed and
// printed (schedule/ApercuEmploiDuTemps) or exported (PDF, iCalendar,
// workbook).
class Timp_emploi_cls {
public:
    // FormCreate: the document's bands and labels with their design texts.
    Timp_emploi_cls();
    // The band events hold the document's address.
    Timp_emploi_cls(const Timp_emploi_cls&) = delete;
    Timp_emploi_cls& operator=(const Timp_emploi_cls&) = delete;

    // Reads the week of the key field that AppelEDT names and fills the
    // header. Throws AppError / DbError.
    void Preparer(const QString& annee);
    // The same from a week already read (several schedules read at once).
    void Preparer(EmploiDuTemps donnees);

    const EmploiDuTemps& Donnees() const { return m_donnees; }
    DocumentBande& QuickRep1() { return m_document; }
    // File name without extension for exports: "EDT_Classe_6A" and the like,
    // made only of letters, digits, '-' and '_'.
    QString NomDeFichier() const;

    // Band events.
    void DetailBand1BeforePrint(Bande& bande, bool& PrintBand);
    void SummaryBand1BeforePrint(Bande& bande, bool& PrintBand);
    void QuickRep1BeforePrint(bool& PrintReport);
    void QuickRep1AfterPrint();

    // Fields of the document.
    QString Chaine_Classe;  // the class codes of the cell being printed
    QString MatriculeEnseignant;
    QString Classe;
    int AppelEDT = 0;  // 0 class, 1 teacher, 2 room
    int ID_Salle = 0;
    int Add_Height = 150;  // tenths of a millimetre added to a taller page

private:
    void RemplirEntete();
    void RemplirSujet();
    void AppliquerHauteurPage();

    DocumentBande m_document;
    EmploiDuTemps m_donnees;
};

// Keeps letters, digits, '-' and '_' of a text meant for a file name and
// turns anything else into '_', so that a code cannot lead out of a folder.
QString NomDeFichierSur(const QString& texte);
