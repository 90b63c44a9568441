#pragma once

#include "data/SqlRow.h"
#include "data/TriTitres.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeRecherche.h"

#include <QDialog>
#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <optional>

class QFormLayout;
class QPushButton;

// The shape of the reference data windows (levels, classes, rooms, lessons,
// departments, grades, staff functions): the shared searchable list with
// four buttons, and below it an edit panel that the window opens to create
// or modify a row. The window declares its statements, fields, checks and
// messages; browsing, the two edit modes, the duplicate walk, the guarded
// deletion in one transaction and the server's duplicate key are handled
// here once.
class FenetreReference : public QDialog {
    Q_OBJECT
public:
    // A box, shown with the failure sound unless `son` is false.
    struct Message {
        QString texte;
        GenreBoite genre = GenreBoite::Avertissement;
        bool son = true;
    };

    // A conflict of the duplicate walk: a row conflicts when one of its
    // `champs` equals the typed text paired with it, both with every space
    // removed and ASCII letters compared without regard to case.
    struct Doublon {
        QList<std::pair<QString, QString>> champs;
        Message message;
    };

    // A conflict declared by the columns of the fields it compares (the
    // text typed in each field's control).
    struct RegleDoublon {
        QStringList colonnes;
        Message message;
    };

    // What blocks a deletion: `sql` with its placeholders bound to fields
    // of the row (placeholder, field); blocks when it returns a row, or when
    // `bloque` says so.
    struct Garde {
        QString sql;
        QList<std::pair<QString, QString>> liaisons;
        Message message;
        std::function<bool(const SqlRows&, const SqlRow&)> bloque = {};
    };

    // Names and captions of the controls, heights, the right that opens
    // the changes, and the table the window keeps.
    struct Forme {
        ListeRecherche::Options liste;  // its `tris` stay empty: sorting is the window's
        QList<TriPermis> tris;
        QString triInitial;  // empty: the default order until a title is clicked
        RegleSens regleSens = RegleSens::PremierClicMontant;

        QString nomNouveau, nomModifier, nomSupprimer, nomFermer;
        QString texteNouveau = QStringLiteral("&Nouveau");
        QString nomValider, nomAnnuler, nomFermerPanneau;
        QString texteValider = QStringLiteral("&Valider");
        QString texteFermerPanneau = QStringLiteral("Fe&rmer");
        QString titreRecherche;  // group box around the search text, none when empty

        int hauteurConsultation = 400;
        int hauteurEdition = 560;
        int largeur = 640;
        QString droit;  // held in an active year: "&Nouveau", "&Modifier", "&Supprimer"

        Message listeVideModifier{QStringLiteral("Aucune ligne sélectionnée.")};
        Message listeVideSupprimer{QStringLiteral("Aucune ligne sélectionnée.")};
        QString confirmation = QStringLiteral("Confirmez-vous cette suppression?");
        MessageEchec echecSuppression;

        // The table a save writes and a deletion empties, the column that
        // identifies a row, and the statement the duplicate walk reads.
        QString table, cle, requeteDoublons;
        QList<RegleDoublon> doublonsCreation, doublonsModification;
        QList<Garde> gardes;
        // The control that takes the focus when a row is to be modified;
        // empty: the first field the modification writes.
        QString focusModification;
    };

    // One field of the edit panel, mapped as QDataWidgetMapper maps a
    // column to a widget: shown from the row being modified, emptied, read
    // back into the value bound to the insert and the update, and refused
    // when missing. The fields are checked, filled and written in the
    // order they are declared.
    struct Champ {
        QString colonne = {};  // column written, and its placeholder; empty: never written
        QString widget = {};   // objectName of the control, inside the panel
        QString libelle = {};  // caption of its row in the panel; empty: the window lays it out
        // Shown, and the save stopped, when `refuse` holds; no text: never refused.
        Message refus = {};
        QString source = {};  // field of the list row shown; empty: `colonne`
        // The value of the control (by default the text of a line or plain
        // text edit); a null value is a missing one.
        std::function<QVariant(const QWidget*)> lire = {};
        // Shows the row in the control (by default the text of `source`, or
        // the combo box item of that text).
        std::function<void(QWidget*, const SqlRow&)> afficher = {};
        // When the value is refused (by default null, or an empty text once
        // trimmed).
        std::function<bool(const QVariant&)> refuse = {};
        bool cleSaisie = false;        // typed at creation only, read-only when modifying
        bool rogneEnCreation = false;  // a creation writes the text trimmed
        bool vide = true;              // emptied with the fields
        bool garde = false;            // "&Annuler" leaves it as chosen
        QStringList aCote = {};        // controls laid on its row, after it
    };

    enum Mode { Consultation = -1, Creation = 0, Modification = 1 };

    FenetreReference(const Forme& forme, QWidget* parent = nullptr);

    // Edit mode: 0 creating, 1 modifying (the window's `Bouton`); the panel
    // is hidden while browsing.
    int Bouton = Creation;
    bool enEdition() const { return m_enEdition; }

    ListeRecherche* Liste;
    TriTitres& tri() { return m_tri; }
    const TriTitres& tri() const { return m_tri; }
    QString Trich() const { return m_tri.Trich(); }
    QString Trisens() const { return m_tri.Trisens(); }

    QPushButton* BoutonNouveau;
    QPushButton* BoutonModifier;
    QPushButton* BoutonSupprimer;
    QPushButton* BoutonFermer;
    QGroupBox* Panneau;
    QPushButton* BoutonValider;
    QPushButton* BoutonAnnuler;
    QPushButton* BoutonFermerPanneau;

    // Puts the window in browsing state, enables the changes by the right
    // and centres it; the caller then fills the list.
    void Preparer();

public slots:
    void Rafraichirtab();
    void NouveauClick();
    void ModifierClick();
    void SupprimerClick();
    void ValiderClick();
    void AnnulerClick();
    void FermerPanneauClick();
    // Escape while editing closes the panel, not the window.
    void reject() override;

protected:
    // The list statement, from the window's search state and `tri()`.
    virtual RequeteListe Requete() const = 0;

    // The fields of the edit panel, once the window has made their
    // controls: found by objectName and laid out in the panel's form.
    void DeclarerChamps(const QList<Champ>& champs);

    // What follows does by default what the declared fields and the
    // Forme say; a window overrides only what is its own.

    // Fields for a new row (the panel is about to open): emptied, the
    // focus on the first.
    virtual void PreparerCreation();
    // Fields from the row to modify, the focus on `focusModification`.
    virtual void PreparerModification(const SqlRow& ligne);
    virtual void ViderChamps();
    // "&Annuler": the modified row again, or empty fields with the focus on
    // the first; when some fields are kept (`garde`), only the others.
    virtual void AnnulerSaisie();

    // The first refused field shows its refusal: true to stop.
    virtual bool ChampsRefuses();
    // The statement the duplicate walk reads, the field that identifies a
    // row (rows equal to the modified one on it are skipped) and the
    // conflicts to look for, in order.
    virtual QString RequeteDoublons() const;
    virtual QString Cle() const;
    // The table whose row a modification changes, keyed by Cle(): the row
    // is locked and must still be there when the change is written.
    virtual QString Table() const;
    virtual QList<Doublon> Doublons(bool creation) const;
    // The statements of a save, inside its transaction (journal included):
    // the insert or the update of Table() with the fields' values bound.
    virtual void Ecrire(bool creation);
    // After a committed creation: refresh, empty the fields, focus the first.
    virtual void ApresCreation();
    // After a committed modification: by default back to browsing.
    virtual void ApresModification();

    virtual QList<Garde> Gardes() const;
    // The deleting statements of a row, inside their transaction: by
    // default the row of Table() keyed by Cle().
    virtual void Supprimer(const SqlRow& ligne);

    // The value a field reads from its control (as `Champ::lire` says).
    QVariant Valeur(const QString& colonne) const;
    // The control of the first declared field.
    QWidget* PremierChamp() const;

    // The row being modified (captured when modification starts).
    const std::optional<SqlRow>& LigneModifiee() const { return m_ligne; }
    QFormLayout* Formulaire() const { return m_formulaire; }
    // The buttons, search text, search kinds and grid of the list.
    void ActiverListe(bool actif);
    void setHauteur(int hauteur);

private:
    // Locks the stored row of `ligne` (FOR UPDATE); false when it is gone.
    bool verrouillerLigne(const SqlRow& ligne);
    void verrouillerLigneModifiee();
    void ouvrirPanneau(Mode mode);
    bool doublonTrouve(const SqlRows& lignes, bool creation);
    // Runs the guards; the first that blocks shows its box. True to stop.
    bool gardeBloque(const SqlRow& ligne, bool dansTransaction);

    // A declared field and its control.
    struct ChampPlace {
        Champ champ;
        QWidget* controle;
    };
    const ChampPlace* champ(const QString& colonne) const;
    void afficher(const ChampPlace& place, const SqlRow& ligne) const;
    void vider(const ChampPlace& place) const;

    Forme m_forme;
    QList<ChampPlace> m_champs;
    TriTitres m_tri;
    std::optional<SqlRow> m_ligne;
    QFormLayout* m_formulaire;
    bool m_enEdition = false;
};

// Texts compared by the duplicate walks: every space removed, ASCII
// letters in lower case (other letters as they are).
QString CleDoublon(const QString& texte);

// Whether a row of `lignes` has one of `champs` (field, typed text) equal
// to its text under CleDoublon; rows whose field `cle` equals `soi` under
// the same comparison are skipped when `cle` is given.
bool ConflitDoublon(const SqlRows& lignes, const QList<std::pair<QString, QString>>& champs,
                    const QString& cle = {}, const QString& soi = {});

// Inside a save's transaction: reads `sql` (a whole table) again, locking
// every row it reads and the room for new ones, so that the table's
// creators and modifiers go one at a time until the commit and each sees
// what the last one saved; abandons the change with `message` when a row
// conflicts as ConflitDoublon says.
void RefuserDoublonSousVerrou(const QString& sql, const QList<std::pair<QString, QString>>& champs,
                              const QString& message, GenreBoite genre);

// Runs `ecrire` inside an Executer body. When the server refuses a row
// that repeats a unique key (another workstation saved the same key since
// the window's duplicate walk), shows `message` with the failure sound
// and abandons the change instead of showing the server's text.
void EcrireSansDoublon(const std::function<void()>& ecrire, const QString& message, GenreBoite genre);

// A field's reading of a line edit that holds a whole number: the number,
// or null (a missing value) when its text is none.
QVariant EntierSaisi(const QWidget* saisie);

// A line edit named `nom` limited to `longueur` characters; with
// `majuscules` its letters are turned to capitals as they are typed.
class QLineEdit;
QLineEdit* CreerSaisie(QWidget* parent, const QString& nom, int longueur, bool majuscules = false);
