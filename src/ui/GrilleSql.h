#pragma once

#include "data/SqlRow.h"
#include "ui/ModeleLignes.h"

#include <QTableView>

#include <optional>

// The grid of every list window (`DBGrid1` and its spellings): whole-row
// selection, the current row as an optional SqlRow, and one signal for
// "act on the current row" (double click, Enter, and any other key a window
// adds), sent also when there is no row: the window decides what that means.
class GrilleSql : public QTableView {
    Q_OBJECT
public:
    GrilleSql(const QString& nom, QList<ColonneGrille> colonnes, QWidget* parent = nullptr);

    // Replaces the rows; the first row becomes current (none when empty).
    void setLignes(SqlRows lignes);
    const SqlRows& lignes() const { return m_modele->lignes(); }
    int nombreLignes() const { return int(m_modele->lignes().size()); }

    std::optional<SqlRow> LigneCourante() const;
    // Makes current the first row whose `champ` equals `valeur`; false when none.
    bool Positionner(const QString& champ, const QVariant& valeur);
    void PositionnerSurLigne(int ligne);

    // Keys that act on the current row besides Enter and Return.
    void ajouterToucheActivation(int touche) { m_touches.append(touche); }

signals:
    void activee();
    void titreClique(const QString& champ);
    void ligneCouranteChangee();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ModeleLignes* m_modele;
    QList<int> m_touches;
};
