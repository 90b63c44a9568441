#pragma once

#include "ui/ChoixLigne.h"

#include <QDialog>
#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class GrilleSql;
class ListeRecherche;
struct RequeteListe;

namespace Ui {
class TSelectCls;
}

// The class chooser. A double click (or Enter) hands the chosen class's row
// (code, lib, niveau) to `Choix`, given by whoever opens the chooser. The
// mode gives the caption and what a teacher account sees: 1 every class
// (teacher change), 2 the classes it heads (printed schedules), 3 the classes
// it teaches or where its departments' lessons are taught (progression).
class TSelectCls : public QDialog {
    Q_OBJECT
public:
    explicit TSelectCls(QWidget* parent = nullptr);
    ~TSelectCls() override;

    static void Ouvrir(QWidget* parent, int appel, ChoixLigne choix, bool focusable = true);
    // The caption after the application title, by mode.
    static QString SuffixeTitre(int appel);

    int Appel = 1;
    QString Code_niveau;
    bool IsFocusable = false;
    ChoixLigne Choix;

    ListeRecherche* Liste;
    QGroupBox* RadioGroup1;
    QLineEdit* Edit1;
    QComboBox* ComboBoxRechercheNiveau;
    GrilleSql* Dbgrid1;
    QPushButton* BitBtn4;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;

    // Levels, search kind "Libellé", list loaded; the restrictions of a
    // teacher account are read once here.
    void Initialiser(int appel);
    QString Trich() const;
    QString Trisens() const;

public slots:
    void Rafraichirtab();
    void RadioGroup1Click(int index);
    void Dbgrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The list's statement for its search kind, text and sort, restricted
    // for a teacher account by the mode.
    RequeteListe requete(const ListeRecherche& liste) const;

    std::unique_ptr<Ui::TSelectCls> ui;  // the layout (TSelectCls.ui)
    QList<int> m_departementsAnimes;  // of a teacher account that heads departments
};
