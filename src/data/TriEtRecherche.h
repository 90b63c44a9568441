#pragma once

#include "data/SqlRow.h"

#include <QList>
#include <QString>

// Pieces of the list statements that depend on what the user typed or
// clicked. Typed text is never spliced: it becomes a bound LIKE pattern.
// Sort columns come from a fixed list per window, so a clicked title can
// only ever put a known expression into ORDER BY.

// The typed text with '\', '%' and '_' escaped, so that each matches itself
// under LIKE (the server's default escape character is '\').
QString EchapperLike(const QString& texte);
// "text%": names that start with the text.
QString MotifDebut(const QString& texte);
// "%text%": names that contain the text.
QString MotifContient(const QString& texte);

// A statement with its bound values.
struct RequeteListe {
    QString sql;
    SqlParams params;
};

// Appends the search line of a list: `egal` + ":texte" bound to the text
// for an exact match, otherwise `like` + ":texte" bound to `motif`.
void AjouterRecherche(RequeteListe& requete, const QString& egal, const QString& like, const QString& texte,
                      bool exact, const QString& motif);

// One sortable column of a list: the field name of the grid column (the
// value a title click puts in `Trich`), the SQL expression it sorts by and
// the tie-breakers written after the direction.
struct TriPermis {
    QString champ;
    QString expression;
    QString suffixe;
};

// The sort state of a list: the column and the direction. A title click on
// a column toggles the direction ("ASC" unless it is "ASC", then "DESC").
class Tri {
public:
    Tri(QList<TriPermis> permis, const QString& champ, const QString& sens = QStringLiteral("ASC"));

    const QString& Trich() const { return m_champ; }
    const QString& Trisens() const { return m_sens; }
    // False (nothing changes) for a column that is not sortable.
    bool Cliquer(const QString& champ);
    void Definir(const QString& champ, const QString& sens);
    bool EstTriable(const QString& champ) const;
    // Whether a title was clicked since the list opened (some lists have
    // no order before that).
    bool Clique() const { return m_clique; }

    // expression + " " + direction + tie-breakers, for "ORDER BY ..."; empty
    // for a list without sortable columns.
    QString Clause() const;

private:
    const TriPermis* trouver(const QString& champ) const;

    QList<TriPermis> m_permis;
    QString m_champ;
    QString m_sens;
    bool m_clique = false;
};
