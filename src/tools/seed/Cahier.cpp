/*
 * Builds the seeded lesson log in e.entrees from the school's courses, walking every school day
 * from e.rentree up to dernierJour. Courses are bucketed by day, then ordered by teacher and slot,
 * so that consecutive courses of one lesson sit side by side and can merge into one entry. Each
 * entry's grouping, whether it is logged, its summary and its validation are drawn from h, derived
 * from the caller's hasard.
 */
#include "tools/seed/Cahier.h"

#include <QMap>

#include <algorithm>

namespace semis {

namespace {

// %1 becomes the week number; a template without it is kept as written. Only one of the two lists
// is picked from for an entry, so they need not match in length or order.
const QList<QString> kResumesFr = {
    "Leçon %1 : introduction et définitions.",
    "Leçon %1 : cours et exercices d'application.",
    "Correction du devoir et remédiation.",
    "Travaux dirigés sur la leçon %1.",
    "Leçon %1 : synthèse et évaluation formative.",
    "Leçon %1 : étude de documents et prise de notes.",
    "Contrôle continu n°%1.",
    "Révision des leçons précédentes ; interrogation écrite."};
const QList<QString> kResumesEn = {
    "Lesson %1: introduction and key terms.",
    "Lesson %1: notes and worked examples.",
    "Correction of the test and remediation.",
    "Exercises on lesson %1.",
    "Lesson %1: summary and class assessment.",
    "Sequence test n°%1.",
    "Revision of the previous lessons; short quiz."};

}  // namespace

void construireCahier(Ecole& e, const QDate& dernierJour, bool regrouperBlocs, Hasard& hasard) {
    Hasard h = hasard.derive(3);
    // These pointers into e.allocations stay valid because only e.entrees is modified below.
    QMap<int, const Allocation*> allocation;
    for (const Allocation& a : e.allocations)
        allocation.insert(a.id, &a);
    QMap<QString, int> langueDe;
    for (const Classe& c : e.classes)
        langueDe.insert(c.code, c.idLangue);
    // Consecutive positions here mean adjacent slots, and the position also indexes the start and
    // end times in e.heures.
    QMap<int, int> rangHeure;
    for (int i = 0; i < e.heures.size(); ++i)
        rangHeure.insert(e.heures[i].id, i);

    // Each day's courses by teacher and slot, so that the courses of one
    // entry follow each other.
    QList<QList<const Cours*>> coursDuJour(7);
    // Cours::jour must be 0 to 6; only 1 (Monday) to 6 (Saturday) are read below.
    for (const Cours& c : e.cours)
        coursDuJour[c.jour].append(&c);
    auto enseignantDe = [&](const Cours* c) { return allocation.value(c->allocations.first())->enseignant; };
    for (auto& liste : coursDuJour)
        std::stable_sort(liste.begin(), liste.end(), [&](const Cours* a, const Cours* b) {
            return std::make_pair(enseignantDe(a), rangHeure.value(a->idHeure)) <
                   std::make_pair(enseignantDe(b), rangHeure.value(b->idHeure));
        });

    const QDate debutDerniereSemaine = dernierJour.addDays(-6);
    // Clearing restarts the ids at 1, since each entry takes the current count plus one.
    e.entrees.clear();
    // Weeks count from e.rentree with holidays included; if dernierJour is before e.rentree no
    // week runs and the log stays empty.
    for (int semaine = 0; e.rentree.addDays(7 * semaine) <= dernierJour; ++semaine) {
        const QDate lundi = e.rentree.addDays(7 * semaine);
        for (int jour = 1; jour <= 6 && lundi.addDays(jour - 1) <= dernierJour; ++jour) {
            const QDate date = lundi.addDays(jour - 1);
            if (pendantConge(e.conges, date))
                continue;
            const bool recente = date >= debutDerniereSemaine;
            const QList<const Cours*>& liste = coursDuJour[jour];
            for (int i = 0; i < liste.size(); ++i) {
                const Cours* premier = liste[i];
                QList<int> couverts{premier->id};
                // The next slot of the same lesson in the same room goes in
                // the same entry, when the teacher logs the block at once.
                while (regrouperBlocs && i + 1 < liste.size()) {
                    const Cours* suivant = liste[i + 1];
                    // The comparison is with liste[i], the last course taken, so longer runs can
                    // merge too: slots 2 and 3 of one allocation list in one room give one entry
                    // from the start of slot 2 to the end of slot 3.
                    if (suivant->allocations != premier->allocations || suivant->idSalle != premier->idSalle ||
                        rangHeure.value(suivant->idHeure) != rangHeure.value(liste[i]->idHeure) + 1 ||
                        !h.chance(70))
                        break;
                    couverts.append(suivant->id);
                    ++i;
                }
                // A skipped entry takes all its merged courses with it.
                if (h.chance(8))  // not logged (absence, forgotten)
                    continue;
                const Allocation* a = allocation.value(premier->allocations.first());
                const bool anglais = langueDe.value(a->classe) == 2;
                const QList<QString>& modeles = anglais ? kResumesEn : kResumesFr;
                QString resume = h.choisir(modeles);
                if (resume.contains(QLatin1String("%1")))
                    resume = resume.arg(semaine + 1);
                Entree entree;
                entree.id = int(e.entrees.size()) + 1;
                entree.date = date;
                entree.debut = e.heures[rangHeure.value(premier->idHeure)].debut;
                entree.fin = e.heures[rangHeure.value(liste[i]->idHeure)].fin;
                entree.enseignant = a->enseignant;
                entree.valide = h.chance(recente ? 50 : 90);
                entree.resume = resume;
                entree.cours = couverts;
                e.entrees.append(entree);
            }
        }
    }
}

}  // namespace semis
