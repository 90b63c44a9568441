/*
 * Declares the lesson log's menu entries and the Imprimer menu to a menu registry, each as a
 * record with its name, parent, position, access right and the action to run. Most actions open a
 * chooser of teacher, class or lesson whose callback receives the parent window and the chosen SQL
 * row, then open the next window with a field taken from that row; chained choosers thus carry
 * data from one step to the next.
 */
#include "records/MenusCahierDeTexte.h"

#include "data/Session.h"
#include "records/TImprimeProgression.h"
#include "records/TListeEnseignements.h"
#include "records/TPriseServicePresenceEffective.h"
#include "records/TSaisirCahierDeTexte.h"
#include "records/TSelectMatiereForm.h"
#include "records/TSelectPeriode.h"
#include "schedule/Choix.h"
#include "ui/RegistreMenus.h"

namespace {

// Teachers are identified by their mat column; each teacher chooser callback in this file reads it
// through this helper.
QString Matricule(const SqlRow& enseignant) {
    return enseignant.text(QStringLiteral("mat"));
}

// Has the chooser callback's shape, so it can be passed straight to ChoisirEnseignant.
void SaisirCahierDeTexte(QWidget* fenetre, const SqlRow& enseignant) {
    TSaisirCahierDeTexte::Ouvrir(fenetre, Matricule(enseignant));
}

}  // namespace

void EnregistrerMenusCahierDeTexte(RegistreMenus& menus) {
    // Entries refer to one another by these object names: every parent field and entrees list must
    // match a registered name exactly, including case. The revue name has the same spelling as the
    // main window member wired in BrancherCahierDeTexte.
    const QString edt = QStringLiteral("MenuEmploiDuTemps");
    const QString cahier = QStringLiteral("MenuEDTCahierDeTexte");
    const QString remplir = QStringLiteral("MenuEDTCahierDeTexteRemplir");
    const QString revue = QStringLiteral("MenuEDTCahierDeTexteCOnsulter");
    // Its entrees name the two children registered just below, which in turn give cahier as their
    // parent.
    menus.ajouter({.nom = cahier,
                   .libelle = QStringLiteral("&Cahier de texte"),
                   .parent = edt,
                   .ordre = 20,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {remplir, revue}});
    // A teacher fills its own lesson log (captioned " -- Remplir le cahier
    // de texte"); others choose the teacher, whose caption is the suffix.
    menus.ajouter({.nom = remplir,
                   .libelle = QStringLiteral("&Remplir"),
                   .parent = cahier,
                   .ordre = 10,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"),
                   .suffixe = QStringLiteral(" - Saisi du cahier de texte - Sélectionner un enseignant"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // Teachers skip the chooser and open their own log under their login;
                           // everyone else first picks a teacher through ChoisirEnseignant with 3.
                           const Session& s = Session::current();
                           if (s.IsEnseignant)
                               TSaisirCahierDeTexte::Ouvrir(c.parent, s.Login);
                           else
                               ChoisirEnseignant(c.parent, 3, SaisirCahierDeTexte);
                       }});
    menus.ajouter({.nom = revue,
                   .libelle = QStringLiteral("&Consulter"),
                   .parent = cahier,
                   .ordre = 20,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_IMPRIMER_PROGRESSION"),
                   .suffixe = QStringLiteral("Gestion des enseignements"),
                   .ouvrir = [](const ContexteMenu& c) { TListeEnseignements::Ouvrir(c.parent); }});
    // A class, then one of its lessons, whose teacher changes.
    menus.ajouter({.nom = QStringLiteral("MenuEDTModifierleresopnsableduncours1"),
                   .libelle = QStringLiteral("Modifier le resopnsable d'un cours"),
                   .parent = edt,
                   .ordre = 30,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_MODIFIER_RESPONSABLE_COURS"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" - Sélectionnez une classe"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // Two steps: the chosen class's code goes to TSelectMatiereForm with 1,
                           // and the lesson chosen there is handed to ModifierResponsableCours.
                           ChoisirClasse(c.parent, 1, [](QWidget* fenetre, const SqlRow& classe) {
                               TSelectMatiereForm::Ouvrir(fenetre, 1, classe.text(QStringLiteral("code")),
                                                          ModifierResponsableCours);
                           });
                       }});

    const QString imprimer = QStringLiteral("MenuImprimer");
    const QString progression = QStringLiteral("Progressiondanslesenseignements1");
    const QString horairesDetailles = QStringLiteral("Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1");
    const QString horairesResumes =
        QStringLiteral("Horairesrsumsdesenseignementseffectussurunepriodepourlensembledesenseignants1");
    // Unlike every other entry here it gives no parent; its entrees list leaves out the presence
    // entry added just below.
    menus.ajouter({.nom = imprimer,
                   .libelle = QStringLiteral("Imprimer"),
                   .ordre = 30,
                   .sousMenu = true,
                   .forme = FormeRegle::UneEntreeVisible,
                   .entrees = {QStringLiteral("Listedesenseignants1"), progression, horairesDetailles, horairesResumes}});
    // Unlike its siblings it sets no forme, droit or cacheePourEnseignant, so the record's
    // defaults for those fields apply.
    menus.ajouter({.nom = QStringLiteral("MenuImprimerPresenceEffective"),
                   .libelle = QStringLiteral("Présence effective - Prise/Reprise de service "),
                   .parent = imprimer,
                   .ordre = 20,
                   .suffixe = QStringLiteral(" - Présence effective - Prise de service - Sélectionner un enseignant"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // Both the mat and the nom_fonction columns are read from the chooser's
                           // row, so the rows given by chooser 5 must carry nom_fonction.
                           ChoisirEnseignant(c.parent, 5, [](QWidget* fenetre, const SqlRow& enseignant) {
                               TPriseServicePresenceEffective::Ouvrir(fenetre, Matricule(enseignant),
                                                                      enseignant.text(QStringLiteral("nom_fonction")));
                           });
                       }});
    // A class, then the lesson whose progression is printed.
    menus.ajouter({.nom = progression,
                   .libelle = QStringLiteral("Progression dans les enseignements"),
                   .parent = imprimer,
                   .ordre = 30,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_IMPRIMER_PROGRESSION"),
                   .suffixe = QStringLiteral(" - Sélectionner une classe"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // The class code is copied into the inner lambda by value: the lesson
                           // callback may run after this lambda has returned, when a reference to
                           // the local would dangle.
                           ChoisirClasse(c.parent, 3, [](QWidget* fenetre, const SqlRow& classe) {
                               const QString code = classe.text(QStringLiteral("code"));
                               TSelectMatiereForm::Ouvrir(fenetre, 2, code, [code](QWidget*, const SqlRow& lecon) {
                                   // The chosen lesson row and the class code together select the
                                   // progression to print.
                                   TImprimeProgression::Ouvrir(lecon, code);
                               });
                           });
                       }});
    menus.ajouter({.nom = horairesDetailles,
                   .libelle = QStringLiteral(
                       "Horaires détaillés des enseignements effectués sur une période par enseignant"),
                   .parent = imprimer,
                   .ordre = 40,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_IMPRIMER_HORAIRES_COURS"),
                   .suffixe = QStringLiteral(
                       " - Impression des horaires de cours par enseignant - Sélectionner un enseignant"),
                   .ouvrir =
                       [](const ContexteMenu& c) {
                           // Same pattern as the other teacher choosers, with 4; the period window
                           // receives only the teacher's mat.
                           ChoisirEnseignant(c.parent, 4, [](QWidget* fenetre, const SqlRow& enseignant) {
                               TSelectPeriode::OuvrirDetaille(fenetre, Matricule(enseignant));
                           });
                       }});
    // Covers all teachers at once, so it opens the period window directly and, like the change of
    // a lesson's teacher, is hidden for teachers.
    menus.ajouter({.nom = horairesResumes,
                   .libelle = QStringLiteral("Horaires résumés des enseignements effectués sur une période pour "
                                             "l'ensemble des enseignants"),
                   .parent = imprimer,
                   .ordre = 50,
                   .forme = FormeRegle::Detenu,
                   .droit = QStringLiteral("HORA_LINEA_IMPRIMER_HORAIRES_COURS"),
                   .cacheePourEnseignant = true,
                   .suffixe = QStringLiteral(" -- Sélectionnez la période"),
                   .ouvrir = [](const ContexteMenu& c) { TSelectPeriode::OuvrirResume(c.parent); }});
}
