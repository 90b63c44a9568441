/*
 * Reads courses and their class allocations from the year tables, and compares two courses.
 * chargerCours runs one statement for the valid courses of a room or of a teacher and keeps the
 * first row of each course id. It then fetches the allocations of all kept ids in a single
 * findListeClasseLecons call and attaches them by id. The single-id finder goes through that list
 * version. Every table name passes through table(), so all tables of a statement come from the
 * same year.
 */
#include "model/TCCours.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

#include <algorithm>

namespace {

// Maps a base table name to the table of the given year through TableAnnee. Every statement in
// this file builds its table names this way.
QString table(const QString& annee, const char* nom) {
    return TableAnnee(annee, QString::fromLatin1(nom));
}

}  // namespace

TCCours::TCCours(int Id, const QString& Jour, const TCSalle& Salle, const TCHeure& PlageHoraire,
                 QList<TCClasseLecon> ListeClasseLecons)
    : m_id(Id), m_jour(Jour), m_salle(Salle), m_plageHoraire(PlageHoraire), m_listeClasseLecons(std::move(ListeClasseLecons)) {}

// Reads only the first allocation, since all allocations of a course share lesson and teacher. An
// empty list gives an empty code.
QString TCCours::CodeLecon() const {
    return m_listeClasseLecons.isEmpty() ? QString() : m_listeClasseLecons.first().CodeLecon();
}

QString TCCours::MatriculeEnseignant() const {
    return m_listeClasseLecons.isEmpty() ? QString() : m_listeClasseLecons.first().MatriculeEnseignant();
}

bool TCCours::egale(const TCCours& UnCour) const {
    // The cheap checks come first: lesson, teacher, room id and allocation count. Any mismatch
    // ends the comparison before the lists are scanned.
    if (CodeLecon() != UnCour.CodeLecon() || MatriculeEnseignant() != UnCour.MatriculeEnseignant() ||
        m_salle.GetId() != UnCour.m_salle.GetId() ||
        m_listeClasseLecons.size() != UnCour.m_listeClasseLecons.size())
        return false;
    // Each allocation here must equal some allocation of the other course by class, lesson and
    // teacher. Matching is by membership, so the order of the two lists does not matter.
    return std::all_of(m_listeClasseLecons.cbegin(), m_listeClasseLecons.cend(), [&UnCour](const TCClasseLecon& cl) {
        return std::any_of(UnCour.m_listeClasseLecons.cbegin(), UnCour.m_listeClasseLecons.cend(),
                           [&cl](const TCClasseLecon& autre) { return cl.egale(autre); });
    });
}

bool TCCours::IsLinkToEnseignement(int Id, const QString& Annee) {
    VerifierAnnee(Annee, kAnneeCours);
    // Existence test: LIMIT 1 stops at the first lesson-log row naming the course, and only
    // whether the result is empty matters.
    return !TAPDataModule::instance()
                .select(Connexion::Annee,
                        QStringLiteral("SELECT * FROM %1 EC\nWHERE EC.id_cours = :id_cours\nLIMIT 1")
                            .arg(table(Annee, "Enseignements_Cours")),
                        {{"id_cours", Id}})
                .isEmpty();
}

QSet<int> TCCours::IdsLiesAEnseignement(const QList<int>& Ids, const QString& Annee) {
    VerifierAnnee(Annee, kAnneeCours);
    QSet<int> lies;
    // An empty id list returns an empty set without running any statement.
    if (Ids.isEmpty())
        return lies;
    // DISTINCT gives one row per course id however many log entries cover it. ListeIdsSql turns
    // the ids into the list after IN.
    const QString sql = QStringLiteral("SELECT DISTINCT EC.id_cours FROM %1 EC\nWHERE EC.id_cours IN %2")
                            .arg(table(Annee, "Enseignements_Cours"), ListeIdsSql(Ids));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql))
        lies.insert(row.integer("id_cours"));
    return lies;
}

QList<TCClasseLecon> TCCours::findListeClasseLecons(int Id, const QString& Annee) {
    // Runs the batch version with one id. value() gives an empty list when the course has no
    // allocation, because such a course has no entry.
    return findListeClasseLecons(QList<int>{Id}, Annee).value(Id);
}

QHash<int, QList<TCClasseLecon>> TCCours::findListeClasseLecons(const QList<int>& Ids, const QString& Annee) {
    VerifierAnnee(Annee, kAnneeCours);
    QHash<int, QList<TCClasseLecon>> listes;
    // An empty id list returns an empty hash without running any statement.
    if (Ids.isEmpty())
        return listes;
    // Each allocation comes with its class and its teacher as the class and
    // teacher finders would build them: their own statements joined here
    // as derived tables, so that a class or a teacher those finders would
    // not find stays missing here too.
    const QString sql =
        QStringLiteral(
            "SELECT CLC.id_cours, CL.id, CL.code_classe, CL.matricule_enseignant, L.code AS code_lecon, "
            "L.intitule AS intitule_lecon,\n"
            "S.id AS id_salle, S.nom AS nom_salle, S.description AS description_salle, S.capacite AS capacite_salle,\n"
            "K.*, T.*\n"
            "FROM %1 CL INNER JOIN %2 CLC ON CLC.id_classe_lecon = CL.id "
            " INNER JOIN %3 L ON L.code = CL.code_lecon"
            " INNER JOIN %4 C ON C.id = CLC.id_cours"
            " INNER JOIN %5 S ON S.id = C.id_salle\n"
            "LEFT JOIN (%6) K ON K.k_code = CL.code_classe\n"
            "LEFT JOIN (%7) T ON T.e_matricule = CL.matricule_enseignant\n"
            "WHERE CLC.id_cours IN %8\n"
            "ORDER BY CLC.id_cours ASC, CL.code_classe ASC, L.intitule ASC")
            .arg(table(Annee, "Classe_Lecon"), table(Annee, "Classe_Lecon_Cours"), table(Annee, "Lecon"),
                 table(Annee, "Cours"), table(Annee, "Salle"), TCClasse::SelectSql(Annee, QStringLiteral("k_")),
                 TCEnseignant::SelectSql(Annee, QStringLiteral("e_")), ListeIdsSql(Ids));
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql)) {
        std::optional<TCClasse> classe;
        // k_code is null when the left join found no row of the class statement for this code. The
        // allocation then keeps its class missing instead of holding a half-filled class.
        if (!row.isNull("k_code"))
            classe = TCClasse::DepuisLigne(row, QStringLiteral("k_"));
        std::optional<TCEnseignant> enseignant;
        // The same holds for the teacher: a null e_matricule means the teacher statement has no
        // row for this matricule, for example a staff member without a grade or a function.
        if (!row.isNull("e_matricule"))
            enseignant = TCEnseignant::DepuisLigne(row, QStringLiteral("e_"));
        // Rows arrive ordered by course id, class code and lesson title, so appending keeps each
        // course's list in that order. The room is the course's own room, joined through
        // C.id_salle.
        listes[row.integer("id_cours")].append(TCClasseLecon(
            row.integer("id"), classe, TCLecon(row.text("code_lecon"), row.text("intitule_lecon")), enseignant,
            TCSalle(row.integer("id_salle"), row.text("nom_salle"), row.text("description_salle"),
                    row.integer("capacite_salle"))));
    }
    return listes;
}

QString TCCours::getListeCLasses(const TCCours& unCours) {
    QStringList codes;
    // A missing class contributes an empty code, so the text can hold an empty entry, as in "6A, ,
    // 6B".
    for (const TCClasseLecon& cl : unCours.GetListeClasseLecons())
        codes.append(cl.CodeClasse());
    return codes.join(QStringLiteral(", "));
}

namespace {

// The grids' statement for the current courses of a room or of a teacher,
// then every allocation of those courses in one more statement.
QList<TCCours> chargerCours(const QString& annee, const QString& condition, const SqlParams& params) {
    VerifierAnnee(annee, kAnneeCours);
    // Each row carries the course's slot and room together with the lesson and teacher of one of
    // its allocations. The condition is spliced in as text while its value is bound through
    // params. Only rows with valide '1' are read.
    const QString sql =
        QStringLiteral(
            "SELECT DISTINCT S.id AS id_salle, S.nom AS nom_salle, S.description AS description_salle, \n"
            "S.capacite AS capacite_salle, C.id AS id_cours, H.id AS id_heure, H.pause, \n"
            "L.intitule AS intitule_lecon, L.code AS code_lecon, jour, debut, fin, PP.mat, PP.nom, PP.pnom\n"
            "FROM %1 L INNER JOIN %2 CL ON CL.code_lecon = L.code \n"
            "INNER JOIN %3 CLC ON CLC.id_classe_lecon = CL.id\n"
            "INNER JOIN %4 C ON C.id = CLC.id_cours \n"
            "INNER JOIN %5 H ON C.IDHEURE = H.id\n"
            "INNER JOIN %6 S ON S.id = C.id_salle \n"
            "INNER JOIN %7 P ON P.mat = CL.matricule_enseignant \n"
            "INNER JOIN %8 PP ON PP.mat = P.mat\n"
            "WHERE %9 AND C.valide = '1' \n"
            "ORDER BY C.id ASC")
            .arg(table(annee, "Lecon"), table(annee, "Classe_Lecon"), table(annee, "Classe_Lecon_Cours"),
                 table(annee, "Cours"), table(annee, "Heures"), table(annee, "Salle"), table(annee, "Personnel"),
                 table(annee, "Personne"), condition);
    // A course whose allocations disagree on lesson or teacher comes back
    // once per variant: its first row stands for it.
    SqlRows lignes;
    QList<int> ids;
    // vus keeps the first row of each course id, so a course returned in several variants is kept
    // once. ids records the ids in first-seen order, which is C.id order.
    QSet<int> vus;
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql, params)) {
        const int id = row.integer("id_cours");
        if (vus.contains(id))
            continue;
        vus.insert(id);
        ids.append(id);
        lignes.append(row);
    }
    // One more statement fetches the allocations of all kept courses, whatever their number.
    const QHash<int, QList<TCClasseLecon>> listes = TCCours::findListeClasseLecons(ids, annee);
    QList<TCCours> cours;
    cours.reserve(lignes.size());
    for (const SqlRow& row : lignes) {
        const int id = row.integer("id_cours");
        // Only the text "1" in pause marks the slot as a break. value() gives an empty allocation
        // list when the second statement found none for this id.
        cours.append(TCCours(id, row.text("jour"),
                             TCSalle(row.integer("id_salle"), row.text("nom_salle"), row.text("description_salle"),
                                     row.integer("capacite_salle")),
                             TCHeure(row.integer("id_heure"), row.time("debut"), row.time("fin"),
                                     row.text("pause") == QLatin1String("1")),
                             listes.value(id)));
    }
    return cours;
}

}  // namespace

QList<TCCours> TCCours::findCoursDeLaSalle(int IdSalle, const QString& Annee) {
    // Filters on the course's own room, bound as :id_salle.
    return chargerCours(Annee, QStringLiteral("C.id_salle = :id_salle"), {{"id_salle", IdSalle}});
}

QList<TCCours> TCCours::findCoursDeLEnseignant(const QString& Matricule, const QString& Annee) {
    // Filters on the teacher's matricule through the staff joins. A matricule with no Personnel
    // and Personne rows therefore returns no course.
    return chargerCours(Annee, QStringLiteral("P.mat = :matricule"), {{"matricule", Matricule}});
}
