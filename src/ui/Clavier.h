#pragma once

#include <QList>
#include <QString>

class QKeyEvent;
class QLayout;
class QWidget;

// Keyboard paths shared by the windows.

// Puts the widgets in this Tab order, one after the other. A widget that
// takes no focus itself (a group of radio buttons) stands for the widgets
// inside it that do, in their own order.
void OrdonnerTabulation(const QList<QWidget*>& ordre);

// Tab order of the widgets of a layout as they are laid out, left to right
// and top to bottom (the nested layouts included), then `apres`.
void OrdonnerTabulation(const QLayout* disposition, const QList<QWidget*>& apres = {});

// Shift+F10, the keyboard's way to the pop-up menu that the right button
// opens.
bool ToucheMenuContextuel(const QKeyEvent* touche);
