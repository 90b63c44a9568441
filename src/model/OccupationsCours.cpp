#include "model/OccupationsCours.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"

QList<OccupationCours> LireOccupations(const QStringList& jours, const QList<int>& idsHeures,
                                       const QStringList& classes, const QStringList& matricules,
                                       const QList<int>& salles, bool verrouiller) {
    QList<OccupationCours> occupations;
    if (jours.isEmpty() || idsHeures.isEmpty())
        return occupations;
    SqlParams params;
    const QString sql =
        QStringLiteral(
            "SELECT D.id AS id_cours, D.jour, H.id AS id_heure, S.id AS id_salle, S.nom AS nom_salle, C.code, "
            "L.intitule, E.mat, P.nom, P.pnom\n"
            "FROM classe_lecon CL INNER JOIN lecon L ON CL.code_lecon = L.code "
            "INNER JOIN Classe_Lecon_Cours CLC ON CLC.id_classe_lecon = CL.id "
            "INNER JOIN cours D ON D.id = CLC.id_cours INNER JOIN heures H ON D.idheure = H.id "
            "INNER JOIN classe C ON CL.code_classe = C.code "
            "INNER JOIN personnel E ON E.mat = CL.matricule_enseignant "
            "LEFT JOIN Personne P ON P.mat = E.mat INNER JOIN Salle S ON S.id = D.id_salle\n"
            "WHERE D.valide = '1' AND H.id IN %1 AND D.jour IN %2\n"
            "AND (CL.code_classe IN %3 OR E.mat IN %4 OR S.id IN %5)\n"
            "ORDER BY D.id ASC, C.code ASC%6")
            .arg(ListeIdsSql(idsHeures), ListeTextesSql(jours, QStringLiteral("j"), params),
                 ListeTextesSql(classes, QStringLiteral("c"), params),
                 ListeTextesSql(matricules, QStringLiteral("m"), params), ListeIdsSql(salles),
                 verrouiller ? QStringLiteral("\nLOCK IN SHARE MODE") : QString());
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql, params)) {
        OccupationCours o;
        o.idCours = row.integer("id_cours");
        o.jour = row.text("jour");
        o.idHeure = row.integer("id_heure");
        o.idSalle = row.integer("id_salle");
        o.nomSalle = row.text("nom_salle");
        o.codeClasse = row.text("code");
        o.intituleLecon = row.text("intitule");
        o.matricule = row.text("mat");
        o.nom = row.text("nom");
        o.pnom = row.text("pnom");
        occupations.append(o);
    }
    return occupations;
}

QSet<int> VerrouillerCreneaux(const QList<int>& idsHeures) {
    QSet<int> deCours;
    if (idsHeures.isEmpty())
        return deCours;
    const SqlRows lignes = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral("SELECT id, pause FROM heures WHERE id IN %1 ORDER BY id ASC FOR UPDATE").arg(ListeIdsSql(idsHeures)));
    for (const SqlRow& row : lignes)
        if (row.text("pause") != QLatin1String("1"))
            deCours.insert(row.integer("id"));
    return deCours;
}

QHash<int, EtatCours> LireEtatCours(const QList<int>& ids) {
    QHash<int, EtatCours> etats;
    if (ids.isEmpty())
        return etats;
    const QString sql = QStringLiteral(
                            "SELECT C.id, C.idheure, C.jour, C.id_salle, C.valide, CLC.id_classe_lecon\n"
                            "FROM cours C LEFT JOIN classe_lecon_cours CLC ON CLC.id_cours = C.id\n"
                            "WHERE C.id IN %1\nFOR UPDATE")
                            .arg(ListeIdsSql(ids));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql)) {
        EtatCours& e = etats[row.integer("id")];
        e.idHeure = row.integer("idheure");
        e.jour = row.text("jour");
        e.idSalle = row.integer("id_salle");
        e.valide = row.text("valide");
        if (!row.isNull("id_classe_lecon"))
            e.allocations.insert(row.integer("id_classe_lecon"));
    }
    return etats;
}
