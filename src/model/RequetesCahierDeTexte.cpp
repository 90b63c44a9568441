/*
 * Lookups for the lesson log on the year connection, plus the journal text that names a teacher.
 * The lookups go from an entry (Enseignements_Cours) through its courses and their allocations
 * (Classe_Lecon_Cours, Classe_Lecon) to the class codes. They serve one entry at a time, or a
 * batch in a single statement.
 */
#include "model/RequetesCahierDeTexte.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"

QString GetListeClassesEnseignement(int IdEnseignement) {
    // DISTINCT with ORDER BY makes the codes unique and ascending on the server; with no row, the
    // join below gives an empty text.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT DISTINCT CL.code_classe \n"
                       "FROM Classe_Lecon CL INNER JOIN Classe_Lecon_Cours CLC ON CL.id = CLC.id_classe_lecon\n"
                       "INNER JOIN Cours C ON C.id = CLC.id_cours\n"
                       "INNER JOIN Enseignements_Cours EC ON C.id = EC.id_cours AND EC.id_enseignement = :id\n"
                       "ORDER BY CL.code_classe ASC"),
        {{QStringLiteral("id"), IdEnseignement}});
    QStringList codes;
    for (const SqlRow& row : rows)
        codes.append(row.text(QStringLiteral("code_classe")));
    return codes.join(QStringLiteral(", "));
}

QHash<int, QString> ListesClassesEnseignements(const QList<int>& IdsEnseignements) {
    QHash<int, QString> listes;
    // An empty list returns an empty hash without sending any statement.
    if (IdsEnseignements.isEmpty())
        return listes;
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT EC.id_enseignement, GROUP_CONCAT(DISTINCT CL.code_classe ORDER BY CL.code_classe ASC "
                       "SEPARATOR ', ') AS classes\n"
                       "FROM Classe_Lecon CL INNER JOIN Classe_Lecon_Cours CLC ON CL.id = CLC.id_classe_lecon\n"
                       "INNER JOIN Enseignements_Cours EC ON EC.id_cours = CLC.id_cours\n"
                       "WHERE EC.id_enseignement IN ") +
            ListeIdsSql(IdsEnseignements) + QStringLiteral("\nGROUP BY EC.id_enseignement"));
    for (const SqlRow& row : rows)
        listes.insert(row.integer(QStringLiteral("id_enseignement")), row.text(QStringLiteral("classes")));
    return listes;
}

QString DesignationEnseignant(const QString& Matricule, const QString& Civilite, const QString& Nom,
                              const QString& Prenom) {
    // Nothing is trimmed: an empty civility leaves two spaces, so ("E1", "", "NOM", "P") gives "E1
    // --  NOM P".
    return Matricule + QStringLiteral(" -- ") + Civilite + QLatin1Char(' ') + Nom + QLatin1Char(' ') + Prenom;
}
