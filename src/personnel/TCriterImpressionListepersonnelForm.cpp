/*
 * A small dialog to choose the department, grade or function whose staff list is previewed. The
 * integer `critere` (0, 1 or 2) selects the label, title, refusal text and printed title from
 * kFormes, the combo loader in Charger, and the item type read in BitBtnValiderClick. Ouvrir shows
 * the dialog only after the combo loads. Validation checks that an item is chosen, asks for
 * confirmation, then prepares and previews the report. ImprimerToutLePersonnel takes the same
 * print path with no criterion.
 */
#include "personnel/TCriterImpressionListepersonnelForm.h"

#include "data/Session.h"
#include "data/Utilitaires.h"
#include "model/TCDepartement.h"
#include "model/TCFonctionPersonnel.h"
#include "model/TCGrade.h"
#include "personnel/TImp_ListePersonnelForm.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/EntityItems.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"
#include "ui/ChargementCombos.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The texts for one criterion: the label above the combo, the window-title suffix, the warning
// when nothing is chosen, and the start of the printed title.
struct FormeCritere {
    const char* libelle;
    const char* suffixe;
    const char* refus;
    const char* titre;
};
// Indexed directly by `critere`, so only 0, 1 and 2 are valid.
const FormeCritere kFormes[3] = {
    {"Sélectionnez un Département : ", " Sélectionnez un Département", "Veuillez sélectionner un de partement",
     "Liste du personnel par département : "},
    {"Sélectionnez un grade : ", " Sélectionnez un grade", "Veuillez sélectionner un grade.",
     "Liste du personnel par grade : "},
    {"Sélectionnez une fonction : ", " Sélectionnez une fonction", "Veuillez sélectionner une fonction.",
     "Liste du personnel par fonction : "},
};

// Reads and previews; an error is told and nothing opens.
void Imprimer(TImp_ListePersonnelForm::Critere critere, int id, const QString& titre) {
    // The preview opens only if preparation ran without error inside Lire.
    TImp_ListePersonnelForm document;
    if (Lire([&] { document.Preparer(critere, id, titre, Session::current().Annee); }))
        document.Apercu();
}

}  // namespace

TCriterImpressionListepersonnelForm::TCriterImpressionListepersonnelForm(int c, QWidget* parent)
    : QDialog(parent), critere(c) {
    setObjectName(QStringLiteral("CriterImpressionListepersonnelForm"));
    // The label, the title and later the warning all come from the same kFormes row.
    LabelCritere = new QLabel(QString::fromUtf8(kFormes[critere].libelle), this);
    LabelCritere->setObjectName(QStringLiteral("LabelCritere"));
    ComboBoxCritere = new QComboBox(this);
    ComboBoxCritere->setObjectName(QStringLiteral("ComboBoxCritere"));
    ComboBoxCritere->setMinimumWidth(280);
    BitBtnValider = CreerBouton(this, QStringLiteral("Valider"), QStringLiteral("BitBtnValider"));
    BitBtnValider->setDefault(true);
    BitBtnAnnuler = CreerBouton(this, QStringLiteral("Annuler"), QStringLiteral("BitBtnAnnuler"));
    connect(BitBtnValider, &QPushButton::clicked, this, &TCriterImpressionListepersonnelForm::BitBtnValiderClick);
    connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LabelCritere);
    colonne->addWidget(ComboBoxCritere);
    colonne->addLayout(LigneBoutons({}, {BitBtnValider, BitBtnAnnuler}));
    setWindowTitle(Session::current().TitreApplication + QString::fromUtf8(kFormes[critere].suffixe));
}

// Returns Lire's result, so Ouvrir opens nothing when the read fails. For functions, the first
// item is selected, or -1 when the list is empty.
bool TCriterImpressionListepersonnelForm::Charger() {
    return Lire([&] {
        switch (critere) {
        case 0: LoadComboboxDepartement(ComboBoxCritere, Session::current().Annee, false); break;
        case 1: LoadComboboxGrade(ComboBoxCritere, false); break;
        default:
            LoadComboboxFonctionPersonnel(ComboBoxCritere, false, false);
            ComboBoxCritere->setCurrentIndex(ComboBoxCritere->count() > 0 ? 0 : -1);
            break;
        }
    });
}

void TCriterImpressionListepersonnelForm::Ouvrir(QWidget* parent, int critere) {
    TCriterImpressionListepersonnelForm fenetre(critere, parent);
    if (fenetre.Charger())
        runModal(fenetre);
}

void TCriterImpressionListepersonnelForm::BitBtnValiderClick() {
    // Stays at 0 and empty when no typed item is current. An empty `nom` then triggers the warning
    // below.
    int id = 0;
    QString nom;
    if (critere == 0) {
        if (const auto d = ElementCourant<TCDepartement>(ComboBoxCritere)) {
            id = d->GetNum();
            nom = d->GetNom();
        }
    } else if (critere == 1) {
        if (const auto g = ElementCourant<TCGrade>(ComboBoxCritere)) {
            id = g->GetId();
            nom = g->GetIntitule();
        }
    } else if (const auto f = ElementCourant<TCFonctionPersonnel>(ComboBoxCritere)) {
        id = f->GetId();
        nom = f->GetNom();
    }
    // Refuses both when there is no selection and when the selected item has an empty name.
    if (ComboBoxCritere->currentIndex() < 0 || nom.isEmpty()) {
        dialogs().warning(QString::fromUtf8(kFormes[critere].refus));
        return;
    }
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous l'opération?")))
        return;
    // The printed title is the kFormes prefix plus the chosen name. For example, grade
    // "Professeur" gives "Liste du personnel par grade : Professeur".
    Imprimer(TImp_ListePersonnelForm::Critere(critere), id, QString::fromUtf8(kFormes[critere].titre) + nom);
}

// There is no criterion and no dialog: id 0 with the Tout criterion and a fixed title.
void ImprimerToutLePersonnel() {
    if (dialogs().confirmYesNo(QStringLiteral("Confirmez-vous l'opération?")))
        Imprimer(TImp_ListePersonnelForm::Critere::Tout, 0, QStringLiteral("Liste du personnel"));
}
