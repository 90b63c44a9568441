#pragma once

#include "model/HeuresDuesPerdues.h"
#include "report/DocumentBande.h"

#include <QStringList>

// The printed "Heures dues et heures perdues" of a period: the school's
// header, the period's teaching weeks and its holidays, then a part per
// teacher and a part per class (hours owed, programmed, recorded, lost by
// cause, and the gap between owed and recorded), each part with its titles
// and totals.
class TImprimeHeuresDuesPerdues {
public:
    TImprimeHeuresDuesPerdues();
    TImprimeHeuresDuesPerdues(const TImprimeHeuresDuesPerdues&) = delete;
    TImprimeHeuresDuesPerdues& operator=(const TImprimeHeuresDuesPerdues&) = delete;

    void Preparer(HeuresDuesPerdues donnees);
    // The preview, with the workbook export in its tool bar.
    void Apercu();

    DocumentBande& QuickRep1() { return m_document; }
    const HeuresDuesPerdues& Donnees() const { return m_donnees; }

    // One printed line: a part's title, its column titles, or values.
    struct Ligne {
        enum Genre { Partie, Titres, Valeurs, Total } genre;
        QStringList cellules;
    };
    const QList<Ligne>& Lignes() const { return m_lignes; }

private:
    DocumentBande m_document;
    HeuresDuesPerdues m_donnees;
    QList<Ligne> m_lignes;
};

// The same two parts as two sheets ("Enseignants", "Classes") of a
// workbook. Throws AppError when the file cannot be written.
void ExporterHeuresDuesPerdues(const HeuresDuesPerdues& donnees, const QString& chemin);

// An hour count as printed: whole numbers plainly, others with one decimal.
QString TexteHeures(double heures);
