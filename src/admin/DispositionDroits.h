#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the rights editor shows, as data: its pages in order, the boxes of
// each page with the code each one stands for, and the boxes that come or
// go with a box. The captions come from the rights catalogue.

struct CaseDroit {
    QString nom;   // the box's control name
    QString code;  // the right it stands for
};

struct PageDroits {
    QString produit;  // the tab that holds this page's tab ("VELMIS Notara"), empty for a top-level tab
    QString titre;    // the page's own tab
    QList<CaseDroit> cases;
    QString nomToutSelectionner;  // empty when the page has no select-all box
    int debutColonneDroite = -1;  // index of the first box of a second column, -1 for one column

    // The catalogue's name of the page ("VELMIS Notara › Notes", "Bases").
    QString onglet() const;
};

const QList<PageDroits>& PagesEditeurDroits();

// The caption of `code`'s box on the page `onglet`.
QString LibelleCase(const QString& code, const QString& onglet);

// The boxes a box brings when it is ticked, and those it takes away when it
// is unticked (codes). Not symmetric, and not followed further: unticking a
// box unticks only its own row.
struct DependanceDroit {
    QStringList avec;
    QStringList sans;
};
DependanceDroit DependancesDuDroit(const QString& code);
