#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGrilleSql;
class TListeRecherche;

// The class chooser. What a double click (or Enter) does depends on the
// mode: 1 changes the teacher of one of the class's lessons, 2 prints the
// class's schedule, 3 prints the progression of its lessons. Teacher
// accounts see only their own classes in modes 2 and 3.
class TSelectCls : public QDialog {
    Q_OBJECT
public:
    explicit TSelectCls(QWidget* parent = nullptr);

    static void Ouvrir(QWidget* parent, int appel, bool focusable = true);
    // The caption after the application title, by mode.
    static QString SuffixeTitre(int appel);

    int Appel = 1;
    QString Code_niveau;
    bool IsFocusable = false;

    TListeRecherche* Liste;
    QGroupBox* RadioGroup1;
    QLineEdit* Edit1;
    QComboBox* ComboBoxRechercheNiveau;
    TGrilleSql* Dbgrid1;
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
    QList<int> m_departementsAnimes;  // of a teacher account that heads departments
};
