#pragma once

#include <QString>

class QDateEdit;
class QTimeEdit;
class QWidget;

// The date and time fields of every window, set up one way: named, shown in
// the program's formats (dd/MM/yyyy with a calendar, HH:mm), and typed as a
// user types a date. Digits fill the field from the part under the cursor
// onwards, each part moving on to the next once full ("02102026" or
// "02/10/2026" give 2 October 2026; "2/10/26" too); a separator closes the
// part being typed, and is skipped right after a part that closed itself.
// The value changes once, when the typing is complete (the last part full,
// or Enter, Tab, a click or a shortcut), so a window that reacts to the
// change never sees half a date. Backspace takes back a digit, Escape the
// whole typing; the arrow keys and the calendar work as usual. A typing
// that makes no date (31/02) leaves the field as it was.
QDateEdit* CreerChampDate(QWidget* parent, const QString& nom);
QTimeEdit* CreerChampHeure(QWidget* parent, const QString& nom);
// The same set-up for a field a Designer form has built and named.
void PreparerChampDate(QDateEdit* date);
void PreparerChampHeure(QTimeEdit* heure);
