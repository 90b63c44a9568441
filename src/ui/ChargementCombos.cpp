/*
 * Fills the program's combo boxes with one kind of entity each, most often the rows of one school
 * year. Each loader checks the box, reads its list, empties the box, may add a pseudo entry first
 * ("Tout", "Toutes", an empty one or "(Aucune)"), then adds the entities with their shown text. It
 * ends by selecting nothing or the first item. Some loaders instead give the list and an optional
 * pseudo entry to Remplir.
 */
#include "ui/ChargementCombos.h"

#include "model/ControlesModele.h"
#include "model/RequetesEmploiDuTemps.h"
#include "model/TCDepartement.h"
#include "model/TCFonctionPersonnel.h"
#include "model/TCGrade.h"
#include "model/TCLecon.h"
#include "model/TCUtilisateur.h"
#include "ui/EntityItems.h"

namespace {

// Adds the entities to a box already emptied, without blocking its signals:
// the windows react to the selection the first item brings.
template <class T, class Texte>
void Ajouter(QComboBox* combo, const QList<T>& liste, Texte texte) {
    // Items keep the list's order, and each stores its entity beside the text the lambda gives.
    for (const T& entity : liste)
        AjouterElement(combo, texte(entity), entity);
}

}  // namespace

void LoadComboboxClasse(QComboBox* Combobox, const QString& Annee, const QString& CodeNiveau, bool WithAllOption) {
    VerifierComposant(Combobox);
    // The pseudo class stays empty unless WithAllOption is set, and Remplir then gets only the
    // year's classes for the level.
    std::optional<TCClasse> pseudo;
    if (WithAllOption) {
        const QString toutes = QStringLiteral("Toute les classes");
        pseudo = TCClasse(0, std::nullopt, toutes, toutes, -1.0, std::nullopt, std::nullopt, -1, std::nullopt,
                          std::nullopt);
    }
    Remplir(Combobox, TCClasse::Liste(Annee, CodeNiveau), [](const TCClasse& c) { return c.GetLibelle(); }, pseudo);
}

void LoadComboboxDepartement(QComboBox* ComboBox, const QString& Annee, bool WithAllOption) {
    VerifierComposant(ComboBox);
    std::optional<TCDepartement> tous;
    if (WithAllOption)
        tous = TCDepartement::Tous();
    Remplir(ComboBox, TCDepartement::Liste(Annee), [](const TCDepartement& d) { return d.GetNom(); }, tous);
}

void LoadComboboxFonctionPersonnel(QComboBox* Combobox, bool WithAllOption, bool WithEmptyOption) {
    VerifierComposant(Combobox);
    // The list is read before the box is emptied. If reading throws, the box keeps its old entries
    // and selection.
    const QList<TCFonctionPersonnel> fonctions = TCFonctionPersonnel::Liste();
    ViderComboBox(Combobox);
    // WithAllOption takes precedence over WithEmptyOption. With both set, only "Tout" is added, so
    // at most one pseudo entry comes before the functions.
    if (WithAllOption) {
        const TCFonctionPersonnel tout(-1, QStringLiteral("Tout"), QStringLiteral("Tout"));
        AjouterElement(Combobox, tout.GetNom(), tout);
    } else if (WithEmptyOption) {
        const TCFonctionPersonnel vide(-1, QString(), QString());
        AjouterElement(Combobox, vide.GetNom(), vide);
    }
    Ajouter(Combobox, fonctions, [](const TCFonctionPersonnel& f) { return f.GetNom(); });
    // Emptying the list took its selection away; filling it selects nothing.
    SelectionnerAucun(Combobox);
}

void LoadComboboxGrade(QComboBox* ComboBox, bool WithAllOption) {
    VerifierComposant(ComboBox);
    const QList<TCGrade> grades = ListeGrades();
    ViderComboBox(ComboBox);
    if (WithAllOption) {
        const TCGrade tous(-1, QString(), QString(), -1);
        AjouterElement(ComboBox, tous.GetIntitule(), tous);
    }
    Ajouter(ComboBox, grades, [](const TCGrade& g) { return g.GetIntitule(); });
    // Unlike the function box, the first item is selected. With WithAllOption that is the pseudo
    // grade with an empty title.
    SelectionnerPremier(ComboBox);
}

void LoadComboboxLangue(QComboBox* Combobox, const QString& Annee) {
    VerifierComposant(Combobox);
    const QList<TCLangue> langues = TCLangue::Liste(Annee);
    ViderComboBox(Combobox);
    Ajouter(Combobox, langues, [](const TCLangue& l) { return l.GetLibelle(); });
    // No language is preselected, so the user must pick one even when the year has a single
    // language.
    SelectionnerAucun(Combobox);
}

void LoadComboboxLecon(QComboBox* Combobox, const QString& Annee) {
    VerifierComposant(Combobox);
    const QList<TCLecon> lecons = TCLecon::Liste(Annee);
    ViderComboBox(Combobox);
    Ajouter(Combobox, lecons, [](const TCLecon& l) { return l.GetIntitule(); });
    // The first lesson is selected, or none if the year has no lessons.
    SelectionnerPremier(Combobox);
}

void LoadComboboxNiveau(QComboBox* Combobox, const QString& Annee, int IdSection, bool WithAllOption) {
    VerifierComposant(Combobox);
    std::optional<TCNiveau> tous;
    if (WithAllOption)
        tous = TCNiveau(QString(), QStringLiteral("Tous les niveaux"), 0);
    Remplir(Combobox, TCNiveau::Liste(Annee, IdSection), [](const TCNiveau& n) { return n.GetNom(); }, tous);
}

void LoadComboNiveauBySection(QComboBox* Combobox, const QString& Annee, int IdSection) {
    VerifierComposant(Combobox);
    // The levels come from ListeDeLaSection without a pseudo entry, unlike LoadComboboxNiveau.
    const QList<TCNiveau> niveaux = TCNiveau::ListeDeLaSection(Annee, IdSection);
    ViderComboBox(Combobox);
    Ajouter(Combobox, niveaux, [](const TCNiveau& n) { return n.GetNom(); });
    SelectionnerPremier(Combobox);
}

void LoadComboboxSalle(QComboBox* Combobox, const QString& Annee, bool WithAllOption) {
    VerifierComposant(Combobox);
    std::optional<TCSalle> toutes;
    if (WithAllOption)
        toutes = TCSalle(0, QStringLiteral("(Toute les Salles)"), QStringLiteral("(Toute les Salles)"), 100);
    Remplir(Combobox, TCSalle::Liste(Annee), [](const TCSalle& s) { return s.GetNom(); }, toutes);
}

void LoadComboboxSalleByEnseignantAndDay(QComboBox* Combobox, const TCEnseignant& Enseignant, const QString& Jour) {
    VerifierComposant(Combobox, kComposantNullSansPoint);
    // The rooms come from SallesEnseignantJour for this teacher and day, not from the year's list
    // of rooms.
    const QList<TCSalle> salles = SallesEnseignantJour(Enseignant, Jour);
    ViderComboBox(Combobox);
    Ajouter(Combobox, salles, [](const TCSalle& s) { return s.GetNom(); });
    SelectionnerPremier(Combobox);
}

void LoadComboboxSection(QComboBox* Combobox, const QString& Annee, bool WithAllOption) {
    VerifierComposant(Combobox, kComposantNullSansPoint);
    const QList<TCSection> sections = TCSection::Liste(Annee);
    ViderComboBox(Combobox);
    if (WithAllOption) {
        const TCSection toutes(0, QStringLiteral("Toutes"), QStringLiteral("Toutes les sections"), std::nullopt);
        AjouterElement(Combobox, toutes.GetLibelle(), toutes);
    }
    Ajouter(Combobox, sections, [](const TCSection& s) { return s.GetLibelle(); });
    SelectionnerAucun(Combobox);
}

void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, const QString& CodeNiveau) {
    VerifierComposant(Combobox);
    const QList<TCSerie> series = TCSerie::ListeDuNiveau(Annee, CodeNiveau);
    ViderComboBox(Combobox);
    Ajouter(Combobox, series, [](const TCSerie& s) { return s.GetNom(); });
    // The old entries went with the old list: nothing stays selected.
    SelectionnerAucun(Combobox);
}

// A level code must be passed as a QString to reach the overload above. A bare string literal
// converts to bool and calls this overload instead.
void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, bool WithNoOption) {
    VerifierComposant(Combobox);
    const QList<TCSerie> series = TCSerie::Liste(Annee);
    ViderComboBox(Combobox);
    if (WithNoOption) {
        // "(Aucune)" is added as a real item. Nothing selected and "(Aucune)" selected are two
        // different states for the window.
        const TCSerie aucune(-1, QStringLiteral("(Aucune)"));
        AjouterElement(Combobox, aucune.GetNom(), aucune);
    }
    Ajouter(Combobox, series, [](const TCSerie& s) { return s.GetNom(); });
    SelectionnerAucun(Combobox);
}

void LoadComboboxUtilisateur(QComboBox* ComboBox, const QString& Annee, bool OnlyActif, bool WithAllOption) {
    std::optional<TCUtilisateur> tout;
    // The pseudo user "Tout" goes to Remplir with the year's users, which are filtered to active
    // ones when OnlyActif is set.
    if (WithAllOption)
        tout = TCUtilisateur(QStringLiteral("Tout"), {}, QStringLiteral("0"), QStringLiteral("Tout"), QStringLiteral("0"));
    Remplir(ComboBox, TCUtilisateur::Liste(Annee, OnlyActif), [](const TCUtilisateur& u) { return u.GetNom(); }, tout);
}

void SelectionnerAucun(QComboBox* combo) {
    // An index of -1 shows an empty box and clears the current item.
    combo->setCurrentIndex(-1);
}

void SelectionnerPremier(QComboBox* combo) {
    // On an empty box, the index is -1 rather than 0, so it ends exactly as SelectionnerAucun
    // would.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}
