#pragma once

#include "model/TCClasseLecon.h"
#include "schedule/TFormChoixClasses.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class GrilleSql;
class ListeEnseignants;

// The room grid's lesson chooser: a teacher (searched by name or
// matricule, filtered by department), a lesson, and the classes to which
// that teacher gives that lesson in this room. "Sélectionner" hands the
// checked allocations to the grid and closes.
class TFormSelectEnseignantLeconClasse : public TFormChoixClasses {
    Q_OBJECT
public:
    // Receives the checked allocations; false keeps the chooser open.
    using Choix = std::function<bool(const QList<TCClasseLecon>&)>;

    explicit TFormSelectEnseignantLeconClasse(QWidget* parent = nullptr);

    // Fills the lessons, departments and teachers; false (the warning
    // shown) when there is no lesson at all.
    bool Initialiser(const TCSalle& salle, Choix choix);

    QString Trisens = QStringLiteral("ASC");
    QString Trich = QStringLiteral("noms");
    TCSalle UneSalle;
    std::optional<TCEnseignant> UnEnseignant;
    std::optional<TCLecon> UneLecon;

    ListeEnseignants* Liste;
    QComboBox* ComboBoxRecherche;
    QLineEdit* EditRecherche;
    QComboBox* ComboBoxDepartement;
    GrilleSql* DBGrid1;

public slots:
    void DBGrid1AfterScroll();
    void RemplirClasses();
    void ButtonSelectionnerClick();

private:
    Choix m_choix;
};
