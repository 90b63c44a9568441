/*
 * Shows one teacher's weekly grid of courses, built on FenetreProgCours in its teacher view. It
 * supplies the teacher-specific parts: which courses load, how a cell reads, which teacher the
 * messages name, and the chooser that places a new course. Ouvrir looks the teacher up by
 * matricule, sizes the window to 80 % of the primary screen, and runs it only when Charger
 * succeeds. OuvrirChoix refuses when the teacher has no allocated lesson, then opens the room,
 * lesson and classes chooser with the grid's current selection.
 */
#include "schedule/TProgCoursEnseignantForm.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "schedule/TFormSelectSalleLeconClasse.h"
#include "ui/DialogService.h"
#include "ui/Disposition.h"
#include "ui/GrilleEdition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TProgCoursEnseignantForm::TProgCoursEnseignantForm(const TCEnseignant& enseignant, QWidget* parent)
    : FenetreProgCours(VueGrille::Enseignant, 35, parent), CEnseignant(enseignant) {
    setObjectName(QStringLiteral("ProgCoursEnseignantForm"));
    ButtonEDTEnseignant = CreerBouton(this, QStringLiteral("&Disponibilités de l'enseignant"),
                                      QStringLiteral("ButtonEDTEnseignant"));
    AjouterBouton(ButtonEDTEnseignant);
    connect(ButtonEDTEnseignant, &QPushButton::clicked, this, &TProgCoursEnseignantForm::ButtonEDTEnseignantClick);
    // The caption reads "EDT  : [matricule] civility name first-name", with two spaces after EDT
    // as written.
    Label1->setText(QStringLiteral("EDT  :") + QStringLiteral(" [") + CEnseignant.GetMatricule() + QStringLiteral("] ") +
                    CEnseignant.GetCivilite() + QLatin1Char(' ') + CEnseignant.GetNom() + QLatin1Char(' ') +
                    CEnseignant.GetPrenom());
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Programmer un cours"));
}

void TProgCoursEnseignantForm::Ouvrir(QWidget* parent, const QString& matricule) {
    std::optional<TCEnseignant> enseignant;
    // A failed read returns silently; a successful read that finds nobody falls through to the
    // error below.
    if (!Lire([&] { enseignant = TCEnseignant::findByMatricule(matricule); }))
        return;
    // A staff member without grade or function is no teacher the grid can
    // program.
    if (Refuser({{!enseignant, QStringLiteral("L'enseignant ") + matricule +
                                   QStringLiteral(" est introuvable : vérifiez qu'il a un grade et une fonction."),
                  GenreBoite::Erreur}}))
        return;
    TProgCoursEnseignantForm fenetre(*enseignant, parent);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // Integer percentages of the available area. Example: an available area of 1920×1040 gives a
    // window of 1536×832.
    fenetre.resize(ecran.width() * 80 / 100, ecran.height() * 80 / 100);
    // When Charger fails, the window is never shown.
    if (fenetre.Charger())
        runModal(fenetre);
}

QList<TCCours> TProgCoursEnseignantForm::LireCours() {
    return TCCours::findCoursDeLEnseignant(CEnseignant.GetMatricule(), Session::current().Annee);
}

// A course with no allocation shows an empty cell; otherwise only the first allocation is used.
// The cell has three lines: lesson, room, and the course's classes. The room comes from that
// allocation when it has one, and from the course otherwise.
QString TProgCoursEnseignantForm::TexteCellule(const TCCours& cours) const {
    const QList<TCClasseLecon>& liste = cours.GetListeClasseLecons();
    if (liste.isEmpty())
        return QString();
    const TCClasseLecon& premiere = liste.first();
    QString lecon;
    if (premiere.getLecon())
        // Loaded courses show the title; those placed here the code too.
        lecon = cours.GetId() == -1 ? premiere.getLecon()->GetCode() + QStringLiteral("--") + premiere.getLecon()->GetIntitule()
                                    : premiere.getLecon()->GetIntitule();
    const QString salle = premiere.getSalle() ? premiere.getSalle()->GetNom() : cours.GetSalle().GetNom();
    return lecon + QLatin1Char('\n') + salle + QLatin1Char('\n') + TCCours::getListeCLasses(cours);
}

// The allocations are ignored: messages always name this window's teacher.
QString TProgCoursEnseignantForm::EnseignantDuMessage(const QList<TCClasseLecon>&) const {
    return CEnseignant.GetCivilite() + QLatin1Char(' ') + CEnseignant.GetNom() + QLatin1Char(' ') + CEnseignant.GetPrenom();
}

// The query only tests whether any allocation exists for the teacher; LIMIT 1 and isEmpty() make
// its selected columns irrelevant. A failed read aborts without a message.
void TProgCoursEnseignantForm::OuvrirChoix() {
    bool enseigne = false;
    if (!Lire([&] {
            enseigne = !TAPDataModule::instance()
                            .select(Connexion::Annee,
                                    QStringLiteral(
                                        "SELECT L.code, L.intitule, code_classe as classe, TRIM(CONCAT(E.civilite, ' ', "
                                        "P.nom, ' ', IF(P.pnom IS NULL, '', P.pnom))) AS nom_enseignant FROM lecon L "
                                        "INNER JOIN classe_lecon CL ON CL.code_lecon = L.code  INNER JOIN classe C ON "
                                        "C.code = CL.code_classe INNER JOIN personnel E ON E.mat = "
                                        "CL.matricule_enseignant INNER JOIN personne P ON P.mat = E.mat WHERE "
                                        "CL.matricule_enseignant = :matricule ORDER BY L.intitule ASC LIMIT 1"),
                                    {{"matricule", CEnseignant.GetMatricule()}})
                            .isEmpty();
        }))
        return;
    if (Refuser({{!enseigne, QStringLiteral("Aucune leçon n'est enseignée par cet enseignant.\r\n"
                                            "Pour paramétrer les leçons enseignées dans cette classe, faites "
                                            "Paramètres -> Paramètres par classe")}}))
        return;
    // The selection is captured by value before the chooser opens, so InitSelection gets the
    // rectangle selected at that moment even if the grid changes while the chooser is open.
    const QRect selection = StringGridEDT->Selection();
    TFormSelectSalleLeconClasse choix(this);
    // When the chooser's Initialiser returns false, the chooser is not shown.
    if (!choix.Initialiser(CEnseignant, [this, selection](const QList<TCClasseLecon>& allocations, const TCSalle& salle) {
            return InitSelection(selection, allocations, salle);
        }))
        return;
    runModal(choix);
}

void TProgCoursEnseignantForm::ButtonEDTEnseignantClick() {
    dialogs().warning(QStringLiteral("Its Comming.........."));
}
