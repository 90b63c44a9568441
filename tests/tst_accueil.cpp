// The main window: every menu entry with its caption, its visibility rule
// (rights, active or archive year, teacher accounts) row by row, the entries
// whose window is still to come, logout, quit, help, About and the timers.

#include "app/TAccueil.h"
#include "app/TPassword.h"
#include "data/APDataModule.h"
#include "data/CatalogueDroits.h"
#include "data/Utilitaires.h"
#include "data/YearDatabase.h"
#include "shell/TAPropos.h"
#include "shell/TVisionneuseManuel.h"
#include "support/Banc.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using Box = ScriptedDialogs::Box;
using Paths = QStringList;

namespace {

// The year code used both to open the test year and in the user panel's "Année académique" text.
const QString kCurrent = QStringLiteral("2026/2027");
// The application title given to the session. Each window caption checked below is this title
// followed by the entry's suffix.
const QString kTitre = QStringLiteral("VELMIS Horalinea 2019 - Lycée de la Réussite");
// The notice an entry with no window must show, with Windows line ends as the program writes them.
const QString kAVenir = QStringLiteral(
    "Cette fonction n'est pas encore disponible dans cette version de VELMIS Horalinea.\r\n"
    "Elle sera livrée dans une prochaine version.");

// What the menu bar must hold, in its order: caption path (" > " between
// levels), the form of its rule (T always, H held, A held in an active year,
// S shown after other entries), the right, hidden for teachers, and the
// caption suffix of the window it opens.
struct Entry {
    // The caption path keeps the "&" shortcut markers, because `collect` builds paths from the raw
    // action texts.
    QString path;
    // A single letter: 'T', 'H', 'A' or 'S'. `ruleTableMatchesEveryEntry` maps any letter other
    // than T, H or A to `FormeRegle::UneEntreeVisible`.
    char forme;
    // Empty when the rule tests no right.
    QString droit;
    // True when a teacher account never sees the entry, whatever its rights.
    bool enseignant;
    // Empty when the entry opens no captioned window of its own.
    QString suffixe;
};

// The order of this list must be the depth-first, parent-before-children order of the menu bar,
// because `menuBarHoldsEveryEntryWithItsCaption` compares the two without sorting.
const QList<Entry>& expectedEntries() {
    static const QList<Entry> entries = {
        {"&Fichier", 'T', {}, false, {}},
        {"&Fichier > &Niveau", 'H', "GESTION_NIVEAUX", true, " - Gestion des niveaux"},
        {"&Fichier > Départements", 'S', {}, true, " - Départements d'enseignement"},
        {"&Fichier > Salle", 'H', "GESTION_SALLE_DE_CLASSE", true, " - Gestion des classes"},
        {"&Fichier > &Classe", 'H', "GESTION_CLASSES", true, " - Gestion des classes"},
        {"&Fichier > &Leçons", 'H', "GESTION_MATIERES_LECONS", true, " - Gestion des leçons"},
        {"&Fichier > &Personnel", 'S', {}, false, {}},
        {"&Fichier > &Personnel > &Nouveau", 'A', "GESTION_PERSONNEL", true, " - Enregistrer un nouveau personnel"},
        {"&Fichier > &Personnel > &Consulter", 'T', {}, false, " - Gestion du personnel"},
        {"&Fichier > &Personnel > &Fonction", 'H', "GESTION_PERSONNEL", true, " - Gestion des fonctions du personnel"},
        {"&Fichier > &Personnel > &Grade", 'H', "GESTION_PERSONNEL", true, " - Gestion des grades des enseignants"},
        {"&Fichier > Modifier le mot de passe", 'T', {}, false, " - Modifier le mot de passe"},
        {"&Fichier > Déconnexion", 'T', {}, false, {}},
        {"&Fichier > &Quitter", 'T', {}, false, {}},
        {"&Emplois de temps", 'S', {}, false, {}},
        {"&Emplois de temps > &Programmer et Modifier", 'H', "HORA_LINEA_PROGRAMMER_COURS", true, {}},
        {"&Emplois de temps > &Programmer et Modifier > Par Salle", 'T', {}, false, " -- Selectionnez une salle"},
        {"&Emplois de temps > &Programmer et Modifier > Par Enseignant", 'T', {}, false,
         " - Emploi de temps par enseignant - Sélectionner un enseignant"},
        {"&Emplois de temps > &Programmer et Modifier > Rechercher les doublons", 'T', {}, false,
         " - Rechercher et éliminer les doublons dans les emplois de temps"},
        {"&Emplois de temps > &Programmer et Modifier > Compléter automatiquement l'emploi du temps", 'T', {}, false,
         " - Compléter automatiquement l'emploi du temps"},
        {"&Emplois de temps > &Cahier de texte", 'S', {}, false, {}},
        {"&Emplois de temps > &Cahier de texte > &Remplir", 'H', "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE", false,
         " - Saisi du cahier de texte - Sélectionner un enseignant"},
        {"&Emplois de temps > &Cahier de texte > &Consulter", 'H', "HORA_LINEA_IMPRIMER_PROGRESSION", false,
         "Gestion des enseignements"},
        {"&Emplois de temps > Modifier le resopnsable d'un cours", 'H', "HORA_LINEA_MODIFIER_RESPONSABLE_COURS", true,
         " - Sélectionnez une classe"},
        {"&Emplois de temps > &Consulter et Imprimer", 'H', "HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS", false, {}},
        {"&Emplois de temps > &Consulter et Imprimer > Emploi de temps par &Classe", 'T', {}, false,
         " - Emploi de temps par classe - Sélectionner une classe"},
        {"&Emplois de temps > &Consulter et Imprimer > Emploi de temps par &Enseignant", 'T', {}, false,
         " - Emploi de temps par enseignant - Sélectionner un enseignant"},
        {"&Emplois de temps > &Consulter et Imprimer > Emploi de temps par &Salle", 'T', {}, false,
         " -- Selectionnez une salle"},
        {"Imprimer", 'S', {}, false, {}},
        {"Imprimer > Liste du personnel", 'H', "GESTION_PERSONNEL", false, {}},
        {"Imprimer > Liste du personnel > Par Département", 'T', {}, false, " Sélectionnez un Département"},
        {"Imprimer > Liste du personnel > Par Fonction", 'T', {}, false, " Sélectionnez une fonction"},
        {"Imprimer > Liste du personnel > Par Grade", 'T', {}, false, " Sélectionnez un grade"},
        {"Imprimer > Liste du personnel > Tout le Personnel", 'T', {}, false, {}},
        {"Imprimer > Présence effective - Prise/Reprise de service ", 'T', {}, false,
         " - Présence effective - Prise de service - Sélectionner un enseignant"},
        {"Imprimer > Progression dans les enseignements", 'H', "HORA_LINEA_IMPRIMER_PROGRESSION", false,
         " - Sélectionner une classe"},
        {"Imprimer > Horaires détaillés des enseignements effectués sur une période par enseignant", 'H',
         "HORA_LINEA_IMPRIMER_HORAIRES_COURS", false,
         " - Impression des horaires de cours par enseignant - Sélectionner un enseignant"},
        {"Imprimer > Horaires résumés des enseignements effectués sur une période pour l'ensemble des enseignants",
         'H', "HORA_LINEA_IMPRIMER_HORAIRES_COURS", true, " -- Sélectionnez la période"},
        {"&Paramètres", 'S', {}, true, {}},
        {"&Paramètres > Modifier les paramètres", 'T', {}, false, " - Gestion des paramètres"},
        {"&Paramètres > Paramètres de l'établissement", 'A', "PARAM_GLOBAUX", false,
         " - Modification des paramètres globaux."},
        {"&Paramètres > Calendrier scolaire", 'A', "PARAM_GLOBAUX", false, " - Calendrier scolaire"},
        {"&Paramètres > Paramétres propre à VELMIS Horalinea", 'A', "PARAMETRES_HORALINEA", false,
         " - Modification des paramètres de VELMIS Horalinea."},
        {"&Paramètres > Récupérer les matières et la répartition des matières par enseignant depuis Notara", 'T', {},
         false, {}},
        {"&Paramètres > Paramètrer les leçons par  classe et par enseignant", 'A', "HORA_LINEA_PARAMETRER_LECON_COURS",
         false, " - Paramètrage des classes"},
        {"&Paramètres > Reconduire le paramètrage des leçons par  classe d'une classe vers une autre", 'S', {}, false,
         "  -- Reconduire le paramétrage des classes lecons d'une classe vers une autre"},
        {"&Paramètres > Paramètre des plages horaires", 'A', "PARAMETRES_HORAIRES", false,
         " - Paramètrer les différentes plages horaires."},
        {"Administration", 'S', {}, true, {}},
        {"Administration > Utilisateurs", 'S', {}, false, {}},
        {"Administration > Utilisateurs > Consulter", 'H', "USR_IMPRESSION", false, " - Gestion des utilisateurs"},
        {"Administration > Utilisateurs > Droits", 'H', "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES", false,
         " - Gestion des droits des utilisateurs"},
        {"Administration > Utilisateurs > Créer des comptes pour enseignant", 'H', "USR_CREATION", false,
         " -- Créer des enseignant comme utilisateur"},
        {"Administration > &Sauvegarde et restauration", 'H', "SAUVEGARDE_RESTAURATION", false,
         " - Sauvegarde et restauration de la base de données"},
        {"Administration > &Préparer l'année suivante", 'H', "ACTIVER_ANNEE_SCOLAIRE", false,
         " - Préparer l'année suivante"},
        {"Administration > A&ctiver l'année", 'H', "ACTIVER_ANNEE_SCOLAIRE", false, " - Activer l'année"},
        {"&Aide", 'T', {}, false, {}},
        {"&Aide > &Sommaire", 'T', {}, false, " - Guide de l'utilisateur"},
        {"&Aide > A &Propos", 'T', {}, false, {}},
    };
    return entries;
}

// The entries shown to an account that holds no right.
Paths baseVisible() {
    // Starts from the entries whose rule is 'T', which show with no right in either year.
    Paths paths;
    for (const Entry& e : expectedEntries())
        if (e.forme == 'T')
            paths << e.path;
    // The staff list is always offered, so its submenu and the departments
    // that follow it are too.
    return paths << "&Fichier > &Personnel" << "&Fichier > Départements";
}

// Walks menus depth first, listing a parent before its children and skipping separators. Submenu
// entries get their parent path and " > " as a prefix, so "&Fichier > &Personnel > &Nouveau" is
// three levels deep.
void collect(const QList<QAction*>& actions, const QString& prefix, QList<std::pair<QString, QAction*>>& out) {
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString path = prefix.isEmpty() ? action->text() : prefix + " > " + action->text();
        out.append({path, action});
        if (action->menu())
            collect(action->menu()->actions(), path, out);
    }
}

}  // namespace

class TestAccueil : public Banc {
    Q_OBJECT

    std::unique_ptr<TAccueil> m_accueil;
    std::unique_ptr<TPassword> m_password;

    // Rebuilt on each call from the live menu bar, so it reflects the menus as they are now.
    QList<std::pair<QString, QAction*>> entries() const {
        QList<std::pair<QString, QAction*>> out;
        collect(m_accueil->menuBar()->actions(), {}, out);
        return out;
    }

    // A path not found stops the whole test program through `qFatal`, not just the current test.
    QAction* action(const QString& path) const {
        for (const auto& [p, a] : entries())
            if (p == path)
                return a;
        qFatal("Entrée de menu introuvable: %s", qPrintable(path));
    }

    // Reads each action's own visible flag, so a child can count as visible under a hidden parent.
    // The list is sorted so comparisons ignore menu order.
    Paths visiblePaths() const {
        Paths visible;
        for (const auto& [path, a] : entries())
            if (a->isVisible())
                visible << path;
        visible.sort();
        return visible;
    }

    // Changes the shared current session in place and reapplies the menu rules. Later tests see
    // these values until the next `init` opens a fresh session.
    void logAs(const QStringList& droits, bool anneeActive, bool enseignant = false) {
        Session& s = Session::current();
        // The login text only changes what the journal and the user panel show. Teacher status
        // comes from `IsEnseignant`.
        s.Login = enseignant ? "12K07" : "admin";
        s.Droits = droits;
        s.AnneeActive = anneeActive;
        s.IsEnseignant = enseignant;
        m_accueil->AppliquerReglesMenus();
    }

    // The catalogue's tested codes, and the others that a menu entry tests.
    static QStringList testedCodes() {
        QStringList codes;
        for (const DefinitionDroit& d : CatalogueDroits())
            if (d.teste)
                codes << d.code;
        for (const Entry& e : expectedEntries())
            if (!e.droit.isEmpty() && !codes.contains(e.droit))
                codes << e.droit;
        return codes;
    }

public:
    TestAccueil() : Banc(kCurrent, {.acces = Ouverture::Aucun}) {}

private slots:
    // Each test starts with empty journal and time-slot tables. That is why the journal checks
    // expect exactly one row and "Par Salle" first finds no time slots.
    void init() {
        installerServices();
        testdb::clearYearTables(kCurrent, {"journal", "heures"});
        Session& s = testdb::openSession(kCurrent);
        s.Login = "admin";
        s.TitreApplication = kTitre;
        m_accueil = std::make_unique<TAccueil>();
        // The login window is built with the main window passed in.
        m_password = std::make_unique<TPassword>(m_accueil.get());
    }

    void cleanup() {
        // The login window is released before the main window it was given.
        m_password.reset();
        m_accueil.reset();
        ranger({.boitesVues = true});
    }

    void menuBarHoldsEveryEntryWithItsCaption() {
        // The menu bar stays disabled until a first `AppliquerReglesMenus`, which `logAs`
        // triggers.
        QVERIFY2(!m_accueil->menuBar()->isEnabled(), "menus usable before any login");
        logAs({}, true);
        QVERIFY(m_accueil->menuBar()->isEnabled());
        Paths actual;
        for (const auto& [path, a] : entries())
            actual << path;
        Paths expected;
        for (const Entry& e : expectedEntries())
            expected << e.path;
        // The order is compared too, so a moved entry fails here even when every caption is right.
        QCOMPARE(actual, expected);
    }

    // The menu bar is built from the table each folder fills: the separators
    // of "&Fichier" stand where they did, and no other menu has any.
    void separatorsStandBetweenTheirEntries() {
        QStringList fichier;
        // Compares object names, not captions, with "----" standing for each separator.
        for (QAction* a : m_accueil->entree("MenuFichier")->menu()->actions())
            fichier << (a->isSeparator() ? QStringLiteral("----") : a->objectName());
        QCOMPARE(fichier, (QStringList{"MenuFichierNiveau", "MenuFichierDepartement", "MenuFichierSalle",
                                       "MenuFichierClasse", "MenuFichierMatires", "MenuFichierPersonnel", "----",
                                       "MenuFichierModifierMotDePasse", "MenuFichierDeconnexion", "----",
                                       "MenuFichierQuitter"}));
        // Every other menu of the window, submenus included, must contain no separator.
        for (QMenu* menu : m_accueil->findChildren<QMenu*>()) {
            if (menu->objectName() == "MenuFichier")
                continue;
            for (QAction* a : menu->actions())
                QVERIFY2(!a->isSeparator(), qPrintable(menu->objectName()));
        }
    }

    // Each entry has one row of the rule table, with the form, the right,
    // the teacher flag and the caption suffix it must have.
    void ruleTableMatchesEveryEntry() {
        const QList<RegleMenu>& regles = m_accueil->ReglesMenus();
        // Equal sizes, together with each entry finding its row below, leave no row without an
        // entry.
        QCOMPARE(regles.size(), expectedEntries().size());
        for (const Entry& e : expectedEntries()) {
            QAction* a = action(e.path);
            const auto row = std::find_if(regles.begin(), regles.end(), [a](const RegleMenu& r) { return r.entree == a; });
            QVERIFY2(row != regles.end(), qPrintable(e.path));
            // Maps the table's letter to the rule form. 'S' is the fallback for any other letter.
            const FormeRegle forme = e.forme == 'T'   ? FormeRegle::Toujours
                                     : e.forme == 'H' ? FormeRegle::Detenu
                                     : e.forme == 'A' ? FormeRegle::DetenuAnneeActive
                                                      : FormeRegle::UneEntreeVisible;
            QVERIFY2(row->forme == forme, qPrintable(e.path));
            QCOMPARE(row->droit, e.droit);
            QVERIFY2(row->cacheePourEnseignant == e.enseignant, qPrintable(e.path));
            QCOMPARE(m_accueil->SuffixeTitre(a), e.suffixe);
            // A code of the catalogue: one of the tested table, or one kept
            // for the suite that a later window came to test.
            if (!e.droit.isEmpty())
                QVERIFY2(DefinitionDuDroit(e.droit), qPrintable(e.droit));
            // A rule reads only entries that the table has already set.
            for (QAction* dependance : row->entrees) {
                const auto dep = std::find_if(regles.begin(), regles.end(),
                                              [dependance](const RegleMenu& r) { return r.entree == dependance; });
                // A dependency must come earlier in the rule table, unless its form is Toujours,
                // whose visibility never changes. Otherwise the rule would read a visibility not
                // yet computed for this login.
                QVERIFY2(dep < row || dep->forme == FormeRegle::Toujours, qPrintable(e.path));
            }
        }
    }

    // Each row gives one right, the year state and the entries that right adds to `baseVisible()`.
    void visibilityFollowsEachRight_data() {
        QTest::addColumn<QString>("droit");
        QTest::addColumn<bool>("active");
        QTest::addColumn<Paths>("extra");
        const auto row = [](const char* name, const QString& droit, bool active, const Paths& extra) {
            QTest::newRow(name) << droit << active << extra;
        };
        const QString edt = "&Emplois de temps";
        const QString param = "&Paramètres";
        const QString util = "Administration > Utilisateurs";
        for (bool active : {true, false}) {
            // Rights tested in the first form give the same menus in an archive year.
            const QByteArray y = active ? " (active)" : " (archive)";
            // Appends " (active)" or " (archive)" so both passes of the loop get distinct row
            // names.
            const auto named = [&y](const char* n) { return QByteArray(n) + y; };
            row(named("none"), {}, active, {});
            row(named("levels"), "GESTION_NIVEAUX", active, {"&Fichier > &Niveau"});
            row(named("rooms"), "GESTION_SALLE_DE_CLASSE", active, {"&Fichier > Salle"});
            row(named("classes"), "GESTION_CLASSES", active, {"&Fichier > &Classe"});
            row(named("subjects"), "GESTION_MATIERES_LECONS", active, {"&Fichier > &Leçons"});
            row(named("program"), "HORA_LINEA_PROGRAMMER_COURS", active, {edt, edt + " > &Programmer et Modifier"});
            row(named("teacher in charge"), "HORA_LINEA_MODIFIER_RESPONSABLE_COURS", active,
                {edt, edt + " > Modifier le resopnsable d'un cours"});
            row(named("print schedules"), "HORA_LINEA_IMPRIMER_EMPLOIS_TEMPS", active,
                {edt, edt + " > &Consulter et Imprimer"});
            row(named("fill lesson log"), "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE", active,
                {edt, edt + " > &Cahier de texte", edt + " > &Cahier de texte > &Remplir"});
            row(named("progression"), "HORA_LINEA_IMPRIMER_PROGRESSION", active,
                {edt, edt + " > &Cahier de texte", edt + " > &Cahier de texte > &Consulter", "Imprimer",
                 "Imprimer > Progression dans les enseignements"});
            row(named("hours"), "HORA_LINEA_IMPRIMER_HORAIRES_COURS", active,
                {"Imprimer",
                 "Imprimer > Horaires détaillés des enseignements effectués sur une période par enseignant",
                 "Imprimer > Horaires résumés des enseignements effectués sur une période pour l'ensemble des "
                 "enseignants"});
            row(named("user list"), "USR_IMPRESSION", active, {"Administration", util, util + " > Consulter"});
            row(named("rights editor"), "ADMINISTRATION_UTILISATEUR_MODIFICATION_PRIVILLEGES", active,
                {"Administration", util, util + " > Droits"});
            // Teacher accounts creation alone does not show "Utilisateurs".
            row(named("teacher accounts"), "USR_CREATION", active, {util + " > Créer des comptes pour enseignant"});
            // A right that no menu entry tests adds nothing.
            row(named("archives"), "CONSULTER_LES_ARCHIVES", active, {});
            // A right only matches its exact code. A longer code that starts with a tested one
            // does not match it.
            row(named("deferred log: no prefix match"), "HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE_DIFFERE", active, {});
            // Matching is case-sensitive, and surrounding blanks are not trimmed. Neither variant
            // shows the levels entry.
            row(named("lower case"), "gestion_niveaux", active, {});
            row(named("blanks around"), " GESTION_NIVEAUX ", active, {});
        }
        // The second form: nothing in an archive year.
        row("staff (active)", "GESTION_PERSONNEL", true,
            {"&Fichier > &Personnel > &Nouveau", "&Fichier > &Personnel > &Fonction", "&Fichier > &Personnel > &Grade",
             "Imprimer", "Imprimer > Liste du personnel"});
        // In an archive year "Nouveau" stays hidden because it is an 'A' entry. "Fonction",
        // "Grade" and the staff list are 'H' entries and still show.
        row("staff (archive)", "GESTION_PERSONNEL", false,
            {"&Fichier > &Personnel > &Fonction", "&Fichier > &Personnel > &Grade", "Imprimer",
             "Imprimer > Liste du personnel"});
        row("school settings (active)", "PARAM_GLOBAUX", true,
            {param, param + " > Paramètres de l'établissement", param + " > Calendrier scolaire"});
        // The program's settings entry does not show its own submenu.
        row("program settings (active)", "PARAMETRES_HORALINEA", true,
            {param + " > Paramétres propre à VELMIS Horalinea"});
        row("lesson allocation (active)", "HORA_LINEA_PARAMETRER_LECON_COURS", true,
            {param, param + " > Paramètrer les leçons par  classe et par enseignant",
             param + " > Reconduire le paramètrage des leçons par  classe d'une classe vers une autre"});
        // Each of these rights shows its 'A' entries only in an active year. The loop below checks
        // that an archive year adds nothing for them.
        row("time slots (active)", "PARAMETRES_HORAIRES", true, {param, param + " > Paramètre des plages horaires"});
        for (const char* droit : {"PARAM_GLOBAUX", "PARAMETRES_HORALINEA", "HORA_LINEA_PARAMETRER_LECON_COURS",
                                  "PARAMETRES_HORAIRES"})
            row(qPrintable(QString::fromLatin1(droit) + " (archive)"), droit, false, {});
    }
    // Only one right is held per row, so each row isolates what that single right shows.
    void visibilityFollowsEachRight() {
        QFETCH(QString, droit);
        QFETCH(bool, active);
        QFETCH(Paths, extra);
        logAs(droit.isEmpty() ? QStringList{} : QStringList{droit}, active);
        // Sorted so the expected set matches `visiblePaths()`, which is sorted too.
        Paths expected = baseVisible() + extra;
        expected.sort();
        QCOMPARE(visiblePaths(), expected);
    }

    void everyRightShowsEverythingButTheActiveYearEntriesInAnArchive() {
        // The school years' entries test a right the catalogue keeps for
        // the suite.
        const QStringList codes = testedCodes() << QStringLiteral("ACTIVER_ANNEE_SCOLAIRE");
        logAs(codes, true);
        // With every right in an active year, every entry of the table is visible.
        QCOMPARE(visiblePaths().size(), expectedEntries().size());

        logAs(codes, false);
        Paths hidden;
        for (const auto& [path, a] : entries())
            if (!a->isVisible())
                hidden << path;
        // This list is not sorted, so it must follow menu order. It holds the 'A' entries, plus
        // the "&Paramètres" submenu that is left with no visible entry its rule reads.
        QCOMPARE(hidden, Paths({"&Fichier > &Personnel > &Nouveau", "&Paramètres",
                                "&Paramètres > Paramètres de l'établissement",
                                "&Paramètres > Calendrier scolaire",
                                "&Paramètres > Paramétres propre à VELMIS Horalinea",
                                "&Paramètres > Paramètrer les leçons par  classe et par enseignant",
                                "&Paramètres > Reconduire le paramètrage des leçons par  classe d'une classe vers une "
                                "autre",
                                "&Paramètres > Paramètre des plages horaires"}));
    }

    void teacherAccountsHideAFixedSetWhateverTheirRights_data() {
        QTest::addColumn<QStringList>("droits");
        // Run with no right and with every tested right, to show that rights never bring back an
        // entry kept from teachers.
        QTest::newRow("no right") << QStringList{};
        QTest::newRow("every right") << testedCodes();
    }
    void teacherAccountsHideAFixedSetWhateverTheirRights() {
        QFETCH(QStringList, droits);
        logAs(droits, true, true);
        Paths hidden;
        for (const auto& [path, a] : entries())
            if (!a->isVisible())
                hidden << path;
        Paths expected;
        for (const Entry& e : expectedEntries())
            if (e.enseignant)
                expected << e.path;
        // The hidden list is built in menu order from `entries()`, so it lines up with `expected`
        // without sorting.
        QCOMPARE(hidden, expected);
        // The program's own list of entries kept from teachers is that set.
        const QList<QAction*> declared = m_accueil->EntreesCacheesPourEnseignant();
        // Mapping the declared actions through `entries()` puts them in menu order, so the order
        // of the program's own list does not matter.
        Paths declaredPaths;
        for (const auto& [path, a] : entries())
            if (declared.contains(a))
                declaredPaths << path;
        QCOMPARE(declaredPaths, expected);
    }

    // Each login computes its menus afresh: a window that served several
    // users in a row shows what a new window would for the last one.
    void eachLoginStartsFromAFullMenu() {
        struct Login {
            QStringList droits;
            bool active;
            bool enseignant;
        };
        // The sequence alternates full rights, teacher and non-teacher accounts, active and
        // archive years, so each login follows a different one.
        const QList<Login> logins = {{testedCodes(), true, false},
                                     {{}, true, true},
                                     {{}, true, false},
                                     {{"HORA_LINEA_REMPLIR_CAHIER_DE_TEXTE"}, true, true},
                                     {{"PARAM_GLOBAUX", "USR_IMPRESSION"}, false, false},
                                     {testedCodes(), true, false}};
        for (const Login& l : logins) {
            logAs(l.droits, l.active, l.enseignant);
            const Paths apresAutres = visiblePaths();
            // A new window built while the same session is current. Its menus are the reference,
            // untouched by earlier logins.
            TAccueil neuve;
            neuve.AppliquerReglesMenus();
            Paths fresh;
            QList<std::pair<QString, QAction*>> all;
            collect(neuve.menuBar()->actions(), {}, all);
            for (const auto& [path, a] : all)
                if (a->isVisible())
                    fresh << path;
            fresh.sort();
            QCOMPARE(apresAutres, fresh);
        }
    }

    void entriesWithoutTheirWindowShowOneNotice() {
        logAs(testedCodes(), true);
        // Entries with their own behaviour even when not wired to a window: logout, quit, help,
        // About and "Par Salle", which asks first.
        const QList<QAction*> propres = {m_accueil->entree("MenuFichierDeconnexion"),
                                         m_accueil->entree("MenuFichierQuitter"),
                                         m_accueil->entree("MenuAideSommaire"), m_accueil->entree("MenuAideAPropos"),
                                         m_accueil->entree("MenuEDTParSalle")};
        for (const auto& [path, a] : entries()) {
            // Submenus are skipped, as are entries already wired with `Brancher`.
            if (a->menu() || propres.contains(a) || m_accueil->EstBranchee(a))
                continue;
            a->trigger();
            // Each unwired entry must show exactly the one "not yet available" information box.
            QCOMPARE(boxes().take(), QList<Box>{Box({"information", kAVenir})});
        }
        // No entry of the loop ended the program.
        QCOMPARE(m_services->terminations, 0);
    }

    void wiredEntryOpensItsWindowWithItsCaption() {
        QString caption;
        // The scripted dialog handler records the caption and accepts, so no real modal loop runs.
        setModalHandler([&](QDialog& dialog) {
            caption = dialog.windowTitle();
            return int(QDialog::Accepted);
        });
        m_accueil->Brancher(m_accueil->entree("MenuFichierNiveau"), [this] {
            QDialog fenetre(m_accueil.get());
            m_accueil->OuvrirModal(fenetre, m_accueil->entree("MenuFichierNiveau"));
        });
        QVERIFY(m_accueil->EstBranchee(m_accueil->entree("MenuFichierNiveau")));
        m_accueil->entree("MenuFichierNiveau")->trigger();
        QCOMPARE(caption, kTitre + " - Gestion des niveaux");
        QVERIFY(boxes().boxes.isEmpty());
    }

    void parSalleAsksThenNeedsTimeSlots() {
        const QString question = "Une fois un cours programmé dans une classe donnée, vous ne pourrez plus modifier le "
                                 "parametrage de cette classe.\r\nVoulez-vous continuer?";
        // First round: the question is refused, so nothing else follows.
        boxes().answers.enqueue(false);
        m_accueil->entree("MenuEDTParSalle")->trigger();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", question})});

        // Second round: accepted, but the time-slot table is still empty, so a warning follows the
        // question.
        boxes().answers.enqueue(true);
        m_accueil->entree("MenuEDTParSalle")->trigger();
        QCOMPARE(boxes().take(),
                 QList<Box>({{"yesno", question},
                             {"warning", "Veuillez parametrer les plages horaires à partir du menu Paramètres -> "
                                         "Parametre des plages horaires."}}));

        // One time slot is enough for the entry to go on.
        testdb::exec(QStringLiteral("INSERT INTO %1(debut, fin) VALUES ('07:30', '08:25')")
                         .arg(TableAnnee(kCurrent, "heures")));
        int opened = 0;
        // From here the entry is wired to a counter, so the last trigger must reach it exactly
        // once.
        m_accueil->Brancher(m_accueil->entree("MenuEDTParSalle"), [&opened] { ++opened; });
        boxes().answers.enqueue(true);
        m_accueil->entree("MenuEDTParSalle")->trigger();
        QCOMPARE(boxes().take(), QList<Box>{Box({"yesno", question})});
        QCOMPARE(opened, 1);
    }

    void logoutWritesTheJournalAndShowsTheLoginWindow() {
        m_accueil->show();
        // The first logout is refused, so the main window stays shown.
        boxes().answers.enqueue(false);
        m_accueil->DeconnexionClick();
        QVERIFY(m_accueil->isVisible());
        boxes().answers.enqueue(true);
        m_password->EditPassword->setText("secret");
        m_accueil->DeconnexionClick();
        // Two question boxes in all: the refused one and the accepted one.
        QCOMPARE(boxes().take().size(), 2);
        QVERIFY(!m_accueil->isVisible());
        QVERIFY(m_password->isVisible());
        QVERIFY(m_password->Deconnexion);
        QVERIFY(m_password->EditPassword->text().isEmpty());
        // Only the accepted logout wrote a journal row.
        const SqlRows journal = TAPDataModule::instance().select(
            Connexion::Annee, "SELECT utilisateur, libelle, domaine, operation FROM journal");
        QCOMPARE(journal.size(), 1);
        QCOMPARE(journal.first().text("utilisateur"), QStringLiteral("admin"));
        QCOMPARE(journal.first().text("libelle"), QStringLiteral("[admin] - Horalinea - Déconnexion"));
        QCOMPARE(journal.first().text("domaine"), QStringLiteral("Administration de la Base de donnees"));
        QCOMPARE(journal.first().text("operation"), QStringLiteral("Déconnexion"));
        QCOMPARE(m_services->terminations, 0);
        // Once logged out, the main window closes without asking and
        // without ending the program.
        QVERIFY(m_accueil->FormCloseQuery());
        m_accueil->FormClose();
        QCOMPARE(m_services->terminations, 0);
        // Set before `cleanup` releases the login window.
        m_password->PeutFermer = true;
    }

    void quitAsksThenJournalsAndEnds() {
        const Box question{"yesno", "Êtes-vous sûr de vouloir fermer VELMIS Horalinea ?"};
        boxes().answers.enqueue(false);
        // A refused quit neither ends the program nor writes to the journal, so the journal below
        // holds a single row.
        m_accueil->QuitterClick();
        QCOMPARE(m_services->terminations, 0);
        boxes().answers.enqueue(true);
        m_accueil->QuitterClick();
        QCOMPARE(m_services->terminations, 1);
        QCOMPARE(boxes().take(), QList<Box>({question, question}));
        const SqlRows journal =
            TAPDataModule::instance().select(Connexion::Annee, "SELECT libelle, operation FROM journal");
        QCOMPARE(journal.size(), 1);
        QCOMPARE(journal.first().text("libelle"), QStringLiteral("[admin] - Horalinea - Arrêt de l'application"));
        QCOMPARE(journal.first().text("operation"), QStringLiteral("Arrêt"));
    }

    void titleBarCloseAsksAndEnds() {
        // Rights are set so the test can see that closing clears them.
        Session::current().Droits = {"USR_IMPRESSION"};
        boxes().answers.enqueue(false);
        // `FormCloseQuery` returns the answer: false keeps the window open.
        QVERIFY(!m_accueil->FormCloseQuery());
        boxes().answers.enqueue(true);
        QVERIFY(m_accueil->FormCloseQuery());
        m_accueil->FormClose();
        // `FormClose` empties the session's rights and ends the program once.
        QVERIFY(Session::current().Droits.isEmpty());
        QCOMPARE(m_services->terminations, 1);
        QCOMPARE(boxes().take().size(), 2);
        // A close sent by the program itself (the application ending) asks nothing.
        m_accueil->show();
        // A `close()` sent by the program asks no question, so no box is added.
        QVERIFY(m_accueil->close());
        QVERIFY(boxes().boxes.isEmpty());
    }

    // The manual is looked for in each folder in turn: the first one found
    // is shown in the program's own window; none found names every folder
    // searched; a file that is no PDF is named.
    void helpLooksForTheManualInEachFolder() {
        QTemporaryDir dossier;
        const QString absent = dossier.filePath("demarrage/Horalinea manual.pdf");
        const QString present = dossier.filePath("programme/Horalinea manual.pdf");
        QVERIFY(QDir().mkpath(dossier.filePath("programme")));
        {
            QPdfWriter pdf(present);
            QPainter peintre(&pdf);
            peintre.drawText(QPointF(100, 100), "Première page");
            pdf.newPage();
            peintre.drawText(QPointF(100, 100), "Deuxième page");
        }
        // The first path does not exist and the second does, so the search must move past a
        // missing file.
        m_accueil->CheminsManuel = {absent, present};
        QString titre;
        int pages = 0;
        setModalHandler([&](QDialog& dialog) {
            if (auto* manuel = qobject_cast<TVisionneuseManuel*>(&dialog)) {
                titre = manuel->windowTitle();
                pages = manuel->NombrePages();
            }
            // Returns Rejected so the viewer closes at once, after its title and page count are
            // read.
            return int(QDialog::Rejected);
        });
        m_accueil->entree("MenuAideSommaire")->trigger();
        QCOMPARE(titre, kTitre + " - Guide de l'utilisateur");
        QCOMPARE(pages, 2);
        QVERIFY(boxes().take().isEmpty());

        // With only the missing path left, the warning names the folder of each searched path in
        // native separators.
        m_accueil->CheminsManuel = {absent};
        m_accueil->entree("MenuAideSommaire")->trigger();
        QCOMPARE(boxes().take(), QList<Box>{Box({"warning", "Le fichier d'aide  \"Horalinea manual.pdf\" est introuvable."
                                                            "\r\nIl a été cherché dans :\r\n" +
                                                                QDir::toNativeSeparators(dossier.filePath("demarrage"))})});

        // The same path now holds text, which is no PDF, so the damaged-file error is expected.
        QFile abime(present);
        QVERIFY(abime.open(QIODevice::WriteOnly | QIODevice::Truncate));
        abime.write("Ceci n'est pas un PDF.");
        abime.close();
        m_accueil->CheminsManuel = {absent, present};
        m_accueil->entree("MenuAideSommaire")->trigger();
        QCOMPARE(boxes().take(), QList<Box>{Box({"error", "Le fichier d'aide \"" + QDir::toNativeSeparators(present) +
                                                              "\" ne peut pas être lu : il est endommagé ou n'est pas "
                                                              "un document PDF."})});
        QCOMPARE(pages, 2);  // no window opened
    }

    // The places searched by default: the working folder first, the
    // program's folder among them, none twice.
    void manualIsLookedForFromTheWorkingFolderOn() {
        const QStringList chemins = m_accueil->CheminsManuel;
        QCOMPARE(chemins.first(), QDir::current().absoluteFilePath("Horalinea manual.pdf"));
        QVERIFY(chemins.contains(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("Horalinea manual.pdf")));
        // The set is as large as the list, so no path repeats.
        QCOMPARE(QSet<QString>(chemins.begin(), chemins.end()).size(), chemins.size());
    }

    void aboutBoxShowsTheProductLogoAndVersion() {
        QString produit, version;
        bool logo = false;
        setModalHandler([&](QDialog& dialog) {
            if (auto* apropos = qobject_cast<TAPropos*>(&dialog)) {
                produit = apropos->LabelProduit->text();
                version = apropos->LabelVersion->text();
                logo = !apropos->ImageLogo->pixmap().isNull();
                // The Fermer button is clicked inside the handler, so the handler can return the
                // result it sets.
                apropos->BitBtnFermer->click();
            }
            return dialog.result();
        });
        m_accueil->entree("MenuAideAPropos")->trigger();
        QCOMPARE(produit, QStringLiteral("VELMIS Horalinea"));
        QCOMPARE(version, QStringLiteral("2019.0.8"));
        QVERIFY(logo);
    }

    void timersScrollTheBannersAndFillThePanels() {
        // The central widget's width is where a banner restarts when it leaves on the left.
        const int w = m_accueil->centralWidget()->width();
        m_accueil->AfficherEtablissement("Lycée de la Réussite -- Success High School", "Travail -- Work", {});
        QLabel* l1 = m_accueil->Label1;
        QLabel* l2 = m_accueil->Label2;
        QVERIFY(l1->width() > 0);
        l1->move(200, l1->y());
        // One tick moves the first banner 15 px left, so 200 becomes 185.
        m_accueil->Timer1Timer();
        QCOMPARE(l1->x(), 185);
        // Placed 15 px short of `130 - width`, the next tick takes it there. That counts as gone
        // past the left, and it jumps to `w`.
        l1->move(130 - l1->width() + 15, l1->y());
        m_accueil->Timer1Timer();
        QCOMPARE(l1->x(), w);  // gone past the left: restarts at the right edge
        // The second banner moves right. From `w - 10` one tick carries it past the edge.
        l2->move(w - 10, l2->y());
        m_accueil->Timer1Timer();
        QCOMPARE(l2->x(), 130 - l2->width());  // gone past the right: restarts at the left

        // The second timer writes the long French date into panel 2 and an "hh:mm" time into panel
        // 3.
        m_accueil->Timer2Timer();
        QCOMPARE(m_accueil->Panneaux[2]->texte(), GetDateLongueFr());
        QVERIFY(QRegularExpression("^\\d\\d:\\d\\d$").match(m_accueil->Panneaux[3]->texte()).hasMatch());

        PanneauEtat** p = m_accueil->Panneaux;
        QCOMPARE(p[0]->texte(), l1->text());
        // Panel 1 shows the login, then the year code.
        QCOMPARE(p[1]->texte(), QStringLiteral("admin ---- Année académique 2026/2027"));
        // A one-letter text is short enough that panel 1 keeps the default split.
        p[1]->setTexte("a");
        // The third timer runs once: it sizes the panels and stops itself.
        m_accueil->Timer3Timer();
        QVERIFY(!m_accueil->Timer3->isActive());
        // The 385 px left after the fixed panels are taken off are split around the middle. For a
        // window 985 px wide, `moitie` is 300, so panel 0 gets 350 and panel 1 gets 250.
        const int moitie = (m_accueil->width() - 385) / 2;
        QCOMPARE(p[0]->maximumWidth(), moitie + 50);
        QCOMPARE(p[1]->maximumWidth(), moitie - 50);
        QCOMPARE(p[2]->maximumWidth(), 265);
        // A user panel that needs more room takes it from the school's.
        Session::current().Login = "secretariat.principal.lycee";
        m_accueil->AfficherEtablissement(l1->text(), l2->text(), {});
        QCOMPARE(p[1]->texte(), QStringLiteral("secretariat.principal.lycee ---- Année académique 2026/2027"));
        // The two panels still share `2 * moitie` in all.
        QCOMPARE(p[0]->maximumWidth() + p[1]->maximumWidth(), 2 * moitie);
        // Panel 1 takes its size hint, but never leaves panel 0 less than 150 px. At `moitie` 300
        // it is capped at 450.
        QCOMPARE(p[1]->maximumWidth(), qMin(p[1]->sizeHint().width(), 2 * moitie - 150));
        QVERIFY(p[1]->maximumWidth() > moitie - 50);
    }
};

QTEST_MAIN(TestAccueil)
#include "tst_accueil.moc"
