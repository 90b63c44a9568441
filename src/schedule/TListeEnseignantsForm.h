#pragma once

#include "data/SqlRow.h"
#include "ui/ChoixLigne.h"

#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class GrilleSql;
class ListeEnseignants;

// The teacher chooser. A double click (or Space) on a teacher hands its row
// (mat, nom, nom_fonction ...) to `Choix`, given by whoever opens the
// chooser; in mode 6 it hands the teacher to `ChoixAnimateur` (the
// department window) and closes. The mode gives the caption: 1 the week
// grid, 2 the printed schedule, 3 the lesson log, 4 the hours over a
// period, 5 the attendance certificate, 6 a department's head. A teacher
// account sees the staff of the departments it heads, or only itself.
class TListeEnseignantsForm : public QDialog {
    Q_OBJECT
public:
    explicit TListeEnseignantsForm(QWidget* parent = nullptr);

    static void Ouvrir(QWidget* parent, int n, ChoixLigne choix);
    // Mode 6: `choix` receives the chosen teacher, then the chooser closes.
    static void Ouvrir(QWidget* parent, int n, std::function<void(const SqlRow&)> choix);
    static QString SuffixeTitre(int n);

    int N = 1;
    ChoixLigne Choix;
    // Mode 6: receives the chosen teacher's row (mat, nom, pnom ...).
    std::function<void(const SqlRow&)> ChoixAnimateur;

    ListeEnseignants* Liste;
    QGroupBox* RadioGroup1;
    QLineEdit* Edit1;
    QComboBox* ComboBoxDepartement;
    GrilleSql* DBGrid1;
    QPushButton* BitBtn4;

    void Initialiser(int n);
    QString Trich() const;
    QString Trisens() const;

public slots:
    void RafraichirTab();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<int> m_departementsAnimes;
};
