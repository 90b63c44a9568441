/*
 * Extends the search list with an optional department combo box placed under the filter row, and
 * builds the teacher lists' shared options. Without departments the combo stays null, so loading
 * is skipped and the number reads 0.
 */
#include "ui/ListeEnseignants.h"

#include "model/TCDepartement.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"

#include <QComboBox>
#include <QHBoxLayout>

ListeEnseignants::ListeEnseignants(const Options& options, bool avecDepartements, Constructeur requete,
                                   QWidget* parent)
    : ListeRecherche(options, std::move(requete), parent) {
    if (!avecDepartements)
        return;
    // The list's layout holds the filter row at index 0 and the grid at 1, so the combo lands
    // between them.
    ComboBoxDepartement = new QComboBox(this);
    ComboBoxDepartement->setObjectName(QStringLiteral("ComboBoxDepartement"));
    // On a line of its own under the search text: department names are
    // long, and beside the text they left it a hundred pixels.
    qobject_cast<QBoxLayout*>(layout())->insertWidget(1, ComboBoxDepartement);
    // Each department chosen reruns the search, unless the list is suspended.
    connect(ComboBoxDepartement, &QComboBox::currentIndexChanged, this, [this] { FiltreModifie(); });
}

void ListeEnseignants::ChargerDepartements(const QString& annee) {
    if (!ComboBoxDepartement)
        return;
    Lire([&] {
        Remplir(ComboBoxDepartement, TCDepartement::Liste(annee), [](const TCDepartement& d) { return d.GetNom(); },
                std::optional<TCDepartement>(TCDepartement::Tous()));
    });
}

int ListeEnseignants::NumDepartement() const {
    if (!ComboBoxDepartement)
        return 0;
    // No current item also gives 0, the value read as all departments.
    const auto departement = ElementCourant<TCDepartement>(ComboBoxDepartement);
    return departement ? departement->GetNum() : 0;
}

ListeRecherche::Options OptionsEnseignants(const QString& champDepartement) {
    ListeRecherche::Options options;
    options.nomCriteres = QStringLiteral("RadioGroup1");
    options.criteres = {{QStringLiteral("Nom(s)"), 40}, {QStringLiteral("Matricule"), 30}};
    options.nomTexte = QStringLiteral("Edit1");
    options.majuscules = true;
    options.nomGrille = QStringLiteral("DBGrid1");
    // Width 0 is left unset by GrilleSql, and as the last column the department stretches to fill
    // the grid.
    options.colonnes = {{QStringLiteral("mat"), QStringLiteral("Matricule"), 80},
                        {QStringLiteral("nom"), QStringLiteral("Nom(s)"), 120},
                        {QStringLiteral("pnom"), QStringLiteral("Prénom(s)"), 140},
                        {champDepartement, QStringLiteral("Département"), 0}};
    // Each sort's third string lists tie-breakers after its column, so equal values still come in
    // a fixed order of the other names and the number.
    options.tris = {{QStringLiteral("mat"), QStringLiteral("P.mat"), QStringLiteral(", P.nom ASC, P.pnom ASC")},
                    {QStringLiteral("nom"), QStringLiteral("P.nom"), QStringLiteral(", P.pnom ASC, P.mat ASC")},
                    {QStringLiteral("pnom"), QStringLiteral("P.pnom"), QStringLiteral(", P.nom ASC, P.mat ASC")},
                    {champDepartement, champDepartement, QStringLiteral(", P.nom ASC, P.pnom ASC, P.mat ASC")}};
    options.triInitial = QStringLiteral("nom");
    return options;
}
