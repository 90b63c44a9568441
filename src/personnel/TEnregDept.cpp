/*
 * A dialog that adds one department by name and appends it to a combo box given by the caller.
 * Validation trims the name and refuses it if empty. It checks for duplicates by name once in a
 * plain read, then again under lock inside the insert's transaction. Only after a successful
 * insert does it add the new department to the combo, select it, and close with accept.
 */
#include "personnel/TEnregDept.h"

#include "data/APDataModule.h"
#include "model/TCDepartement.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/FenetreReference.h"
#include "ui/Gestionnaires.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// The combo is not owned by this dialog. It must outlive the dialog, because it is filled on
// success.
TEnregDept::TEnregDept(QComboBox* departements, QWidget* parent) : QDialog(parent), m_departements(departements) {
    setObjectName(QStringLiteral("EnregDept"));
    setWindowTitle(QStringLiteral("Nouveau département"));
    EditNom = CreerSaisie(this, QStringLiteral("EditNom"), 40);
    BitBtnValider = CreerBouton(this, QStringLiteral("&Valider"), QStringLiteral("BitBtnValider"));
    BitBtnValider->setDefault(true);
    BitBtnAnnuler = CreerBouton(this, QStringLiteral("&Annuler"), QStringLiteral("BitBtnAnnuler"));
    connect(BitBtnValider, &QPushButton::clicked, this, &TEnregDept::BitBtnValiderClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* champs = new QFormLayout;
    champs->addRow(QStringLiteral("Nom :"), EditNom);
    auto* colonne = new QVBoxLayout(this);
    colonne->addLayout(champs);
    colonne->addLayout(LigneBoutons({}, {BitBtnValider, BitBtnAnnuler}));
    setMinimumWidth(360);
}

void TEnregDept::BitBtnValiderClick() {
    // Trimmed, so a name of spaces counts as empty and "  Sciences " is stored as "Sciences".
    const QString nom = EditNom->text().trimmed();
    if (Refuser({{nom.isEmpty(), QStringLiteral("Veuillez saisir le nom du département")}}))
        return;
    auto& dm = TAPDataModule::instance();
    bool doublon = false;
    // This early check tells the user before any write. A read error ends the validation with the
    // dialog still open.
    if (!Lire([&] {
            doublon = ConflitDoublon(dm.select(Connexion::Annee, QStringLiteral("SELECT num, nom FROM departement")),
                                     {{QStringLiteral("nom"), nom}});
        }))
        return;
    if (Refuser({{doublon, QStringLiteral("Il existe un département portant ce nom.")}}))
        return;
    // Receives the key returned by the insert. It is used only once Executer reports success.
    qlonglong num = 0;
    const bool fait = Executer(
        [&] {
            // Another workstation may have added the same department since.
            RefuserDoublonSousVerrou(QStringLiteral("SELECT num, nom FROM departement"), {{QStringLiteral("nom"), nom}},
                                     QStringLiteral("Il existe un département portant ce nom."),
                                     GenreBoite::Avertissement);
            num = dm.insert(Connexion::Annee, QStringLiteral("INSERT INTO departement(nom) VALUES(:nom)"),
                            {{QStringLiteral("nom"), nom}});
        },
        {QStringLiteral("Une erreur est survenue : \r\n")});
    if (!fait)
        return;
    // The new department enters the combo with its database number. The last index is selected,
    // which is taken to be the place where AjouterElement put it.
    const TCDepartement departement(int(num), nom);
    AjouterElement(m_departements, departement.GetNom(), departement);
    m_departements->setCurrentIndex(m_departements->count() - 1);
    // Closes with success only after the combo is updated. Any earlier return leaves the dialog
    // open.
    accept();
}
