/*
 * Sends real key events to whichever widget has the focus and names widgets for focus walks.
 * ParcoursTabulation relies on Nom and Appuyer to record the Tab order.
 */
#include "support/Clavier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QtTest>

namespace clavier {

bool Activer(QWidget* fenetre) {
    fenetre->show();
    fenetre->activateWindow();
    return QTest::qWaitForWindowActive(fenetre);
}

QString Nom(const QWidget* w) {
    if (!w)
        return {};
    if (!w->objectName().isEmpty())
        return w->objectName();
    const auto* bouton = qobject_cast<const QAbstractButton*>(w);
    const QString parent = w->parentWidget() ? w->parentWidget()->objectName() : QString();
    // An unnamed radio "&Oui" in a group named "groupe" reads "groupe/Oui"; an unnamed widget that
    // is not a button reads "parent/".
    return parent + QLatin1Char('/') + (bouton ? bouton->text().remove(QLatin1Char('&')) : QString());
}

QString Focus() {
    return Nom(QApplication::focusWidget());
}

void Appuyer(int touche, Qt::KeyboardModifiers modificateurs) {
    QWidget* cible = QApplication::focusWidget();
    if (!cible) {
        QFAIL("no widget has the focus");
        return;
    }
    QTest::keyClick(cible, Qt::Key(touche), modificateurs);
}

QStringList ParcoursTabulation(QWidget* premier) {
    premier->setFocus(Qt::TabFocusReason);
    QStringList noms{Nom(QApplication::focusWidget())};
    // When setFocus did not land on premier (hidden or not focusable), the walk stops at once with
    // "?".
    if (QApplication::focusWidget() != premier)
        return noms << QStringLiteral("?");
    // Far more presses than any window has fields (and date sections).
    bool parti = false;
    for (int i = 0; i < 200; ++i) {
        Appuyer(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == premier && parti)
            return noms;
        if (!focus)
            return noms << QStringLiteral("?");
        // Focus resting on premier before it ever left (a date's sections) does not end the walk;
        // only a return after leaving does.
        parti = parti || focus != premier;
        // Consecutive visits to one widget collapse into one name.
        if (Nom(focus) != noms.last())
            noms.append(Nom(focus));
    }
    return noms << QStringLiteral("?");
}

}  // namespace clavier
