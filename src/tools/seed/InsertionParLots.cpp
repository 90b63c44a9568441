/*
 * Buffers rows and sends them as one multi-row INSERT each time the batch fills, with every value
 * bound by a named placeholder. ajouter queues a row and flushes at m_lignesParLot rows, terminer
 * flushes whatever is left, and envoyer builds and runs the statement on the year connection. Each
 * column has an expression template in m_expressions, which is "?" unless setExpression replaced
 * it.
 */
#include "tools/seed/InsertionParLots.h"

#include "data/APDataModule.h"

namespace semis {

InsertionParLots::InsertionParLots(QString tableQualifiee, QStringList colonnes, int lignesParLot)
    : m_table(std::move(tableQualifiee)), m_colonnes(std::move(colonnes)), m_lignesParLot(lignesParLot) {
    // One template per column, each starting as the bare value, so that envoyer can index
    // m_expressions by column.
    for (qsizetype i = 0; i < m_colonnes.size(); ++i)
        m_expressions.append(QStringLiteral("?"));
}

void InsertionParLots::ajouter(const QVariantList& valeurs) {
    Q_ASSERT(valeurs.size() == m_colonnes.size());
    m_attente.append(valeurs);
    ++m_total;
    if (m_attente.size() >= m_lignesParLot)
        envoyer();
}

void InsertionParLots::terminer() {
    if (!m_attente.isEmpty())
        envoyer();
}

void InsertionParLots::envoyer() {
    QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (");
    for (qsizetype c = 0; c < m_colonnes.size(); ++c)
        sql += (c ? QStringLiteral(", `") : QStringLiteral("`")) + m_colonnes[c] + QLatin1Char('`');
    sql += QStringLiteral(") VALUES ");
    SqlParams valeurs;
    valeurs.reserve(m_attente.size() * m_colonnes.size());
    for (qsizetype l = 0; l < m_attente.size(); ++l) {
        sql += l ? QStringLiteral(", (") : QStringLiteral("(");
        for (qsizetype c = 0; c < m_colonnes.size(); ++c) {
            // Placeholder names count over the whole statement, not per row: with three columns,
            // the second row's first value is bound as :v3.
            const QString nom = QStringLiteral("v%1").arg(valeurs.size());
            QString expression = m_expressions[c];
            // Every "?" of the template becomes the placeholder, so "SHA1(?)" for the fourth value
            // turns into "SHA1(:v3)".
            sql += (c ? QStringLiteral(", ") : QString()) + expression.replace(QLatin1Char('?'), QLatin1Char(':') + nom);
            valeurs.append({nom, m_attente[l][c]});
        }
        sql += QLatin1Char(')');
    }
    TAPDataModule::instance().execute(Connexion::Annee, sql, valeurs);
    // m_total is unaffected, so it counts rows queued rather than statements sent.
    m_attente.clear();
}

}  // namespace semis
