#pragma once

#include "data/Session.h"
#include "ui/RegistreMenus.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <functional>

class QDialog;
class TPassword;

// One panel of the main window's status bar: an icon from the program's
// pictures (when the file exists) and a text, drawn by the program,
// word-wrapped when the panel is narrower than the text.
class PanneauEtat : public QWidget {
    Q_OBJECT
public:
    PanneauEtat(const QString& cheminIcone, QWidget* parent);
    QString texte() const { return m_texte; }
    void setTexte(const QString& texte);
    QSize sizeHint() const override;
    // The height that shows the whole text at this width.
    int hauteurPour(int largeur) const;
    // The width the text is drawn in.
    int largeurTexte() const { return width() - kMargeTexte - 4; }

    static constexpr int kMargeTexte = 39;  // the icon's room

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_icone;
    QString m_texte;
};

// A visibility rule of the menu table, with the main window's actions.
struct RegleMenu {
    QAction* entree;
    FormeRegle forme;
    QString droit;            // Detenu, DetenuAnneeActive
    QList<QAction*> entrees;  // UneEntreeVisible, as just set by the rows above
    bool cacheePourEnseignant;
};

// The main window. It holds the session for the whole run, shows the
// start-up picture, the school's banners, the status bar and the menu bar
// from which every window of the program is opened.
//
// The menu bar is built from the menu table (ui/RegistreMenus.h) that each
// folder fills with its own entries; an entry without an opener tells the
// user that the function comes in a later version.
class TAccueil : public QMainWindow {
    Q_OBJECT
public:
    explicit TAccueil(QWidget* parent = nullptr);

    Session& session() { return Session::current(); }

    // Where "&Sommaire" looks for the user manual, first found first.
    QStringList CheminsManuel;

    // The login window, told by TPassword when it is created.
    void setFenetreConnexion(TPassword* password) { FormPassword = password; }
    TPassword* FormPassword = nullptr;

    // Start-up picture, banners, pictures lent to other windows.
    QLabel* ImageSpashScreen;
    QLabel* LabelNomLogiciel;
    QLabel* Label1;  // French school name " -- " English school name
    QLabel* Label2;  // French motto " -- " English motto
    QLabel* ImageLogo;        // the school's logo (hidden)
    QLabel* ImageLogoModule;  // the program's logo, lent to the About box (hidden)
    QLabel* Photo;            // default staff photograph (hidden)

    QStatusBar* StatusBar1;
    PanneauEtat* Panneaux[4];

    QTimer* Timer1;  // banners, 100 ms
    QTimer* Timer2;  // date and time, 1 s
    QTimer* Timer3;  // panel widths, once after 200 ms (widened for a long user panel)

    // The action of the menu table's entry `nom` (a submenu's menuAction()),
    // or null.
    QAction* entree(const QString& nom) const;
    const RegistreMenus& Menus() const { return m_menus; }

    // The visibility rules, in the order they are applied (an entry that
    // depends on others comes after them). One row per entry of the menu bar.
    const QList<RegleMenu>& ReglesMenus() const { return m_regles; }
    // The entries hidden for teacher accounts.
    QList<QAction*> EntreesCacheesPourEnseignant() const;

    // Applies the rules for the session's account; called at each login.
    void AppliquerReglesMenus();

    // What choosing `entree` opens, in place of the table's opener (the
    // entry's check, if any, still comes first).
    void Brancher(QAction* entree, std::function<void()> ouvrir);
    bool EstBranchee(QAction* entree) const;
    // The caption suffix of the window an entry opens (after the title).
    QString SuffixeTitre(QAction* entree) const;
    // Gives `fenetre` the application title followed by the entry's suffix
    // and shows it modally.
    int OuvrirModal(QDialog& fenetre, QAction* entree);

    // After a login: the school's banners and logo, the title and the two
    // session panels of the status bar.
    void AfficherEtablissement(const QString& banniere1, const QString& banniere2, const QByteArray& logo);

public slots:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void FormResize();

    void DeconnexionClick();
    void QuitterClick();
    void Quit();
    void SommaireClick();
    void AProposClick();
    void ParSalleClick();

    // The title-bar button: asks unless the user logged out (false keeps the
    // window open), then ends the session and the program.
    bool FormCloseQuery();
    void FormClose();

    // Shared by every entry whose window is not part of this version yet.
    void FenetreAVenir();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void enregistrerMenus();
    void construireMenus(const QString& parent, QMenu* menu);
    void construireRegles();
    void ouvrirEntree(QAction* entree);
    ContexteMenu contexte(QAction* entree);
    void actualiserPanneauxSession();
    void ajusterPanneaux();

    RegistreMenus m_menus;
    QHash<QString, QAction*> m_actions;  // by entry name
    QList<RegleMenu> m_regles;
    QHash<QAction*, std::function<void()>> m_ouvertures;  // wired in place of the table's
    bool m_largeursPanneaux = false;  // set once Timer3 has fired
};
