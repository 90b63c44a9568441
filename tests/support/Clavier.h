#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Driving a window from the keyboard alone, with real key events sent to the
// widget that has the focus.
namespace clavier {

// Shows the window and makes it the active one, so that keys reach it;
// false when it never became active.
bool Activer(QWidget* fenetre);

// How a widget is named in a focus walk: its objectName, or for an unnamed
// button (a radio of a group) its parent's name, "/" and its text.
QString Nom(const QWidget* w);

// Gives `premier` the focus and presses Tab until the focus comes back to
// it: the names of the widgets visited, from `premier`. A widget that keeps
// the focus for several presses (the sections of a date) counts once; a
// walk that loses the focus or never comes back ends with "?".
QStringList ParcoursTabulation(QWidget* premier);

// Presses a key on the widget that has the focus.
void Appuyer(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);

// The name of the widget that has the focus ("" when none).
QString Focus();

}  // namespace clavier
