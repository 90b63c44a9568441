/*
 * Builds teachers either from their parts or from a row of the shared teacher statement. SelectSql
 * produces that statement with every column aliased under a prefix, and DepuisLigne reads a row
 * back using the same prefix. findByMatricule appends a condition to the statement, while other
 * statements embed it as a derived table and call DepuisLigne on their rows. The aliases in
 * SelectSql and the names read by DepuisLigne must stay in step, or reads through either path
 * break.
 */
#include "model/TCEnseignant.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"

// The person part is copied through TCPersonne's own constructor, and department and function stay
// empty.
TCEnseignant::TCEnseignant(const TCPersonne& CPersonne, const QString& Statut, const QString& Niveau,
                           const QString& Specialite, const QString& Cni, std::optional<TCGrade> Grade,
                           const QString& Civilite)
    : TCPersonne(CPersonne),
      m_statut(Statut),
      m_niveau(Niveau),
      m_specialite(Specialite),
      m_cni(Cni),
      m_grade(std::move(Grade)),
      m_civilite(Civilite) {}

TCEnseignant::TCEnseignant(const QString& Matricule, const QString& Nom, const QString& Prenom,
                           const QString& Nationalite, const QString& Telephone, const QString& Adresse,
                           const QString& Statut, const QString& Niveau, const QString& Specialite, const QString& Cni,
                           std::optional<TCGrade> Grade, std::optional<TCDepartement> Departement,
                           std::optional<TCFonctionPersonnel> Fonction, const QString& Civilite)
    : TCPersonne(Matricule, Nom, Prenom, Nationalite, Telephone, Adresse),
      m_statut(Statut),
      m_niveau(Niveau),
      m_specialite(Specialite),
      m_cni(Cni),
      m_departement(std::move(Departement)),
      m_grade(std::move(Grade)),
      m_fonction(std::move(Fonction)),
      m_civilite(Civilite) {}

QString TCEnseignant::SelectSql(const QString& Annee, const QString& p) {
    // With an empty year the bare table names are used, so the statement runs against the
    // connection's current database. Otherwise TableAnnee names the table of that year.
    const auto table = [&Annee](const char* nom) {
        return Annee.isEmpty() ? QString::fromLatin1(nom) : TableAnnee(Annee, QString::fromLatin1(nom));
    };
    // Grade and function are inner joins, so a staff member lacking either has no row, while the
    // department is a left join and may be null. %1 is the prefix: with "e_", the matricule column
    // becomes e_matricule, which the course finder joins on.
    return QStringLiteral(
               "SELECT `P`.`mat` AS %1matricule, `P`.`nom` AS %1nom, `P`.`pnom` AS %1pnom, `P`.`nat` AS %1nationalite, "
               "`P`.`tel` AS %1telephone, `P`.`adr` AS %1adresse,\n"
               "`E`.`stat` AS %1stat, `E`.`niv` AS %1niv, `E`.`spec` AS %1spec, `E`.`cni` AS %1cni, "
               "`E`.`civilite` AS %1civilite,\n"
               "`G`.`id` AS %1id_grade, `G`.`code` AS %1code_grade, `G`.`intitule` AS %1intitule_grade, "
               "`G`.`volume_horaire_hebdomadaire` AS %1volume_horaire_hebdomadaire,\n"
               "`D`.`num` AS %1id_departement, `D`.`nom` AS %1nom_departement,\n"
               "`F`.`id` AS %1id_fonction, `F`.`code` AS %1code_fonction, `F`.`nom` AS %1nom_fonction, "
               "`F`.`description` AS %1description_fonction\n"
               "FROM %2 P INNER JOIN %3 E ON P.mat = E.mat\n"
               "INNER JOIN %4 G ON G.id = E.id_grade INNER JOIN %5 F ON F.id = E.id_fonction\n"
               "LEFT JOIN %6 D ON D.num = E.dept")
        .arg(p, table("Personne"), table("Personnel"), table("Grade"), table("Fonction"), table("Departement"));
}

TCEnseignant TCEnseignant::DepuisLigne(const SqlRow& row, const QString& p) {
    // Grade and function are built unconditionally because the statement's inner joins guarantee
    // their columns. The department is built only when its id is not null.
    const TCGrade grade(row.integer(p + "id_grade"), row.text(p + "code_grade"), row.text(p + "intitule_grade"),
                        row.integer(p + "volume_horaire_hebdomadaire"));
    std::optional<TCDepartement> departement;
    if (!row.isNull(p + "id_departement"))
        departement = TCDepartement(row.integer(p + "id_departement"), row.text(p + "nom_departement"));
    const TCFonctionPersonnel fonction(row.integer(p + "id_fonction"), row.text(p + "code_fonction"),
                                       row.text(p + "nom_fonction"), row.text(p + "description_fonction"));
    return TCEnseignant(row.text(p + "matricule"), row.text(p + "nom"), row.text(p + "pnom"),
                        row.text(p + "nationalite"), row.text(p + "telephone"), row.text(p + "adresse"),
                        row.text(p + "stat"), row.text(p + "niv"), row.text(p + "spec"), row.text(p + "cni"), grade,
                        departement, fonction, row.text(p + "civilite"));
}

std::optional<TCEnseignant> TCEnseignant::findByMatricule(const QString& Matricule) {
    // Uses SelectSql() with no year and no prefix, so the tables are those of the year
    // connection's current database.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee, SelectSql() + QStringLiteral(" WHERE E.mat = :matricule"), {{"matricule", Matricule}});
    // Anything but exactly one row gives none, whether there is no staff member or no grade or
    // function.
    if (rows.size() != 1)
        return std::nullopt;
    return DepuisLigne(rows.first());
}
