#pragma once

#include "data/SqlRow.h"
#include "report/DocumentBande.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

class TCEnseignant;

// A column of an hours document: the detail item's name, its title and its
// width in tenths of a millimetre.
struct ColonneHoraires {
    QString nom;
    QString titre;
    Dixiemes largeur;
    Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter;
};

// What both hours documents share: the school's header, the title
// "Heures de cours effectuées, Période : ...", the column titles, one line
// per row read, the two totals with the head of school's title and the
// holidays of the period, and the page footer. Each document gives its statement and its cells.
class TImprimeHoraires {
public:
    virtual ~TImprimeHoraires() = default;
    TImprimeHoraires(const TImprimeHoraires&) = delete;
    TImprimeHoraires& operator=(const TImprimeHoraires&) = delete;

    // Fills the header and the title and reads the rows of the period (both
    // days included), only the validated entries when asked. Throws
    // AppError / DbError.
    void Preparer(const QString& annee, const QDate& debut, const QDate& fin, bool uniquementValidees);
    // The modal preview, maximised; printing and export are the preview's.
    void Apercu();

    DocumentBande& QuickRep1() { return m_document; }
    const SqlRows& Lignes() const { return m_lignes; }
    // Sum of the hours, and of the validated hours, over the rows read.
    virtual int HeuresTotales() const = 0;
    virtual int HeuresValidees() const = 0;

protected:
    TImprimeHoraires(const QString& titre, const QList<ColonneHoraires>& colonnes);
    virtual SqlRows LireLignes(const QString& debut, const QString& fin, bool uniquementValidees) = 0;
    // The text of column `nom` for data row `ligne`.
    virtual QString Cellule(const SqlRow& row, int ligne, const QString& nom) const = 0;
    // The title band: the period's title, and below it what a document adds.
    Bande& BandeTitre() { return m_document.bande(TypeBande::Titre); }

    DocumentBande m_document;
    SqlRows m_lignes;

private:
    QList<ColonneHoraires> m_colonnes;
};

// One teacher's entries over the period, one line per entry with its classes.
class TImprimeHoraireDetaille : public TImprimeHoraires {
public:
    explicit TImprimeHoraireDetaille(const TCEnseignant& enseignant);
    int HeuresTotales() const override;
    int HeuresValidees() const override;
    // The classes of each line's entry, read with the rows in one statement.
    const QHash<int, QString>& Classes() const { return m_classes; }

protected:
    SqlRows LireLignes(const QString& debut, const QString& fin, bool uniquementValidees) override;
    QString Cellule(const SqlRow& row, int ligne, const QString& nom) const override;

private:
    QString m_matricule;
    QHash<int, QString> m_classes;
};

// Every teacher who recorded hours over the period, one line each.
class TImprimeHoraireResume : public TImprimeHoraires {
public:
    TImprimeHoraireResume();
    int HeuresTotales() const override;
    int HeuresValidees() const override;

protected:
    SqlRows LireLignes(const QString& debut, const QString& fin, bool uniquementValidees) override;
    QString Cellule(const SqlRow& row, int ligne, const QString& nom) const override;
};
