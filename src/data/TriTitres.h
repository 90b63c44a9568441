#pragma once

#include "data/TriEtRecherche.h"

#include <QList>
#include <QString>

// How a title click turns the sort direction of the reference lists.
enum class RegleSens {
    // "asc" unless the direction is exactly "asc", then "desc": the lists
    // open with "ASC", so the first click always sorts ascending.
    PremierClicMontant,
    // "ASC" or "asc" becomes "DESC", "DESC" becomes "asc".
    Inverser,
};

// The sort of a reference list as the user sees it: the column of the last
// clicked title (`Trich`, possibly none yet) and the direction (`Trisens`)
// with its exact spelling, which the click rules depend on. Only declared
// columns can be chosen, so ORDER BY only ever receives a fixed expression.
class TriTitres {
public:
    TriTitres(QList<TriPermis> permis, const QString& champInitial, RegleSens regle);

    const QString& Trich() const { return m_champ; }
    const QString& Trisens() const { return m_sens; }

    // False (nothing changes) for a column that is not declared sortable.
    bool Cliquer(const QString& champ);
    // Back to the opening state: `champ` (none when empty) and "ASC".
    void Reinitialiser(const QString& champ);

    // expression + direction + tie-breakers; `defaut` while no column is
    // chosen.
    QString Clause(const QString& defaut) const;

private:
    const TriPermis* trouver(const QString& champ) const;

    QList<TriPermis> m_permis;
    RegleSens m_regle;
    QString m_champ;
    QString m_sens = QStringLiteral("ASC");
};
