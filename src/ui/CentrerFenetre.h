#pragma once

class QWidget;

// Moves a window to the centre of its screen: left = (screen width - window
// width) / 2 and top = (screen height - window height) / 2, rounded toward
// zero. Does nothing without a window.
void CentrerFenetre(QWidget* fenetre);
