#pragma once

#include "model/TCEnseignant.h"
#include "model/TCSalle.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Correction of the summary of one lesson log entry; nothing else of the
// entry changes. Filled by the review window before it is shown.
class TModificationResumeLecon : public QDialog {
    Q_OBJECT
public:
    explicit TModificationResumeLecon(QWidget* parent = nullptr);

    int ID_Enseignement = 0;
    QString Intitule_Lecon;
    QString ListeClasse;
    TCSalle CSalle;
    QString date_enseignement;
    std::optional<TCEnseignant> CEnseignant;

    QLabel* LabelTitre;
    QPlainTextEdit* MemoResume;
    QPushButton* BitBtnEnregistrer;
    QPushButton* BitBtnFermer;

public slots:
    void BitBtnEnregistrerClick();
};
