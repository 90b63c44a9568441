#pragma once

#include "model/TCEnseignant.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The lesson log entry of one teacher for one day: the teacher's current
// courses of that weekday in one room and for one lesson, ordered by slot,
// leaving out those already recorded for the date; the ticked ones are
// saved as one entry with its summary. The window stays open for the next
// entry.
class TSaisirCahierDeTexte : public QDialog {
    Q_OBJECT
public:
    explicit TSaisirCahierDeTexte(QWidget* parent = nullptr);

    // Opens the window for the teacher (a teacher account's own login, or
    // the teacher chosen in the chooser). A matricule that no staff member
    // has is told in an error box and nothing opens.
    static void Ouvrir(QWidget* parent, const QString& matricule);

    // Prepares the window for the teacher; false (after an error box) when
    // no staff member has that matricule or the server cannot be read.
    bool initElements(const QString& Enseignant);

    std::optional<TCEnseignant> CEnseignant;
    QString JourDeLaSemaine;

    QLabel* LabelTitre;
    QDateEdit* DateTimePickerDate;
    QComboBox* ComboBoxSalle;
    QComboBox* ComboBoxLecon;
    QListWidget* CheckListBoxCours;
    QPlainTextEdit* MemoResume;
    QPushButton* BitBtnEnregistrer;
    QPushButton* BitBtnFermer;

public slots:
    void DateTimePickerDateChange();
    void ComboBoxSalleChange();
    void ComboBoxLeconChange();
    void BitBtnEnregistrerClick();

private:
    // Steps shared by the opening and a change of date: day name, rooms,
    // lessons and courses.
    void ChargerJour();
    void ChargerLecons();
    void ChargerCours();
    QDate Aujourdhui() const;
};
