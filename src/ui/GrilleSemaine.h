#pragma once

#include "model/TCHeure.h"

#include <QColor>
#include <QTableWidget>

#include <functional>

// Colours of one cell of a week grid.
struct CouleursCellule {
    QColor fond;
    QColor texte;
};

// The week grid of the schedule windows (`StringGridEDT`): column 0 holds
// the slots ("HH:mm - HH:mm", or "Pause" for a break), columns 1 to 7 the
// days "Lundi" to "Dimanche", so a column's index is its day number. Rows
// are numbered from 1 in the order of the slots' ids; 0 means "no row".
// Each data cell takes its colours from the window's function; its text is
// word-wrapped, cut with "…" when the row is too low for it, and its
// tooltip holds the whole text.
//
// Row heights: break rows keep their height; a course row asks for its
// preferred height (60 pixels unless the window says otherwise) or what its
// texts need. Once shown, the rows share the visible height: when all they
// ask for fits, the course rows grow evenly to fill it; when it does not,
// every course row takes the same share of it, never under two lines of
// text, and only then does the grid scroll.
class GrilleSemaine : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kHauteurCours = 60;
    static constexpr int kHauteurPause = 24;

    explicit GrilleSemaine(QWidget* parent = nullptr, const QString& nom = QStringLiteral("StringGridEDT"));

    void setCreneaux(const QList<TCHeure>& creneaux);
    const QList<TCHeure>& creneaux() const { return m_creneaux; }
    int nombreLignes() const { return int(m_creneaux.size()); }

    // The row whose slot starts and ends at these times ("HH:mm"); 0 when none.
    int NumLigne(const QString& debut, const QString& fin) const;
    // The header of a row: "HH:mm - HH:mm" or "Pause".
    QString EnTeteLigne(int ligne) const;
    // The start "HH:mm" of a row's slot: its header up to the first blank.
    QString DebutLigne(int ligne) const;
    bool EstPause(int ligne) const;

    QString Texte(int ligne, int jour) const;
    void setTexte(int ligne, int jour, const QString& texte);
    // Empties every day cell.
    void ViderCellules();

    using FonctionCouleurs = std::function<CouleursCellule(int ligne, int jour)>;
    void setCouleurs(FonctionCouleurs couleurs);
    CouleursCellule Couleurs(int ligne, int jour) const;

    // Preferred heights of the course and break rows.
    void setHauteursPreferees(int cours, int pause);
    // The lowest a course row goes: two lines of text.
    int hauteurMinimaleCours() const;
    // Sets every row's height by the rule above.
    void AjusterHauteurs();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What a row asks for: its preferred height or what its texts need.
    int demande(int ligne) const;
    // Shares the visible height from the rows' demands.
    void repartir();

    QList<TCHeure> m_creneaux;
    FonctionCouleurs m_couleurs;
    int m_hauteurCours = kHauteurCours;
    int m_hauteurPause = kHauteurPause;
    QList<int> m_demandes;  // by row from 0
    bool m_ajustementPrevu = false;
};
