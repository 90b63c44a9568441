/*
 * Reads levels of study, each with its section and that section's language, and for Liste also its
 * examination. The two shared column fragments and niveauDepuisLigne keep both queries' aliases in
 * step: a query must select code, nom, ordre, id_section, code_section, libelle_section,
 * id_langue, code_langue and libelle_langue for niveauDepuisLigne to build a level.
 */
#include "model/TCNiveau.h"

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

namespace {

// Each fragment ends with ", " so that another column can follow it directly in a select list.
const QString kLigneSection = QStringLiteral(
    "`S`.`id` AS `id_section`, `S`.`code` AS `code_section`, `S`.`libelle` AS `libelle_section`, ");
const QString kLigneLangue = QStringLiteral(
    "`L`.`id` AS `id_langue`, `L`.`code` AS `code_langue`, `L`.`libelle` AS `libelle_langue`, ");

// Builds the language, wraps it in the section, then wraps the section in the level; examination
// columns are not read here.
TCNiveau niveauDepuisLigne(const SqlRow& row) {
    const TCLangue langue(row.integer("id_langue"), row.text("code_langue"), row.text("libelle_langue"));
    const TCSection section(row.integer("id_section"), row.text("code_section"), row.text("libelle_section"), langue);
    return TCNiveau(row.text("code"), row.text("nom"), row.integer("ordre"), section);
}

}  // namespace

TCNiveau::TCNiveau(const QString& Code, const QString& Nom, int Ordre) : m_ordre(Ordre), m_code(Code), m_nom(Nom) {}

TCNiveau::TCNiveau(const QString& Code, const QString& Nom, int Ordre, std::optional<TCSection> Section)
    : m_ordre(Ordre), m_code(Code), m_nom(Nom), m_section(std::move(Section)) {}

// Any IdSection other than -1, 0 included, adds a filter on the section id. The WHERE text goes in
// before ORDER BY, which is appended last, so for IdSection 3 the statement ends with WHERE
// `S`.`id` = :id_section followed by ORDER BY `N`.`ordre` ASC.
QList<TCNiveau> TCNiveau::Liste(const QString& Annee, int IdSection) {
    VerifierAnnee(Annee, kAnneePasser);
    QList<TCNiveau> niveaux;
    // The examination comes with the level in the same statement rather
    // than one look-up per level.
    QString sql = QStringLiteral(
                      "SELECT `N`.`code`, `N`.`nom`, `N`.`ordre`, `N`.`examen`, \n"
                      "%1%2`E`.`num` AS `num_examen`, `E`.`nom` AS `nom_examen`\n"
                      " FROM `niveau` `N` INNER JOIN `section` `S` ON `S`.`id` = `N`.`id_section`\n"
                      "INNER JOIN `langue` `L` ON `L`.`id` = `S`.`id_langue`\n"
                      "LEFT JOIN `examens` `E` ON `E`.`num` = `N`.`examen`\n")
                      .arg(kLigneSection, kLigneLangue);
    SqlParams params;
    if (IdSection != -1) {
        sql += QStringLiteral("WHERE `S`.`id` = :id_section\n");
        params.append({"id_section", IdSection});
    }
    sql += QStringLiteral("ORDER BY `N`.`ordre` ASC");
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql, params)) {
        TCNiveau niveau = niveauDepuisLigne(row);
        // The left join keeps levels without an examination; for those num_examen is null and the
        // level's examination stays empty.
        if (!row.isNull("num_examen"))
            niveau.SetExamen(TCExamen(row.integer("num_examen"), row.text("nom_examen")));
        niveaux.append(std::move(niveau));
    }
    return niveaux;
}

// Only a section id above 0 is accepted, so the -1 that Liste takes for every section is refused
// here with an AppError.
QList<TCNiveau> TCNiveau::ListeDeLaSection(const QString& Annee, int IdSection) {
    VerifierAnnee(Annee, kAnneeIndiquer);
    if (IdSection <= 0)
        throw AppError(QStringLiteral("Vous devez indisquer l'identifiant de la section."));
    const QString sql = QStringLiteral(
                            "SELECT `N`.`code`, `N`.`nom`, `N`.`ordre`,\n"
                            "%1\n%2 FROM %3 `N` INNER JOIN  %4 `S` ON `S`.`id` = `N`.`id_section`\n"
                            "INNER JOIN %5 `L` ON `L`.`id` = `S`.`id_langue`\n"
                            "WHERE `S`.`id` = :id_section ORDER BY `N`.`ordre` ASC")
                            // The language line's trailing comma must not reach FROM.
                            .arg(kLigneSection, kLigneLangue.chopped(2), TableAnnee(Annee, QStringLiteral("niveau")),
                                 TableAnnee(Annee, QStringLiteral("section")),
                                 TableAnnee(Annee, QStringLiteral("langue")));
    QList<TCNiveau> niveaux;
    for (const SqlRow& row :
         TAPDataModule::instance().select(Connexion::Annee, sql, {{"id_section", IdSection}}))
        niveaux.append(niveauDepuisLigne(row));
    return niveaux;
}
