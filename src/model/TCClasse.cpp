/*
 * Maps the classes of a year database to TCClasse objects. SelectSql builds one query joining each
 * class to its level, language, room and series, every column alias carrying the prefix p so the
 * query can sit among other columns; DepuisLigne reads a row back under the same prefix. Liste,
 * FindByCode and FindByCodes each append their WHERE (and Liste its ORDER BY) to that query and
 * run it on the year connection.
 */
#include "model/TCClasse.h"

#include "data/APDataModule.h"
#include "data/ListesSql.h"
#include "data/YearDatabase.h"
#include "model/ControlesModele.h"

TCClasse::TCClasse(int Id, const QString& Code, const QString& Libelle, double MinCoefficient)
    : m_id(Id), m_code(Code), m_libelle(Libelle), m_minCoefficient(MinCoefficient) {}

TCClasse::TCClasse(int Id, std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle,
                   double MinCoefficient)
    : m_id(Id), m_niveau(std::move(CNiveau)), m_code(Code), m_libelle(Libelle), m_minCoefficient(MinCoefficient) {}

TCClasse::TCClasse(const QString& Code, const QString& Libelle) : m_code(Code), m_libelle(Libelle) {}

TCClasse::TCClasse(std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle)
    : m_niveau(std::move(CNiveau)), m_code(Code), m_libelle(Libelle) {}

TCClasse::TCClasse(std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle,
                   double MinCoefficient)
    : m_niveau(std::move(CNiveau)), m_code(Code), m_libelle(Libelle), m_minCoefficient(MinCoefficient) {}

TCClasse::TCClasse(int Id, std::optional<TCNiveau> CNiveau, const QString& Code, const QString& Libelle,
                   double MinCoefficient, std::optional<TCEnseignant> Titulaire, std::optional<TCSerie> Serie,
                   int Effectif, std::optional<TCLangue> Langue, std::optional<TCSalle> Salle)
    : m_id(Id),
      m_niveau(std::move(CNiveau)),
      m_code(Code),
      m_libelle(Libelle),
      m_minCoefficient(MinCoefficient),
      m_titulaire(std::move(Titulaire)),
      m_serie(std::move(Serie)),
      m_effectif(Effectif),
      m_langue(std::move(Langue)),
      m_salle(std::move(Salle)) {}

// With Annee empty the tables are named bare, in the connection's current database; otherwise
// TableAnnee names the year's tables. Level and language are inner joins, so a class whose level
// or language row is missing is not returned; room and series are left joins and may come back
// null.
QString TCClasse::SelectSql(const QString& Annee, const QString& p) {
    const auto table = [&Annee](const char* nom) {
        return Annee.isEmpty() ? QStringLiteral("`%1`").arg(QString::fromLatin1(nom))
                               : TableAnnee(Annee, QString::fromLatin1(nom));
    };
    return QStringLiteral(
               "SELECT `C`.`code` AS %1code, `C`.`lib` AS %1lib, `C`.`min_coefficient` AS %1min_coefficient, "
               "`C`.`effectif` AS %1effectif,\n"
               "`N`.`code` AS %1code_niveau, `N`.`ordre` AS %1ordre_niveau, `N`.`nom` AS %1nom_niveau,\n"
               "`L`.`id` AS %1id_langue, `L`.`code` AS %1code_langue, `L`.`libelle` AS %1libelle_langue,\n"
               "`S`.`num` AS %1num_serie, `S`.`nom` AS %1nom_serie, SS.id AS %1id_salle, SS.nom AS %1nom_salle, "
               "SS.description AS %1description_salle, SS.capacite AS %1capacite_salle\n"
               "FROM %2 `C`\n"
               "INNER JOIN %3 `N` ON `N`.`code` = `C`.`niv`\n"
               "INNER JOIN %4 `L` ON `L`.`id` = `C`.`id_langue`\n"
               "LEFT JOIN %5 `SS` ON `SS`.`id` = `C`.`id_salle`\n"
               "LEFT JOIN %6 `S` ON `S`.`num` = `C`.`serie`")
        .arg(p, table("classe"), table("niveau"), table("langue"), table("salle"), table("series"));
}

// p must be the prefix SelectSql was given. The id is set to 0 and the titulaire left empty, since
// the query selects neither.
TCClasse TCClasse::DepuisLigne(const SqlRow& row, const QString& p) {
    std::optional<TCSerie> serie;
    // The series and the room are tested on their key column, which is null when the left join
    // found no row.
    if (!row.isNull(p + "num_serie"))
        serie = TCSerie(row.integer(p + "num_serie"), row.text(p + "nom_serie"));
    const TCLangue langue(row.integer(p + "id_langue"), row.text(p + "code_langue"), row.text(p + "libelle_langue"));
    const TCNiveau niveau(row.text(p + "code_niveau"), row.text(p + "nom_niveau"), row.integer(p + "ordre_niveau"));
    std::optional<TCSalle> salle;
    if (!row.isNull(p + "id_salle"))
        salle = TCSalle(row.integer(p + "id_salle"), row.text(p + "nom_salle"), row.text(p + "description_salle"),
                        row.integer(p + "capacite_salle"));
    return TCClasse(0, niveau, row.text(p + "code"), row.text(p + "lib"), row.real(p + "min_coefficient"),
                    std::nullopt, serie, row.integer(p + "effectif"), langue, salle);
}

// An empty CodeNiveau, as EstVide judges it, lists the classes of every level.
QList<TCClasse> TCClasse::Liste(const QString& Annee, const QString& CodeNiveau) {
    VerifierAnnee(Annee, kAnneePasser);
    QList<TCClasse> classes;
    QString sql = SelectSql(Annee) + QLatin1Char('\n');
    SqlParams params;
    if (!EstVide(CodeNiveau)) {
        sql += QStringLiteral("WHERE `N`.`code` = :code_niveau\n");
        params.append({"code_niveau", CodeNiveau});
    }
    // Within a level, by label, so the lists read the same every time.
    sql += QStringLiteral("ORDER BY `N`.`ordre` ASC, `C`.`lib` ASC");
    for (const SqlRow& row : TAPDataModule::instance().select(Connexion::Annee, sql, params))
        classes.append(DepuisLigne(row));
    return classes;
}

std::optional<TCClasse> TCClasse::FindByCode(const QString& Code) {
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee, SelectSql() + QStringLiteral("\nWHERE `C`.`code` = :code"), {{"code", Code}});
    if (rows.isEmpty())
        return std::nullopt;
    // Should several rows share the code, the last one returned is kept.
    return DepuisLigne(rows.last());
}

QHash<QString, TCClasse> TCClasse::FindByCodes(const QStringList& Codes) {
    QHash<QString, TCClasse> classes;
    // An empty list returns at once rather than send an empty IN ().
    if (Codes.isEmpty())
        return classes;
    SqlParams params;
    const QString liste = ListeTextesSql(Codes, QStringLiteral("code"), params);
    for (const SqlRow& row : TAPDataModule::instance().select(
             Connexion::Annee, SelectSql() + QStringLiteral("\nWHERE `C`.`code` IN ") + liste, params)) {
        // Codes with no class are simply absent from the hash; two rows with the same code leave
        // the last one.
        TCClasse classe = DepuisLigne(row);
        classes.insert(classe.GetCode(), std::move(classe));
    }
    return classes;
}
