#include "ui/LimiteSaisie.h"

#include <QLineEdit>

#include <algorithm>

qsizetype NombreCaracteres(const QString& texte) {
    qsizetype n = texte.size();
    for (qsizetype i = 1; i < texte.size(); ++i)
        if (texte.at(i).isLowSurrogate() && texte.at(i - 1).isHighSurrogate())
            --n;
    return n;
}

namespace {

// Index of the UTF-16 unit that starts the character before `position`.
qsizetype caractereAvant(const QString& texte, qsizetype position) {
    --position;
    if (position > 0 && texte.at(position).isLowSurrogate() && texte.at(position - 1).isHighSurrogate())
        --position;
    return position;
}

// Index of the UTF-16 unit after the character that starts at `position`.
qsizetype caractereApres(const QString& texte, qsizetype position) {
    ++position;
    if (position < texte.size() && texte.at(position).isLowSurrogate() && texte.at(position - 1).isHighSurrogate())
        ++position;
    return position;
}

}  // namespace

QString TronquerCaracteres(const QString& texte, qsizetype longueur) {
    qsizetype fin = 0;
    for (qsizetype n = 0; n < longueur && fin < texte.size(); ++n)
        fin = caractereApres(texte, fin);
    return texte.left(fin);
}

ValidateurLongueur::ValidateurLongueur(int longueur, QObject* parent) : QValidator(parent), m_longueur(longueur) {}

QValidator::State ValidateurLongueur::validate(QString& texte, int& curseur) const {
    qsizetype exces = NombreCaracteres(texte) - m_longueur;
    if (exces > 0) {
        // What was just typed or pasted sits before the cursor: drop its
        // last characters, as QLineEdit does at its own maximum. Then cut
        // the end if that was not enough (text set with the cursor early).
        qsizetype debut = std::clamp<qsizetype>(curseur, 0, texte.size());
        const qsizetype fin = debut;
        for (; exces > 0 && debut > 0; --exces)
            debut = caractereAvant(texte, debut);
        texte.remove(debut, fin - debut);
        texte = TronquerCaracteres(texte, m_longueur);
        curseur = int(std::min<qsizetype>(debut, texte.size()));
    }
    return m_format ? m_format->validate(texte, curseur) : Acceptable;
}

void ValidateurLongueur::fixup(QString& texte) const {
    if (m_format)
        m_format->fixup(texte);
    texte = TronquerCaracteres(texte, m_longueur);
}

namespace {

ValidateurLongueur* limiteDe(const QLineEdit* saisie) {
    return qobject_cast<ValidateurLongueur*>(const_cast<QValidator*>(saisie->validator()));
}

}  // namespace

void LimiterSaisie(QLineEdit* saisie, int longueur) {
    // Qt's own maximum only bounds what one paste brings in (a character is
    // at most two units); the validator holds the limit.
    saisie->setMaxLength(2 * longueur);
    if (ValidateurLongueur* limite = limiteDe(saisie)) {
        limite->setLongueur(longueur);
    } else {
        limite = new ValidateurLongueur(longueur, saisie);
        limite->setFormat(saisie->validator());
        saisie->setValidator(limite);
    }
    if (NombreCaracteres(saisie->text()) > longueur)
        saisie->setText(TronquerCaracteres(saisie->text(), longueur));
}

void FormatSaisie(QLineEdit* saisie, QValidator* format) {
    if (!format->parent())
        format->setParent(saisie);
    if (ValidateurLongueur* limite = limiteDe(saisie))
        limite->setFormat(format);
    else
        saisie->setValidator(format);
}

int LongueurSaisie(const QLineEdit* saisie) {
    const ValidateurLongueur* limite = limiteDe(saisie);
    return limite ? limite->longueur() : 0;
}
