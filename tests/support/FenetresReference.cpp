/*
 * Small readers and clicks for the reference windows' tests, over a grid's rows and the year
 * connection.
 */
#include "support/FenetresReference.h"

#include "data/APDataModule.h"
#include "ui/GrilleSql.h"

#include <QHeaderView>
#include <QPushButton>
#include <QtTest>

namespace reference {

QStringList colonne(const GrilleSql* grille, const QString& champ) {
    QStringList valeurs;
    for (const SqlRow& row : grille->lignes())
        valeurs.append(row.text(champ));
    return valeurs;
}

void cliquer(QWidget* fenetre, const QString& nom) {
    auto* bouton = fenetre->findChild<QPushButton*>(nom);
    if (!bouton) {
        // qFail only records; the return keeps the null button from being clicked.
        QTest::qFail(qPrintable(QStringLiteral("bouton absent: ") + nom), __FILE__, __LINE__);
        return;
    }
    bouton->click();
}

void cliquerTitre(GrilleSql* grille, int section) {
    // Emits the header's signal directly, with no mouse event; what follows depends on what the
    // grid connected to it.
    emit grille->horizontalHeader()->sectionClicked(section);
}

SqlRows lire(const QString& sql, const SqlParams& params) {
    return TAPDataModule::instance().select(Connexion::Annee, sql, params);
}

QStringList valeurs(const QString& sql, const QString& champ, const SqlParams& params) {
    QStringList textes;
    for (const SqlRow& row : lire(sql, params))
        textes.append(row.isNull(champ) ? QStringLiteral("NULL") : row.text(champ));
    return textes;
}

QStringList journal() {
    QStringList lignes;
    // Ordered by numero, so oldest first.
    for (const SqlRow& row : lire(QStringLiteral("SELECT operation, domaine, libelle FROM journal ORDER BY numero")))
        lignes.append(row.text(QStringLiteral("operation")) + QLatin1Char('|') + row.text(QStringLiteral("domaine")) +
                      QLatin1Char('|') + row.text(QStringLiteral("libelle")));
    return lignes;
}

}  // namespace reference
