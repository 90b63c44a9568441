/*
 * Imports the marks product's allocation of subjects into this schedule's lessons and class-lesson
 * allocations, in four progress steps. Missing lessons are created first; then every source row is
 * read with its chosen teacher and the existing allocation, and each row is reported as ignored,
 * listed for creation, or taken as a teacher change. Changes to allocations that already have
 * valid courses are judged against those courses by controlerChangements, and refused ones are
 * kept out of the final UPDATE by id. The read, the INSERT and the UPDATE all embed kRetenues, so
 * they pick the same teacher. MenuParamtresRecupererNotaraClick runs the import behind a modal
 * progress dialog and shows the BilanNotara as text.
 */
#include "schedule/RecupererLeconsDepuisNotara.h"

#include "data/APDataModule.h"
#include "data/FormatsAffichage.h"
#include "data/ListesSql.h"
#include "model/ChangementEnseignant.h"
#include "ui/Gestionnaires.h"

#include <QApplication>
#include <QHash>
#include <QProgressDialog>
#include <QSet>

#include <optional>

namespace {

// Every row of the marks product's allocation of one of its subjects, with
// what it names here: the class, the teacher (a staff member with a person)
// and the lesson of its subject (the lesson with the subject's code, else
// the one with its title), each NULL when there is none.
const QString kSource = QStringLiteral(
    "SELECT CM.classe, CM.matiere, CM.enseignant, M.lib, K.code AS code_classe, P.mat AS matricule,\n"
    "COALESCE((SELECT L.code FROM lecon L WHERE L.code = M.code), (SELECT MIN(L.code) FROM lecon L WHERE "
    "L.intitule = M.lib AND TRIM(M.lib) <> '')) AS code_lecon\n"
    "FROM classe_matiere CM INNER JOIN matiere M ON M.code = CM.matiere\n"
    "LEFT JOIN classe K ON K.code = CM.classe\n"
    "LEFT JOIN (personnel E INNER JOIN personne P ON P.mat = E.mat) ON E.mat = CM.enseignant");

// The allocations the import stands for: one per class and lesson, with the
// first teacher in code order when several rows lead to the same one.
const QString kRetenues = QStringLiteral(
                              "SELECT X.code_classe, X.code_lecon, MIN(X.matricule) AS matricule FROM (%1) X\n"
                              "WHERE X.code_classe IS NOT NULL AND X.matricule IS NOT NULL AND X.code_lecon IS NOT "
                              "NULL\nGROUP BY X.code_classe, X.code_lecon")
                              .arg(kSource);

// A subject becomes a lesson unless a lesson has its code or its title, or
// a subject with a smaller code and the same title becomes it. A subject
// without a title makes none.
const QString kCreerLecons = QStringLiteral(
    "INSERT INTO lecon (code, intitule)\n"
    "SELECT M.code, M.lib FROM matiere M\n"
    "WHERE TRIM(M.lib) <> '' AND NOT EXISTS (SELECT 1 FROM lecon L WHERE L.code = M.code OR L.intitule = M.lib)\n"
    "AND NOT EXISTS (SELECT 1 FROM matiere M2 WHERE M2.lib = M.lib AND M2.code < M.code AND NOT EXISTS (SELECT 1 "
    "FROM lecon L2 WHERE L2.code = M2.code))");

// Each step reports its own index as done out of NbEtapes (4), so the dialog reads 0 while lessons
// are created and 4 once writing is over.
enum Etape { Lecons, Lecture, Controle, Ecriture, NbEtapes };

// One row of the read query, taken by column name, including retenu, the teacher kRetenues keeps
// for the row's class and lesson.
struct Ligne {
    QString classe, matiere, enseignant, lib, codeClasse, matricule, codeLecon, retenu;

    explicit Ligne(const SqlRow& r)
        : classe(r.text("classe")), matiere(r.text("matiere")), enseignant(r.text("enseignant")),
          lib(r.text("lib")), codeClasse(r.text("code_classe")),
          matricule(r.text("matricule")), codeLecon(r.text("code_lecon")), retenu(r.text("retenu")) {}

    // Equality looks only at the source class, subject and teacher, so repeats of one source row
    // made by the joins count as one; the read's ORDER BY puts them next to each other.
    bool operator==(const Ligne& o) const {
        return classe == o.classe && matiere == o.matiere && enseignant == o.enseignant;
    }

    // Named from the raw source values, since the matched codes may be empty.
    QString nom() const {
        return classe + QStringLiteral(" -- ") + matiere + QStringLiteral(" -- ") +
               (enseignant.trimmed().isEmpty() ? QStringLiteral("(aucun enseignant)") : enseignant);
    }

    // Why the row is left aside; empty when it is not.
    QString defauts() const {
        QStringList d;
        if (codeLecon.isEmpty())
            d << QStringLiteral("matière sans libellé, aucune leçon créée");
        if (codeClasse.isEmpty())
            d << QStringLiteral("classe inconnue");
        if (enseignant.trimmed().isEmpty())
            d << QStringLiteral("enseignant manquant");
        else if (matricule.isEmpty())
            d << QStringLiteral("enseignant inconnu");
        // Reached only for otherwise sound rows, where retenu is set: for class 6A and lesson MATH
        // with teachers T02 and T01, kRetenues keeps T01, and the T02 row is reported as the class
        // already receiving T01.
        if (d.isEmpty() && matricule != retenu)
            d << QStringLiteral("la classe reçoit déjà ") + retenu + QStringLiteral(" pour la leçon ") + codeLecon;
        // Several faults are joined with commas, e.g. an unknown class and a missing teacher on
        // one row.
        return d.join(QStringLiteral(", "));
    }
};

// The teacher changes of allocations with current courses, judged
// together on the courses they meet.
QList<ChangementRefuse> controlerChangements(TAPDataModule& dm, const QList<ChangementEnseignant>& changements) {
    // No change means no query, so the IN lists below never have to be built from nothing.
    if (changements.isEmpty())
        return {};
    QList<int> ids;
    QStringList matricules;
    for (const ChangementEnseignant& c : changements) {
        ids.append(c.idAllocation);
        matricules.append(c.matricule);
    }
    // One teacher can take several allocations, so the teacher list is deduplicated.
    matricules.removeDuplicates();
    SqlParams params;
    // Reads the valid courses that share a course with a changed allocation, plus every valid
    // course the new teachers already give, so a change can be judged on the courses it moves and
    // on the new teacher's week; teachers are bound through params, ids are written inline.
    const QString sql =
        QStringLiteral(
            "SELECT CLC.id_cours, CLC.id_classe_lecon, C.jour, C.idheure, H.debut, CL.code_classe, L.intitule, "
            "CL.matricule_enseignant\n"
            "FROM cours C INNER JOIN heures H ON H.id = C.idheure INNER JOIN classe_lecon_cours CLC ON CLC.id_cours "
            "= C.id\nINNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon LEFT JOIN lecon L ON L.code = "
            "CL.code_lecon\n"
            "WHERE C.valide = '1' AND (C.id IN (SELECT CLC2.id_cours FROM classe_lecon_cours CLC2 WHERE "
            "CLC2.id_classe_lecon IN %1) OR CL.matricule_enseignant IN %2)")
            .arg(ListeIdsSql(ids), ListeTextesSql(matricules, QStringLiteral("m"), params));
    QList<CoursAllocation> cours;
    for (const SqlRow& r : dm.select(Connexion::Annee, sql, params))
        cours.append({r.integer("id_cours"), r.integer("id_classe_lecon"), r.text("jour"), r.integer("idheure"),
                      TexteHeure(r.time("debut")), r.text("code_classe"), r.text("intitule"),
                      r.text("matricule_enseignant")});
    // ChangementsRefuses does the judging; only its refusals come back.
    return ChangementsRefuses(changements, cours);
}

}  // namespace

BilanNotara RecupererLeconsDepuisNotara(const ProgressionNotara& progression) {
    TAPDataModule& dm = TAPDataModule::instance();
    // A missing progression callback is skipped, so the import also runs with no dialog.
    const auto etape = [&](int fait, const QString& quoi) {
        if (progression)
            progression(fait, NbEtapes, quoi);
    };
    BilanNotara bilan;

    // Course saves lock the slots they write to; holding every slot keeps
    // the courses read below as they are until the teachers are changed.
    dm.select(Connexion::Annee, QStringLiteral("SELECT id FROM heures ORDER BY id FOR UPDATE"));

    etape(Lecons, QStringLiteral("Création des leçons..."));
    // Subjects A1 and B2 both titled Maths, with no such lesson, give one lesson A1; kSource then
    // matches B2 to it by title. The smaller-code clause is what stops this single INSERT from
    // creating both.
    dm.execute(Connexion::Annee, kCreerLecons);

    etape(Lecture, QStringLiteral("Lecture de la répartition des matières..."));
    // Each source row comes with retenu, the id and current teacher of the existing allocation for
    // its class and lesson, and whether that allocation has a valid course; the order keeps
    // repeats of one source row consecutive.
    const SqlRows lignes = dm.select(
        Connexion::Annee,
        QStringLiteral("SELECT X.*, R.matricule AS retenu, CL.id AS id_allocation, CL.matricule_enseignant AS actuel,\n"
                       "EXISTS (SELECT 1 FROM classe_lecon_cours CLC INNER JOIN cours C ON C.id = CLC.id_cours WHERE "
                       "CLC.id_classe_lecon = CL.id AND C.valide = '1') AS programme\n"
                       "FROM (%1) X\n"
                       "LEFT JOIN (%2) R ON R.code_classe = X.code_classe AND R.code_lecon = X.code_lecon\n"
                       "LEFT JOIN classe_lecon CL ON CL.code_classe = R.code_classe AND CL.code_lecon = R.code_lecon\n"
                       "ORDER BY X.matiere, X.classe, X.enseignant, CL.id")
            .arg(kSource, kRetenues));

    QList<ChangementEnseignant> changements;
    QHash<int, QString> nomsAllocations;
    QSet<QString> creees;
    QSet<int> vues;
    bool aChanger = false;
    std::optional<Ligne> precedente;
    for (const SqlRow& r : lignes) {
        const Ligne l(r);
        // Compared with the row just before, which is kept even when that row is sound, so a
        // faulty source row is reported once however often the joins repeat it.
        const bool nouvelle = !precedente || !(*precedente == l);
        precedente = l;
        const QString defauts = l.defauts();
        if (!defauts.isEmpty()) {
            if (nouvelle)
                bilan.ignorees << l.nom() + QStringLiteral(" : ") + defauts;
            continue;
        }
        // No allocation yet: the pair is only listed here, once; the INSERT in the writing step
        // creates it from kRetenues.
        if (r.isNull("id_allocation")) {
            const QString paire = l.codeClasse + QLatin1Char('\n') + l.codeLecon;
            if (!creees.contains(paire)) {
                creees.insert(paire);
                bilan.creees << QStringLiteral("(") + l.matiere + QStringLiteral(", ") + l.lib + QStringLiteral(")") +
                                    QStringLiteral(" -- ") + l.classe + QStringLiteral(" -- ") + l.enseignant;
            }
            continue;
        }
        const int id = r.integer("id_allocation");
        // Compared as the server compares them in the update.
        if (vues.contains(id) || (!r.isNull("actuel") && r.text("actuel").compare(l.retenu, Qt::CaseInsensitive) == 0))
            continue;
        vues.insert(id);
        // Any differing allocation makes the UPDATE run, but only those with a valid course are
        // checked; one without courses changes with no check.
        aChanger = true;
        if (r.integer("programme") != 0) {
            changements.append({id, l.retenu});
            nomsAllocations.insert(id, l.codeClasse + QStringLiteral(" -- ") + l.codeLecon + QStringLiteral(" -- ") +
                                           l.retenu);
        }
    }

    etape(Controle, QStringLiteral("Contrôle des cours déjà programmés..."));
    QList<int> gardees;
    // Each refused change is kept out of the UPDATE by its id and reported with its name and
    // reason.
    for (const ChangementRefuse& refus : controlerChangements(dm, changements)) {
        gardees.append(refus.idAllocation);
        bilan.nonChangees << nomsAllocations.value(refus.idAllocation) + QStringLiteral(" : ") + refus.raison;
    }

    etape(Ecriture, QStringLiteral("Enregistrement des répartitions..."));
    // Runs only when some pair lacked an allocation; the NOT EXISTS limits the INSERT to such
    // pairs.
    if (!creees.isEmpty())
        dm.execute(Connexion::Annee,
                   QStringLiteral("INSERT INTO classe_lecon (code_classe, code_lecon, matricule_enseignant)\n"
                                  "SELECT R.code_classe, R.code_lecon, R.matricule FROM (%1) R\n"
                                  "WHERE NOT EXISTS (SELECT 1 FROM classe_lecon CL WHERE CL.code_classe = "
                                  "R.code_classe AND CL.code_lecon = R.code_lecon)")
                       .arg(kRetenues));
    // The allocations whose teacher stays are named by id (integers only).
    const QString sauf = gardees.isEmpty() ? QString() : QStringLiteral(" AND CL.id NOT IN ") + ListeIdsSql(gardees);
    // The null-safe <=> leaves unchanged teachers alone yet still updates an allocation whose
    // teacher is NULL; sauf removes the refused ones.
    if (aChanger)
        dm.execute(Connexion::Annee,
                   QStringLiteral("UPDATE classe_lecon CL INNER JOIN (%1) R ON R.code_classe = CL.code_classe AND "
                                  "R.code_lecon = CL.code_lecon\n"
                                  "SET CL.matricule_enseignant = R.matricule\n"
                                  "WHERE NOT (CL.matricule_enseignant <=> R.matricule)%2")
                       .arg(kRetenues, sauf));
    // Reports the last step as done, so the dialog reaches its maximum.
    etape(NbEtapes, QString());
    return bilan;
}

QString TexteBilanNotara(const BilanNotara& bilan) {
    const QString retour = QStringLiteral("\r\n");
    // The created list is always written, even when empty; the other two sections appear only when
    // they have lines, each after a blank line.
    QString texte = QStringLiteral("Liste des lecons par classe et enseignant importées : \r\n") + bilan.creees.join(retour);
    if (!bilan.ignorees.isEmpty())
        texte += retour + retour + QStringLiteral("Lignes de Notara non importées :") + retour +
                 bilan.ignorees.join(retour);
    if (!bilan.nonChangees.isEmpty())
        texte += retour + retour +
                 QStringLiteral("Enseignants non changés, car leurs cours sont déjà programmés :") + retour +
                 bilan.nonChangees.join(retour);
    return texte;
}

void MenuParamtresRecupererNotaraClick() {
    MessageEchec echec;
    echec.genre = GenreBoite::Avertissement;
    // With an empty cancel text the dialog has no cancel button, so the import cannot be stopped
    // midway; its range 0 to NbEtapes matches the step values.
    QProgressDialog attente(QStringLiteral("Récupération des matières depuis Notara..."), QString(), 0, NbEtapes,
                            QApplication::activeWindow());
    attente.setWindowModality(Qt::WindowModal);
    // The dialog shows only if the work lasts longer than half a second.
    attente.setMinimumDuration(500);
    BilanNotara bilan;
    const auto avancer = [&attente](int etape, int, const QString& quoi) {
        attente.setValue(etape);
        attente.setLabelText(quoi);
        // The import blocks the event loop, so events are processed at each step for the dialog to
        // repaint.
        QApplication::processEvents();
    };
    // Executer is given echec, set to a warning, for a failure; when it returns false no report is
    // shown.
    const bool fait = Executer([&] { bilan = RecupererLeconsDepuisNotara(avancer); }, echec);
    // reset hides the dialog before the report box appears.
    attente.reset();
    // Shown once committed, so that no row stays locked while it is read.
    if (fait)
        AfficherBoite(bilan.ignorees.isEmpty() && bilan.nonChangees.isEmpty() ? GenreBoite::Information
                                                                              : GenreBoite::Avertissement,
                      TexteBilanNotara(bilan));
}
