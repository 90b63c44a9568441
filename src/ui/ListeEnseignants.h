#pragma once

#include "ui/ListeRecherche.h"

class QComboBox;

// The searchable list of teachers, filtered by the department chosen in
// `ComboBoxDepartement` (its first item, "all", gives a number of 0 or
// less). Each window keeps its own statement and columns.
class ListeEnseignants : public ListeRecherche {
    Q_OBJECT
public:
    ListeEnseignants(const Options& options, bool avecDepartements, Constructeur requete, QWidget* parent = nullptr);

    // Loads the departments ("all" first, selected) without refreshing.
    void ChargerDepartements(const QString& annee);
    // The selected department's number; 0 or less for all.
    int NumDepartement() const;

    QComboBox* ComboBoxDepartement = nullptr;
};

// The search kinds, columns and sorts the teacher choosers share: "Nom(s)"
// and "Matricule" (40 and 30 characters, typed in capitals) over the
// columns `mat`, `nom`, `pnom` and the department column `champDepartement`,
// each sortable with its tie-breakers; sorted by name at first.
ListeRecherche::Options OptionsEnseignants(const QString& champDepartement);
