#pragma once

#include "data/SqlRow.h"
#include "report/DocumentBande.h"

#include <QString>

// The progression of one lesson in one class: every lesson log entry its
// teacher recorded, validated or not, in date order, under the school's
// bilingual header. The summary of an entry is printed in full: its line
// grows to the summary's height.
class TImprimeProgression {
public:
    TImprimeProgression();
    TImprimeProgression(const TImprimeProgression&) = delete;
    TImprimeProgression& operator=(const TImprimeProgression&) = delete;

    // What the lesson chooser calls with its chosen row: prepares and
    // previews. A failure is shown in an error box; no preview then.
    static void Ouvrir(const SqlRow& lecon, const QString& codeClasse);

    // Reads the school's header and the entries of the teacher for the
    // class and lesson. Throws AppError / DbError.
    void Preparer(const QString& annee, const QString& matriculeEnseignant, const QString& nomEnseignant,
                  const QString& codeClasse, const QString& codeLecon, const QString& intituleLecon);
    void Apercu(const QString& titreFenetre);

    DocumentBande& QuickRep1() { return m_document; }
    const SqlRows& Lignes() const { return m_lignes; }
    // "Progression_6A_MATH": letters, digits, '-' and '_' only.
    QString NomDeFichier() const;

    void DetailBand1BeforePrint(Bande& bande, bool& PrintBand);

private:
    void RemplirEntete(const QString& annee);

    DocumentBande m_document;
    SqlRows m_lignes;
    QString m_codeClasse;
    QString m_codeLecon;
};

// Height in tenths of a millimetre that `texte` takes word-wrapped in a
// column `largeur` wide, in the documents' font at `points`.
double HauteurTexte(const QString& texte, double largeur, double points);
