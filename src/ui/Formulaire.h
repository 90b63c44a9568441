#pragma once

class QLineEdit;
class QWidget;

// The windows drawn in Qt Designer (a .ui file beside the window's .cpp,
// compiled by AUTOUIC) hold their layout, captions, tab order and field
// limits in the form. What the program's fields do beyond Qt's own
// properties is given to them here, once setupUi has built the form:
//  - a QLineEdit's "maxLength" is its column's limit in characters: it
//    becomes LimiterSaisie's limit, which counts characters as the database
//    does and never keeps half of one;
//  - the dynamic property "longueur" (int) does the same for the text of an
//    editable QComboBox;
//  - the dynamic property "majuscules" (bool) makes a QLineEdit type in
//    capitals;
//  - the dynamic property "ecartPolice" (int) makes a widget's font that
//    many points larger than the one it inherits (Designer only knows
//    absolute sizes, and the program's font is the system's);
//  - every QDateEdit and QTimeEdit gets the program's format and typing
//    (see ChampDate.h).
// Called once, right after setupUi, before the window adds widgets of its
// own (a field that already has a limit keeps it).
void PreparerFormulaire(QWidget* fenetre);

// Keeps what is typed in `saisie` in capitals, the cursor where it was.
void SaisieEnMajuscules(QLineEdit* saisie);
