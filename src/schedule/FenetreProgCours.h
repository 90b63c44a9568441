#pragma once

#include "model/Chevauchements.h"
#include "model/TCCours.h"
#include "model/TableSemaine.h"

#include <QColor>
#include <QDialog>
#include <QMap>
#include <QRect>
#include <QSet>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class GrilleEdition;

// What the room grid and the teacher grid share: the week as loaded and as
// edited, the keys and pop-up menu of the grid, the checks and placing of a
// chosen course, emptying, undo and redo, the save and the closing. Each
// view declares its label, its stored courses, its cell texts and its
// chooser; the rest is here.
class FenetreProgCours : public QDialog {
    Q_OBJECT
public:
    ~FenetreProgCours() override;

    QLabel* Label1;
    GrilleEdition* StringGridEDT;
    QPushButton* ButtonEnregistrer;
    QPushButton* ButtonFermer;
    QPushButton* ButtonAnnuler;
    QPushButton* ButtonRetablir;
    QMenu* PopupMenu;
    QAction* MenuSelectionnerMatiere;
    QAction* MenuEnleverMatiere;

    QMap<int, TCHeure> ListePlageHoraire;  // by grid row
    TTableSemaine OldHoralinea;
    TTableSemaine NewHoralinea;
    QString ListeIdNewCours;

    // Reads the slots and the view's courses and fills the grid; false (the
    // error shown) when the reading failed. Tells the user when the stored
    // data puts two courses on one cell or a course outside the grid.
    bool Charger();

    // Checks and places the allocations (all of one lesson and teacher) in
    // every cell of the rectangle, in `Salle`; false when the checks could
    // not read the database (the error shown, nothing placed).
    bool InitSelection(const QRect& selection, const QList<TCClasseLecon>& ListeClasseLecons, const TCSalle& Salle);
    // Empties the rectangle.
    void ClearSelection(const QRect& selection);
    QString getListeIdNewCours() const;
    // The first course row showing these times; 0 when none.
    int NumLigne(const QTime& Debut, const QTime& Fin) const;
    void FillCellWithText(int Ligne, int Colonne, const QString& data);
    void UpdateRowHeights(int Ligne);

    // Whether the edited week differs from the loaded one.
    bool Modifiee() const;
    bool PeutAnnuler() const { return !m_annulations.isEmpty(); }
    bool PeutRetablir() const { return !m_retablissements.isEmpty(); }

    // Turns the window into a preview of an automatic placement's proposal:
    // the stored courses and these proposed ones (in their own colour, with
    // a legend), and nothing can be placed, emptied or saved. Call before
    // Charger().
    void MontrerProposition(const QList<TCCours>& proposes);
    bool EstApercu() const { return m_apercu; }
    // Whether the cell shows a proposed course.
    bool EstProposee(int ligne, int jour) const;
    static QColor CouleurProposee();

public slots:
    void ButtonEnregistrerClick();
    void ButtonFermerClick();
    void Annuler();
    void Retablir();
    // Space, double click and "Sélectionner une leçon".
    void SelectionnerLecon();
    // Delete, Backspace and "Enlever la leçon sélectionnée".
    void EnleverLecon();
    void StringGridEDTSelectCell();

protected:
    FenetreProgCours(VueGrille vue, int hauteurDefaut, QWidget* parent);

    // Adds the view's own button beside "Fermer".
    void AjouterBouton(QPushButton* bouton);
    // The stored current courses the view shows.
    virtual QList<TCCours> LireCours() = 0;
    virtual QString TexteCellule(const TCCours& cours) const = 0;
    // Checks what the chooser needs and opens it; the chooser calls
    // InitSelection.
    virtual void OuvrirChoix() = 0;
    // The teacher named in the conflict message.
    virtual QString EnseignantDuMessage(const QList<TCClasseLecon>& allocations) const;
    virtual QString MatriculeFenetre() const { return {}; }

    void reject() override;

private:
    void Afficher();
    void Modifier(const TTableSemaine& semaine);
    void MettreAJourBoutons();
    // Tab: the grid, then the buttons from left to right, "Fermer" last.
    void OrdonnerClavier();
    // After a save refused in part or whose end is unknown: loads the week
    // again and shows the message with `suite`; closes the window when the
    // week cannot be read.
    void Recharger(const QString& message, const QString& suite);
    // The rectangle asked for by Space and its kin: it must start on a day.
    bool SelectionValide() const;

    VueGrille m_vue;
    bool m_apercu = false;
    QList<TCCours> m_proposes;
    QSet<QString> m_clesProposees;
    QLabel* m_legende = nullptr;
    // Stored courses the grid could not show (a second course on a cell):
    // they still take their room.
    QSet<int> m_nonAffiches;
    QList<TTableSemaine> m_annulations;
    QList<TTableSemaine> m_retablissements;
    QList<QPushButton*> m_boutonsVue;
};
