#pragma once

#include <QByteArray>
#include <QDialog>
#include <QHash>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class TParametresEtablissementF;
}

// The school's identity in its single `configuration` row: names, mottos,
// address, authorities, head of school, codes, pupils' ages, logo and the
// head's signature. The French name and the year are shown only.
class TParametresEtablissementF : public QDialog {
    Q_OBJECT
public:
    explicit TParametresEtablissementF(QWidget* parent = nullptr);
    ~TParametresEtablissementF() override;

    // Reads the row into the controls; false (after the error box) when it
    // cannot be read.
    bool Charger();
    static void Ouvrir(QWidget* parent, const QString& titre);

    // True for "aaaa/aaaa" with the second year the first plus one.
    static bool CheckSession(const QString& texte);

    QLineEdit* EditNomEtablissementFrancais;
    QLineEdit* EditNomEtablissementAnglais;
    QLineEdit* EditDeviseFrancias;
    QLineEdit* EditDeviseAnglais;
    QLineEdit* EditBoitePostale;
    QLineEdit* EditTelephone;
    QLineEdit* EditFax;
    QLineEdit* EditAdresse;
    QLineEdit* EditLocalisation;
    QLineEdit* EditVille;
    QComboBox* ComboBoxPrefixeRegion;
    QLineEdit* EditRegionFr;
    QLineEdit* EditRegionEn;
    QComboBox* ComboBoxPrefixeDepartement;
    QLineEdit* EditDepartementFr;
    QLineEdit* EditDepartementEn;
    QLineEdit* EditSession;
    QComboBox* ComboBoxCiviliteResponsableEtablissement;
    QLineEdit* EditResponsableEtablissement;
    QComboBox* ComboBoxPrefixeQualiteResponsableEtablissement;
    QComboBox* ComboBoxQualiteResponsableEtablissement;
    QLineEdit* EditCodeEtablissement;
    QLineEdit* EditCodeCentre;
    QLineEdit* JvValidateEditAgeMin;
    QLineEdit* JvValidateEditAgeMax;
    QLabel* ImageLogo;
    QLabel* ImageSignature;
    QPushButton* ButtonChargerLogo;
    QPushButton* ButtonSupprimerLogo;
    QPushButton* ButtonChargerSignature;
    QPushButton* ButtonSupprimerSignature;
    QPushButton* ButtonEnregistrer;
    QPushButton* ButtonFermer;

    // The pictures shown, as they will be stored.
    QByteArray Logo;
    QByteArray Signature;

public slots:
    void ButtonEnregistrerClick();
    void ButtonChargerLogoClick();
    void ButtonSupprimerLogoClick();
    void ButtonChargerSignatureClick();
    void ButtonSupprimerSignatureClick();

private:
    enum class Image { Logo, Signature };
    void montrer(Image image, const QByteArray& octets);
    void charger(Image image);
    void supprimer(Image image);
    // The collected validation messages, one per line; empty when valid.
    QString refus() const;

    // The form of TParametresEtablissementF.ui: the public controls above point into it.
    std::unique_ptr<Ui::TParametresEtablissementF> ui;
    // Column -> control text, for the columns saved as typed.
    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QComboBox*> m_listes;
};
