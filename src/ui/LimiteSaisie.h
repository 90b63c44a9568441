#pragma once

#include <QPointer>
#include <QString>
#include <QValidator>

class QLineEdit;

// Text columns are utf8mb4 VARCHAR(n): n characters, where a character
// outside the first plane (an emoji) counts once. QLineEdit's own maximum
// counts UTF-16 units, so at the limit it would keep half of such a
// character and the server would store '?'. These limits count characters
// and never split one.

// Number of characters (code points) of `texte`.
qsizetype NombreCaracteres(const QString& texte);
// The first `longueur` characters of `texte`, never half of one.
QString TronquerCaracteres(const QString& texte, qsizetype longueur);

// Keeps a field's text within `longueur` characters: what is typed or
// pasted beyond the limit is dropped (as QLineEdit drops it at its own
// maximum), text set by the program is cut at the limit. An optional
// format validator (digits only, ...) is asked after the length.
class ValidateurLongueur : public QValidator {
    Q_OBJECT
public:
    ValidateurLongueur(int longueur, QObject* parent);

    int longueur() const { return m_longueur; }
    void setLongueur(int longueur) { m_longueur = longueur; }
    // Not owned; null for none.
    void setFormat(const QValidator* format) { m_format = format; }

    State validate(QString& texte, int& curseur) const override;
    void fixup(QString& texte) const override;

private:
    int m_longueur;
    QPointer<const QValidator> m_format;
};

// Limits `saisie` to `longueur` characters (counted as the database counts
// them). Replaces QLineEdit::setMaxLength for every field whose text is
// stored or searched.
void LimiterSaisie(QLineEdit* saisie, int longueur);
// Adds a format rule (digits only, ...) to a field without losing its limit;
// on a field without limit, simply installs `format`. The field takes
// `format` as its child when it has no parent.
void FormatSaisie(QLineEdit* saisie, QValidator* format);
// The limit in characters given by LimiterSaisie; 0 for a field without one.
int LongueurSaisie(const QLineEdit* saisie);
