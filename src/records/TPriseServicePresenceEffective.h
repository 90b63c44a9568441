#pragma once

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Prints a staff member's attestation of effective presence or his
// certificate of taking up or resuming duty. Each kind has its running
// number in the school's settings; the next one is proposed and may be
// overtyped to restart the sequence.
class TPriseServicePresenceEffective : public QDialog {
    Q_OBJECT
public:
    explicit TPriseServicePresenceEffective(QWidget* parent = nullptr);

    // What the teacher chooser's presence mode calls.
    static void Ouvrir(QWidget* parent, const QString& matricule, const QString& fonction);
    // State of the window at its opening: the staff member, his function,
    // "Pris", the posting label and the next number of the attestations.
    void Initialiser(const QString& matricule, const QString& fonction);

    QString Matricule_Enseignant;
    QString NomChamp = QStringLiteral("last_num_ap");

    QGroupBox* RadioGroupDocument;
    QButtonGroup* Document;
    QGroupBox* RadioGroupTypePrise;
    QButtonGroup* TypePrise;
    QGroupBox* GroupeAffectation;
    QGroupBox* RadioGroupTypeAffectation;
    QButtonGroup* TypeAffectation;
    QLabel* LabelNumeroArreteDecisionNote;
    QLineEdit* EditNumeroAffectation;
    QLineEdit* EditFonction;
    QLineEdit* EditNumeroDocument;
    QDateEdit* DateTimePickerDatePriseService;
    QPushButton* BitBtnImprimer;
    QPushButton* BitBtnFermer;

    // Shows the next number of the kind chosen; false when it could not be
    // read (the error was shown).
    bool UpdateNumeroDocument();

public slots:
    void RadioGroupDocumentClick();
    void RadioGroupTypePriseClick();
    void RadioGroupTypeAffectationClick();
    void BitBtnImprimerClick();

private:
    int m_numeroPropose = 0;  // what UpdateNumeroDocument last showed
};

// Takes the running number of a document kind (`colonne`: last_num_ap,
// last_num_cp or last_num_cr) and records it, inside the caller's
// transaction. The counter row is locked while it is read, so a number is
// never given twice: when the user kept the proposed number, the number is
// the counter's next one as it stands now (another workstation may have
// printed meanwhile); a number he typed instead restarts the sequence from
// it. Numbers stop at 999999999 (the nine digits of the field): past it
// nothing is proposed and keeping the proposal is refused, so the user
// types the next number. Returns the number recorded. Throws AppError.
int PrendreNumeroDocument(const QString& colonne, int numeroSaisi, int numeroPropose);
