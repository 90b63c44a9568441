#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// How a menu entry's visibility is decided at login for accounts that are not
// teachers'. Teacher accounts see every entry but those marked for them.
enum class FormeRegle {
    Toujours,           // never hidden by the rights
    Detenu,             // the right is held
    DetenuAnneeActive,  // the right is held and the opened year is the active one
    UneEntreeVisible,   // one of `entrees` is shown (submenus, linked entries)
};

// What an entry's opener is given: the main window as parent, and the
// caption of the window it opens (the application title followed by the
// entry's suffix), read when the entry is chosen.
struct ContexteMenu {
    QWidget* parent = nullptr;
    QString titre;

    // Gives `fenetre` the entry's caption and shows it modally.
    int ouvrirModal(QDialog& fenetre) const;
};

// One entry of the main window's menu bar, written once by the folder whose
// window it opens. Entries are placed under `parent` (an entry's objectName,
// empty for the menu bar itself) by increasing `ordre`. Every member has a
// default, so a declaration names only what it needs.
struct EntreeMenu {
    QString nom{};      // objectName of the action (and of the menu, for a submenu)
    QString libelle{};  // caption, with its & accelerator
    QString parent{};
    int ordre = 0;
    bool sousMenu = false;
    bool separateurAvant = false;  // a separator above the entry
    QString raccourci{};           // a key sequence, as QKeySequence reads it

    FormeRegle forme = FormeRegle::Toujours;
    QString droit{};        // Detenu, DetenuAnneeActive
    QStringList entrees{};  // UneEntreeVisible: the entries (by name) that show this one
    bool cacheePourEnseignant = false;

    QString suffixe{};  // after the application title, in the opened window's caption

    // Asked first; false opens nothing (a question the user declined, a
    // missing set-up). Kept when a test wires another opener to the entry.
    std::function<bool(const ContexteMenu&)> avant{};
    // What choosing the entry opens. An entry without one tells the user
    // that its window comes in a later version.
    std::function<void(const ContexteMenu&)> ouvrir{};
};

// The table of the menu bar. Each folder adds its own entries through its
// Enregistrer...(RegistreMenus&) function; the main window builds its menus
// and applies the visibility rules from the table.
class RegistreMenus {
public:
    // A name already in the table, or an entry without a name, is a
    // programming error and stops the program.
    void ajouter(EntreeMenu entree);

    const QList<EntreeMenu>& entrees() const { return m_entrees; }
    const EntreeMenu* entree(const QString& nom) const;
    // The entries placed directly under `parent` ("" for the menu bar), in order.
    QList<const EntreeMenu*> enfants(const QString& parent) const;
    // Every entry, in an order where an entry shown after others comes after
    // them (UneEntreeVisible), otherwise in menu order.
    QList<const EntreeMenu*> ordreDesRegles() const;

private:
    QList<EntreeMenu> m_entrees;
};
