#pragma once

#include <QHBoxLayout>
#include <QList>
#include <QPushButton>

// Small pieces of the windows' layouts.

inline QPushButton* CreerBouton(QWidget* parent, const QString& texte, const QString& nom) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setObjectName(nom);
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
