#pragma once

#include "data/SqlRow.h"
#include "report/DocumentBande.h"

#include <QDate>
#include <QString>

// The printed staff list (A4 landscape): the school's header, a title, one
// line per staff member with a department, and the head count.
class TImp_ListePersonnelForm {
public:
    // Which staff members the list holds.
    enum class Critere { Tout = -1, Departement = 0, Grade = 1, Fonction = 2 };

    TImp_ListePersonnelForm();
    TImp_ListePersonnelForm(const TImp_ListePersonnelForm&) = delete;
    TImp_ListePersonnelForm& operator=(const TImp_ListePersonnelForm&) = delete;

    // Reads the staff of the criterion (`id` is the department number, the
    // grade's or the function's id), the school's header for the year and
    // the server's date. Throws AppError / DbError.
    void Preparer(Critere critere, int id, const QString& titre, const QString& annee);
    // The preview, with printing and the PDF export.
    void Apercu();

    DocumentBande& QuickRep1() { return m_document; }
    const SqlRows& Lignes() const { return m_lignes; }

    void DetailBand1BeforePrint(Bande& bande, bool& PrintBand);
    void SummaryBand1BeforePrint(Bande& bande, bool& PrintBand);

private:
    DocumentBande m_document;
    SqlRows m_lignes;
    int m_anneeServeur = 0;
};

// The seniority column: whole calendar years between the entry into the
// administration and the server's year ("" for none or 0, "1 an", "n ans").
QString Anciennete(const QVariant& dateEntree, int anneeCourante);
