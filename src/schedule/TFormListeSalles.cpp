/*
 * Lets the user pick a room from a searchable list and opens, for that room, what the mode Appel
 * selects. requeteSalles rebuilds the room statement from the search text on each refresh; Ouvrir
 * builds the dialog as a local, sets the mode, loads the list and runs it modally; activating a
 * row goes to dbgrid1DblClick.
 */
#include "schedule/TFormListeSalles.h"

#include "schedule/TFormProgCoursParSalle.h"

#include "data/Session.h"
#include "data/TriEtRecherche.h"
#include "ui/Disposition.h"
#include "schedule/ApercuEmploiDuTemps.h"
#include "ui/FenetreAVenir.h"
#include "ui/ListeRecherche.h"
#include "ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

RequeteListe requeteSalles(const ListeRecherche& liste) {
    RequeteListe r;
    r.sql = QStringLiteral("SELECT S.id, S.nom, S.capacite, S.description\nFROM Salle S\n");
    // Text of spaces only lists every room; otherwise both the name and the pattern are
    // upper-cased, so the match ignores case.
    if (!liste.texte().trimmed().isEmpty()) {
        r.sql += QStringLiteral("WHERE upper(nom) LIKE :motif\n");
        r.params.append({QStringLiteral("motif"), MotifDebut(liste.texte().toUpper())});
    }
    r.sql += QStringLiteral("ORDER BY S.nom ASC, S.capacite ASC");
    return r;
}

}  // namespace

TFormListeSalles::TFormListeSalles(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormListeSalles"));
    ListeRecherche::Options options;
    options.nomTexte = QStringLiteral("EditRecherche");
    options.longueurTexte = 40;
    options.majuscules = true;
    options.nomGrille = QStringLiteral("dbgrid1");
    options.colonnes = {{QStringLiteral("nom"), QStringLiteral("Nom"), 300},
                        {QStringLiteral("capacite"), QStringLiteral("Capacité"), 0}};
    Liste = new ListeRecherche(options, requeteSalles, this);
    EditRecherche = Liste->Texte;
    dbgrid1 = Liste->Grille;
    BitBtn4 = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtn4"));
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Liste, &ListeRecherche::activee, this, &TFormListeSalles::dbgrid1DblClick);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Liste, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtn4}));
    resize(520, 480);
}

void TFormListeSalles::Ouvrir(QWidget* parent, int appel) {
    // A local object, destroyed as Ouvrir returns.
    TFormListeSalles fenetre(parent);
    fenetre.Appel = appel;
    // Clearing the text before the first load makes it list every room.
    fenetre.EditRecherche->clear();
    fenetre.Rafraichirtab();
    fenetre.setWindowTitle(Session::current().TitreApplication + QStringLiteral(" -- Selectionnez une salle"));
    fenetre.EditRecherche->setFocus();
    runModal(fenetre);
}

void TFormListeSalles::Rafraichirtab() {
    Liste->Rafraichir();
}

void TFormListeSalles::dbgrid1DblClick() {
    // Nothing happens without a current row.
    const auto ligne = dbgrid1->LigneCourante();
    if (!ligne)
        return;
    // Mode 0: the room's week grid; mode 1: its printed schedule.
    if (Appel == 0)
        return TFormProgCoursParSalle::Ouvrir(this, *ligne);
    if (Appel == 1) {
        OuvrirEmploiDuTempsSalle(ligne->integer(QStringLiteral("id")));
        return;
    }
    // Any mode other than 0 and 1 ends here.
    AnnoncerFenetreAVenir();
}
