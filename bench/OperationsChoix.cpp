// The choosers and the allocation list: typing one letter in a chooser's
// search text (the list follows each letter typed), and opening the
// allocation list of a class.

#include "Operations.h"

#include "app/TAccueil.h"
#include "data/Errors.h"
#include "data/SqlRow.h"
#include "schedule/TFormListeSalles.h"
#include "schedule/TListeEnseignantsForm.h"
#include "schedule/TParametresParClasseForm.h"
#include "schedule/TSelectCls.h"
#include "ui/GrilleSql.h"
#include "ui/ListeRecherche.h"

#include <QComboBox>
#include <QLineEdit>

#include <QPointer>

namespace {

// A chooser opened once (a child of the main window, which frees it), its
// list back to every row before each run, and the first letter of its
// first row's name: the letter a user would type.
template <class Fenetre>
struct Choix {
    QPointer<Fenetre> fenetre;
    QString lettre;
};

Choix<TSelectCls> g_classes;
Choix<TListeEnseignantsForm> g_enseignants;
Choix<TFormListeSalles> g_salles;

QString premiereLettre(const GrilleSql* grille, const QString& champ) {
    if (grille->nombreLignes() == 0)
        throw AppError(QStringLiteral("la liste est vide"));
    return grille->lignes().first().text(champ).left(1);
}

void taper(QLineEdit* edit, const QString& lettre, const GrilleSql* grille) {
    edit->setText(lettre);
    if (grille->nombreLignes() == 0)
        throw AppError(QStringLiteral("aucune ligne pour « %1 »").arg(lettre));
}

}  // namespace

void preparerChoixClasse(ContexteBench& c) {
    if (!g_classes.fenetre) {
        g_classes.fenetre = new TSelectCls(c.accueil);
        g_classes.fenetre->Initialiser(2);
        g_classes.lettre = premiereLettre(g_classes.fenetre->Dbgrid1, QStringLiteral("lib"));
    }
    g_classes.fenetre->Edit1->clear();
}

void choixClasse(ContexteBench&) {
    taper(g_classes.fenetre->Edit1, g_classes.lettre, g_classes.fenetre->Dbgrid1);
}

void preparerChoixEnseignant(ContexteBench& c) {
    if (!g_enseignants.fenetre) {
        g_enseignants.fenetre = new TListeEnseignantsForm(c.accueil);
        g_enseignants.fenetre->Initialiser(2);
        g_enseignants.lettre = premiereLettre(g_enseignants.fenetre->DBGrid1, QStringLiteral("nom"));
    }
    g_enseignants.fenetre->Edit1->clear();
}

void choixEnseignant(ContexteBench&) {
    taper(g_enseignants.fenetre->Edit1, g_enseignants.lettre, g_enseignants.fenetre->DBGrid1);
}

void preparerChoixSalle(ContexteBench& c) {
    if (!g_salles.fenetre) {
        g_salles.fenetre = new TFormListeSalles(c.accueil);
        g_salles.fenetre->Rafraichirtab();
        g_salles.lettre = premiereLettre(g_salles.fenetre->dbgrid1, QStringLiteral("nom"));
    }
    g_salles.fenetre->EditRecherche->clear();
}

void choixSalle(ContexteBench&) {
    taper(g_salles.fenetre->EditRecherche, g_salles.lettre, g_salles.fenetre->dbgrid1);
}

void parametresParClasse(ContexteBench&) {
    TParametresParClasseForm fenetre;
    fenetre.Initialiser();
    if (fenetre.ComboBoxClasse->count() == 0)
        throw AppError(QStringLiteral("aucune classe au premier niveau"));
}
