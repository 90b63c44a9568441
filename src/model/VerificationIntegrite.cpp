/*
 * Builds a fixed catalogue of integrity checks as SQL fragments (a source table or derived table,
 * a fault condition, a detail expression and a key) and assembles the counting, listing, locking
 * and repair statements from them. VerifierIntegrite sends every count in one SELECT on the year
 * connection, then lists rows only for the kinds whose count is not zero. ReparerIntegrite runs
 * inside one transaction guard. For each repairable kind it locks the keys, withdraws courses with
 * a set-based UPDATE or suspends accounts one by one through comptes::changerEtat, then writes a
 * single journal row. The catalogue is built on the first call to ControlesIntegrite, and its
 * order is the report order.
 */
#include "model/VerificationIntegrite.h"

#include "data/APDataModule.h"
#include "data/ComptesServeur.h"
#include "data/TJournal.h"

namespace {

using R = ReparationIntegrite;

// A course read by something: current, or covered by a lesson-log entry.
const QString kCoursVivant =
    QStringLiteral("(C.valide = '1' OR EXISTS (SELECT 1 FROM enseignements_cours EC WHERE EC.id_cours = C.id))");

// Gives one line of text per course. The room goes through IFNULL because MySQL's CONCAT returns
// NULL when any argument is NULL, and a course with no room would otherwise lose its whole line.
// The closing part reads valide to say whether the course is current or only kept for the lesson
// log.
const QString kDetailCours = QStringLiteral(
    "CONCAT('cours ', C.id, ' (', C.jour, ', créneau ', C.idheure, ', salle ', IFNULL(C.id_salle, 'aucune'), "
    "IF(C.valide = '1', ', en vigueur)', ', retiré, au cahier de texte)'))");

// Uses the same IFNULL guard on the two nullable columns, so an allocation with no teacher or no
// room still prints a line with 'sans enseignant' or 'aucune'.
const QString kDetailAttribution = QStringLiteral(
    "CONCAT('attribution ', CL.id, ' (', CL.code_classe, ', ', CL.code_lecon, ', ', "
    "IFNULL(CL.matricule_enseignant, 'sans enseignant'), ', salle ', IFNULL(CL.id_salle, 'aucune'), ')')");

// Prints the lesson-log entry with its date formatted day/month/year by DATE_FORMAT, followed by
// its teacher and hours.
const QString kDetailEntree = QStringLiteral(
    "CONCAT('entrée ', E.id, ' du ', DATE_FORMAT(E.date, '%d/%m/%Y'), ' (', E.matricule_enseignant, ', ', "
    "E.nb_heures, ' h)')");

// What the log entries lose when their course loses its class, room or slot.
const QString kCahierPerdu =
    QStringLiteral("les cours restants sont au cahier de texte, dont les documents peuvent perdre ces heures");

// Each brace initializer fills ControleIntegrite in field order: sorte, libelle, table, condition,
// detail, cle, reparation, aLaMain. The aliases used in condition, detail and cle must match the
// alias in table, because all three are pasted into the same statement. The four local strings
// supply the shared "table alias" pairs. An empty aLaMain ({}) appears on three kinds, and each of
// them has a repair.
QList<ControleIntegrite> construire() {
    const QString cours = QStringLiteral("cours C");
    const QString attribution = QStringLiteral("classe_lecon CL");
    const QString classe = QStringLiteral("classe K");
    const QString personnel = QStringLiteral("personnel P");
    // There are 29 kinds in all. Only the five RetirerCours kinds read from "cours C", which
    // requeteReparation's UPDATE requires. The one SuspendreComptes kind reads from "utilisateur
    // U", which cible requires. The configuration kind counts through a derived table X, so it
    // always yields one row whose key and detail are the count: 0 or 2 rows in configuration match
    // X.lignes <> 1, and exactly 1 row does not.
    return {
        // The schedule ------------------------------------------------------
        {QStringLiteral("cours_sans_classe"), QStringLiteral("Cours sans classe"), cours,
         kCoursVivant + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM classe_lecon_cours CLC "
                                       "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon "
                                       "INNER JOIN classe K ON K.code = CL.code_classe WHERE CLC.id_cours = C.id)"),
         kDetailCours, QStringLiteral("C.id"), R::RetirerCours,
         kCahierPerdu + QStringLiteral(" : rendre au cours une attribution existante")},
        {QStringLiteral("cours_salle_inconnue"), QStringLiteral("Cours dans une salle inconnue"), cours,
         kCoursVivant + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM salle S WHERE S.id = C.id_salle)"), kDetailCours,
         QStringLiteral("C.id"), R::RetirerCours,
         kCahierPerdu + QStringLiteral(" : rendre au cours une salle existante")},
        {QStringLiteral("cours_creneau_inconnu"), QStringLiteral("Cours sur un créneau horaire inconnu"), cours,
         kCoursVivant + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM heures H WHERE H.id = C.idheure)"), kDetailCours,
         QStringLiteral("C.id"), R::RetirerCours,
         kCahierPerdu + QStringLiteral(" : rendre au cours un créneau existant")},
        // Day names as any workstation stores them: case and blanks aside.
        {QStringLiteral("cours_jour_inconnu"),
         QStringLiteral("Cours en vigueur un jour inconnu"),
         cours,
         QStringLiteral("C.valide = '1' AND UPPER(TRIM(C.jour)) COLLATE utf8mb4_bin NOT IN "
                        "('LUNDI', 'MARDI', 'MERCREDI', 'JEUDI', 'VENDREDI', 'SAMEDI', 'DIMANCHE')"),
         kDetailCours,
         QStringLiteral("C.id"),
         R::RetirerCours,
         {}},
        // No grid can select a break, and the save refuses a course on one.
        {QStringLiteral("cours_sur_pause"),
         QStringLiteral("Cours en vigueur sur une pause"),
         cours,
         QStringLiteral("C.valide = '1' AND EXISTS (SELECT 1 FROM heures H WHERE H.id = C.idheure AND H.pause = '1')"),
         kDetailCours,
         QStringLiteral("C.id"),
         R::RetirerCours,
         {}},
        {QStringLiteral("cours_plusieurs_enseignants"),
         QStringLiteral("Cours partagés par plusieurs enseignants ou plusieurs leçons"),
         QStringLiteral(
             "cours C INNER JOIN (SELECT CLC.id_cours, COUNT(DISTINCT CL.matricule_enseignant) AS enseignants, "
             "COUNT(DISTINCT CL.code_lecon) AS lecons FROM classe_lecon_cours CLC "
             "INNER JOIN classe_lecon CL ON CL.id = CLC.id_classe_lecon GROUP BY CLC.id_cours) X "
             "ON X.id_cours = C.id"),
         kCoursVivant + QStringLiteral(" AND (X.enseignants > 1 OR X.lecons > 1)"),
         QStringLiteral("CONCAT(") + kDetailCours +
             QStringLiteral(", ', ', X.enseignants, ' enseignant(s), ', X.lecons, ' leçon(s)')"),
         QStringLiteral("C.id"), R::Aucune,
         QStringLiteral("donner la même leçon et le même enseignant à toutes les classes du cours")},
        {QStringLiteral("liens_cours_absent"), QStringLiteral("Liens classe-cours vers un cours absent"),
         QStringLiteral("classe_lecon_cours CLC"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM cours C WHERE C.id = CLC.id_cours)"),
         QStringLiteral("CONCAT('attribution ', CLC.id_classe_lecon, ', cours ', CLC.id_cours)"),
         QStringLiteral("CLC.id_cours, CLC.id_classe_lecon"), R::Aucune,
         QStringLiteral(
             "lignes de classe_lecon_cours qui ne mènent à rien, à supprimer par l'administrateur de la base")},
        {QStringLiteral("liens_attribution_absente"), QStringLiteral("Liens classe-cours vers une attribution absente"),
         QStringLiteral("classe_lecon_cours CLC INNER JOIN cours C ON C.id = CLC.id_cours"),
         kCoursVivant +
             QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM classe_lecon CL WHERE CL.id = CLC.id_classe_lecon)"),
         QStringLiteral("CONCAT(") + kDetailCours + QStringLiteral(", ', attribution ', CLC.id_classe_lecon)"),
         QStringLiteral("C.id, CLC.id_classe_lecon"), R::Aucune,
         QStringLiteral("la classe, la leçon et l'enseignant de ces cours sont perdus : recréer l'attribution")},

        // The lesson log -----------------------------------------------------
        {QStringLiteral("cahier_cours_absent"), QStringLiteral("Entrées du cahier de texte liées à un cours absent"),
         QStringLiteral("enseignements_cours EC LEFT JOIN enseignements E ON E.id = EC.id_enseignement"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM cours C WHERE C.id = EC.id_cours)"),
         QStringLiteral("CONCAT('entrée ', EC.id_enseignement, IFNULL(CONCAT(' du ', DATE_FORMAT(E.date, '%d/%m/%Y'), "
                        "' (', E.matricule_enseignant, ')'), ''), ', cours ', EC.id_cours)"),
         QStringLiteral("EC.id_enseignement, EC.id_cours"), R::Aucune,
         QStringLiteral("ces heures ne comptent plus dans les documents : les saisir de nouveau")},
        {QStringLiteral("cahier_entree_absente"), QStringLiteral("Liens du cahier de texte vers une entrée absente"),
         QStringLiteral("enseignements_cours EC"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM enseignements E WHERE E.id = EC.id_enseignement)"),
         QStringLiteral("CONCAT('entrée ', EC.id_enseignement, ', cours ', EC.id_cours)"),
         QStringLiteral("EC.id_enseignement, EC.id_cours"), R::Aucune,
         QStringLiteral("ces liens font passer leurs cours pour saisis au cahier de texte : "
                        "à supprimer par l'administrateur de la base")},
        {QStringLiteral("cahier_sans_cours"), QStringLiteral("Entrées du cahier de texte sans cours"),
         QStringLiteral("enseignements E"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM enseignements_cours EC WHERE EC.id_enseignement = E.id)"),
         kDetailEntree, QStringLiteral("E.id"), R::Aucune,
         QStringLiteral("ces heures ne comptent dans aucun document : les saisir de nouveau")},
        {QStringLiteral("cahier_enseignant_inconnu"),
         QStringLiteral("Entrées du cahier de texte d'un enseignant absent du personnel"),
         QStringLiteral("enseignements E"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM personnel P WHERE P.mat = E.matricule_enseignant)"), kDetailEntree,
         QStringLiteral("E.id"), R::Aucune,
         QStringLiteral("ces heures ne comptent plus dans les documents : recréer la fiche du personnel")},

        // Allocations --------------------------------------------------------
        {QStringLiteral("attribution_classe_inconnue"), QStringLiteral("Attributions d'une classe inconnue"),
         attribution, QStringLiteral("NOT EXISTS (SELECT 1 FROM classe K WHERE K.code = CL.code_classe)"),
         kDetailAttribution, QStringLiteral("CL.id"), R::Aucune, QStringLiteral("recréer la classe")},
        {QStringLiteral("attribution_lecon_inconnue"), QStringLiteral("Attributions d'une leçon inconnue"), attribution,
         QStringLiteral("NOT EXISTS (SELECT 1 FROM lecon L WHERE L.code = CL.code_lecon)"), kDetailAttribution,
         QStringLiteral("CL.id"), R::Aucune, QStringLiteral("recréer la leçon")},
        {QStringLiteral("attribution_enseignant_inconnu"),
         QStringLiteral("Attributions sans enseignant ou d'un enseignant absent du personnel"), attribution,
         QStringLiteral("NOT EXISTS (SELECT 1 FROM personnel P WHERE P.mat = CL.matricule_enseignant)"),
         kDetailAttribution, QStringLiteral("CL.id"), R::Aucune,
         QStringLiteral("donner un enseignant à l'attribution (changement d'enseignant)")},
        {QStringLiteral("attribution_salle_inconnue"), QStringLiteral("Attributions dans une salle inconnue"),
         attribution,
         QStringLiteral("CL.id_salle IS NOT NULL AND NOT EXISTS (SELECT 1 FROM salle S WHERE S.id = CL.id_salle)"),
         kDetailAttribution, QStringLiteral("CL.id"), R::Aucune,
         QStringLiteral("choisir une autre salle pour l'attribution")},

        // School structure ---------------------------------------------------
        {QStringLiteral("classe_niveau_inconnu"), QStringLiteral("Classes d'un niveau inconnu"), classe,
         QStringLiteral("NOT EXISTS (SELECT 1 FROM niveau N WHERE N.code = K.niv)"),
         QStringLiteral("CONCAT('classe ', K.code, ', niveau ', IFNULL(K.niv, 'aucun'))"), QStringLiteral("K.code"),
         R::Aucune, QStringLiteral("la fenêtre des classes ne les montre pas : recréer le niveau")},
        {QStringLiteral("classe_langue_inconnue"), QStringLiteral("Classes d'une langue inconnue"), classe,
         QStringLiteral("NOT EXISTS (SELECT 1 FROM langue L WHERE L.id = K.id_langue)"),
         QStringLiteral("CONCAT('classe ', K.code, ', langue ', IFNULL(K.id_langue, 'aucune'))"),
         QStringLiteral("K.code"), R::Aucune,
         QStringLiteral("la fenêtre des classes ne les montre pas : recréer la langue")},
        {QStringLiteral("classe_salle_inconnue"), QStringLiteral("Classes logées dans une salle inconnue"), classe,
         QStringLiteral("K.id_salle IS NOT NULL AND NOT EXISTS (SELECT 1 FROM salle S WHERE S.id = K.id_salle)"),
         QStringLiteral("CONCAT('classe ', K.code, ', salle ', K.id_salle)"), QStringLiteral("K.code"), R::Aucune,
         QStringLiteral("rendre à la classe une salle existante")},
        {QStringLiteral("classe_titulaire_inconnu"),
         QStringLiteral("Classes dont le professeur titulaire est absent du personnel"), classe,
         QStringLiteral("K.prof_titulaire IS NOT NULL AND K.prof_titulaire <> '' "
                        "AND NOT EXISTS (SELECT 1 FROM personnel P WHERE P.mat = K.prof_titulaire)"),
         QStringLiteral("CONCAT('classe ', K.code, ', professeur titulaire ', K.prof_titulaire)"),
         QStringLiteral("K.code"), R::Aucune, QStringLiteral("choisir un autre professeur titulaire")},
        {QStringLiteral("niveau_section_inconnue"), QStringLiteral("Niveaux d'une section inconnue"),
         QStringLiteral("niveau N"), QStringLiteral("NOT EXISTS (SELECT 1 FROM section S WHERE S.id = N.id_section)"),
         QStringLiteral("CONCAT('niveau ', N.code, ', section ', IFNULL(N.id_section, 'aucune'))"),
         QStringLiteral("N.code"), R::Aucune,
         QStringLiteral("la fenêtre des niveaux ne les montre pas : recréer la section")},
        {QStringLiteral("lecon_departement_inconnu"), QStringLiteral("Leçons d'un département inconnu"),
         QStringLiteral("lecon L"),
         QStringLiteral("L.id_departement IS NOT NULL "
                        "AND NOT EXISTS (SELECT 1 FROM departement D WHERE D.num = L.id_departement)"),
         QStringLiteral("CONCAT('leçon ', L.code, ', département ', L.id_departement)"), QStringLiteral("L.code"),
         R::Aucune, QStringLiteral("choisir un autre département pour la leçon")},

        // Staff --------------------------------------------------------------
        {QStringLiteral("personnel_sans_personne"), QStringLiteral("Personnels sans fiche de personne"), personnel,
         QStringLiteral("NOT EXISTS (SELECT 1 FROM personne PE WHERE PE.mat = P.mat)"),
         QStringLiteral("CONCAT('personnel ', P.mat)"), QStringLiteral("P.mat"), R::Aucune,
         QStringLiteral("la liste du personnel ne les montre pas : recréer la fiche de personne")},
        {QStringLiteral("personnel_reference_inconnue"),
         QStringLiteral("Personnels d'un département, d'un grade ou d'une fonction inconnus"), personnel,
         QStringLiteral("(P.dept IS NOT NULL AND NOT EXISTS (SELECT 1 FROM departement D WHERE D.num = P.dept)) "
                        "OR (P.id_grade IS NOT NULL AND NOT EXISTS (SELECT 1 FROM grade G WHERE G.id = P.id_grade)) "
                        "OR (P.id_fonction IS NOT NULL "
                        "AND NOT EXISTS (SELECT 1 FROM fonction F WHERE F.id = P.id_fonction))"),
         QStringLiteral("CONCAT('personnel ', P.mat, ' (département ', IFNULL(P.dept, 'aucun'), ', grade ', "
                        "IFNULL(P.id_grade, 'aucun'), ', fonction ', IFNULL(P.id_fonction, 'aucune'), ')')"),
         QStringLiteral("P.mat"), R::Aucune, QStringLiteral("corriger la fiche du personnel")},
        {QStringLiteral("departement_animateur_inconnu"),
         QStringLiteral("Départements dont l'animateur pédagogique est absent du personnel"),
         QStringLiteral("departement D"),
         QStringLiteral("D.animateur_pedagogique IS NOT NULL AND D.animateur_pedagogique <> '' "
                        "AND NOT EXISTS (SELECT 1 FROM personnel P WHERE P.mat = D.animateur_pedagogique)"),
         QStringLiteral("CONCAT('département ', D.num, ' (', D.nom, '), animateur ', D.animateur_pedagogique)"),
         QStringLiteral("D.num"), R::Aucune, QStringLiteral("choisir un autre animateur pédagogique")},
        // A registration number given again would show the old photo.
        {QStringLiteral("photo_personne_inconnue"), QStringLiteral("Photos d'une personne inconnue"),
         QStringLiteral("photos PH"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM personne PE WHERE PE.mat = PH.matricule)"),
         QStringLiteral("CONCAT('photo de ', PH.matricule)"), QStringLiteral("PH.matricule"), R::Aucune,
         QStringLiteral("à supprimer par l'administrateur de la base")},

        // Accounts -----------------------------------------------------------
        // Teacher accounts are named by the registration number.
        {QStringLiteral("compte_personnel_absent"),
         QStringLiteral("Comptes actifs d'enseignants absents du personnel"),
         QStringLiteral("utilisateur U"),
         QStringLiteral("U.is_enseignant = '1' AND U.etat = '1' "
                        "AND NOT EXISTS (SELECT 1 FROM personnel P WHERE P.mat = U.login)"),
         QStringLiteral("CONCAT('compte ', U.login, ' (', IFNULL(U.nom, ''), ')')"),
         QStringLiteral("U.login"),
         R::SuspendreComptes,
         {}},
        // An account created later with that login would hold these rights.
        {QStringLiteral("droits_compte_absent"), QStringLiteral("Droits d'un compte inexistant"),
         QStringLiteral("droits DR"),
         QStringLiteral("NOT EXISTS (SELECT 1 FROM utilisateur U WHERE U.login = DR.utilisateur)"),
         QStringLiteral("CONCAT('droit ', DR.droit, ' de ', DR.utilisateur)"),
         QStringLiteral("DR.utilisateur, DR.droit"), R::Aucune,
         QStringLiteral("à supprimer par l'administrateur de la base")},
        {QStringLiteral("configuration"), QStringLiteral("Fiche de l'établissement absente ou en double"),
         QStringLiteral("(SELECT COUNT(*) AS lignes FROM configuration) X"), QStringLiteral("X.lignes <> 1"),
         QStringLiteral("CONCAT(X.lignes, ' ligne(s) dans configuration')"), QStringLiteral("X.lignes"), R::Aucune,
         QStringLiteral("une seule fiche doit rester : à corriger par l'administrateur de la base")},
    };
}

// Restricts requeteCles to rows the repair can still change: current courses for RetirerCours,
// active accounts for anything else. It is reached only for a repair kind, because requeteCles
// returns early for Aucune.
QString cible(ReparationIntegrite reparation) {
    return reparation == R::RetirerCours ? QStringLiteral("C.valide = '1'") : QStringLiteral("U.etat = '1'");
}

}  // namespace

// Produces the same count that VerifierIntegrite embeds as one subquery per kind.
QString ControleIntegrite::requeteNombre() const {
    return QStringLiteral("SELECT COUNT(*) AS n FROM ") + table + QStringLiteral(" WHERE ") + condition;
}

// The caller binds :limite. Ordering by cle keeps the first rows the same from one run to the
// next; with a limit of 20, at most 20 detail lines come back even if the count is higher.
QString ControleIntegrite::requeteListe() const {
    return QStringLiteral("SELECT ") + detail + QStringLiteral(" AS detail FROM ") + table + QStringLiteral(" WHERE ") +
           condition + QStringLiteral(" ORDER BY ") + cle + QStringLiteral(" LIMIT :limite");
}

// The condition goes in parentheses after the cible filter because some conditions have a
// top-level OR, as personnel_reference_inconnue does. Without them, "U.etat = '1' AND A OR B"
// would read as (etat AND A) OR B and pick up inactive rows. FOR UPDATE locks the matching rows
// until the caller's transaction ends, so the keys read here are the rows the repair then changes.
QString ControleIntegrite::requeteCles() const {
    if (reparation == R::Aucune)
        return {};
    return QStringLiteral("SELECT ") + cle + QStringLiteral(" AS cle FROM ") + table + QStringLiteral(" WHERE ") +
           cible(reparation) + QStringLiteral(" AND (") + condition + QStringLiteral(") ORDER BY ") + cle +
           QStringLiteral(" FOR UPDATE");
}

// Only RetirerCours has a statement. The UPDATE re-applies the condition to cours C alone, so such
// a kind's condition may reference only C and its own subqueries, never a joined table.
// cours_plusieurs_enseignants, which joins X, has no repair.
QString ControleIntegrite::requeteReparation() const {
    switch (reparation) {
        case R::RetirerCours:
            return QStringLiteral("UPDATE cours C SET C.valide = '0' WHERE C.valide = '1' AND (") + condition +
                   QLatin1Char(')');
        // No SQL comes back here; ReparerIntegrite calls comptes::changerEtat for each locked
        // login instead.
        case R::SuspendreComptes:  // through the server's procedure, one account at a time
        case R::Aucune:
            break;
    }
    return {};
}

// The function-local static is built once, on the first call, and C++ makes that initialization
// thread-safe. Every later call returns the same list, so index i means the same kind in every
// use.
const QList<ControleIntegrite>& ControlesIntegrite() {
    static const QList<ControleIntegrite> controles = construire();
    return controles;
}

QList<ConstatIntegrite> VerifierIntegrite(int lignesMax) {
    TAPDataModule& dm = TAPDataModule::instance();
    const QList<ControleIntegrite>& controles = ControlesIntegrite();
    // One request for every count: a sound school costs one round trip.
    QStringList colonnes;
    // Each subquery is aliased by its index, n0 through n28, so the single result row can be read
    // back by the same index in the loop below.
    for (int i = 0; i < controles.size(); ++i)
        colonnes.append(QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE %2) AS n%3")
                            .arg(controles.at(i).table, controles.at(i).condition)
                            .arg(i));
    // A SELECT with no FROM returns exactly one row, which first() takes.
    const SqlRow nombres =
        dm.select(Connexion::Annee, QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(",\n"))).first();
    QList<ConstatIntegrite> constats;
    for (int i = 0; i < controles.size(); ++i) {
        // For example, n2 holds the count for the third kind, cours_creneau_inconnu.
        const qlonglong n = nombres.id(QStringLiteral("n%1").arg(i));
        // Kinds without faults are left out, so the result holds only the kinds found, still in
        // catalogue order.
        if (n == 0)
            continue;
        // The constat holds its own copy of the check, because ConstatIntegrite stores
        // ControleIntegrite by value.
        ConstatIntegrite constat{controles.at(i), n, {}};
        // A lignesMax of zero or less skips the listing query, so only the counts come back, with
        // empty lignes.
        if (lignesMax > 0)
            for (const SqlRow& ligne :
                 dm.select(Connexion::Annee, constat.controle.requeteListe(), {{QStringLiteral("limite"), lignesMax}}))
                constat.lignes.append(ligne.text(QStringLiteral("detail")));
        constats.append(constat);
    }
    return constats;
}

// Anything other than SuspendreComptes is worded as a course withdrawal, since RetirerCours is the
// only other kind that ReparerIntegrite records. One %2 fills both plural marks: 3 accounts give
// "3 comptes suspendus", 1 gives "1 compte suspendu", and 12 courses give "12 cours retirés de
// l'emploi du temps". A nombre of 0 is treated as singular.
QString EffetReparation(const ReparationFaite& faite) {
    const bool pluriel = faite.nombre > 1;
    if (faite.controle.reparation == R::SuspendreComptes)
        return QStringLiteral("%1 compte%2 suspendu%2")
            .arg(faite.nombre)
            .arg(pluriel ? QStringLiteral("s") : QString());
    return QStringLiteral("%1 cours retiré%2 de l'emploi du temps")
        .arg(faite.nombre)
        .arg(pluriel ? QStringLiteral("s") : QString());
}

// Builds one part per repaired kind: its label, its effect and its keys, with the parts joined by
// " ; ".
QString LibelleJournalReparation(const QList<ReparationFaite>& faites, const QString& precision) {
    // The keys let an administrator undo a withdrawal by hand; a long list
    // is cut so that the row stays readable.
    constexpr int kClesMax = 100;
    QStringList parties;
    for (const ReparationFaite& f : faites) {
        // mid takes at most the first kClesMax keys. With 150 keys, keys 1 to 100 are listed and
        // ", … (150 en tout)" is appended; with 100 or fewer, the list is complete and nothing is
        // appended.
        QString cles = f.cles.mid(0, kClesMax).join(QStringLiteral(", "));
        if (f.cles.size() > kClesMax)
            cles += QStringLiteral(", … (%1 en tout)").arg(f.cles.size());
        parties.append(f.controle.libelle + QStringLiteral(" : ") + EffetReparation(f) + QStringLiteral(" (") + cles +
                       QLatin1Char(')'));
    }
    QString texte = QStringLiteral("Vérification de l'intégrité de la base");
    // The precision, when given, goes right after the fixed title and before the list of parts.
    if (!precision.isEmpty())
        texte += QLatin1Char(' ') + precision;
    return texte + QStringLiteral(" : ") + parties.join(QStringLiteral(" ; "));
}

// Every kind, every account change and the journal row share one transaction guard. commit is
// reached only if no step threw. Kinds are handled in catalogue order, and the rows of each kind
// are locked before they are changed.
QList<ReparationFaite> ReparerIntegrite(const QString& login, const QString& precision) {
    TAPDataModule& dm = TAPDataModule::instance();
    QList<ReparationFaite> faites;
    TransactionGuard transaction;
    for (const ControleIntegrite& c : ControlesIntegrite()) {
        // Kinds that need a human are skipped, so requeteCles is never empty below.
        if (c.reparation == R::Aucune)
            continue;
        // Reading the keys first both locks the rows and records exactly which ones the journal
        // will name. An empty result means another workstation already mended them, or nothing was
        // at fault.
        const SqlRows cles = dm.select(Connexion::Annee, c.requeteCles());
        if (cles.isEmpty())
            continue;
        ReparationFaite faite{c, 0, {}};
        for (const SqlRow& r : cles)
            faite.cles.append(r.text(QStringLiteral("cle")));
        // Inside this loop, `login` names each account's key. The journal call after the loop uses
        // the function's parameter again.
        if (c.reparation == R::SuspendreComptes) {
            // Accounts change only through the server, which checks the
            // tool's login and right and journals each one.
            for (const QString& login : std::as_const(faite.cles))
                comptes::changerEtat(login, false);
            // The count is the number of locked logins, since the result of changerEtat is not
            // used here.
            faite.nombre = int(faite.cles.size());
        } else {
            // The count is what execute returns for the UPDATE, the number of courses withdrawn.
            faite.nombre = dm.execute(Connexion::Annee, c.requeteReparation());
        }
        // A kind that changed nothing leaves no trace in the result or the journal.
        if (faite.nombre > 0)
            faites.append(faite);
    }
    // A single journal row covers the whole repair, and it is written only when something changed.
    if (!faites.isEmpty())
        TJournal::UpdateJournal(login, LibelleJournalReparation(faites, precision), TJournal::DomaineAdministration,
                                TJournal::OperationModification);
    // Commit runs even when nothing changed; ending the transaction releases the FOR UPDATE locks.
    transaction.commit();
    return faites;
}
