#pragma once

#include <QDialog>
#include <QTime>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

// The slots of the school day: course slots and breaks, in order. They can
// be redefined only while no course exists at all, since courses refer to
// slots by id and saving deletes and recreates every slot.
class TParametresHeuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TParametresHeuresForm(QWidget* parent = nullptr);

    // Builds the window, fills it and shows it modally.
    static void Ouvrir(QWidget* parent);

    bool CanEdit = false;
    int nbDeCours = 0;
    int nbDePause = 0;

    QTableWidget* StringGridParametresHeures;
    QPushButton* ButtonEnregistrer;
    QPushButton* ButtonFermer;
    QMenu* PopupMenu1;
    QAction* Insrer1;
    QAction* Insrerunepause1;
    QAction* Supprimer1;

    // Reads the slots and whether courses exist; sets what may be changed.
    void Initialiser();
    // Opens the time picker on the current cell.
    void ShowSelectHeure(const QTime& Heure);

    // Data rows are numbered from 1 (row 0 is the title row).
    int NombreLignes() const;
    QString Cellule(int ligne, int colonne) const;

public slots:
    void Insrer1Click();
    void Insrerunepause1Click();
    void Supprimer1Click();
    void ButtonEnregistrerClick();
    void StringGridParametresHeuresKeyDown(int key);

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void ajouterLigne(const QString& numero, const QString& debut, const QString& fin);
    void ajouterLigneApres(bool pause);
    void setCellule(int ligne, int colonne, const QString& texte);
    void colorerLigne(int ligne);
    void appliquerEtat(bool peutModifier);
};
