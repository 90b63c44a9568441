#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QPushButton>

// Small pieces of the windows' layouts.

// A button that Enter does not press unless the window makes it the
// default one: Enter in a list's search text acts on the list instead of
// pressing whichever button Qt would pick ("Fermer").
inline QPushButton* CreerBouton(QWidget* parent, const QString& texte, const QString& nom) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setObjectName(nom);
    bouton->setAutoDefault(false);
    return bouton;
}

// The bottom row of a window: `gauche` on the left, the buttons on the right.
inline QHBoxLayout* LigneBoutons(const QList<QWidget*>& gauche, const QList<QPushButton*>& boutons) {
    auto* ligne = new QHBoxLayout;
    for (QWidget* w : gauche)
        ligne->addWidget(w);
    ligne->addStretch(1);
    for (QPushButton* b : boutons)
        ligne->addWidget(b);
    return ligne;
}
