/*
 * Builds and runs the main window. It has a pale-blue central area with the start-up picture, the
 * program name and two scrolling banners, plus a status bar of four PanneauEtat panels and a menu
 * bar. The constructor registers every folder's entries in a RegistreMenus table and builds the
 * menus recursively, keeping each action by entry name. It then turns the table into visibility
 * rules and leaves the menu bar disabled until AppliquerReglesMenus runs at login. Choosing an
 * entry goes through ouvrirEntree, which runs the entry's check and then a wired opener, the
 * table's opener or the "coming later" notice. Three timers scroll the banners, tick the clock
 * and, once, enable the panel-width layout.
 */
#include "app/TAccueil.h"

#include "admin/MenusAdministration.h"
#include "app/TPassword.h"
#include "data/CatalogueDroits.h"
#include "data/ComptesServeur.h"
#include "data/FormatsAffichage.h"
#include "data/TJournal.h"
#include "data/Utilitaires.h"
#include "personnel/MenusPersonnel.h"
#include "platform/ApplicationExit.h"
#include "records/MenusCahierDeTexte.h"
#include "reference/MenusReference.h"
#include "schedule/MenusEmploiDuTemps.h"
#include "shell/ManuelUtilisateur.h"
#include "shell/MenusParametres.h"
#include "shell/TAPropos.h"
#include "ui/DialogService.h"
#include "ui/FenetreAVenir.h"
#include "ui/ModalRunner.h"
#include "ui/RegistreMenus.h"
#include "ui/TexteCellule.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QKeySequence>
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

// The style hint lets Qt fall back to another serif face when the named font is not installed.
QFont policeBanniere(int points, bool gras, bool italique = false) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(points);
    font.setBold(gras);
    font.setItalic(italique);
    return font;
}

// The pixmap is loaded only when the file exists; otherwise the label stays empty. The label is
// always hidden and only holds a picture for other code to read.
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
    // A missing icon file leaves m_icone null, and paintEvent then skips drawing it.
    if (QFileInfo::exists(cheminIcone))
        m_icone = QPixmap(cheminIcone);
    setMinimumHeight(20);
}

void PanneauEtat::setTexte(const QString& texte) {
    // Timer2 sets the date and time every second; an unchanged text returns here without resetting
    // the tooltip or repainting.
    if (texte == m_texte)
        return;
    m_texte = texte;
    setToolTip(texte);
    update();
}

QSize PanneauEtat::sizeHint() const {
    // The width is the icon margin plus the text's advance plus 8, so a text 200 px wide asks for
    // 39 + 200 + 8 = 247. The height is never under 20.
    return {kMargeTexte + fontMetrics().horizontalAdvance(m_texte) + 8, qMax(20, fontMetrics().height() + 4)};
}

int PanneauEtat::hauteurPour(int largeur) const {
    // The text is wrapped in the width left after the 39 px icon margin and 4 px on the right: a
    // 300 px panel wraps its text in 257 px. The height never drops below 20.
    return qMax(20, HauteurTexteCellule(font(), largeur - kMargeTexte - 4, m_texte) + 4);
}

// The border rectangle is shrunk by one pixel so its right and bottom lines fall inside the
// widget.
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
    // Without auto-fill, the palette's window colour set below would never be painted behind the
    // children.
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
    // FormResize centres the picture from its size hint, which matches the loaded pixmap.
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
    // The program name and the first banner are navy; the second banner is plain blue.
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
    // The panels are, in order: school, user and year, date, and time. Only the last one gets
    // stretch 1 and takes the width left over.
    const QString icones[4] = {kImageEtablissement, kImageUtilisateur, kImageDate, kImageHeure};
    for (int i = 0; i < 4; ++i) {
        Panneaux[i] = new PanneauEtat(CheminImage(icones[i]), StatusBar1);
        Panneaux[i]->setObjectName(QStringLiteral("Panneau%1").arg(i));
        StatusBar1->addWidget(Panneaux[i], i == 3 ? 1 : 0);
    }
    setStatusBar(StatusBar1);

    // Order matters here: the table must be filled before the menus are built, and
    // construireRegles looks actions up by name in what construireMenus stored.
    CheminsManuel = EmplacementsManuel();
    enregistrerMenus();
    construireMenus(QString(), nullptr);
    construireRegles();
    // Nothing can be opened before someone has logged in.
    menuBar()->setEnabled(false);

    // The window's size: 1000 x 745 inside the border, less on a screen that
    // cannot show that much (1366 x 768 with a task bar).
    QSize taille(kLargeur, kHauteur);
    if (const QScreen* ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        // The 16 and 40 pixels leave room for the border and title bar. For example, an available
        // area of 1366 x 728 bounds the window to 1000 x 688.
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
    // Timer3 stops itself on its first timeout, so the panel widths are first laid out 200 ms
    // after construction and not before.
    Timer3->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TAccueil::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TAccueil::Timer2Timer);
    connect(Timer3, &QTimer::timeout, this, &TAccueil::Timer3Timer);
    Timer1->start();
    Timer2->start();
    Timer3->start();
    Timer2Timer();  // the date and time from the first second on
}

// The main window's own entries: the session, quitting and help.
void TAccueil::enregistrerMenus() {
    // The ordre value places an entry among entries with the same parent. Déconnexion (80) and
    // Quitter (90) end the Fichier menu, with Quitter after a separator.
    m_menus.ajouter({.nom = QStringLiteral("MenuFichier"),
                     .libelle = QStringLiteral("&Fichier"),
                     .ordre = 10,
                     .sousMenu = true});
    m_menus.ajouter({.nom = QStringLiteral("MenuFichierDeconnexion"),
                     .libelle = QStringLiteral("Déconnexion"),
                     .parent = QStringLiteral("MenuFichier"),
                     .ordre = 80,
                     .ouvrir = [this](const ContexteMenu&) { DeconnexionClick(); }});
    m_menus.ajouter({.nom = QStringLiteral("MenuFichierQuitter"),
                     .libelle = QStringLiteral("&Quitter"),
                     .parent = QStringLiteral("MenuFichier"),
                     .ordre = 90,
                     .separateurAvant = true,
                     .ouvrir = [this](const ContexteMenu&) { QuitterClick(); }});
    m_menus.ajouter({.nom = QStringLiteral("MenuAide"),
                     .libelle = QStringLiteral("&Aide"),
                     .ordre = 60,
                     .sousMenu = true});
    m_menus.ajouter({.nom = QStringLiteral("MenuAideSommaire"),
                     .libelle = QStringLiteral("&Sommaire"),
                     .parent = QStringLiteral("MenuAide"),
                     .ordre = 10,
                     .suffixe = QStringLiteral(" - Guide de l'utilisateur"),
                     .ouvrir = [this](const ContexteMenu&) { SommaireClick(); }});
    m_menus.ajouter({.nom = QStringLiteral("MenuAideAPropos"),
                     .libelle = QStringLiteral("A &Propos"),
                     .parent = QStringLiteral("MenuAide"),
                     .ordre = 20,
                     .ouvrir = [this](const ContexteMenu&) { AProposClick(); }});

    // Each folder adds its own entries to the same table, either under these menus or under
    // submenus of its own.
    EnregistrerMenusReference(m_menus);
    EnregistrerMenusPersonnel(m_menus);
    EnregistrerMenusAdministration(m_menus);
    EnregistrerMenusEmploiDuTemps(m_menus);
    EnregistrerMenusCahierDeTexte(m_menus);
    EnregistrerMenusParametres(m_menus);
}

// The entries under `parent` (the menu bar when `menu` is null), in order.
void TAccueil::construireMenus(const QString& parent, QMenu* menu) {
    // A submenu entry creates its QMenu and recurses with its own name as the parent. A leaf
    // becomes an action whose trigger goes through ouvrirEntree.
    for (const EntreeMenu* e : m_menus.enfants(parent)) {
        if (e->separateurAvant && menu)
            menu->addSeparator();
        QAction* action = nullptr;
        if (e->sousMenu) {
            QMenu* sousMenu = menu ? menu->addMenu(e->libelle) : menuBar()->addMenu(e->libelle);
            sousMenu->setObjectName(e->nom);
            action = sousMenu->menuAction();
            construireMenus(e->nom, sousMenu);
        } else {
            // A leaf registered without a parent cannot sit on the menu bar, so the program stops
            // at start-up and names the entry.
            if (!menu)
                qFatal("Entrée de menu hors d'un menu: %s", qPrintable(e->nom));
            action = menu->addAction(e->libelle);
            // Only the action is captured; its entry is looked up again by object name each time
            // it is triggered.
            connect(action, &QAction::triggered, this, [this, action] { ouvrirEntree(action); });
        }
        action->setObjectName(e->nom);
        if (!e->raccourci.isEmpty())
            action->setShortcut(QKeySequence(e->raccourci));
        m_actions.insert(e->nom, action);
    }
    // Only the outermost call checks this. An entry whose parent was never built is never reached,
    // so the counts differ and the program stops, naming the first such entry and its parent.
    if (parent.isEmpty() && m_actions.size() != m_menus.entrees().size()) {
        for (const EntreeMenu& e : m_menus.entrees())
            if (!m_actions.contains(e.nom))
                qFatal("Entrée de menu sous un menu inconnu: %s (%s)", qPrintable(e.nom), qPrintable(e.parent));
    }
}

QAction* TAccueil::entree(const QString& nom) const {
    // An unknown name yields a null action.
    return m_actions.value(nom);
}

void TAccueil::construireRegles() {
    m_regles.clear();
    // Rules follow ordreDesRegles, not menu order. Each entry's list of names is resolved here to
    // the actions that a UneEntreeVisible rule reads.
    for (const EntreeMenu* e : m_menus.ordreDesRegles()) {
        QList<QAction*> entrees;
        for (const QString& nom : e->entrees)
            entrees.append(entree(nom));
        m_regles.append({entree(e->nom), e->forme, e->droit, entrees, e->cacheePourEnseignant});
    }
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

    // A teacher's rights are never checked: only the entries marked cacheePourEnseignant are
    // hidden, and the return skips every other rule.
    if (s.IsEnseignant) {
        for (const RegleMenu& regle : m_regles)
            if (regle.cacheePourEnseignant)
                regle.entree->setVisible(false);
        return;
    }
    // The rows are applied in order, so a UneEntreeVisible rule sees the visibility just set by
    // earlier rows. For example, a submenu whose listed entries were all hidden is hidden too.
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

// QHash::insert replaces any opener already wired to the same action.
void TAccueil::Brancher(QAction* entree, std::function<void()> ouvrir) {
    m_ouvertures.insert(entree, std::move(ouvrir));
}

// True for a wired action or for a table entry with an opener; false for a null action, an unknown
// name or an entry with neither.
bool TAccueil::EstBranchee(QAction* entree) const {
    if (m_ouvertures.contains(entree))
        return true;
    const EntreeMenu* e = entree ? m_menus.entree(entree->objectName()) : nullptr;
    return e && e->ouvrir;
}

QString TAccueil::SuffixeTitre(QAction* entree) const {
    const EntreeMenu* e = entree ? m_menus.entree(entree->objectName()) : nullptr;
    return e ? e->suffixe : QString();
}

// The title is the application title followed by the entry's suffix; for Sommaire that suffix is "
// - Guide de l'utilisateur".
ContexteMenu TAccueil::contexte(QAction* entree) {
    return {this, session().TitreApplication + SuffixeTitre(entree)};
}

int TAccueil::OuvrirModal(QDialog& fenetre, QAction* entree) {
    return contexte(entree).ouvrirModal(fenetre);
}

void TAccueil::ouvrirEntree(QAction* entree) {
    const EntreeMenu* e = m_menus.entree(entree->objectName());
    if (!e)
        return;
    const ContexteMenu c = contexte(entree);
    // A check that returns false stops the opening, and a wired opener is then not run either.
    if (e->avant && !e->avant(c))
        return;
    if (const auto it = m_ouvertures.constFind(entree); it != m_ouvertures.constEnd())
        (*it)();
    else if (e->ouvrir)
        e->ouvrir(c);
    else
        FenetreAVenir();
}

void TAccueil::FenetreAVenir() {
    AnnoncerFenetreAVenir();
}

// An empty logo, or bytes that QPixmap cannot decode, clears the previous school's logo.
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
    // The first banner starts flush with the right edge, the second at the left edge.
    Label1->move(largeur - Label1->width(), Label1->y());
    Label2->move(0, Label2->y());
    actualiserPanneauxSession();
}

void TAccueil::actualiserPanneauxSession() {
    const Session& s = session();
    Panneaux[0]->setTexte(Label1->text());
    Panneaux[1]->setTexte(s.Login + QStringLiteral(" ---- Année académique ") + s.Annee +
                          (s.AnneeEnPreparation ? QStringLiteral(" (en préparation)") : QString()));
    // This does nothing until Timer3 has fired.
    ajusterPanneaux();
}

// --- Timers and layout ---------------------------------------------------

void TAccueil::Timer1Timer() {
    // Every 100 ms the first banner moves 15 px left. Once its right edge reaches x = 130 it
    // restarts at the right edge; a 400 px banner restarts when x ≤ -270. The second banner moves
    // right and restarts with its right edge at 130 once its left edge passes the width.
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
    // In a 1000 px window, moitie = (1000 - 385) / 2 = 307, giving the school panel 357 and the
    // user panel 257. If the user panel needs 300, it gets min(300, 464) = 300 and the school
    // panel gets 614 - 300 = 314.
    const int moitie = (width() - 385) / 2;
    int largeur0 = moitie + 50;
    int largeur1 = moitie - 50;
    // The user and year panel takes from the school's (whose long names are
    // cut anyway) what its text needs, so the year is never cut off.
    const int besoin = Panneaux[1]->sizeHint().width();
    if (besoin > largeur1) {
        // The cap keeps at least 150 px for the school panel.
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
    // After setFixedWidth, minimumWidth is the panel's width. The tallest need of the first three
    // panels becomes the minimum height of all four, so the status bar grows evenly.
    for (int i = 0; i < 3; ++i)
        hauteur = qMax(hauteur, Panneaux[i]->hauteurPour(Panneaux[i]->minimumWidth()));
    for (PanneauEtat* p : Panneaux)
        p->setMinimumHeight(hauteur);
}

// Only the vertical positions of the banners change here, so their scrolling continues from the
// same x.
void TAccueil::FormResize() {
    QWidget* zone = centralWidget();
    const int w = zone->width();
    // Height of the area below the menu, status bar included.
    const int h = zone->height() + StatusBar1->height();
    LabelNomLogiciel->setGeometry(0, 8, w, LabelNomLogiciel->sizeHint().height());
    Label1->move(Label1->x(), LabelNomLogiciel->geometry().bottom() + 6);
    Label2->move(Label2->x(), zone->height() - Label2->sizeHint().height() - 10);

    const QSize image = ImageSpashScreen->sizeHint();
    // The picture is centred between the menu and the status bar. For example, a 660 px central
    // area with a 22 px status bar gives h = 682, and a 300 px picture gets (682 - 44 - 300) / 2 =
    // 169.
    int haut = (h - 2 * StatusBar1->height() - image.height()) / 2;
    // Kept clear of the banners on a short screen.
    haut = qMax(haut, Label1->y() + Label1->sizeHint().height() + 6);
    ImageSpashScreen->setGeometry((w - image.width()) / 2, haut, image.width(), image.height());
}

void TAccueil::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The base class runs first so the central widget already has its new size when FormResize
    // reads it.
    FormResize();
}

// --- Session ---------------------------------------------------------------

namespace {

// Logging out and quitting happen whatever the journal says; a row that
// could not be written is told, not hidden.
void JournaliserSession(const QString& login, const QString& quoi, const QString& operation) {
    // Only an AppError from the journal is caught and shown; fermerSession still runs after it.
    try {
        TJournal::UpdateJournal(login, QStringLiteral("[") + login + QStringLiteral("] - Horalinea - ") + quoi,
                                TJournal::DomaineAdministration, operation);
    } catch (const AppError& e) {
        dialogs().warning(e.message());
    }
    comptes::fermerSession();
}

}  // namespace

void TAccueil::DeconnexionClick() {
    // Answering no keeps the session open.
    if (!dialogs().confirmYesNo(QStringLiteral("Êtes-vous sûr de vouloir vous déconnecter?")))
        return;
    JournaliserSession(session().Login, QStringLiteral("Déconnexion"), TJournal::OperationDeconnexion);
    hide();
    if (FormPassword) {
        // This flag tells FormCloseQuery and FormClose that closing now follows a logout, not a
        // request to quit.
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
    // The journal row and the server session are closed before TerminerApplication ends the
    // program.
    JournaliserSession(session().Login, QStringLiteral("Arrêt de l'application"), TJournal::OperationArret);
    TerminerApplication();
}

bool TAccueil::FormCloseQuery() {
    // After a logout the main window closes without asking.
    if (FormPassword && FormPassword->Deconnexion)
        return true;
    return dialogs().confirmYesNo(kQuestionQuitter);
}

void TAccueil::FormClose() {
    // The session's rights are cleared both when quitting and after a logout.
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
    // The manual is looked for in CheminsManuel, and its window takes the Sommaire entry's title.
    OuvrirManuel(this, CheminsManuel, contexte(entree(QStringLiteral("MenuAideSommaire"))).titre);
}

void TAccueil::AProposClick() {
    TAPropos apropos(this);
    // The About box shows the program logo held by the hidden ImageLogoModule label.
    apropos.Initialiser(QStringLiteral("VELMIS Horalinea"), ImageLogoModule->pixmap(), QStringLiteral("2019.0.8"));
    runModal(apropos);
}

// --- Schedules ---------------------------------------------------------------

void TAccueil::ParSalleClick() {
    // The entry's check (a question, then the time slots) comes first.
    ouvrirEntree(entree(QStringLiteral("MenuEDTParSalle")));
}
