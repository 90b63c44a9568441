#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace semis {

// Inserts rows in multi-row INSERT statements of `lignesParLot` rows, every
// value bound. The caller holds the transaction. Column names and the
// qualified table name are the seeder's own fixed texts.
class InsertionParLots {
public:
    InsertionParLots(QString tableQualifiee, QStringList colonnes, int lignesParLot = 500);
    ~InsertionParLots() = default;

    // `valeurs` in the order of the columns; a column may be written as an
    // SQL expression of its value ("SHA1(?)"), see setExpression.
    void ajouter(const QVariantList& valeurs);
    // Sends the rows still waiting. Must be called before the commit.
    void terminer();

    // Wraps the value of a column in an expression, "?" standing for it.
    void setExpression(int colonne, const QString& expression) { m_expressions[colonne] = expression; }
    int lignes() const { return m_total; }

private:
    void envoyer();

    QString m_table;
    QStringList m_colonnes;
    QStringList m_expressions;
    int m_lignesParLot;
    QList<QVariantList> m_attente;
    int m_total = 0;
};

}  // namespace semis
