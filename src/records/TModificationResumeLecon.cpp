/*
 * Lays out the dialog that corrects the summary of one lesson log entry, and saves it. The caller
 * fills in the entry's id, lesson title, room, date, classes and optional teacher before showing
 * it. Only the id and the new text reach the database; the other fields go into the journal line.
 * Saving runs the checks, then a confirmation, then a locked read, the update and the journal
 * entry together in one Executer call. The dialog is accepted only when all of that succeeded.
 */
#include "records/TModificationResumeLecon.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "data/TJournal.h"
#include "model/RequetesCahierDeTexte.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/Gestionnaires.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TModificationResumeLecon::TModificationResumeLecon(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ModificationResumeLecon"));
    LabelTitre = new QLabel(this);
    LabelTitre->setObjectName(QStringLiteral("LabelTitre"));
    LabelTitre->setWordWrap(true);
    MemoResume = new QPlainTextEdit(this);
    MemoResume->setObjectName(QStringLiteral("MemoResume"));
    // Enter starts a line of the summary; Tab goes on to the buttons.
    MemoResume->setTabChangesFocus(true);
    BitBtnEnregistrer = CreerBouton(this, QStringLiteral("&Enregistrer"), QStringLiteral("BitBtnEnregistrer"));
    BitBtnFermer = CreerBouton(this, QStringLiteral("&Fermer"), QStringLiteral("BitBtnFermer"));
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LabelTitre);
    colonne->addWidget(MemoResume, 1);
    colonne->addLayout(LigneBoutons({}, {BitBtnEnregistrer, BitBtnFermer}));
    resize(640, 420);
    connect(BitBtnEnregistrer, &QPushButton::clicked, this, &TModificationResumeLecon::BitBtnEnregistrerClick);
    // Fermer rejects, so a caller can tell a saved correction (accepted) from a window that was
    // simply closed.
    connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

void TModificationResumeLecon::BitBtnEnregistrerClick() {
    // The text is trimmed first, so a summary made only of spaces or line breaks counts as empty
    // and is refused before any question is asked.
    const QString resume = MemoResume->toPlainText().trimmed();
    if (Refuser({{resume.isEmpty(), QStringLiteral("Le résumé ne peut être vide")}}))
        return;
    if (!dialogs().confirmYesNo(QStringLiteral("Confirmez-vous cette modification?")))
        return;
    // The teacher's designation is built before the transaction; with no teacher set, the journal
    // line holds an empty pair of brackets after "Par".
    const QString enseignant =
        CEnseignant ? DesignationEnseignant(CEnseignant->GetMatricule(), CEnseignant->GetCivilite(),
                                            CEnseignant->GetNom(), CEnseignant->GetPrenom())
                    : QString();
    const bool fait = Executer(
        [&] {
            TAPDataModule& dm = TAPDataModule::instance();
            const SqlParams id{{QStringLiteral("id"), ID_Enseignement}};
            // Deleted on another workstation since the list was read: the
            // update would touch nothing and still be journalled.
            if (dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM Enseignements WHERE id = :id FOR UPDATE"), id)
                    .isEmpty()) {
                Abandonner(QStringLiteral(
                    "Cet enseignement a été supprimé depuis un autre poste : le résumé n'a pas été enregistré."));
            }
            // The row lock taken by the SELECT ... FOR UPDATE lasts until the transaction ends, so
            // no other workstation can delete the entry between that check and this update.
            dm.execute(Connexion::Annee, QStringLiteral("UPDATE Enseignements set resume = :resume WHERE id=:id"),
                       {{QStringLiteral("resume"), resume}, {QStringLiteral("id"), ID_Enseignement}});
            // The journal line is written in the same Executer call as the update, so when either
            // throws, fait is false and the window stays open.
            TJournal::UpdateJournal(Session::current().Login,
                                    QStringLiteral("Modification du cours de [") + Intitule_Lecon +
                                        QStringLiteral("], fait dans la salle [") + CSalle.GetNom() +
                                        QStringLiteral("], Le [") + date_enseignement + QStringLiteral("], Par [") +
                                        enseignant + QStringLiteral("], Pour le compte des classes de [") +
                                        ListeClasse + QStringLiteral("]"),
                                    TJournal::DomaineCahierDeTexte, TJournal::OperationModification);
        },
        MessageEchec{QStringLiteral("Une erreur est survenue : \r\n")});
    if (fait)
        accept();
}
