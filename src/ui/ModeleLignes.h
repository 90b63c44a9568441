#pragma once

#include "data/SqlRow.h"

#include <QAbstractTableModel>

// One column of a list: the field of the rows it shows and its title.
struct ColonneGrille {
    QString champ;
    QString titre;
    int largeur = 0;  // pixels; 0 lets the column take the room left
};

// The rows of a statement as a read-only table of the declared columns.
class ModeleLignes : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleLignes(QList<ColonneGrille> colonnes, QObject* parent = nullptr);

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
