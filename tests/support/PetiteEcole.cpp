/*
 * Seeds the small school: it empties the year tables, then inserts fixed rows so that each table
 * comes after those its rows point to. placerCours adds one course and its allocation links.
 * refuserInsertions and accepterInsertions create and drop a trigger named after a table, making
 * every insert into it fail and letting tests see a change roll back.
 */
#include "support/PetiteEcole.h"

#include "data/YearDatabase.h"
#include "support/TestDatabase.h"

namespace petiteecole {

// Qualifies a table with the year database via TableAnnee.
QString T(const QString& annee, const char* table) {
    return TableAnnee(annee, QString::fromLatin1(table));
}

void semer(const QString& a) {
    // Courses, their links, the lesson log tables and the journal are emptied but not refilled, so
    // the school starts with none.
    testdb::clearYearTables(a, {"langue", "section", "niveau", "classe", "salle", "departement", "fonction", "grade",
                                "personne", "personnel", "lecon", "classe_lecon", "heures", "cours",
                                "classe_lecon_cours", "enseignements", "enseignements_cours", "journal"});
    // Order follows references: language before section, section before level, level before class,
    // staff before departments' heads use them. Doubled quotes are SQL's escape for the
    // apostrophes in N'DIAYE and O'BRIEN.
    const QStringList lignes = {
        QStringLiteral("INSERT INTO %1 (id, code, libelle) VALUES (1, 'FR', 'Français')").arg(T(a, "langue")),
        QStringLiteral("INSERT INTO %1 (id, code, libelle, id_langue) VALUES (1, 'ESG', 'Enseignement général', 1)")
            .arg(T(a, "section")),
        QStringLiteral("INSERT INTO %1 (code, nom, ordre, id_section) VALUES ('6E', 'Sixième', 1, 1), "
                       "('5E', 'Cinquième', 2, 1)")
            .arg(T(a, "niveau")),
        QStringLiteral("INSERT INTO %1 (code, lib, niv, id_langue, prof_titulaire) VALUES "
                       "('6A', 'Sixième A', '6E', 1, 'T1'), ('6B', 'Sixième B', '6E', 1, 'T2'), "
                       "('6_X', 'Sixième spéciale', '6E', 1, NULL), ('5A', 'Cinquième A', '5E', 1, 'T1')")
            .arg(T(a, "classe")),
        QStringLiteral("INSERT INTO %1 (id, nom, description, capacite) VALUES (1, 'Salle A1', '', 40), "
                       "(2, 'Labo Chimie', '', 30), (3, 'salle b2', '', 35)")
            .arg(T(a, "salle")),
        QStringLiteral("INSERT INTO %1 (num, nom, animateur_pedagogique) VALUES (1, 'Sciences', 'T1'), "
                       "(2, 'Lettres', NULL)")
            .arg(T(a, "departement")),
        QStringLiteral("INSERT INTO %1 (id, code, nom) VALUES (1, 'ENS', 'Enseignant')").arg(T(a, "fonction")),
        QStringLiteral("INSERT INTO %1 (id, code, intitule, volume_horaire_hebdomadaire) VALUES "
                       "(1, 'PLEG', 'Professeur', 18)")
            .arg(T(a, "grade")),
        QStringLiteral("INSERT INTO %1 (mat, nom, pnom) VALUES ('T1', 'N''DIAYE', 'Awa'), ('T2', 'O''BRIEN', 'Seán'), "
                       "('T3', 'ÉBODÉ', 'Jean'), ('T4', 'MBARGA', NULL), ('TT100', 'TALLA', 'Paul')")
            .arg(T(a, "personne")),
        QStringLiteral("INSERT INTO %1 (mat, civilite, dept, id_fonction, id_grade) VALUES "
                       "('T1', 'Madame', 1, 1, 1), ('T2', 'Monsieur', 2, 1, 1), ('T3', 'Monsieur', 1, 1, 1), "
                       "('T4', 'Monsieur', 2, 1, 1), ('TT100', 'Monsieur', 2, 1, 1)")
            .arg(T(a, "personnel")),
        QStringLiteral("INSERT INTO %1 (code, intitule, id_departement) VALUES ('MATH', 'Mathématiques', 1), "
                       "('PHYS', 'Physique', 1), ('FRAN', 'Français', 2), ('HIST', 'Histoire', 2)")
            .arg(T(a, "lecon")),
        QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, "
                       "volume_horaire_hebdomadaire, id_salle) VALUES (1, '6A', 'MATH', 'T1', 4, 1), "
                       "(2, '6A', 'FRAN', 'T2', 5, 1), (3, '6B', 'MATH', 'T3', 4, 2), (4, '5A', 'HIST', 'T2', 2, 3)")
            .arg(T(a, "classe_lecon")),
        QStringLiteral("INSERT INTO %1 (id, debut, fin, pause) VALUES (1, '07:30', '08:30', '0'), "
                       "(2, '08:30', '09:30', '0'), (3, '09:30', '09:45', '1'), (4, '09:45', '10:45', '0')")
            .arg(T(a, "heures")),
    };
    // One statement per exec call.
    for (const QString& sql : lignes)
        testdb::exec(sql);
}

void placerCours(const QString& a, int id, int idHeure, const QString& jour, int idSalle, bool valide,
                 const QList<int>& allocations) {
    // Values are formatted into the SQL text; valide becomes '1' or '0'. placerCours(a, 15, 1,
    // day, 1, true, {1, 5}) writes one course row and the links (1, 15) and (5, 15).
    testdb::exec(QStringLiteral("INSERT INTO %1 (id, idheure, jour, id_salle, valide) VALUES (%2, %3, '%4', %5, '%6')")
                     .arg(T(a, "cours"))
                     .arg(id)
                     .arg(idHeure)
                     .arg(jour)
                     .arg(idSalle)
                     .arg(valide ? 1 : 0));
    // An empty list leaves a course with no allocation.
    for (int allocation : allocations)
        testdb::exec(QStringLiteral("INSERT INTO %1 (id_classe_lecon, id_cours) VALUES (%2, %3)")
                         .arg(T(a, "classe_lecon_cours"))
                         .arg(allocation)
                         .arg(id));
}

namespace {

QString trigger(const QString& a, const char* table) {
    // Named "refus_" plus the table, inside the same year database, so accepterInsertions finds it
    // by the table alone.
    return TableAnnee(a, QStringLiteral("refus_") + QString::fromLatin1(table));
}

}  // namespace

void refuserInsertions(const QString& a, const char* table) {
    // SQLSTATE 45000 is a user-defined error: each insert fails before its row is written.
    testdb::exec(QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'")
                     .arg(trigger(a, table), T(a, table)));
}

void accepterInsertions(const QString& a, const char* table) {
    // IF EXISTS makes this a no-op when no trigger was made.
    testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger(a, table)));
}

}  // namespace petiteecole
