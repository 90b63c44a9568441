/*
 * Fills and reads the class check lists of the lesson choosers, and builds the dialog frame they
 * share. RemplirClassesLecon reads the allocations matching one lesson, teacher and room, looks
 * all their classes up together and adds one item per allocation carrying a TCClasseLecon;
 * ClassesCochees later reads those items back. The dialog's constructor is protected, so it is
 * only used through derived choosers; it creates the widgets, sets no layout and wires only
 * select-all and Fermer.
 */
#include "schedule/TFormChoixClasses.h"

#include "data/APDataModule.h"
#include "ui/EntityItems.h"

#include "ui/Disposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

void RemplirClassesLecon(QListWidget* liste, const TCLecon& lecon, const TCEnseignant& enseignant,
                         const TCSalle& salle) {
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT CL.id, CL.code_classe, CL.matricule_enseignant\n"
                       "FROM Classe_Lecon CL WHERE CL.code_lecon = :code_lecon AND CL.id_salle = :id_salle AND "
                       "CL.matricule_enseignant = :matricule_enseignant\nORDER BY CL.code_classe ASC"),
        {{"code_lecon", lecon.GetCode()}, {"id_salle", salle.GetId()}, {"matricule_enseignant", enseignant.GetMatricule()}});
    QStringList codes;
    for (const SqlRow& row : lignes)
        codes.append(row.text("code_classe"));
    // Every class in one statement rather than one look-up per row.
    const QHash<QString, TCClasse> classes = lignes.isEmpty() ? QHash<QString, TCClasse>() : TCClasse::FindByCodes(codes);
    for (const SqlRow& row : lignes) {
        const QString code = row.text("code_classe");
        // A code with no matching class still gets an item, with an empty label and an allocation
        // carrying no class.
        const auto classe = classes.constFind(code);
        const QString libelle = classe == classes.constEnd() ? QString() : classe->GetLibelle();
        // Padding the code to 8 and the label to 80 characters lines the items into columns under
        // the fixed-width font; a longer code is not cut, which shifts that item.
        AjouterElement(liste, code.leftJustified(8) + QStringLiteral(" - ") + libelle.leftJustified(80),
                       TCClasseLecon(row.integer("id"),
                                     classe == classes.constEnd() ? std::nullopt : std::optional<TCClasse>(*classe),
                                     lecon, enseignant, salle));
    }
}

QList<TCClasseLecon> ClassesCochees(const QListWidget* liste) {
    return ElementsCoches<TCClasseLecon>(liste);
}

QFont PoliceFixe() {
    // The family name may not exist; the TypeWriter hint lets Qt fall back to some fixed-width
    // font.
    QFont fixe(QStringLiteral("Monospace"));
    fixe.setStyleHint(QFont::TypeWriter);
    return fixe;
}

TFormChoixClasses::TFormChoixClasses(QWidget* parent) : QDialog(parent) {
    ComboBoxLecon = new QComboBox(this);
    ComboBoxLecon->setObjectName(QStringLiteral("ComboBoxLecon"));
    CheckListBoxClasseLecons = new QListWidget(this);
    CheckListBoxClasseLecons->setObjectName(QStringLiteral("CheckListBoxClasseLecons"));
    CheckListBoxClasseLecons->setFont(PoliceFixe());
    CheckBoxClasseSelectionner = new QCheckBox(QStringLiteral("Tout selectionner"), this);
    CheckBoxClasseSelectionner->setObjectName(QStringLiteral("CheckBoxClasseSelectionner"));
    ButtonSelectionner = CreerBouton(this, QStringLiteral("Sélectionner"), QStringLiteral("ButtonSelectionner"));
    ButtonSelectionner->setDefault(true);
    Button2 = CreerBouton(this, QStringLiteral("Fermer"), QStringLiteral("Button2"));
    QListWidget* liste = CheckListBoxClasseLecons;
    // Checking sets every item and unchecking clears every item, including ones checked by hand;
    // the list as context ends the connection if the list goes first.
    connect(CheckBoxClasseSelectionner, &QCheckBox::toggled, liste, [liste](bool coche) {
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
    });
    // ButtonSelectionner is not connected here.
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}
