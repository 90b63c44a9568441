/*
 * Catches the chooser that a menu action opens by swapping the modal handler for the length of the
 * action, copying that chooser's Choix and refusing the window. ChoixDeLEntree triggers an entry
 * of a fresh main window through it. ChoixDesLecons first takes the class chooser's Choix, then
 * calls it with a one-column row to catch the lessons chooser it leads to.
 */
#include "support/ChoixDesMenus.h"

#include "app/TAccueil.h"
#include "records/TSelectMatiereForm.h"
#include "schedule/TListeEnseignantsForm.h"
#include "schedule/TSelectCls.h"
#include "support/FailFast.h"
#include "ui/ModalRunner.h"

#include <QtTest>

ChoixLigne ChoixOuvert(const std::function<void()>& action) {
    ChoixLigne choix;
    setModalHandler([&](QDialog& d) {
        if (auto* classes = qobject_cast<TSelectCls*>(&d))
            choix = classes->Choix;
        else if (auto* enseignants = qobject_cast<TListeEnseignantsForm*>(&d))
            choix = enseignants->Choix;
        else if (auto* lecons = qobject_cast<TSelectMatiereForm*>(&d))
            choix = lecons->Choix;
        // Rejected, so no chooser ever runs; only the copied Choix outlives the action.
        return int(QDialog::Rejected);
    });
    action();
    // Put back before the check, so even a run that opened nothing leaves the failing handler in
    // place.
    setModalHandler(failingModalHandler());
    if (!choix)
        qFatal("Aucun choix n'a été ouvert");
    return choix;
}

ChoixLigne ChoixDeLEntree(const QString& entree) {
    return ChoixOuvert([&] {
        TAccueil accueil;
        QAction* action = accueil.entree(entree);
        if (!action)
            qFatal("Entrée de menu inconnue: %s", qPrintable(entree));
        action->trigger();
    });
}

ChoixLigne ChoixDesLecons(const QString& entree, const QString& codeClasse) {
    const ChoixLigne classe = ChoixDeLEntree(entree);
    const SqlRow ligne(std::make_shared<const SqlRow::ColumnIndex>(SqlRow::ColumnIndex{{QStringLiteral("code"), 0}}),
                       {codeClasse});
    return ChoixOuvert([&] { classe(nullptr, ligne); });
}
