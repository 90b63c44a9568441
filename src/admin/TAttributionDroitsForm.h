#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

// The rights editor: an active account chosen at the top, one tick box per
// right on the pages of its tabs. The boxes edit `ListeDroit`, the codes
// the account will hold; saving applies what was ticked and unticked since
// the account was loaded to its rows of `droits` as they stand, so codes
// that no box shows, and another administrator's changes saved meanwhile,
// are kept.
class TAttributionDroitsForm : public QDialog {
    Q_OBJECT
public:
    explicit TAttributionDroitsForm(QWidget* parent = nullptr);
    // Opens the editor for the active accounts of the session's year; tells
    // the user and opens nothing when there is none.
    static void Ouvrir(QWidget* parent);

    QComboBox* ComboBoxUtilisateur;
    QTabWidget* PageControl1;
    QPushButton* BitBtnEnregistrer;
    QPushButton* BitBtnEnregistrer2;
    QPushButton* BitBtnFermer;
    QPushButton* BitBtnFermer2;

    QStringList ListeDroit;
    bool Initialized = false;
    QString AncienneDroits;
    QString NouveauxDroits;

    // The box named `nom` (code boxes and select-all boxes alike).
    QCheckBox* Case(const QString& nom) const { return m_cases.value(nom); }
    // Every box that stands for `code` (two for NOTE_IMPRESSION).
    QList<QCheckBox*> CasesDuCode(const QString& code) const { return m_casesParCode.values(code); }

    void UpdateRights(const QString& Login);
    void SwitchInitializedTo(bool Value) { Initialized = Value; }

public slots:
    // One handler for every code box: its code and its dependency row.
    void CaseDroitClick(QCheckBox* caseDroit);
    // The select-all box of a page: each box of the page in turn, as if clicked.
    void ToutSelectionnerClick(QCheckBox* toutSelectionner);
    void ComboBoxUtilisateurChange();
    void BitBtnEnregistrerClick();

private:
    QWidget* construirePage(int indexPage);
    void cocher(const QString& code, bool coche);
    void rendreIndetermine(QCheckBox* caseDroit);

    QStringList m_droitsLus;  // the account's codes as last loaded
    QHash<QString, QCheckBox*> m_cases;
    QMultiHash<QString, QCheckBox*> m_casesParCode;
    QHash<QCheckBox*, QCheckBox*> m_toutSelectionnerDe;  // code box -> its page's select-all box
    QHash<QCheckBox*, int> m_pageDe;                      // select-all box -> page index
};
