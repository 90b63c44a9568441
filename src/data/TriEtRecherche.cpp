/*
 * Builds the parts of list statements that depend on user input. Typed text is escaped and wrapped
 * into LIKE patterns, which AjouterRecherche binds as :texte. Tri keeps the sort column and
 * direction, chosen only from its fixed TriPermis list. Every lookup goes through trouver, so
 * Clause can only put a declared expression into ORDER BY.
 */
#include "data/TriEtRecherche.h"

QString EchapperLike(const QString& texte) {
    QString echappe;
    // Room for a few escapes; a text needing more simply grows the string.
    echappe.reserve(texte.size() + 4);
    for (const QChar c : texte) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            echappe += QLatin1Char('\\');
        echappe += c;
    }
    return echappe;
}

QString MotifDebut(const QString& texte) {
    return EchapperLike(texte) + QLatin1Char('%');
}

QString MotifContient(const QString& texte) {
    return QLatin1Char('%') + EchapperLike(texte) + QLatin1Char('%');
}

void AjouterRecherche(RequeteListe& requete, const QString& egal, const QString& like, const QString& texte,
                      bool exact, const QString& motif) {
    // The trailing newline lets any clause appended after this one start on its own line.
    requete.sql += (exact ? egal : like) + QStringLiteral(":texte\n");
    requete.params.append({QStringLiteral("texte"), exact ? texte : motif});
}

Tri::Tri(QList<TriPermis> permis, const QString& champ, const QString& sens) : m_permis(std::move(permis)) {
    Definir(champ, sens);
}

const TriPermis* Tri::trouver(const QString& champ) const {
    for (const TriPermis& p : m_permis)
        if (p.champ.compare(champ, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

bool Tri::EstTriable(const QString& champ) const {
    return trouver(champ) != nullptr;
}

void Tri::Definir(const QString& champ, const QString& sens) {
    const TriPermis* p = trouver(champ);
    // An unknown column falls back to the first permitted one: with permis [nom, prenom],
    // Definir("xyz", "desc") gives "nom" and "DESC". An empty list leaves no column.
    m_champ = p ? p->champ : m_permis.isEmpty() ? QString() : m_permis.first().champ;
    m_sens = sens.compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC")
                                                                             : QStringLiteral("ASC");
}

bool Tri::Cliquer(const QString& champ) {
    const TriPermis* p = trouver(champ);
    if (!p)
        return false;
    m_champ = p->champ;
    m_clique = true;
    // The direction is kept across a change of column, so clicking a new column after "ASC" sorts
    // it "DESC".
    m_sens = m_sens == QStringLiteral("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC");
    return true;
}

QString Tri::Clause() const {
    const TriPermis* p = trouver(m_champ);
    if (!p)
        return {};
    // With expression "p.nom" and suffixe ", p.prenom" this gives "p.nom ASC, p.prenom". The
    // suffix is appended as is, so it must start with its own separator.
    return p->expression + QLatin1Char(' ') + m_sens + p->suffixe;
}
