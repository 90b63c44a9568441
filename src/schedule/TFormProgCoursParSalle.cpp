/*
 * Shows the week of one room as a grid, built on FenetreProgCours, and lets the user program
 * courses in it. Courses are read for this room and the session's year. Each cell shows the first
 * allocation's teacher and lesson, then all the course's classes. Choosing cells opens the lesson
 * chooser, but only when some allocation names this room as its room. A side availability window
 * is created on the first click and raised on later ones; it closes with the dialog and is deleted
 * by the destructor.
 */
#include "schedule/TFormProgCoursParSalle.h"

#include "data/APDataModule.h"
#include "data/Session.h"
#include "model/Chevauchements.h"
#include "schedule/TDisponobiliteEnseignantForm.h"
#include "schedule/TFormSelectEnseignantLeconClasse.h"
#include "ui/Disposition.h"
#include "ui/GrilleEdition.h"
#include "ui/Gestionnaires.h"
#include "ui/ModalRunner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TFormProgCoursParSalle::TFormProgCoursParSalle(const TCSalle& salle, QWidget* parent)
    : FenetreProgCours(VueGrille::Salle, 30, parent), LaSalle(salle) {
    setObjectName(QStringLiteral("FormProgCoursParSalle"));
    ButtonEDTSalle = CreerBouton(this, QStringLiteral("&Emploi de temps de la salle"), QStringLiteral("ButtonEDTSalle"));
    AjouterBouton(ButtonEDTSalle);
    connect(ButtonEDTSalle, &QPushButton::clicked, this, &TFormProgCoursParSalle::ButtonEDTSalleClick);
    Label1->setText(QStringLiteral("Emploi de temps, Salle :") + QStringLiteral(" [") + LaSalle.GetNom() +
                    QStringLiteral("] "));
    setWindowTitle(Session::current().TitreApplication + QStringLiteral(" - Programmer un cours"));
}

TFormProgCoursParSalle::~TFormProgCoursParSalle() {
    // Disponibilite is a QPointer, so a side window already destroyed elsewhere reads as null here
    // and is not deleted twice.
    if (Disponibilite)
        delete Disponibilite.data();
}

void TFormProgCoursParSalle::Ouvrir(QWidget* parent, const SqlRow& salle) {
    TFormProgCoursParSalle fenetre(
        TCSalle(salle.integer("id"), salle.text("nom"), salle.text("description"), salle.integer("capacite")), parent);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    // Sized to 80% of the primary screen's available area: for example, 1920 by 1040 gives 1536 by
    // 832.
    fenetre.resize(ecran.width() * 80 / 100, ecran.height() * 80 / 100);
    // The window is shown only when Charger succeeds; otherwise the stack object is simply
    // destroyed on return.
    if (fenetre.Charger())
        runModal(fenetre);
}

QList<TCCours> TFormProgCoursParSalle::LireCours() {
    return TCCours::findCoursDeLaSalle(LaSalle.GetId(), Session::current().Annee);
}

QString TFormProgCoursParSalle::TexteCellule(const TCCours& cours) const {
    const QList<TCClasseLecon>& liste = cours.GetListeClasseLecons();
    // A course with no allocation gets an empty cell. Otherwise only the first allocation supplies
    // the teacher and the lesson.
    if (liste.isEmpty())
        return QString();
    const TCClasseLecon& premiere = liste.first();
    const QString lecon = premiere.getLecon() ? premiere.getLecon()->GetCode() + QStringLiteral("--") +
                                                    premiere.getLecon()->GetIntitule()
                                              : QString();
    return NomCompletEnseignant(premiere) + QLatin1Char('\n') + lecon + QLatin1Char('\n') + TCCours::getListeCLasses(cours);
}

void TFormProgCoursParSalle::OuvrirChoix() {
    bool allocation = false;
    // The LIMIT 1 query only asks whether any allocation uses this room. If Lire reports a
    // failure, nothing more happens.
    if (!Lire([&] {
            allocation = !TAPDataModule::instance()
                              .select(Connexion::Annee,
                                      QStringLiteral("SELECT CL.id_salle\nFROM Classe_Lecon CL WHERE CL.id_salle = :id_salle LIMIT 1"),
                                      {{"id_salle", LaSalle.GetId()}})
                              .isEmpty();
        }))
        return;
    if (Refuser({{!allocation, QStringLiteral("Aucune leçon n'est programmée dans cette Salle.\r\n"
                                              "Pour paramétrer les leçons par classes et par salles, faites "
                                              "Paramètres -> Paramètres par classe")}}))
        return;
    const QRect selection = StringGridEDT->Selection();
    TFormSelectEnseignantLeconClasse choix(this);
    // The selection is captured now, so InitSelection works on the cells that were selected when
    // the chooser opened.
    if (!choix.Initialiser(LaSalle, [this, selection](const QList<TCClasseLecon>& allocations) {
            return InitSelection(selection, allocations, LaSalle);
        }))
        return;
    runModal(choix);
}

void TFormProgCoursParSalle::ButtonEDTSalleClick() {
    // Only one side window exists at a time; a later click restores and raises it instead of
    // creating another.
    if (Disponibilite) {
        Disponibilite->showNormal();
        Disponibilite->raise();
        return;
    }
    Disponibilite = new TDisponobiliteEnseignantForm(this);
    // Both the destruction and the fermee signal clear the visibility flag, so the flag follows
    // the window however it goes away.
    connect(Disponibilite, &QObject::destroyed, this, [this] { DisponobiliteEnseignantVisible = false; });
    connect(Disponibilite, &TDisponobiliteEnseignantForm::fermee, this, [this] { DisponobiliteEnseignantVisible = false; });
    // When Initialiser fails, the window is deleted at once. Its destroyed signal clears the flag,
    // and the QPointer becomes null.
    if (!Disponibilite->Initialiser()) {
        delete Disponibilite.data();
        return;
    }
    DisponobiliteEnseignantVisible = true;
    // Beside the grid: against the right edge of the screen.
    const QRect ecran = screen()->availableGeometry();
    // The width is capped at half the screen and the height is 90%: a 1920 by 1080 area allows at
    // most 960 wide and 972 high.
    Disponibilite->resize(qMin(Disponibilite->width(), ecran.width() / 2), ecran.height() * 90 / 100);
    // QRect::right() is left + width - 1, hence the +1. With right 1919 and a frame 900 wide, x =
    // 1020, and the frame's edge meets the screen's edge.
    Disponibilite->move(ecran.right() - Disponibilite->frameGeometry().width() + 1, ecran.top());
    Disponibilite->show();
}

void TFormProgCoursParSalle::done(int resultat) {
    // Closing the grid also closes the side window, whichever way the dialog ends.
    if (Disponibilite)
        Disponibilite->close();
    FenetreProgCours::done(resultat);
}
