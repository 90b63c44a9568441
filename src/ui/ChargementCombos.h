#pragma once

#include "model/TCClasse.h"
#include "model/TCEnseignant.h"

#include <QComboBox>
#include <QString>

// Fills the combo boxes of the windows from the entities' lists. Every
// loader checks its combo box first, then reads the list (which checks the
// year: the French refusal the user reads), then empties the box, adds the pseudo-entry when asked and the
// entities, each item holding its entity (ui/EntityItems.h).

// The classes of a level (every class for a blank CodeNiveau) in level
// order, "Toute les classes" first when asked; the first item is selected.
void LoadComboboxClasse(QComboBox* Combobox, const QString& Annee, const QString& CodeNiveau, bool WithAllOption);
// Every department by name, "Tous" first when asked; first selected.
void LoadComboboxDepartement(QComboBox* ComboBox, const QString& Annee, bool WithAllOption);
// Every function by name, with "Tout" first (WithAllOption) or else an empty
// entry first (WithEmptyOption). The list is emptied only once the statement
// has run, so a failure leaves it as it was; nothing selected.
void LoadComboboxFonctionPersonnel(QComboBox* Combobox, bool WithAllOption, bool WithEmptyOption);
// Every grade by code and title, shown by title, with an empty entry first
// when asked; the first item is selected.
void LoadComboboxGrade(QComboBox* ComboBox, bool WithAllOption);
// Every language by label; nothing selected afterwards.
void LoadComboboxLangue(QComboBox* Combobox, const QString& Annee);
// Every lesson by title; the first item is selected.
void LoadComboboxLecon(QComboBox* Combobox, const QString& Annee);
// The levels of a section (every section for IdSection -1) in ascending
// order, each with its section, language and examination, "Tous les
// niveaux" first when asked; the first item is selected.
void LoadComboboxNiveau(QComboBox* Combobox, const QString& Annee, int IdSection, bool WithAllOption);
// The levels of one section, without their examination; first selected.
void LoadComboNiveauBySection(QComboBox* Combobox, const QString& Annee, int IdSection);
// Every room by name, "(Toute les Salles)" first when asked; first selected.
void LoadComboboxSalle(QComboBox* Combobox, const QString& Annee, bool WithAllOption);
// The rooms where the teacher has a valid course that day; first selected.
void LoadComboboxSalleByEnseignantAndDay(QComboBox* Combobox, const TCEnseignant& Enseignant, const QString& Jour);
// Every section by code, with "Toutes les sections" first when asked;
// nothing selected afterwards.
void LoadComboboxSection(QComboBox* Combobox, const QString& Annee, bool WithAllOption);
// The series of the examination that ends the level; the selection is left
// to the caller (nothing selected).
void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, const QString& CodeNiveau);
// A code given as a literal must not fall on the yes/no form below.
inline void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, const char* CodeNiveau) {
    LoadComboboxSerie(Combobox, Annee, QString::fromUtf8(CodeNiveau));
}
// Every series by name, with "(Aucune)" first when asked; nothing selected.
void LoadComboboxSerie(QComboBox* Combobox, const QString& Annee, bool WithNoOption);
// The accounts by name (the active ones only when asked), "Tout" first when
// asked; first selected.
void LoadComboboxUtilisateur(QComboBox* ComboBox, const QString& Annee, bool OnlyActif, bool WithAllOption);

// A combo box selects its first item by itself when one is added to an empty
// list; loaders that must leave nothing selected undo it.
void SelectionnerAucun(QComboBox* combo);
void SelectionnerPremier(QComboBox* combo);
