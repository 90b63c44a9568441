#pragma once

#include "data/SqlRow.h"

#include <QString>
#include <QStringList>

class QWidget;
class GrilleSql;

// Small moves of the reference windows' tests.
namespace reference {

// The values of one field of the grid's rows, in order.
QStringList colonne(const GrilleSql* grille, const QString& champ);
// Clicks the button named `nom` of `fenetre`; fails the test when it is
// missing.
void cliquer(QWidget* fenetre, const QString& nom);
// A click on the title of the grid's column `section`.
void cliquerTitre(GrilleSql* grille, int section);

// Rows of a statement on the year connection.
SqlRows lire(const QString& sql, const SqlParams& params = {});
// The field `champ` of every row of a statement, as texts ("NULL" for null).
QStringList valeurs(const QString& sql, const QString& champ, const SqlParams& params = {});
// "operation|domaine|libelle" of the journal rows, oldest first.
QStringList journal();

}  // namespace reference

#include "support/FailFast.h"
#include "ui/ModalRunner.h"

#include <QDialog>
#include <QtTest>

#include <functional>

namespace reference {

// Opens the window `W` through its own Ouvrir(parent) and runs `corps`
// while it is shown; fails the test when another window opens instead.
template <class W>
void avecFenetre(const std::function<void(W&)>& corps) {
    bool ouverte = false;
    setModalHandler([&](QDialog& d) {
        auto* fenetre = qobject_cast<W*>(&d);
        if (!fenetre) {
            failUnexpected(QStringLiteral("fenêtre inattendue: %1").arg(d.metaObject()->className()));
            return int(QDialog::Rejected);
        }
        ouverte = true;
        corps(*fenetre);
        return int(QDialog::Rejected);
    });
    W::Ouvrir(nullptr);
    QVERIFY(ouverte);
}

}  // namespace reference
