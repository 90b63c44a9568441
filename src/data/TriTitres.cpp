/*
 * Keeps a reference list's sort. Reinitialiser sets the opening column and "ASC", Cliquer turns
 * the direction under the chosen RegleSens, and Clause renders ORDER BY text, falling back to the
 * caller's default while no declared column is chosen.
 */
#include "data/TriTitres.h"

TriTitres::TriTitres(QList<TriPermis> permis, const QString& champInitial, RegleSens regle)
    : m_permis(std::move(permis)), m_regle(regle) {
    Reinitialiser(champInitial);
}

const TriPermis* TriTitres::trouver(const QString& champ) const {
    for (const TriPermis& p : m_permis)
        if (p.champ.compare(champ, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void TriTitres::Reinitialiser(const QString& champ) {
    const TriPermis* p = trouver(champ);
    // An undeclared or empty name leaves no column, so Clause returns its default.
    m_champ = p ? p->champ : QString();
    m_sens = QStringLiteral("ASC");
}

bool TriTitres::Cliquer(const QString& champ) {
    const TriPermis* p = trouver(champ);
    if (!p)
        return false;
    m_champ = p->champ;
    // From the opening "ASC": PremierClicMontant gives "asc" (it is not exactly "asc"), Inverser
    // gives "DESC".
    if (m_regle == RegleSens::PremierClicMontant)
        m_sens = m_sens == QStringLiteral("asc") ? QStringLiteral("desc") : QStringLiteral("asc");
    else
        m_sens = m_sens == QStringLiteral("DESC") ? QStringLiteral("asc") : QStringLiteral("DESC");
    return true;
}

QString TriTitres::Clause(const QString& defaut) const {
    const TriPermis* p = trouver(m_champ);
    if (!p)
        return defaut;
    // Uppercased because the stored spelling may be "asc" or "desc".
    return p->expression + QLatin1Char(' ') + m_sens.toUpper() + p->suffixe;
}
