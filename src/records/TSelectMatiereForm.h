#pragma once

#include "data/SqlRow.h"
#include "ui/ChoixLigne.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLineEdit;
class QPushButton;
class GrilleSql;
class ListeRecherche;

// The lessons taught in one class, each with its teacher and usual room. A
// double click (or Enter, or "Sélectionner") hands the chosen lesson's row
// to `Choix`, given by whoever opens the chooser. The mode gives the caption
// and what a teacher account sees: 1 every lesson (teacher change, the list
// is read again after the choice), 2 (progression) only its own lessons of
// the class, or every lesson of the departments it heads.
class TSelectMatiereForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectMatiereForm(QWidget* parent = nullptr);

    // What follows the choice of a class: the window in its mode for the
    // class, loaded, titled and shown modally; a class where no lesson is
    // taught gets a warning instead.
    static void Ouvrir(QWidget* parent, int appel, const QString& codeClasse, ChoixLigne choix);
    // The caption after the application title, by mode.
    static QString SuffixeTitre(int appel);

    int Appel = 1;  // 1 teacher change, 2 progression
    QString CodeClasse;
    ChoixLigne Choix;

    ListeRecherche* Liste;
    QLineEdit* EditRecherche;
    GrilleSql* DBGrid1;
    QPushButton* BitBtnSelectionner;
    QPushButton* BitBtnFermer;

    // Reads the restrictions of a teacher account, then loads the list.
    void Initialiser(int appel, const QString& codeClasse);

public slots:
    void Rafraichirtab();
    void DBGrid1DblClick();

private:
    QList<int> m_departementsAnimes;
};
