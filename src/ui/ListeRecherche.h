#pragma once

#include "data/SqlRow.h"
#include "data/TriEtRecherche.h"
#include "ui/GrilleSql.h"

#include <QWidget>

#include <functional>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// A search kind of a list: its caption and the longest text it takes.
struct CritereRecherche {
    QString libelle;
    int longueurMax;
};

// The searchable, sortable list of the list windows: search kinds (a radio
// group or a combo box), a search text, extra filters a window adds, the
// grid and the row count. The window gives its statement as a function of
// this state; every change of the kind, the text or a filter, and every
// click on a sortable title, reruns it.
class ListeRecherche : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString nomCriteres;                 // empty when the list has a single kind
        QString titreCriteres = QStringLiteral("Critère de recherche");
        bool criteresEnCombo = false;        // a combo box instead of a radio group
        QList<CritereRecherche> criteres;
        QString nomTexte;
        int longueurTexte = 40;              // without search kinds
        bool majuscules = false;             // the text is typed in capitals
        QString nomGrille;
        QList<ColonneGrille> colonnes;
        QList<TriPermis> tris;               // the sortable columns, first is the default
        QString triInitial;
    };
    using Constructeur = std::function<RequeteListe(const ListeRecherche&)>;

    ListeRecherche(const Options& options, Constructeur requete, QWidget* parent = nullptr);

    int critere() const;
    QString libelleCritere() const;
    // Limits and clears the text, then refreshes (also when it was empty).
    void setCritere(int index);
    QString texte() const;
    void setTexte(const QString& texte);

    Tri& tri() { return m_tri; }
    const Tri& tri() const { return m_tri; }

    // Where a window adds its own filters, right of the search text.
    QHBoxLayout* ligneFiltres() const { return m_ligneFiltres; }

    // Reruns the statement; a failure shows the error box and empties the
    // list. False on failure.
    bool Rafraichir();
    // Refreshes unless suspended: for the filters a window adds.
    void FiltreModifie();
    // While suspended (a window filling its filters), changes do not refresh.
    void suspendre(bool suspendu) { m_suspendu = suspendu; }

    std::optional<SqlRow> LigneCourante() const { return Grille->LigneCourante(); }

    QGroupBox* GroupeCriteres = nullptr;  // radio group, when criteria are radios
    QComboBox* ComboCriteres = nullptr;   // when criteria are a combo box
    QLineEdit* Texte;
    GrilleSql* Grille;
    QLabel* Compte;

signals:
    void critereChange(int index);
    void activee();
    void ligneCouranteChangee();

protected:
    // Windows add their filters to the row after the list was built: Tab
    // follows the row as it is laid out, then goes to the grid.
    void showEvent(QShowEvent* event) override;

private:
    void texteModifie();

    Options m_options;
    Constructeur m_requete;
    QButtonGroup* m_boutons = nullptr;
    QHBoxLayout* m_ligneFiltres;
    Tri m_tri;
    bool m_suspendu = false;
};
