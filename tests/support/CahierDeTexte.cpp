/*
 * Seeds a year database with lesson-journal fixtures on top of petiteecole's base: one extra class
 * lesson, a set of placed courses, and journal entries linked to them. fixerAujourdhui pins the
 * server clock on the installation connection or restores it.
 */
#include "support/CahierDeTexte.h"

#include "data/APDataModule.h"
#include "support/PetiteEcole.h"
#include "support/TestDatabase.h"

namespace cahier {

void semer(const QString& annee) {
    petiteecole::semer(annee);
    // Class lesson 5 links class 5A, lesson MATH and teacher T1, at 3 hours a week in room 2.
    testdb::exec(QStringLiteral("INSERT INTO %1 (id, code_classe, code_lecon, matricule_enseignant, "
                                "volume_horaire_hebdomadaire, id_salle) VALUES (5, '5A', 'MATH', 'T1', 3, 2)")
                     .arg(petiteecole::T(annee, "classe_lecon")));
    using petiteecole::placerCours;
    placerCours(annee, 10, 4, QStringLiteral("Lundi"), 1, true, {1});
    placerCours(annee, 11, 1, QStringLiteral("Lundi"), 1, true, {1});
    placerCours(annee, 12, 2, QStringLiteral("Lundi"), 1, true, {1});
    placerCours(annee, 13, 1, QStringLiteral("Lundi"), 2, true, {5});
    placerCours(annee, 16, 2, QStringLiteral("Lundi"), 1, false, {1});
    placerCours(annee, 15, 1, QStringLiteral("Mardi"), 1, true, {1, 5});
    placerCours(annee, 17, 4, QStringLiteral("Mardi"), 1, true, {2});
    placerCours(annee, 18, 1, QStringLiteral("Mercredi"), 2, true, {3});
}

void ajouterEntree(const QString& annee, int id, const QDate& date, const QString& matricule, int nbHeures,
                   bool valide, const QList<int>& cours, const QString& debut, const QString& fin,
                   const QString& resume) {
    // The multi-argument arg calls fill several placeholders at once and the single ones take the
    // lowest remaining placeholder, so the calls fill %1 to %9 in order: table, id,
    // date/matricule/resume, hours, then valide/debut/fin.
    testdb::exec(QStringLiteral("INSERT INTO %1 (id, date, matricule_enseignant, resume, nb_heures, valide, debut, "
                                "fin) VALUES (%2, '%3', '%4', '%5', %6, '%7', '%8', '%9')")
                     .arg(petiteecole::T(annee, "enseignements"))
                     .arg(id)
                     .arg(date.toString(QStringLiteral("yyyy/MM/dd")), matricule, resume)
                     .arg(nbHeures)
                     .arg(valide ? QStringLiteral("1") : QStringLiteral("0"), debut, fin));
    // Each listed course gets a link row to the entry; an empty list adds none.
    for (int c : cours)
        testdb::exec(QStringLiteral("INSERT INTO %1 (id_enseignement, id_cours) VALUES (%2, %3)")
                         .arg(petiteecole::T(annee, "enseignements_cours"))
                         .arg(id)
                         .arg(c));
}

void ecrireJournal(const QString& annee) {
    // Entry 1 covers two courses. Entries 2 and 5 fall in the previous week, 7 and 6 days before
    // kLundi, and are the only valid ones.
    ajouterEntree(annee, 1, kLundi, QStringLiteral("T1"), 2, false, {11, 10}, QStringLiteral("07:30"),
                  QStringLiteral("10:45"), QStringLiteral("Fonctions affines"));
    ajouterEntree(annee, 2, kLundi.addDays(-7), QStringLiteral("T1"), 1, true, {12}, QStringLiteral("08:30"),
                  QStringLiteral("09:30"), QStringLiteral("Équations"));
    ajouterEntree(annee, 3, kLundi, QStringLiteral("T2"), 1, false, {17}, QStringLiteral("09:45"),
                  QStringLiteral("10:45"), QStringLiteral("Le conte"));
    // Entries 4 and 5 leave the times and the résumé to the declaration's defaults.
    ajouterEntree(annee, 4, kLundi, QStringLiteral("T3"), 1, false, {18});
    ajouterEntree(annee, 5, kLundi.addDays(-6), QStringLiteral("T1"), 1, true, {15});
}

void fixerAujourdhui(const QDate& jour) {
    // An invalid date, such as a default-constructed QDate, returns the session timestamp to the
    // real clock; a valid one freezes it at 10:00 on that day.
    const QString sql = jour.isValid()
                            ? QStringLiteral("SET timestamp = UNIX_TIMESTAMP('%1 10:00:00')")
                                  .arg(jour.toString(QStringLiteral("yyyy-MM-dd")))
                            : QStringLiteral("SET timestamp = DEFAULT");
    TAPDataModule::instance().execute(Connexion::Installation, sql);
}

}  // namespace cahier
