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
// Course rows are 60 pixels high; a text holding a line break is drawn
// word-wrapped; each data cell takes its colours from the window's function.
class TGrilleSemaine : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kHauteurCours = 60;
    static constexpr int kHauteurPause = 24;

    explicit TGrilleSemaine(QWidget* parent = nullptr, const QString& nom = QStringLiteral("StringGridEDT"));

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

private:
    QList<TCHeure> m_creneaux;
    FonctionCouleurs m_couleurs;
};
