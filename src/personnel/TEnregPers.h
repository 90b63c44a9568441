#pragma once

#include "data/SqlRow.h"

#include <QByteArray>
#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace Ui {
class TEnregPers;
}

// A staff member's record: identity, career and contact, and a portrait,
// keyed by a registration number the program generates.
class TEnregPers : public QDialog {
    Q_OBJECT
public:
    explicit TEnregPers(QWidget* parent = nullptr);
    ~TEnregPers() override;

    // From the main menu: a new record, no status, grade or function chosen.
    static void OuvrirDepuisMenu(QWidget* parent);

    // The three ways the record opens; each loads the lists first. False
    // (after an error box) when the server could not be read.
    bool PreparerCreation(bool depuisListe);
    bool PreparerModification(const SqlRow& ligne);

    bool Edit = false;
    bool PhotoValide = false;
    QByteArray Photo;  // the bitmap shown, when it is the staff member's own
    // The number the last save wrote (another than the one shown when that
    // one was given elsewhere meanwhile).
    QString MatriculeEnregistre;

    QTabWidget* PageControl1;
    QLineEdit* EditMatricule;
    QComboBox* ComboBoxCivilite;
    QLineEdit* EditNom;
    QLineEdit* EditPrenom;
    QLineEdit* EditNationalite;
    QLineEdit* EditCNI;
    QDateEdit* DateNaissance;
    QComboBox* ComboBoxSituation;
    QLineEdit* EditMatriculeProfessionnel;
    QComboBox* ComboBoxStatut;
    QComboBox* ComboBoxGrade;
    QLineEdit* EditSpecialite;
    QComboBox* ComboBoxDepartement;
    QPushButton* BitBtnAjouterDepartement;
    QComboBox* ComboBoxFonction;
    QComboBox* ComboBoxDiplome;
    QDateEdit* DateEntreeAdministration;
    QDateEdit* DateNomination;
    QDateEdit* DatePriseService;
    QLineEdit* EditTelephone;
    QPlainTextEdit* MemoAdresse;
    QLabel* ImagePhoto;
    QPushButton* BitBtnChargerPhoto;
    QPushButton* BitBtnSupprimerPhoto;
    QPushButton* BitBtnEnregistrer;
    QPushButton* BitBtnFermer;

public slots:
    void BitBtnEnregistrerClick();
    void BitBtnChargerPhotoClick();
    void BitBtnSupprimerPhotoClick();
    void BitBtnAjouterDepartementClick();

private:
    void chargerListes(bool gradeVide);
    void viderChamps(const QDate& aujourdhui);
    void afficherPhoto();
    void ecrire();
    // Inside the save: the record must still be there (locked until commit).
    void verrouillerFiche(const QString& matricule);
    // Inserts the `personne` row under a free number; returns the number.
    QString inscrirePersonne(const SqlParams& personne);

    // The form of TEnregPers.ui: the public controls above point into it.
    std::unique_ptr<Ui::TEnregPers> ui;
};

// The stored portrait of `matricule`: nothing when it has no `photos` row
// or a null picture. Throws DbError.
std::optional<QByteArray> PhotoDuPersonnel(const QString& matricule);
