/*
 * Prepares a new school year's database from a source year on the server: it checks both years,
 * creates the database, runs the year schema read from the program's resources, grants the
 * program's account access, copies the listed tables with dates moved forward, then registers the
 * year and journals the preparation in both databases. All statements go through one Serveur, a
 * connection of its own opened with the creation account. The copy with its journal row is one
 * transaction and the registration another; an AppError after the database exists rolls back and
 * drops it. Progress is reported step by step against a total counted beforehand.
 */
#include "model/PreparationAnnee.h"

#include "data/APDataModule.h"
#include "data/AnneesScolaires.h"
#include "data/TJournal.h"
#include "data/YearDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// One table copied from the source year. `filtre` keeps some rows ("{S}"
// stands for the source database); `valeurs` gives some columns another
// value than the source's (column -> expression on the source row S).
struct TableCopiee {
    QString table;
    // Empty keeps every row; otherwise it follows WHERE, with {S} replaced by the quoted source
    // database name.
    QString filtre{};
    // Looked up by the column name as the target database spells it; other columns copy S.`column`
    // unchanged.
    QHash<QString, QString> valeurs{};
    bool repartition = false;  // only on request
};

// A date moved by :decalage years.
QString dateDecalee(const QString& colonne) {
    // With :decalage bound to 1, a holiday's dates move to the same day and month of the next
    // year.
    return QStringLiteral("DATE_ADD(S.%1, INTERVAL :decalage YEAR)").arg(colonne);
}

// The first day of classes keeps its weekday: the same day of the week
// nearest to the date a year later (the first Monday of September stays a
// Monday in early September).
QString dateMemeJourDeLaSemaine(const QString& colonne) {
    const QString decalee = dateDecalee(colonne);
    // WEEKDAY counts Monday as 0; the shift always lies between -3 and 3 days. Source Monday,
    // moved date a Tuesday: MOD(0 - 1 + 10, 7) - 3 = -1, back to Monday. Moved date a Sunday:
    // MOD(0 - 6 + 10, 7) - 3 = 1, forward to Monday. The +10 keeps the MOD argument positive,
    // since the difference is at least -6.
    return QStringLiteral("DATE_ADD(%1, INTERVAL (MOD(WEEKDAY(S.%2) - WEEKDAY(%1) + 10, 7) - 3) DAY)")
        .arg(decalee, colonne);
}

QList<TableCopiee> tablesCopiees() {
    // Rows whose number is in the source's personnel table; with the typ test below, it keeps
    // staff in personne and their photos, leaving other persons behind.
    const QString personnel = QStringLiteral("IN (SELECT mat FROM {S}.personnel)");
    // Read twice, in PreparerAnnee to count the steps and in copierTables to copy in this order;
    // an entry with repartition set is skipped both times unless the request asks for it.
    return {
        // The certificates' numbers start again with the year.
        {QStringLiteral("configuration"), {},
         {{QStringLiteral("last_num_ap"), QStringLiteral("0")}, {QStringLiteral("last_num_cp"), QStringLiteral("0")},
          {QStringLiteral("last_num_cr"), QStringLiteral("0")}}},
        {QStringLiteral("parametres")},
        {QStringLiteral("parametres_values")},
        {QStringLiteral("utilisateur")},
        {QStringLiteral("droits")},
        {QStringLiteral("langue")},
        {QStringLiteral("section")},
        {QStringLiteral("examens")},
        {QStringLiteral("series")},
        {QStringLiteral("examens_series")},
        {QStringLiteral("niveau")},
        {QStringLiteral("salle")},
        {QStringLiteral("classe")},
        {QStringLiteral("departement")},
        {QStringLiteral("fonction")},
        {QStringLiteral("grade")},
        // Pupils and other persons of the suite stay with their year.
        {QStringLiteral("personne"), QStringLiteral("S.typ = 'personnel' OR S.mat ") + personnel},
        {QStringLiteral("personnel")},
        {QStringLiteral("photos"), QStringLiteral("S.matricule ") + personnel},
        {QStringLiteral("lecon")},
        {QStringLiteral("heures")},
        {QStringLiteral("jours_semaine")},
        {QStringLiteral("indisponibilite")},
        {QStringLiteral("calendrier_scolaire"), {},
         {{QStringLiteral("premier_jour"), dateMemeJourDeLaSemaine(QStringLiteral("premier_jour"))},
          {QStringLiteral("dernier_jour"), dateDecalee(QStringLiteral("dernier_jour"))}}},
        {QStringLiteral("conges_scolaires"), {},
         {{QStringLiteral("premier_jour"), dateDecalee(QStringLiteral("premier_jour"))},
          {QStringLiteral("dernier_jour"), dateDecalee(QStringLiteral("dernier_jour"))}}},
        {QStringLiteral("classe_lecon"), {}, {}, true},
    };
}

// Statements on the connection of the account that creates databases.
class Serveur {
public:
    // The connection name carries a fresh UUID so it does not clash with other connections of the
    // process; a refused connection becomes an AppError naming the account.
    explicit Serveur(const ConnectionSettings& compte)
        : m_nom(QStringLiteral("PREPARATION_") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {
        try {
            m_db = OuvrirConnexionDistincte(m_nom, compte);
        } catch (const DbError& e) {
            throw AppError(QStringLiteral("Connexion refusée au serveur avec le compte « %1 » : %2")
                               .arg(compte.Utilisateur, e.message()));
        }
    }
    // Rolls back any transaction still open, then releases the handle before removeDatabase,
    // because Qt keeps a connection that a live QSqlDatabase still refers to.
    ~Serveur() {
        if (m_db.isOpen())
            m_db.rollback();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nom);
    }
    Serveur(const Serveur&) = delete;
    Serveur& operator=(const Serveur&) = delete;

    // Rows changed; DbError with the server's message.
    int executer(const QString& sql, const SqlParams& params = {}) {
        QSqlQuery q = lancer(sql, params);
        return q.numRowsAffected();
    }
    // The first column of each row as text, or an empty list when no row comes back.
    QStringList colonne(const QString& sql, const SqlParams& params = {}) {
        QSqlQuery q = lancer(sql, params);
        QStringList valeurs;
        while (q.next())
            valeurs << q.value(0).toString();
        return valeurs;
    }
    // A transaction that cannot start or commit throws DbError like a failed statement, so callers
    // handle both the same way.
    void debuter() {
        if (!m_db.transaction())
            throw DbError(m_db.lastError().databaseText(), m_db.lastError().nativeErrorCode().toInt());
    }
    void valider() {
        if (!m_db.commit())
            throw DbError(m_db.lastError().databaseText(), m_db.lastError().nativeErrorCode().toInt());
    }
    // Used only on paths already failing, so rollback's result is not checked.
    void annuler() { m_db.rollback(); }

private:
    QSqlQuery lancer(const QString& sql, const SqlParams& params) {
        QSqlQuery q(m_db);
        // Without parameters the text runs directly; with parameters it is prepared and each name
        // bound with a leading colon, so callers pass base for :base. The binding lambda runs only
        // when prepare succeeded.
        const bool ok = params.isEmpty() ? q.exec(sql) : (q.prepare(sql) && [&] {
            for (const auto& [nom, valeur] : params)
                q.bindValue(QLatin1Char(':') + nom, valeur);
            return q.exec();
        }());
        if (!ok)
            throw DbError(q.lastError().databaseText(), q.lastError().nativeErrorCode().toInt());
        return q;
    }

    QString m_nom;
    QSqlDatabase m_db;
};

// Database, table and column names cannot be bound as parameters, so they are written into the
// statement between backquotes.
QString quoted(const QString& identifiant) {
    return QLatin1Char('`') + identifiant + QLatin1Char('`');
}

// The columns of `table` in `base`, in order.
QStringList colonnesDe(Serveur& serveur, const QString& base, const QString& table) {
    // An empty list means the table does not exist in that database, which verifierSource and
    // copierTables rely on.
    return serveur.colonne(QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = :base "
                                          "AND TABLE_NAME = :table ORDER BY ORDINAL_POSITION"),
                           {{QStringLiteral("base"), base}, {QStringLiteral("table"), table}});
}

void journaliser(Serveur& serveur, const QString& base, const DemandePreparation& demande, const QString& libelle) {
    // The time is cut to the minute: 10:37:52 is 38272 seconds, DIV 60 * 60 gives 38220, that is
    // 10:37:00.
    serveur.executer(QStringLiteral("INSERT INTO %1.journal (utilisateur, libelle, poste, operation, domaine, `date`, heure) "
                                    "VALUES (:login, :libelle, :poste, :operation, :domaine, CURDATE(), "
                                    "SEC_TO_TIME(TIME_TO_SEC(CURTIME()) DIV 60 * 60))")
                         .arg(quoted(base)),
                     {{QStringLiteral("login"), demande.login},
                      {QStringLiteral("libelle"), libelle},
                      {QStringLiteral("poste"), demande.poste},
                      {QStringLiteral("operation"), TJournal::OperationAjout},
                      {QStringLiteral("domaine"), TJournal::DomaineAdministration}});
}

// Refuses a year that exists already, as a row or as a database.
void refuserAnneeExistante(Serveur& serveur, const QString& code, const QString& base) {
    // The registered code and a database of the derived name are checked apart: either one alone
    // refuses the year.
    if (!serveur.colonne(QStringLiteral("SELECT code FROM velmis.annee_scolaire WHERE code = :code"),
                         {{QStringLiteral("code"), code}})
             .isEmpty())
        throw AppError(QStringLiteral("L'année scolaire %1 existe déjà : elle ne peut pas être préparée une seconde fois.")
                           .arg(code));
    if (!serveur.colonne(QStringLiteral("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = :base"),
                         {{QStringLiteral("base"), base}})
             .isEmpty())
        throw AppError(QStringLiteral("La base de données %1 existe déjà sur le serveur : l'année scolaire %2 ne peut pas "
                                      "être préparée une seconde fois.")
                           .arg(base, code));
}

void verifierSource(Serveur& serveur, const QString& code, const QString& base) {
    if (serveur.colonne(QStringLiteral("SELECT code FROM velmis.annee_scolaire WHERE code = :code"),
                        {{QStringLiteral("code"), code}})
            .isEmpty())
        throw AppError(QStringLiteral("L'année scolaire %1 n'existe pas.").arg(code));
    // A source database is taken as present when its utilisateur table has columns; a missing
    // database and a missing table read alike.
    if (colonnesDe(serveur, base, QStringLiteral("utilisateur")).isEmpty())
        throw AppError(QStringLiteral("La base de données %1 de l'année scolaire %2 est introuvable.").arg(base, code));
}

// Copies the tables in one transaction; the journal row of the new year
// goes with them.
void copierTables(Serveur& serveur, const DemandePreparation& demande, const QString& source, const QString& cible,
                  RapportPreparation& rapport, const std::function<void(const QString&)>& etape) {
    // Years apart, from the first four characters of each code: 2027/2028 from 2026/2027 gives 1.
    const int decalage = demande.nouvelle.left(4).toInt() - demande.source.left(4).toInt();
    // Everything up to valider is one transaction, so on a failure none of the copied rows is
    // committed.
    serveur.debuter();
    for (const TableCopiee& t : tablesCopiees()) {
        if (t.repartition && !demande.avecRepartition)
            continue;
        etape(t.table);
        const QStringList colonnesSource = colonnesDe(serveur, source, t.table);
        // A table the source lacks is reported and left empty rather than failing the preparation.
        if (colonnesSource.isEmpty()) {
            rapport.remarques << QStringLiteral("%1 : table absente de l'année %2, rien copié.").arg(t.table, demande.source);
            continue;
        }
        // Only the columns both years have: a source made before a column
        // was added leaves the new one to its default.
        QStringList colonnes, valeurs;
        // Columns come in the target's order; a column found only in the source is left out.
        for (const QString& c : colonnesDe(serveur, cible, t.table)) {
            if (!colonnesSource.contains(c, Qt::CaseInsensitive))
                continue;
            colonnes << quoted(c);
            valeurs << t.valeurs.value(c, QStringLiteral("S.") + quoted(c));
        }
        QString sql = QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %4 FROM %5.%2 S")
                          .arg(quoted(cible), quoted(t.table), colonnes.join(QStringLiteral(", ")),
                               valeurs.join(QStringLiteral(", ")), quoted(source));
        if (!t.filtre.isEmpty())
            sql += QStringLiteral(" WHERE ") + QString(t.filtre).replace(QStringLiteral("{S}"), quoted(source));
        SqlParams params;
        // Only statements with a date expression get a parameter; the others have none and so run
        // unprepared through lancer.
        if (sql.contains(QStringLiteral(":decalage")))
            params.append({QStringLiteral("decalage"), decalage});
        // executer's count of rows inserted becomes the table's line in the report.
        rapport.copies.append({t.table, serveur.executer(sql, params)});
    }
    // The new year's journal row is written inside the same transaction as the copy, so both are
    // kept or neither.
    journaliser(serveur, cible, demande,
                QStringLiteral("Préparation de l'année scolaire %1 depuis l'année %2%3")
                    .arg(demande.nouvelle, demande.source,
                         demande.avecRepartition ? QStringLiteral(", répartition des leçons comprise") : QString()));
    serveur.valider();
}

}  // namespace

// One line "table : rows" per copied table, then the remarks, joined by newlines.
QString RapportPreparation::texte() const {
    QStringList lignes;
    for (const LigneRapport& l : copies)
        lignes << QStringLiteral("%1 : %2").arg(l.table).arg(l.lignes);
    lignes += remarques;
    return lignes.join(QLatin1Char('\n'));
}

QStringList InstructionsSchemaAnnee() {
    QFile fichier(QStringLiteral(":/db/annee.sql"));
    if (!fichier.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Le schéma des années scolaires manque au programme (db/annee.sql)."));
    // The schema comes from the Qt resource compiled into the program.
    QString texte = QString::fromUtf8(fichier.readAll());
    // Plain statements ended by ";" at a line end; comments on lines of
    // their own.
    texte.remove(QRegularExpression(QStringLiteral("^\\s*--[^\\n]*$"), QRegularExpression::MultilineOption));
    QStringList instructions;
    for (const QString& partie : texte.split(QRegularExpression(QStringLiteral(";\\s*\\n"))))
        if (!partie.trimmed().isEmpty())
            instructions << partie.trimmed();
    return instructions;
}

// The first reason to refuse, or an empty string when the request may go ahead; with no active
// code, the order against the active year is not checked.
QString RefusDemandePreparation(const DemandePreparation& demande, const QString& codeActif) {
    const QString forme = QStringLiteral("Le code d'année scolaire « %1 » n'est pas valide : il s'écrit AAAA/AAAA, deux "
                                         "années qui se suivent (par exemple 2027/2028).");
    if (!CodeAnneeValide(demande.nouvelle))
        return forme.arg(demande.nouvelle);
    if (!CodeAnneeValide(demande.source))
        return forme.arg(demande.source);
    if (demande.nouvelle == demande.source)
        return QStringLiteral("L'année à préparer doit être différente de l'année copiée.");
    if (!codeActif.isEmpty() && EtatDeLAnnee(demande.nouvelle, codeActif) != EtatAnnee::EnPreparation)
        return QStringLiteral("L'année à préparer doit venir après l'année active %1.").arg(codeActif);
    return {};
}

RapportPreparation PreparerAnnee(const DemandePreparation& demande, const ConnectionSettings& compteCreation,
                                 const ProgressionPreparation& progression) {
    const QString source = IdentifiantBaseAnnee(demande.source);
    const QString cible = IdentifiantBaseAnnee(demande.nouvelle);
    // Reading the schema before connecting means a missing resource fails before anything is
    // created on the server.
    const QStringList schema = InstructionsSchemaAnnee();
    // Five steps stand outside the copy (checks, creation, schema, registration, end) plus one per
    // copied table, yet total counts only four of them: etape reports before incrementing, so the
    // final step arrives with fait == total. The 25 tables without répartition give a total of 29.
    int total = 4;
    for (const TableCopiee& t : tablesCopiees())
        total += !t.repartition || demande.avecRepartition;
    int fait = 0;
    // Each step is reported with the count done before it, then counted.
    const auto etape = [&](const QString& nom) {
        if (progression)
            progression(nom, fait, total);
        ++fait;
    };

    Serveur serveur(compteCreation);
    etape(QStringLiteral("Vérifications"));
    verifierSource(serveur, demande.source, source);
    // Both checks run before CREATE DATABASE, so a refused request creates nothing.
    refuserAnneeExistante(serveur, demande.nouvelle, cible);

    RapportPreparation rapport;
    etape(QStringLiteral("Création de la base ") + cible);
    try {
        // Without IF NOT EXISTS: of two workstations preparing the same year
        // at once, the second is refused here.
        serveur.executer(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(quoted(cible)));
    } catch (const DbError& e) {
        // 1007 is MySQL's "database exists" code: refuserAnneeExistante then finds the database
        // and throws its own message. This error arises outside the try that drops, so the other
        // workstation's database stays.
        if (e.serverCode() == 1007)
            refuserAnneeExistante(serveur, demande.nouvelle, cible);
        throw AppError(QStringLiteral("Le compte « %1 » ne peut pas créer la base de données %2 : %3")
                           .arg(compteCreation.Utilisateur, cible, e.message()));
    }
    try {
        etape(QStringLiteral("Tables de l'année"));
        // USE sends the schema statements, which name no database, to the new one.
        serveur.executer(QStringLiteral("USE %1").arg(quoted(cible)));
        for (const QString& instruction : schema)
            serveur.executer(instruction);
        // The program's account gets the new tables as on every year.
        serveur.executer(QStringLiteral("CALL horalinea_securite.accorder_annee(:base)"), {{QStringLiteral("base"), cible}});

        copierTables(serveur, demande, source, cible, rapport, etape);
        // The same year gap as in copierTables, for the remark's wording: 1 gives "d'un an", 2
        // gives "de 2 ans".
        const int ans = demande.nouvelle.left(4).toInt() - demande.source.left(4).toInt();
        rapport.remarques << QStringLiteral(
                                 "Calendrier scolaire : dates avancées %1, le premier jour de classe garde son jour de la "
                                 "semaine ; vérifiez les congés dont la date change chaque année (Pâques, Ascension).")
                                 .arg(ans == 1 ? QStringLiteral("d'un an") : QStringLiteral("de %1 ans").arg(ans));
        rapport.remarques << QStringLiteral("Non copiés : cours, cahier de texte, journal, tables des autres produits "
                                            "(élèves, matières, matricules)%1.")
                                 .arg(demande.avecRepartition ? QString()
                                                              : QStringLiteral(", répartition des leçons par classe"));

        etape(QStringLiteral("Inscription de l'année"));
        // The copy is already committed here; registration and the source's journal row form a
        // second transaction.
        serveur.debuter();
        serveur.executer(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active, date_debut, date_fin, nom_etablissement) "
                                        "SELECT :nouvelle, '0', NULL, NULL, nom_etablissement FROM velmis.annee_scolaire "
                                        "WHERE code = :source"),
                         {{QStringLiteral("nouvelle"), demande.nouvelle}, {QStringLiteral("source"), demande.source}});
        journaliser(serveur, source, demande,
                    QStringLiteral("Préparation de l'année scolaire %1 depuis cette année").arg(demande.nouvelle));
        serveur.valider();
    } catch (const AppError& e) {
        // The rollback undoes whichever transaction a failure left open; the drop then removes the
        // database with its committed copies.
        serveur.annuler();
        try {
            serveur.executer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(cible)));
        } catch (const DbError&) {
            // The first failure is the one to tell.
        }
        // The cause follows the summary after a line break.
        throw AppError(QStringLiteral("La préparation de l'année scolaire %1 a échoué ; rien n'a été gardé.\r\n%2")
                           .arg(demande.nouvelle, e.message()));
    }
    etape(QStringLiteral("Terminé"));
    return rapport;
}
