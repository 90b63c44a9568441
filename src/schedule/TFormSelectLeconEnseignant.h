#pragma once

#include "data/SqlRow.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class GrilleSql;
class ListeEnseignants;

// The editor of one allocation: lesson, teacher, weekly volume and usual
// room. In add mode it stays open for the next lesson of the class.
class TFormSelectLeconEnseignant : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelectLeconEnseignant(QWidget* parent = nullptr);

    static void OuvrirAjout(QWidget* parent, const QString& codeClasse);
    // `ligne` is a row of the allocation list (id_classe_lecon, lecon,
    // codeLecon, mat, nom_salle, volume_horaire_hebdomadaire).
    static void OuvrirModification(QWidget* parent, const SqlRow& ligne);

    int IDClasseLecon = -1;
    int NumDepartement = 0;
    QString CodeClasse;
    QString CodeLecon;
    bool Edit = false;

    QComboBox* ComboBoxLecon;
    QComboBox* ComboBoxRecherche;
    QLineEdit* EditRecherche;
    QComboBox* ComboBoxDepartement;
    GrilleSql* DBGrid1;
    QComboBox* ComboBoxSalle;
    QCheckBox* CheckBoxSameRoom;
    QLineEdit* JvValidateEditVolumeHoraire;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    ListeEnseignants* Liste;

    void PreparerAjout(const QString& codeClasse);
    void PreparerModification(const SqlRow& ligne);
    QString Trich() const;
    QString Trisens() const;

public slots:
    void RafraichirTab();
    void LoadLecon();
    void FreeComboboxLecon();
    void BitBtn1Click();

private:
    void chargerCommun();
};
