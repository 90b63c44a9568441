#pragma once

#include <QStringList>

class QWidget;

// What a user cannot read whole in a window as it is shown: each visible
// label, button, check box, radio button, group box title, tab, header
// section, status bar panel, drop-down list and week grid cell whose text
// is wider (or taller) than its room, unless it is word-wrapped into a
// room that holds it or, for a grid cell that must stay small, its tooltip
// holds the whole text; each text box narrower than twenty characters (or
// its length); each font under 8 points; each check list whose check boxes
// touch from one row to the next. One "objectName: text (why)" a finding.
QStringList TextesCoupes(QWidget* fenetre);

// Points under which a text is not readable any more.
inline constexpr double kPointsLisibles = 8.0;
