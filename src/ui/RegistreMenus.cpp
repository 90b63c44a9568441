/*
 * Keeps the menu entries in the order they were added and answers lookups by scanning them.
 * ordreDesRegles first walks the menu tree depth first from the bar. It then reorders the entries
 * so that each UneEntreeVisible entry follows the entries it depends on, and it stops the program
 * on a cycle or an unknown name.
 */
#include "ui/RegistreMenus.h"

#include "ui/ModalRunner.h"

#include <QDialog>
#include <QSet>

#include <algorithm>

int ContexteMenu::ouvrirModal(QDialog& fenetre) const {
    fenetre.setWindowTitle(titre);
    return runModal(fenetre);
}

void RegistreMenus::ajouter(EntreeMenu entree) {
    if (entree.nom.isEmpty())
        qFatal("Entrée de menu sans nom: %s", qPrintable(entree.libelle));
    if (this->entree(entree.nom))
        qFatal("Entrée de menu déclarée deux fois: %s", qPrintable(entree.nom));
    m_entrees.append(std::move(entree));
}

const EntreeMenu* RegistreMenus::entree(const QString& nom) const {
    for (const EntreeMenu& e : m_entrees)
        if (e.nom == nom)
            return &e;
    return nullptr;
}

QList<const EntreeMenu*> RegistreMenus::enfants(const QString& parent) const {
    QList<const EntreeMenu*> liste;
    for (const EntreeMenu& e : m_entrees)
        if (e.parent == parent)
            liste.append(&e);
    // A stable sort keeps entries with equal ordre in the order they were added.
    std::stable_sort(liste.begin(), liste.end(),
                     [](const EntreeMenu* a, const EntreeMenu* b) { return a->ordre < b->ordre; });
    return liste;
}

QList<const EntreeMenu*> RegistreMenus::ordreDesRegles() const {
    // Menu order, depth first; an entry that follows others is put after
    // them (a linked entry that is not in the table is a programming error).
    QList<const EntreeMenu*> parcours;
    const std::function<void(const QString&)> descendre = [&](const QString& parent) {
        for (const EntreeMenu* e : enfants(parent)) {
            parcours.append(e);
            if (e->sousMenu)
                descendre(e->nom);
        }
    };
    // An entry whose parent chain does not reach the bar through submenus is never visited and is
    // left out of the result.
    descendre(QString());

    QList<const EntreeMenu*> ordre;
    QSet<QString> places, enCours;
    const std::function<void(const EntreeMenu*)> placer = [&](const EntreeMenu* e) {
        if (places.contains(e->nom))
            return;
        // enCours marks the entries whose dependencies are being placed, so meeting one again
        // means a loop: for example, A shown by B while B is shown by A.
        if (enCours.contains(e->nom))
            qFatal("Règles de menu circulaires autour de %s", qPrintable(e->nom));
        enCours.insert(e->nom);
        if (e->forme == FormeRegle::UneEntreeVisible) {
            for (const QString& nom : e->entrees) {
                const EntreeMenu* dependance = entree(nom);
                if (!dependance)
                    qFatal("Entrée de menu inconnue %s (règle de %s)", qPrintable(nom), qPrintable(e->nom));
                placer(dependance);
            }
        }
        places.insert(e->nom);
        ordre.append(e);
    };
    for (const EntreeMenu* e : parcours)
        placer(e);
    return ordre;
}
