/*
 * Reads the accounts of one year's user table into TCUtilisateur values.
 */
#include "model/TCUtilisateur.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"

// With OnlyActif the WHERE goes in before ORDER BY and keeps only etat '1'. Each account gets an
// empty password, since the query does not select one.
QList<TCUtilisateur> TCUtilisateur::Liste(const QString& Annee, bool OnlyActif) {
    QString sql = QStringLiteral("SELECT login, etat, nom, is_enseignant FROM %1\n")
                      .arg(TableAnnee(Annee, QStringLiteral("utilisateur")));
    if (OnlyActif)
        sql += QStringLiteral("WHERE etat = '1'\n");
    sql += QStringLiteral("ORDER BY nom ASC");
    QList<TCUtilisateur> liste;
    for (const SqlRow& r : TAPDataModule::instance().select(Connexion::Annee, sql))
        liste.append(TCUtilisateur(r.text(QStringLiteral("login")), {}, r.text(QStringLiteral("etat")),
                                   r.text(QStringLiteral("nom")), r.text(QStringLiteral("is_enseignant"))));
    return liste;
}
