/*
 * Applies the program's field behaviours to a form that setupUi has built. PreparerFormulaire
 * walks the window's children by type and, from each one's maxLength or dynamic properties, adds a
 * character limit, typing in capitals, a relative font size or the date and time format;
 * SaisieEnMajuscules is the capital typing it hooks to a line edit.
 */
#include "ui/Formulaire.h"

#include "ui/ChampDate.h"
#include "ui/LimiteSaisie.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// Qt's maximum length when none is set.
constexpr int kSansLimite = 32767;

}  // namespace

void SaisieEnMajuscules(QLineEdit* saisie) {
    QObject::connect(saisie, &QLineEdit::textChanged, saisie, [saisie](const QString& texte) {
        const QString capitales = texte.toUpper();
        // The textChanged fired by setText below finds the text already in capitals and stops
        // here, so the handler runs only one extra time.
        if (capitales == texte)
            return;
        // setText moves the cursor to the end, so it is put back and typing in the middle of the
        // text carries on in place.
        const int curseur = saisie->cursorPosition();
        saisie->setText(capitales);
        saisie->setCursorPosition(curseur);
    });
}

void PreparerFormulaire(QWidget* fenetre) {
    for (QLineEdit* saisie : fenetre->findChildren<QLineEdit*>()) {
        // A maxLength left at Qt's default means no limit; a field that LongueurSaisie already
        // reports as limited keeps its limit.
        if (saisie->maxLength() != kSansLimite && LongueurSaisie(saisie) == 0)
            LimiterSaisie(saisie, saisie->maxLength());
        if (saisie->property("majuscules").toBool())
            SaisieEnMajuscules(saisie);
    }
    for (QComboBox* liste : fenetre->findChildren<QComboBox*>())
        if (const int longueur = liste->property("longueur").toInt(); longueur > 0 && liste->lineEdit())
            LimiterSaisie(liste->lineEdit(), longueur);
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (const QVariant ecart = w->property("ecartPolice"); ecart.isValid()) {
            QFont police = w->font();
            police.setPointSize(police.pointSize() + ecart.toInt());
            w->setFont(police);
        }
    }
    for (QDateEdit* date : fenetre->findChildren<QDateEdit*>())
        PreparerChampDate(date);
    for (QTimeEdit* heure : fenetre->findChildren<QTimeEdit*>())
        PreparerChampHeure(heure);
}
