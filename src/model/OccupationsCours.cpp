/*
 * Reads the course occupancy that the clash rule checks, taking the row locks a course save needs.
 * LireOccupations lists current courses on given days and slots that hold a class, teacher or
 * room. VerrouillerCreneaux locks slot rows, then share-locks classes, allocations and rooms in
 * one UNION ALL. LireEtatCours locks stored courses and reads their allocations and lesson-log
 * coverage. Integer lists are inlined through ListeIdsSql. Text lists become named parameters
 * through ListeTextesSql, collected in one SqlParams per statement.
 */
#include "model/OccupationsCours.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

QList<OccupationCours> LireOccupations(const QStringList& jours, const QList<int>& idsHeures,
                                       const QStringList& classes, const QStringList& matricules,
                                       const QList<int>& salles, bool verrouiller) {
    QList<OccupationCours> occupations;
    // With no day or no slot, no course can match, so no statement is run and the list is empty.
    if (jours.isEmpty() || idsHeures.isEmpty())
        return occupations;
    // The three ListeTextesSql calls fill `params` under the distinct prefixes j, c and m, so
    // their parameter names do not collide within the one statement.
    SqlParams params;
    // A course linked to three classes gives three rows with the same id_cours, ordered by course
    // id, then class code. The LEFT JOIN on Personne keeps a teacher who has no Personne row.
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

VerrouCreneaux VerrouillerCreneaux(const QList<int>& idsHeures, const QStringList& classes,
                                   const QList<int>& idsAllocations, const QList<int>& idsSalles) {
    VerrouCreneaux verrou;
    // The parts of a UNION ALL run in order: slots, classes, allocations,
    // rooms, always in that order and before any course.
    SqlParams params;
    QStringList parties;
    // Template of the share-locked parts: %1 is the kind letter, %2 the key column, %3 the table
    // and %4 the list. The NULL columns give each part the same columns as the slot part, as UNION
    // ALL requires.
    const QString colonnes = QStringLiteral("SELECT '%1' AS genre, %2 AS id, NULL AS pause, NULL AS mode_autoinc, "
                                            "NULL AS pas FROM %3 WHERE %2 IN %4 LOCK IN SHARE MODE");
    // Only the slot part takes FOR UPDATE, reads the rows in ascending id and carries the server's
    // auto-increment mode and step.
    if (!idsHeures.isEmpty())
        parties.append(
            QStringLiteral("SELECT 'H' AS genre, id, pause, @@innodb_autoinc_lock_mode AS mode_autoinc, "
                           "@@auto_increment_increment AS pas FROM heures WHERE id IN %1 ORDER BY id ASC FOR UPDATE")
                .arg(ListeIdsSql(idsHeures)));
    if (!classes.isEmpty())
        parties.append(colonnes.arg(QStringLiteral("K"), QStringLiteral("code"), QStringLiteral("classe"),
                                    ListeTextesSql(classes, QStringLiteral("k"), params)));
    if (!idsAllocations.isEmpty())
        parties.append(colonnes.arg(QStringLiteral("A"), QStringLiteral("id"), QStringLiteral("classe_lecon"),
                                    ListeIdsSql(idsAllocations)));
    if (!idsSalles.isEmpty())
        parties.append(colonnes.arg(QStringLiteral("S"), QStringLiteral("id"), QStringLiteral("salle"),
                                    ListeIdsSql(idsSalles)));
    // With nothing to lock, no statement runs: idsConsecutifs stays false and pas stays 1.
    if (parties.isEmpty())
        return verrou;
    // Each part is wrapped in parentheses, so its own ORDER BY and locking clause stay with it:
    // "(SELECT 'H'...)\nUNION ALL\n(SELECT 'K'...)".
    const QString sql = QLatin1Char('(') + parties.join(QStringLiteral(")\nUNION ALL\n(")) + QLatin1Char(')');
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql, params)) {
        const QString genre = row.text("genre");
        if (genre == QLatin1String("A")) {
            verrou.allocations.insert(row.integer("id"));
        } else if (genre == QLatin1String("S")) {
            verrou.salles.insert(row.integer("id"));
        } else if (genre == QLatin1String("H")) {
            // A slot whose pause is '1' is locked but left out of deCours. A requested slot with
            // no row is absent from it as well.
            if (row.text("pause") != QLatin1String("1"))
                verrou.deCours.insert(row.integer("id"));
            // Both values are server variables, the same on every H row, so any H row sets them.
            // The step is held at 1 or more.
            const int mode = row.integer("mode_autoinc");
            // Mode 0 or 1 sets idsConsecutifs. Mode 2, or any other value, clears it.
            verrou.idsConsecutifs = mode == 0 || mode == 1;
            verrou.pas = qMax(1, row.integer("pas"));
        }
    }
    return verrou;
}

// Joins matricule and lesson code with '|': matricule "E1" and lesson "MATH" give "E1|MATH".
QString EnseignantEtLecon(const QString& matricule, const QString& codeLecon) {
    return matricule + QLatin1Char('|') + codeLecon;
}

EtatCoursCharges LireEtatCours(const QList<int>& ids, const QString& annee) {
    // The year is checked first, because every table name below is built from it through
    // TableAnnee.
    VerifierAnnee(annee, kAnneeCours);
    EtatCoursCharges etats;
    if (ids.isEmpty())
        return etats;
    // The parts of a UNION ALL run in order: the courses are locked before
    // their allocations and their lesson-log entries are read, so an entry
    // committed while this save waited for a course is seen here.
    const QString liste = ListeIdsSql(ids);
    const QString sql =
        QStringLiteral(
            "(SELECT 'C' AS genre, C.id, C.idheure, C.jour, C.id_salle, C.valide, NULL AS id_classe_lecon, "
            "NULL AS matricule, NULL AS code_lecon\n"
            "FROM %2 C WHERE C.id IN %1 FOR UPDATE)\n"
            "UNION ALL\n"
            "(SELECT 'A', CLC.id_cours, NULL, NULL, NULL, NULL, CLC.id_classe_lecon, CL.matricule_enseignant, "
            "CL.code_lecon\n"
            "FROM %3 CLC LEFT JOIN %4 CL ON CL.id = CLC.id_classe_lecon\n"
            "WHERE CLC.id_cours IN %1 LOCK IN SHARE MODE)\n"
            "UNION ALL\n"
            "(SELECT 'E', EC.id_cours, NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
            "FROM %5 EC WHERE EC.id_cours IN %1 LOCK IN SHARE MODE)")
            .arg(liste, TableAnnee(annee, QStringLiteral("cours")), TableAnnee(annee, QStringLiteral("classe_lecon_cours")),
                 TableAnnee(annee, QStringLiteral("classe_lecon")), TableAnnee(annee, QStringLiteral("enseignements_cours")));
    // No parameters are needed: ids are inlined as integers and table names come from TableAnnee.
    const SqlRows lignes = TAPDataModule::instance().select(Connexion::Annee, sql);
    for (const SqlRow& row : lignes) {
        const QString genre = row.text("genre");
        const int id = row.integer("id");
        if (genre == QLatin1String("C")) {
            // operator[] creates the entry, so a C row, and only a C row, makes a course appear in
            // etats.cours.
            EtatCours& e = etats.cours[id];
            e.idHeure = row.integer("idheure");
            e.jour = row.text("jour");
            e.idSalle = row.integer("id_salle");
            e.valide = row.text("valide");
        } else if (genre == QLatin1String("E")) {
            etats.suivis.insert(id);
        }
    }
    // Allocations of courses that are gone do not make them exist again.
    for (const SqlRow& row : lignes)
        if (row.text("genre") == QLatin1String("A") && etats.cours.contains(row.integer("id")))
            etats.cours[row.integer("id")].allocations.insert(
                row.integer("id_classe_lecon"),
                row.isNull("matricule") ? QString() : EnseignantEtLecon(row.text("matricule"), row.text("code_lecon")));
    return etats;
}
