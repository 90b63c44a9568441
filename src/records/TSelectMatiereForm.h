#pragma once

#include "data/SqlRow.h"

#include <QDialog>
#include <QList>

#include <optional>

class QLineEdit;
class QPushButton;
class TGrilleSql;
class TListeRecherche;

// The lessons taught in one class, each with its teacher and usual room. A
// double click (or Enter, or "Sélectionner") acts on the chosen lesson by
// mode: 1 changes its teacher, 2 prints its progression. A teacher account
// printing progressions sees only its own lessons of the class, or every
// lesson of the departments it heads.
class TSelectMatiereForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectMatiereForm(QWidget* parent = nullptr);

    // What the class chooser calls once the class has lessons: the window in
    // its mode for the class, loaded, titled and shown modally.
    static void Ouvrir(QWidget* parent, int appel, const QString& codeClasse);
    // The caption after the application title, by mode.
    static QString SuffixeTitre(int appel);

    int Appel = 1;  // 1 teacher change, 2 progression
    QString CodeClasse;

    TListeRecherche* Liste;
    QLineEdit* EditRecherche;
    TGrilleSql* DBGrid1;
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
