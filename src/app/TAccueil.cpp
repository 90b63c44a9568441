#include "app/TAccueil.h"

#include "admin/BrancherAdministration.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/FormatsAffichage.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "personnel/BrancherPersonnel.h"
#include "platform/ApplicationExit.h"
#include "records/BrancherCahierDeTexte.h"
#include "reference/BrancherReference.h"
#include "schedule/BrancherEmploiDuTemps.h"
#include "shell/BrancherParametres.h"
#include "shell/ManuelUtilisateur.h"
#include "shell/TAPropos.h"
#include "ui/DialogService.h"
#include "ui/FenetreAVenir.h"
#include "ui/ModalRunner.h"
#include "ui/TexteCellule.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTime>

namespace {

// Client area of the window, reduced to what the screen can show.
constexpr int kLargeur = 1000;
constexpr int kHauteur = 745;
const QColor kFond(0xD7, 0xEB, 0xFF);  // pale blue
const QColor kMarine(0x00, 0x00, 0x80);

const QString kQuestionQuitter = QStringLiteral("Êtes-vous sûr de vouloir fermer VELMIS Horalinea ?");

QFont policeBanniere(int points, bool gras, bool italique = false) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    font.setBold(gras);
    font.setItalic(italique);
    return font;
}

QLabel* imageCachee(QWidget* parent, const QString& nom, const QString& fichier) {
    auto* label = new QLabel(parent);
    label->setObjectName(nom);
    if (QFileInfo::exists(fichier))
        label->setPixmap(QPixmap(fichier));
    label->hide();
    return label;
}

}  // namespace

// --- Status bar panel ----------------------------------------------------

PanneauEtat::PanneauEtat(const QString& cheminIcone, QWidget* parent) : QWidget(parent) {
    if (QFileInfo::exists(cheminIcone))
        m_icone = QPixmap(cheminIcone);
    setMinimumHeight(20);
}

void PanneauEtat::setTexte(const QString& texte) {
    if (texte == m_texte)
        return;
    m_texte = texte;
    setToolTip(texte);
    update();
}

QSize PanneauEtat::sizeHint() const {
    return {kMargeTexte + fontMetrics().horizontalAdvance(m_texte) + 8, qMax(20, fontMetrics().height() + 4)};
}

int PanneauEtat::hauteurPour(int largeur) const {
    return qMax(20, HauteurTexteCellule(font(), largeur - kMargeTexte - 4, m_texte) + 4);
}

void PanneauEtat::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect zone = rect();
    painter.fillRect(zone, palette().window());
    painter.setPen(palette().mid().color());
    painter.drawRect(zone.adjusted(0, 0, -1, -1));
    if (!m_icone.isNull())
        painter.drawPixmap(10, qMax(2, (zone.height() - m_icone.height()) / 2), m_icone);
    painter.setPen(Qt::black);
    DessinerTexteCellule(painter, zone.adjusted(kMargeTexte, 2, -4, -2), Qt::AlignVCenter | Qt::AlignLeft, m_texte);
}

// --- Main window ---------------------------------------------------------

TAccueil::TAccueil(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Accueil"));
    setWindowTitle(QStringLiteral("Accueil"));
    // Single border with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const QString logo = CheminImage(kImageLogoProgramme);
    if (QFileInfo::exists(logo))
        setWindowIcon(QIcon(logo));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ZoneAccueil"));
    central->setAutoFillBackground(true);
    QPalette fond = central->palette();
    fond.setColor(QPalette::Window, kFond);
    central->setPalette(fond);
    setCentralWidget(central);

    ImageSpashScreen = new QLabel(central);
    ImageSpashScreen->setObjectName(QStringLiteral("ImageSpashScreen"));
    const QString accueil = CheminImage(kImageAccueil);
    if (QFileInfo::exists(accueil))
        ImageSpashScreen->setPixmap(QPixmap(accueil));
    ImageSpashScreen->adjustSize();

    LabelNomLogiciel = new QLabel(QStringLiteral("VELMIS HORALINEA"), central);
    LabelNomLogiciel->setObjectName(QStringLiteral("LabelNomLogiciel"));
    LabelNomLogiciel->setAlignment(Qt::AlignCenter);
    LabelNomLogiciel->setFont(policeBanniere(26, true));

    Label1 = new QLabel(central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(policeBanniere(20, true));
    Label2 = new QLabel(central);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(policeBanniere(18, false, true));
    for (QLabel* label : {LabelNomLogiciel, Label1}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, kMarine);
        label->setPalette(p);
    }
    QPalette bleu = Label2->palette();
    bleu.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(bleu);

    ImageLogo = imageCachee(central, QStringLiteral("ImageLogo"), QString());
    ImageLogoModule = imageCachee(central, QStringLiteral("ImageLogoModule"), logo);
    Photo = imageCachee(central, QStringLiteral("Photo"), CheminImage(kImagePhotoPersonnel));

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const QString icones[4] = {kImageEtablissement, kImageUtilisateur, kImageDate, kImageHeure};
    for (int i = 0; i < 4; ++i) {
        Panneaux[i] = new PanneauEtat(CheminImage(icones[i]), StatusBar1);
        Panneaux[i]->setObjectName(QStringLiteral("Panneau%1").arg(i));
        StatusBar1->addWidget(Panneaux[i], i == 3 ? 1 : 0);
    }
    setStatusBar(StatusBar1);

    CheminsManuel = EmplacementsManuel();
    construireMenus();
    construireRegles();
    BrancherFenetres();
    // Nothing can be opened before someone has logged in.
    menuBar()->setEnabled(false);

    // The window's size: 1000 x 745 inside the border, less on a screen that
    // cannot show that much (1366 x 768 with a task bar).
    QSize taille(kLargeur, kHauteur);
    if (const QScreen* ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        taille = taille.boundedTo(QSize(zone.width() - 16, zone.height() - 40));
    }
    setFixedSize(taille);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TAccueil::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TAccueil::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TAccueil::Timer3Timer);
    Timer1->start();
    Timer2->start();
    Timer3->start();
    Timer2Timer();  // the date and time from the first second on
}

QAction* TAccueil::entree(QMenu* menu, const QString& libelle, const QString& nom, const QString& suffixe) {
    QAction* action = menu->addAction(libelle);
    action->setObjectName(nom);
    if (!suffixe.isEmpty())
        m_suffixes.insert(action, suffixe);
    return action;
}

QMenu* TAccueil::sousMenu(QMenu* parent, const QString& libelle, const QString& nom) {
    QMenu* menu = parent ? parent->addMenu(libelle) : menuBar()->addMenu(libelle);
    menu->setObjectName(nom);
    menu->menuAction()->setObjectName(nom);
    return menu;
}

void TAccueil::construireMenus() {
    MenuFichier = sousMenu(nullptr, QStringLiteral("&Fichier"), QStringLiteral("MenuFichier"));
    MenuFichierNiveau = entree(MenuFichier, QStringLiteral("&Niveau"), QStringLiteral("MenuFichierNiveau"),
                               QStringLiteral(" - Gestion des niveaux"));
    MenuFichierDepartement = entree(MenuFichier, QStringLiteral("Départements"), QStringLiteral("MenuFichierDepartement"),
                                    QStringLiteral(" - Départements d'enseignement"));
    MenuFichierSalle = entree(MenuFichier, QStringLiteral("Salle"), QStringLiteral("MenuFichierSalle"),
                              QStringLiteral(" - Gestion des classes"));
    MenuFichierClasse = entree(MenuFichier, QStringLiteral("&Classe"), QStringLiteral("MenuFichierClasse"),
                               QStringLiteral(" - Gestion des classes"));
    MenuFichierMatires = entree(MenuFichier, QStringLiteral("&Leçons"), QStringLiteral("MenuFichierMatires"),
                                QStringLiteral(" - Gestion des leçons"));
    MenuFichierPersonnel = sousMenu(MenuFichier, QStringLiteral("&Personnel"), QStringLiteral("MenuFichierPersonnel"));
    MenuFichierEnseignantNouveau =
        entree(MenuFichierPersonnel, QStringLiteral("&Nouveau"), QStringLiteral("MenuFichierEnseignantNouveau"),
               QStringLiteral(" - Enregistrer un nouveau personnel"));
    MenuFichierEnseignantConsulter =
        entree(MenuFichierPersonnel, QStringLiteral("&Consulter"), QStringLiteral("MenuFichierEnseignantConsulter"),
               QStringLiteral(" - Gestion du personnel"));
    MenuFichierPersonnelFonction =
        entree(MenuFichierPersonnel, QStringLiteral("&Fonction"), QStringLiteral("MenuFichierPersonnelFonction"),
               QStringLiteral(" - Gestion des fonctions du personnel"));
    MenuFichierPersonnelGrade =
        entree(MenuFichierPersonnel, QStringLiteral("&Grade"), QStringLiteral("MenuFichierPersonnelGrade"),
               QStringLiteral(" - Gestion des grades des enseignants"));
    MenuFichier->addSeparator();
    MenuFichierModifierMotDePasse =
        entree(MenuFichier, QStringLiteral("Modifier le mot de passe"), QStringLiteral("MenuFichierModifierMotDePasse"),
               QStringLiteral(" - Modifier le mot de passe"));
    MenuFichierDeconnexion =
        entree(MenuFichier, QStringLiteral("Déconnexion"), QStringLiteral("MenuFichierDeconnexion"));
    MenuFichier->addSeparator();
    MenuFichierQuitter = entree(MenuFichier, QStringLiteral("&Quitter"), QStringLiteral("MenuFichierQuitter"));

    MenuEmploiDuTemps = sousMenu(nullptr, QStringLiteral("&Emplois de temps"), QStringLiteral("MenuEmploiDuTemps"));
    MenuEDTProgrammerEtModifier = sousMenu(MenuEmploiDuTemps, QStringLiteral("&Programmer et Modifier"),
                                           QStringLiteral("MenuEDTProgrammerEtModifier"));
    MenuEDTParSalle = entree(MenuEDTProgrammerEtModifier, QStringLiteral("Par Salle"), QStringLiteral("MenuEDTParSalle"),
                             QStringLiteral(" -- Selectionnez une salle"));
    MenuEDTParEnseignant =
        entree(MenuEDTProgrammerEtModifier, QStringLiteral("Par Enseignant"), QStringLiteral("MenuEDTParEnseignant"),
               QStringLiteral(" - Emploi de temps par enseignant - Sélectionner un enseignant"));
    MenuEDTRechercherDoublons =
        entree(MenuEDTProgrammerEtModifier, QStringLiteral("Rechercher les doublons"),
               QStringLiteral("MenuEDTRechercherDoublons"),
               QStringLiteral(" - Rechercher et éliminer les doublons dans les emplois de temps"));
    MenuEDTCompleterAutomatiquement =
        entree(MenuEDTProgrammerEtModifier, QStringLiteral("Compléter automatiquement l'emploi du temps"),
               QStringLiteral("MenuEDTCompleterAutomatiquement"),
               QStringLiteral(" - Compléter automatiquement l'emploi du temps"));
    MenuEDTCahierDeTexte =
        sousMenu(MenuEmploiDuTemps, QStringLiteral("&Cahier de texte"), QStringLiteral("MenuEDTCahierDeTexte"));
    // A teacher's own lesson log is captioned " -- Remplir le cahier de texte";
    // the suffix below is the teacher chooser's.
    MenuEDTCahierDeTexteRemplir =
        entree(MenuEDTCahierDeTexte, QStringLiteral("&Remplir"), QStringLiteral("MenuEDTCahierDeTexteRemplir"),
               QStringLiteral(" - Saisi du cahier de texte - Sélectionner un enseignant"));
    MenuEDTCahierDeTexteCOnsulter =
        entree(MenuEDTCahierDeTexte, QStringLiteral("&Consulter"), QStringLiteral("MenuEDTCahierDeTexteCOnsulter"),
               QStringLiteral("Gestion des enseignements"));
    MenuEDTModifierleresopnsableduncours1 =
        entree(MenuEmploiDuTemps, QStringLiteral("Modifier le resopnsable d'un cours"),
               QStringLiteral("MenuEDTModifierleresopnsableduncours1"), QStringLiteral(" - Sélectionnez une classe"));
    MenuEDTCOnsulterImprimer = sousMenu(MenuEmploiDuTemps, QStringLiteral("&Consulter et Imprimer"),
                                        QStringLiteral("MenuEDTCOnsulterImprimer"));
    MenuEDTImprimerParClasse =
        entree(MenuEDTCOnsulterImprimer, QStringLiteral("Emploi de temps par &Classe"),
               QStringLiteral("MenuEDTImprimerParClasse"),
               QStringLiteral(" - Emploi de temps par classe - Sélectionner une classe"));
    MenuEDTImprimerParEnseignant =
        entree(MenuEDTCOnsulterImprimer, QStringLiteral("Emploi de temps par &Enseignant"),
               QStringLiteral("MenuEDTImprimerParEnseignant"),
               QStringLiteral(" - Emploi de temps par enseignant - Sélectionner un enseignant"));
    MenuEDTImprimerParSalle =
        entree(MenuEDTCOnsulterImprimer, QStringLiteral("Emploi de temps par &Salle"),
               QStringLiteral("MenuEDTImprimerParSalle"), QStringLiteral(" -- Selectionnez une salle"));

    MenuImprimer = sousMenu(nullptr, QStringLiteral("Imprimer"), QStringLiteral("MenuImprimer"));
    Listedesenseignants1 =
        sousMenu(MenuImprimer, QStringLiteral("Liste du personnel"), QStringLiteral("Listedesenseignants1"));
    ListePersonnelParDepartement =
        entree(Listedesenseignants1, QStringLiteral("Par Département"), QStringLiteral("ListePersonnelParDepartement"),
               QStringLiteral(" Sélectionnez un Département"));
    ListePersonnelParFonction =
        entree(Listedesenseignants1, QStringLiteral("Par Fonction"), QStringLiteral("ListePersonnelParFonction"),
               QStringLiteral(" Sélectionnez une fonction"));
    ListePersonnelParGrade = entree(Listedesenseignants1, QStringLiteral("Par Grade"),
                                    QStringLiteral("ListePersonnelParGrade"), QStringLiteral(" Sélectionnez un grade"));
    ListePersonnelTout =
        entree(Listedesenseignants1, QStringLiteral("Tout le Personnel"), QStringLiteral("ListePersonnelTout"));
    MenuImprimerPresenceEffective =
        entree(MenuImprimer, QStringLiteral("Présence effective - Prise/Reprise de service "),
               QStringLiteral("MenuImprimerPresenceEffective"),
               QStringLiteral(" - Présence effective - Prise de service - Sélectionner un enseignant"));
    Progressiondanslesenseignements1 =
        entree(MenuImprimer, QStringLiteral("Progression dans les enseignements"),
               QStringLiteral("Progressiondanslesenseignements1"), QStringLiteral(" - Sélectionner une classe"));
    Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1 = entree(
        MenuImprimer,
        QStringLiteral("Horaires détaillés des enseignements effectués sur une période par enseignant"),
        QStringLiteral("Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1"),
        QStringLiteral(" - Impression des horaires de cours par enseignant - Sélectionner un enseignant"));
    Horairesrsumsdesenseignementseffectussurunepriodepourlensembledesenseignants1 = entree(
        MenuImprimer,
        QStringLiteral(
            "Horaires résumés des enseignements effectués sur une période pour l'ensemble des enseignants"),
        QStringLiteral("Horairesrsumsdesenseignementseffectussurunepriodepourlensembledesenseignants1"),
        QStringLiteral(" -- Sélectionnez la période"));

    MenuParamtres = sousMenu(nullptr, QStringLiteral("&Paramètres"), QStringLiteral("MenuParamtres"));
    MenuParamtresModifier =
        entree(MenuParamtres, QStringLiteral("Modifier les paramètres"), QStringLiteral("MenuParamtresModifier"),
               QStringLiteral(" - Gestion des paramètres"));
    Paramtresdeltablissement1 =
        entree(MenuParamtres, QStringLiteral("Paramètres de l'établissement"),
               QStringLiteral("Paramtresdeltablissement1"), QStringLiteral(" - Modification des paramètres globaux."));
    MenuParamtresCalendrier = entree(MenuParamtres, QStringLiteral("Calendrier scolaire"),
                                     QStringLiteral("MenuParamtresCalendrier"), QStringLiteral(" - Calendrier scolaire"));
    ParamtrespropreVELMISHoralinea1 =
        entree(MenuParamtres, QStringLiteral("Paramétres propre à VELMIS Horalinea"),
               QStringLiteral("ParamtrespropreVELMISHoralinea1"),
               QStringLiteral(" - Modification des paramètres de VELMIS Horalinea."));
    MenuParamtresRecupererNotara = entree(
        MenuParamtres,
        QStringLiteral("Récupérer les matières et la répartition des matières par enseignant depuis Notara"),
        QStringLiteral("MenuParamtresRecupererNotara"));
    Paramtredesclasses1 =
        entree(MenuParamtres, QStringLiteral("Paramètrer les leçons par  classe et par enseignant"),
               QStringLiteral("Paramtredesclasses1"), QStringLiteral(" - Paramètrage des classes"));
    Reconduireleparamtragedesleonsparclasseduneclasseversuneautre1 = entree(
        MenuParamtres,
        QStringLiteral("Reconduire le paramètrage des leçons par  classe d'une classe vers une autre"),
        QStringLiteral("Reconduireleparamtragedesleonsparclasseduneclasseversuneautre1"),
        QStringLiteral("  -- Reconduire le paramétrage des classes lecons d'une classe vers une autre"));
    Paramtredesplageshoraires1 =
        entree(MenuParamtres, QStringLiteral("Paramètre des plages horaires"),
               QStringLiteral("Paramtredesplageshoraires1"),
               QStringLiteral(" - Paramètrer les différentes plages horaires."));

    MenuAdministration = sousMenu(nullptr, QStringLiteral("Administration"), QStringLiteral("MenuAdministration"));
    MenuAdministrationUtilisateurs =
        sousMenu(MenuAdministration, QStringLiteral("Utilisateurs"), QStringLiteral("MenuAdministrationUtilisateurs"));
    MenuAdministrationUtilisateursConsulter =
        entree(MenuAdministrationUtilisateurs, QStringLiteral("Consulter"),
               QStringLiteral("MenuAdministrationUtilisateursConsulter"), QStringLiteral(" - Gestion des utilisateurs"));
    MenuAdministrationUtilisateursDroits =
        entree(MenuAdministrationUtilisateurs, QStringLiteral("Droits"),
               QStringLiteral("MenuAdministrationUtilisateursDroits"),
               QStringLiteral(" - Gestion des droits des utilisateurs"));
    MenuAdministrationCreerComptesEnseignant =
        entree(MenuAdministrationUtilisateurs, QStringLiteral("Créer des comptes pour enseignant"),
               QStringLiteral("MenuAdministrationCreerComptesEnseignant"),
               QStringLiteral(" -- Créer des enseignant comme utilisateur"));

    MenuAide = sousMenu(nullptr, QStringLiteral("&Aide"), QStringLiteral("MenuAide"));
    MenuAideSommaire = entree(MenuAide, QStringLiteral("&Sommaire"), QStringLiteral("MenuAideSommaire"),
                              QStringLiteral(" - Guide de l'utilisateur"));
    MenuAideAPropos = entree(MenuAide, QStringLiteral("A &Propos"), QStringLiteral("MenuAideAPropos"));

    // The entries handled here; every other leaf opens what is wired to it.
    connect(MenuFichierDeconnexion, &QAction::triggered, this, &TAccueil::DeconnexionClick);
    connect(MenuFichierQuitter, &QAction::triggered, this, &TAccueil::QuitterClick);
    connect(MenuAideSommaire, &QAction::triggered, this, &TAccueil::SommaireClick);
    connect(MenuAideAPropos, &QAction::triggered, this, &TAccueil::AProposClick);
    connect(MenuEDTParSalle, &QAction::triggered, this, &TAccueil::ParSalleClick);
    const QList<QAction*> propres = {MenuFichierDeconnexion, MenuFichierQuitter, MenuAideSommaire, MenuAideAPropos,
                                     MenuEDTParSalle};
    for (QMenu* menu : findChildren<QMenu*>()) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu() || propres.contains(action))
                continue;
            connect(action, &QAction::triggered, this, [this, action] { ouvrirEntree(action); });
        }
    }
}

void TAccueil::construireRegles() {
    const auto detenu = [](QAction* a, const char* droit, bool enseignant) {
        return RegleMenu{a, FormeRegle::Detenu, QString::fromLatin1(droit), {}, enseignant};
    };
    const auto actif = [](QAction* a, const char* droit, bool enseignant) {
        return RegleMenu{a, FormeRegle::DetenuAnneeActive, QString::fromLatin1(droit), {}, enseignant};
    };
    const auto une = [](QAction* a, QList<QAction*> entrees, bool enseignant) {
        return RegleMenu{a, FormeRegle::UneEntreeVisible, {}, std::move(entrees), enseignant};
    };
    const auto toujours = [](QAction* a) { return RegleMenu{a, FormeRegle::Toujours, {}, {}, false}; };

    QAction* personnel = MenuFichierPersonnel->menuAction();
    QAction* programmer = MenuEDTProgrammerEtModifier->menuAction();
    QAction* cahier = MenuEDTCahierDeTexte->menuAction();
    QAction* consulterImprimer = MenuEDTCOnsulterImprimer->menuAction();
    QAction* listePersonnel = Listedesenseignants1->menuAction();
    QAction* utilisateurs = MenuAdministrationUtilisateurs->menuAction();
    QAction* horairesDetailles = Horairesdtaillsdesenseignementseffectussurunepriodeparenseignant1;
    QAction* horairesResumes = Horairesrsumsdesenseignementseffectussurunepriodepourlensembledesenseignants1;

    // In the order of application: an entry that depends on others follows them.
    m_regles = {
        actif(MenuFichierEnseignantNouveau, "GESTION_PERSONNEL", true),
        detenu(MenuFichierPersonnelFonction, "GESTION_PERSONNEL", true),
        detenu(MenuFichierPersonnelGrade, "GESTION_PERSONNEL", true),
        une(personnel, {MenuFichierEnseignantNouveau, MenuFichierEnseignantConsulter}, false),
        une(MenuFichierDepartement, {personnel}, true),
        detenu(MenuFichierNiveau, "GESTION_NIVEAUX", true),
        detenu(MenuFichierSalle, "GESTION_SALLE_DE_CLASSE", true),
        detenu(MenuFichierClasse, "GESTION_CLASSES", true),
        detenu(MenuFichierMatires, "GESTION_MATIERES_LECONS", true),
        detenu(programmer, "HORA_LINEA_PROGRAMMER_COURS", true),
        detenu(MenuEDTModifierleresopnsableduncours1, "HORA_LINEA_MODIFIER_RESPONSABLE_COURS", true),
        detenu(consulterImprimer, "HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS", false),
        detenu(MenuEDTCahierDeTexteRemplir, "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE", false),
        detenu(MenuEDTCahierDeTexteCOnsulter, "HORA_LINEA_IMPRIMER_PROGRESSION", false),
        une(cahier, {MenuEDTCahierDeTexteRemplir, MenuEDTCahierDeTexteCOnsulter}, false),
        une(MenuEmploiDuTemps->menuAction(),
            {programmer, cahier, MenuEDTModifierleresopnsableduncours1, consulterImprimer}, false),
        actif(Paramtresdeltablissement1, "PARAM_GLOBAUX", false),
        actif(MenuParamtresCalendrier, "PARAM_GLOBAUX", false),
        actif(ParamtrespropreVELMISHoralinea1, "PARAMETRES_HORALINEA", false),
        actif(Paramtredesclasses1, "HORA_LINEA_PARAMETRER_LECON_COURS", false),
        une(Reconduireleparamtragedesleonsparclasseduneclasseversuneautre1, {Paramtredesclasses1}, false),
        actif(Paramtredesplageshoraires1, "PARAMETRES_HORAIRES", false),
        // The program's own settings entry is not among those that show the
        // submenu: holding only its right shows nothing.
        une(MenuParamtres->menuAction(), {Paramtresdeltablissement1, Paramtredesclasses1, Paramtredesplageshoraires1},
            true),
        detenu(listePersonnel, "GESTION_PERSONNEL", false),
        detenu(Progressiondanslesenseignements1, "HORA_LINEA_IMPRIMER_PROGRESSION", false),
        detenu(horairesDetailles, "HORA_LINEA_IMPRIMER_HORAIRES_COURS", false),
        detenu(horairesResumes, "HORA_LINEA_IMPRIMER_HORAIRES_COURS", true),
        une(MenuImprimer->menuAction(),
            {listePersonnel, Progressiondanslesenseignements1, horairesDetailles, horairesResumes}, false),
        detenu(MenuAdministrationUtilisateursConsulter, "USR_IMPRESSION", false),
        detenu(MenuAdministrationUtilisateursDroits, "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES", false),
        detenu(MenuAdministrationCreerComptesEnseignant, "USR_CREATION", false),
        // Teacher account creation does not show "Utilisateurs" by itself.
        une(utilisateurs, {MenuAdministrationUtilisateursConsulter, MenuAdministrationUtilisateursDroits}, false),
        une(MenuAdministration->menuAction(), {utilisateurs}, true),

        toujours(MenuFichier->menuAction()),
        toujours(MenuFichierEnseignantConsulter),
        toujours(MenuFichierModifierMotDePasse),
        toujours(MenuFichierDeconnexion),
        toujours(MenuFichierQuitter),
        toujours(MenuEDTParSalle),
        toujours(MenuEDTParEnseignant),
        toujours(MenuEDTRechercherDoublons),
        toujours(MenuEDTCompleterAutomatiquement),
        toujours(MenuEDTImprimerParClasse),
        toujours(MenuEDTImprimerParEnseignant),
        toujours(MenuEDTImprimerParSalle),
        toujours(ListePersonnelParDepartement),
        toujours(ListePersonnelParFonction),
        toujours(ListePersonnelParGrade),
        toujours(ListePersonnelTout),
        toujours(MenuImprimerPresenceEffective),
        toujours(MenuParamtresModifier),
        toujours(MenuParamtresRecupererNotara),
        toujours(MenuAide->menuAction()),
        toujours(MenuAideSommaire),
        toujours(MenuAideAPropos),
    };
}

QList<QAction*> TAccueil::EntreesCacheesPourEnseignant() const {
    QList<QAction*> cachees;
    for (const RegleMenu& regle : m_regles)
        if (regle.cacheePourEnseignant)
            cachees.append(regle.entree);
    return cachees;
}

void TAccueil::AppliquerReglesMenus() {
    const Session& s = session();
    menuBar()->setEnabled(true);
    // Every login starts from a full menu, so nothing hidden for the previous
    // user of this workstation carries over to the next one.
    for (const RegleMenu& regle : m_regles)
        regle.entree->setVisible(true);

    if (s.IsEnseignant) {
        for (const RegleMenu& regle : m_regles)
            if (regle.cacheePourEnseignant)
                regle.entree->setVisible(false);
        return;
    }
    for (const RegleMenu& regle : m_regles) {
        bool visible = true;
        switch (regle.forme) {
        case FormeRegle::Toujours:
            break;
        case FormeRegle::Detenu:
            visible = DroitDetenu(s, regle.droit);
            break;
        case FormeRegle::DetenuAnneeActive:
            visible = DroitDetenuAnneeActive(s, regle.droit);
            break;
        case FormeRegle::UneEntreeVisible:
            visible = std::any_of(regle.entrees.begin(), regle.entrees.end(),
                                  [](const QAction* a) { return a->isVisible(); });
            break;
        }
        regle.entree->setVisible(visible);
    }
}

void TAccueil::Brancher(QAction* entree, std::function<void()> ouvrir) {
    m_ouvertures.insert(entree, std::move(ouvrir));
}

int TAccueil::OuvrirModal(QDialog& fenetre, QAction* entree) {
    fenetre.setWindowTitle(session().TitreApplication + SuffixeTitre(entree));
    return runModal(fenetre);
}

void TAccueil::BrancherFenetres() {
    // Each window wires its own entry here as it joins the program, e.g.
    //   Brancher(MenuFichierNiveau, [this] { ... OuvrirModal(fenetre, MenuFichierNiveau); });
    // or, for a whole subsystem, through its own Brancher<Subsystem>(*this).
    BrancherEmploiDuTemps(*this);
    BrancherReference(*this);
    BrancherParametres(*this);
    BrancherAdministration(*this);
    BrancherPersonnel(*this);
    BrancherCahierDeTexte(*this);
}

void TAccueil::ouvrirEntree(QAction* entree) {
    const auto it = m_ouvertures.constFind(entree);
    if (it == m_ouvertures.constEnd()) {
        FenetreAVenir();
        return;
    }
    (*it)();
}

void TAccueil::FenetreAVenir() {
    AnnoncerFenetreAVenir();
}

void TAccueil::AfficherEtablissement(const QString& banniere1, const QString& banniere2, const QByteArray& logo) {
    Label1->setText(banniere1);
    Label1->adjustSize();
    Label2->setText(banniere2);
    Label2->adjustSize();
    QPixmap image;
    if (!logo.isEmpty() && image.loadFromData(logo))
        ImageLogo->setPixmap(image);
    else
        ImageLogo->clear();
    // The banners start from the edges they scroll away from.
    const int largeur = centralWidget()->width();
    Label1->move(largeur - Label1->width(), Label1->y());
    Label2->move(0, Label2->y());
    actualiserPanneauxSession();
}

void TAccueil::actualiserPanneauxSession() {
    const Session& s = session();
    Panneaux[0]->setTexte(Label1->text());
    Panneaux[1]->setTexte(s.Login + QStringLiteral(" ---- Année académique ") + s.Annee);
    ajusterPanneaux();
}

// --- Timers and layout ---------------------------------------------------

void TAccueil::Timer1Timer() {
    const int largeur = centralWidget()->width();
    int gauche = Label1->x() - 15;
    if (gauche <= 130 - Label1->width())
        gauche = largeur;
    Label1->move(gauche, Label1->y());

    gauche = Label2->x() + 15;
    if (gauche >= largeur)
        gauche = 130 - Label2->width();
    Label2->move(gauche, Label2->y());
}

void TAccueil::Timer2Timer() {
    Panneaux[2]->setTexte(GetDateLongueFr());
    Panneaux[3]->setTexte(TexteHeure(QTime::currentTime()));
}

void TAccueil::Timer3Timer() {
    Timer3->stop();
    m_largeursPanneaux = true;
    ajusterPanneaux();
}

void TAccueil::ajusterPanneaux() {
    if (!m_largeursPanneaux)
        return;
    const int moitie = (width() - 385) / 2;
    int largeur0 = moitie + 50;
    int largeur1 = moitie - 50;
    // The user and year panel takes from the school's (whose long names are
    // cut anyway) what its text needs, so the year is never cut off.
    const int besoin = Panneaux[1]->sizeHint().width();
    if (besoin > largeur1) {
        largeur1 = qMin(besoin, 2 * moitie - 150);
        largeur0 = 2 * moitie - largeur1;
    }
    Panneaux[0]->setFixedWidth(largeur0);
    Panneaux[1]->setFixedWidth(largeur1);
    Panneaux[2]->setFixedWidth(265);
    // A school's name longer than its panel goes on two lines (or more)
    // rather than losing its end: the status bar grows to hold it.
    // (The clock's panel takes what is left; its time always fits.)
    int hauteur = 0;
    for (int i = 0; i < 3; ++i)
        hauteur = qMax(hauteur, Panneaux[i]->hauteurPour(Panneaux[i]->minimumWidth()));
    for (PanneauEtat* p : Panneaux)
        p->setMinimumHeight(hauteur);
}

void TAccueil::FormResize() {
    QWidget* zone = centralWidget();
    const int w = zone->width();
    // Height of the area below the menu, status bar included.
    const int h = zone->height() + StatusBar1->height();
    LabelNomLogiciel->setGeometry(0, 8, w, LabelNomLogiciel->sizeHint().height());
    Label1->move(Label1->x(), LabelNomLogiciel->geometry().bottom() + 6);
    Label2->move(Label2->x(), zone->height() - Label2->sizeHint().height() - 10);

    const QSize image = ImageSpashScreen->sizeHint();
    int haut = (h - 2 * StatusBar1->height() - image.height()) / 2;
    // Kept clear of the banners on a short screen.
    haut = qMax(haut, Label1->y() + Label1->sizeHint().height() + 6);
    ImageSpashScreen->setGeometry((w - image.width()) / 2, haut, image.width(), image.height());
}

void TAccueil::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// --- Session ---------------------------------------------------------------

void TAccueil::DeconnexionClick() {
    if (!dialogs().confirmYesNo(QStringLiteral("Êtes-vous sûr de vouloir vous déconnecter?")))
        return;
    const QString login = session().Login;
    TJournal::UpdateJournal(login, QStringLiteral("[") + login + QStringLiteral("] - Horalinea - Déconnexion"),
                            TJournal::DomaineAdministration, TJournal::OperationDeconnexion);
    hide();
    if (FormPassword) {
        FormPassword->Deconnexion = true;
        FormPassword->EditPassword->clear();
        FormPassword->show();
        FormPassword->EditPassword->setFocus();
    }
}

void TAccueil::QuitterClick() {
    if (dialogs().confirmYesNo(kQuestionQuitter))
        Quit();
}

void TAccueil::Quit() {
    const QString login = session().Login;
    TJournal::UpdateJournal(login,
                            QStringLiteral("[") + login + QStringLiteral("] - Horalinea - Arrêt de l'application"),
                            TJournal::DomaineAdministration, TJournal::OperationArret);
    TerminerApplication();
}

bool TAccueil::FormCloseQuery() {
    if (FormPassword && FormPassword->Deconnexion)
        return true;
    return dialogs().confirmYesNo(kQuestionQuitter);
}

void TAccueil::FormClose() {
    session().Droits.clear();
    if (!(FormPassword && FormPassword->Deconnexion))
        Quit();
}

void TAccueil::closeEvent(QCloseEvent* event) {
    // Only the title-bar button asks. A close sent by the program itself
    // (the application ending through one of its own paths) goes through.
    if (!event->spontaneous()) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

// --- Help --------------------------------------------------------------------

void TAccueil::SommaireClick() {
    OuvrirManuel(this, CheminsManuel, session().TitreApplication + SuffixeTitre(MenuAideSommaire));
}

void TAccueil::AProposClick() {
    TAPropos apropos(this);
    apropos.Initialiser(QStringLiteral("VELMIS Horalinea"), ImageLogoModule->pixmap(), QStringLiteral("2019.0.8"));
    runModal(apropos);
}

// --- Schedules ---------------------------------------------------------------

void TAccueil::ParSalleClick() {
    if (!dialogs().confirmYesNo(
            QStringLiteral("Une fois un cours programmé dans une classe donnée, vous ne pourrez plus modifier le "
                           "parametrage de cette classe.\r\nVoulez-vous continuer?")))
        return;
    TAPDataModule& dm = TAPDataModule::instance();
    try {
        if (dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM heures LIMIT 1")).isEmpty())
            dialogs().warning(QStringLiteral("Veuillez parametrer les plages horaires à partir du menu Paramètres -> "
                                             "Parametre des plages horaires."));
        else
            ouvrirEntree(MenuEDTParSalle);
    } catch (const AppError& e) {
        dialogs().error(QStringLiteral("Une erreur est survenue. Opération annulée.\r\n") + e.message());
    }
    dm.CloseAllDataSet();
}
