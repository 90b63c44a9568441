#pragma once

#include "data/SqlRow.h"
#include "data/TriTitres.h"
#include "ui/Gestionnaires.h"
#include "ui/ListeRecherche.h"

#include <QDialog>
#include <QGroupBox>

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
class TFenetreReference : public QDialog {
    Q_OBJECT
public:
    // A box shown with the failure sound.
    struct Message {
        QString texte;
        GenreBoite genre = GenreBoite::Avertissement;
    };

    // Names and captions of the controls, heights and the right that opens
    // the changes.
    struct Forme {
        TListeRecherche::Options liste;  // its `tris` stay empty: sorting is the window's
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
    };

    // A conflict of the duplicate walk: a row conflicts when one of its
    // `champs` equals the typed text paired with it, both with every space
    // removed and ASCII letters compared without regard to case.
    struct Doublon {
        QList<std::pair<QString, QString>> champs;
        Message message;
    };

    // What blocks a deletion: `sql` with its placeholders bound to fields
    // of the row (placeholder, field); blocks when it returns a row, or when
    // `bloque` says so.
    struct Garde {
        QString sql;
        QList<std::pair<QString, QString>> liaisons;
        Message message;
        bool son = true;
        std::function<bool(const SqlRows&, const SqlRow&)> bloque = {};
    };

    enum Mode { Consultation = -1, Creation = 0, Modification = 1 };

    TFenetreReference(const Forme& forme, QWidget* parent = nullptr);

    // Edit mode: 0 creating, 1 modifying (the window's `Bouton`); the panel
    // is hidden while browsing.
    int Bouton = Creation;
    bool enEdition() const { return m_enEdition; }

    TListeRecherche* Liste;
    TTriTitres& tri() { return m_tri; }
    const TTriTitres& tri() const { return m_tri; }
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

    // Fields for a new row (the panel is about to open).
    virtual void PreparerCreation() = 0;
    // Fields from the row to modify.
    virtual void PreparerModification(const SqlRow& ligne) = 0;
    virtual void ViderChamps() = 0;
    // "&Annuler": by default the modified row again, or empty fields.
    virtual void AnnulerSaisie();

    // Missing or malformed fields: shows the first refusal, true to stop.
    virtual bool ChampsRefuses() = 0;
    // The statement the duplicate walk reads, the field that identifies a
    // row (rows equal to the modified one on it are skipped) and the
    // conflicts to look for, in order.
    virtual QString RequeteDoublons() const = 0;
    virtual QString Cle() const = 0;
    // The table whose row a modification changes, keyed by Cle(): the row
    // is locked and must still be there when the change is written.
    virtual QString Table() const = 0;
    virtual QList<Doublon> Doublons(bool creation) const = 0;
    // The statements of a save, inside its transaction (journal included).
    virtual void Ecrire(bool creation) = 0;
    // After a committed creation: by default refresh and empty the fields.
    virtual void ApresCreation();
    // After a committed modification: by default back to browsing.
    virtual void ApresModification();

    virtual QList<Garde> Gardes() const = 0;
    // The deleting statements of a row, inside their transaction.
    virtual void Supprimer(const SqlRow& ligne) = 0;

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

    Forme m_forme;
    TTriTitres m_tri;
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

// A line edit named `nom` limited to `longueur` characters; with
// `majuscules` its letters are turned to capitals as they are typed.
class QLineEdit;
QLineEdit* CreerSaisie(QWidget* parent, const QString& nom, int longueur, bool majuscules = false);
