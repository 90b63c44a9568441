/*
 * Presents a list of rows as a read-only table. The columns are fixed by the constructor, and
 * setLignes swaps the rows as a whole. Each cell is the row's value for its column's field,
 * rendered as text.
 */
#include "ui/ModeleLignes.h"

#include "data/FormatsAffichage.h"

ModeleLignes::ModeleLignes(QList<ColonneGrille> colonnes, QObject* parent)
    : QAbstractTableModel(parent), m_colonnes(std::move(colonnes)) {}

void ModeleLignes::setLignes(SqlRows lignes) {
    // The reset brackets tell attached views to drop their cached rows before the list is
    // replaced.
    beginResetModel();
    m_lignes = std::move(lignes);
    endResetModel();
}

int ModeleLignes::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_lignes.size());
}

int ModeleLignes::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_colonnes.size());
}

QVariant ModeleLignes::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return TexteValeur(m_lignes.at(index.row()).value(m_colonnes.at(index.column()).champ));
}

QVariant ModeleLignes::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_colonnes.size() ? m_colonnes.at(section).titre : QVariant();
    return {};
}
