#pragma once

#include "data/SqlRow.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <optional>

// One column of a list: the field of the rows it shows and its title.
struct ColonneGrille {
    QString champ;
    QString titre;
    int largeur = 0;  // pixels; 0 lets the column take the room left
};

// The rows of a statement as a read-only table of the declared columns.
class TModeleLignes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeleLignes(QList<ColonneGrille> colonnes, QObject* parent = nullptr);

    void setLignes(SqlRows lignes);
    const SqlRows& lignes() const { return m_lignes; }
    const QList<ColonneGrille>& colonnes() const { return m_colonnes; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ColonneGrille> m_colonnes;
    SqlRows m_lignes;
};

// The grid of every list window (`DBGrid1` and its spellings): whole-row
// selection, the current row as an optional SqlRow, and one signal for
// "act on the current row" (double click, Enter, and any other key a window
// adds), sent also when there is no row: the window decides what that means.
class TGrilleSql : public QTableView {
    Q_OBJECT
public:
    TGrilleSql(const QString& nom, QList<ColonneGrille> colonnes, QWidget* parent = nullptr);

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
    TModeleLignes* m_modele;
    QList<int> m_touches;
};
