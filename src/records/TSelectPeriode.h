#pragma once

#include "model/TCEnseignant.h"

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TImprimeHoraires;

// The period of an hours document: the detailed one of a teacher (appel 0)
// or the summary of every teacher (appel 1). It stays open after printing,
// so several periods can be printed in turn. With the summary it also
// prints the hours owed and lost over the period.
class TSelectPeriode : public QDialog {
    Q_OBJECT
public:
    explicit TSelectPeriode(QWidget* parent = nullptr);

    // From the teacher chooser (mode 4): the detailed document of that
    // teacher; an unknown matricule is told in an error box.
    static void OuvrirDetaille(QWidget* parent, const QString& matricule);
    // From the menu: the summary of every teacher.
    static void OuvrirResume(QWidget* parent);

    int appel = 0;
    std::optional<TCEnseignant> CEnseignant;

    QDateEdit* DateTimePickerDebut;
    QDateEdit* DateTimePickerFin;
    QCheckBox* CheckBoxHeureValide;
    QPushButton* BitBtnImprimer;
    // With the summary: where lessons are lost over the same period.
    QPushButton* BitBtnHeuresDues;
    QPushButton* BitBtnFermer;

    // The document `appel` names, prepared for the chosen period. Throws
    // AppError / DbError.
    std::unique_ptr<TImprimeHoraires> PreparerDocument() const;

public slots:
    void BitBtnImprimerClick();
    void BitBtnHeuresDuesClick();

private:
    // Period from the first day of the server's month to the server's date;
    // false after an error box.
    bool Initialiser(int appel);
};
