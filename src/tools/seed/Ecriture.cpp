/*
 * Writes a generated school into the server: it checks or empties a year database, fills its
 * tables, and records the current and archive years in the shared velmis schema. Every table goes
 * through ecrireTable, which opens a transaction, streams rows through InsertionParLots, commits,
 * then refreshes the table's statistics. ecrireEcole writes referenced rows (languages, sections,
 * rooms, staff, allocations) before the rows that name them. Link tables come from the id lists
 * held inside courses, entries and users. viderBaseAnnee goes through verifierBaseAnnee first, so
 * it only truncates a database that has the expected tables.
 */
#include "tools/seed/Ecriture.h"

#include "data/APDataModule.h"
#include "data/MotDePasse.h"
#include "data/YearDatabase.h"
#include "tools/seed/InsertionParLots.h"

#include <QRegularExpression>

#include <functional>

namespace semis {

namespace {

TAPDataModule& dm() {
    return TAPDataModule::instance();
}

// Ids of zero or below mean "none" and become SQL NULL, so optional foreign keys never name a row
// 0.
QVariant ouNul(int id) {
    return id > 0 ? QVariant(id) : QVariant();
}

// An empty string is stored as NULL rather than as ''.
QVariant ouNul(const QString& texte) {
    return texte.isEmpty() ? QVariant() : QVariant(texte);
}

// Booleans are stored as the text "1" or "0".
QString drapeau(bool oui) {
    return oui ? QStringLiteral("1") : QStringLiteral("0");
}

// valeurs turns one row into values in the order of colonnes; preparer may adjust the insertion
// before the first row, as the user table does for its password column.
template <typename T>
void ecrireTable(const QString& annee, const QString& table, const QStringList& colonnes, const QList<T>& lignes,
                 const std::function<QVariantList(const T&)>& valeurs,
                 const std::function<void(InsertionParLots&)>& preparer = {}) {
    // No rows means no transaction, no statement and no ANALYZE.
    if (lignes.isEmpty())
        return;
    TransactionGuard transaction;
    // Keeps about 4000 bound values per statement, with integer division: 35 columns give 114 rows
    // per statement, 2 columns give 2000. The max keeps at least one row when there are more than
    // 4000 columns.
    InsertionParLots insertion(TableAnnee(annee, table), colonnes, std::max(1, 4000 / int(colonnes.size())));
    if (preparer)
        preparer(insertion);
    for (const T& ligne : lignes)
        insertion.ajouter(valeurs(ligne));
    insertion.terminer();
    // Reached only after every row was added; an exception before it leaves the transaction
    // uncommitted.
    transaction.commit();
    // The server's own statistics lag behind a bulk load and can lead it to
    // a poor join order on the first reports; bring them up to date now.
    dm().execute(Connexion::Annee, QStringLiteral("ANALYZE TABLE %1").arg(TableAnnee(annee, table)));
}

// Rows of a link table drawn from the rows of another.
struct Lien {
    // a and b are the two ids of a link row, in the order of the link table's columns.
    int a;
    int b;
};

}  // namespace

QStringList verifierBaseAnnee(const QString& annee) {
    const QString base = IdentifiantBaseAnnee(annee);
    // The schema name is bound, not pasted; no row means the database was never created.
    if (dm().select(Connexion::Annee,
                    QStringLiteral("SELECT schema_name FROM information_schema.schemata WHERE schema_name = :base"),
                    {{QStringLiteral("base"), base}})
            .isEmpty())
        throw AppError(QStringLiteral("La base de données %1 n'existe pas : créez-la d'abord avec ses tables.").arg(base));
    const SqlRows lignes = dm().select(
        Connexion::Annee,
        QStringLiteral("SELECT table_name AS nom FROM information_schema.tables "
                       "WHERE table_schema = :base AND table_type = 'BASE TABLE' ORDER BY table_name"),
        {{QStringLiteral("base"), base}});
    // Table names are later pasted into TRUNCATE and ANALYZE statements rather than bound, so only
    // letters, digits and underscores are accepted.
    static const QRegularExpression nomSimple(QStringLiteral("^[A-Za-z0-9_]+$"));
    QStringList tables;
    for (const SqlRow& t : lignes) {
        const QString nom = t.text(QStringLiteral("nom"));
        if (!nomSimple.match(nom).hasMatch())
            throw AppError(QStringLiteral("Nom de table inattendu dans %1 : %2").arg(base, nom));
        tables.append(nom);
    }
    // These are tables the seeder writes; if one is absent the tables were never created, and the
    // seeder does not create them.
    for (const char* attendue : {"classe", "cours", "enseignements", "utilisateur", "droits", "configuration",
                                 "calendrier_scolaire", "conges_scolaires"})
        if (!tables.contains(QLatin1String(attendue)))
            throw AppError(QStringLiteral("La base de données %1 n'a pas la table %2 : créez ses tables d'abord.")
                               .arg(base, QLatin1String(attendue)));
    // Returned in name order, as the query sorts them.
    return tables;
}

void viderBaseAnnee(const QString& annee) {
    // Every base table is truncated, including those the seeder never writes.
    for (const QString& table : verifierBaseAnnee(annee))
        dm().execute(Connexion::Annee, QStringLiteral("TRUNCATE TABLE ") + TableAnnee(annee, table));
}

void ecrireEcole(const Ecole& e) {
    const QString& an = e.annee;
    const Identite& i = e.identite;

    // Configuration holds a single row with id 1: its last_num counters start at 0 and
    // heure_du_edt is "1".
    ecrireTable<Identite>(
        an, "configuration",
        {"id", "nom_fr", "nom_en", "devise_fr", "devise_en", "civilite_responsable", "nom_responsable",
         "prefixe_qualite_responsable", "qualite_responsable", "logo", "boite_postale", "telephone", "fax", "adresse",
         "localisation", "ville", "prefixe_region", "region", "region_en", "prefixe_departement", "departement",
         "departement_en", "prefixe_arrondissement", "arrondissement", "code_etablissement", "code_centre", "age_min",
         "age_max", "heure_du_edt", "suffixe_cp", "suffixe_cr", "suffixe_ap", "last_num_ap", "last_num_cp",
         "last_num_cr"},
        {i}, [](const Identite& x) {
            return QVariantList{1, x.nomFr, x.nomEn, x.deviseFr, x.deviseEn, x.civiliteResponsable, x.nomResponsable,
                                x.prefixeQualite, x.qualite, x.logo, x.boitePostale, x.telephone, x.fax, x.adresse,
                                x.localisation, x.ville, x.prefixeRegion, x.region, x.regionEn, x.prefixeDepartement,
                                x.departement, x.departementEn, x.prefixeArrondissement, x.arrondissement,
                                x.codeEtablissement, x.codeCentre, x.ageMin, x.ageMax, QStringLiteral("1"),
                                x.suffixeCp, x.suffixeCr, x.suffixeAp, 0, 0, 0};
        });
    ecrireTable<Parametre>(an, "parametres", {"nom", "valeur_text", "valeur_blob", "description", "type_param"},
                           e.parametres, [](const Parametre& p) {
                               // A parameter fills only one of valeur_text and valeur_blob; the
                               // empty one becomes NULL, and the logo parameter has only a blob.
                               return QVariantList{p.nom, ouNul(p.valeurText),
                                                   p.valeurBlob.isEmpty() ? QVariant() : QVariant(p.valeurBlob),
                                                   p.description, p.typeParam};
                           });

    ecrireTable<Langue>(an, "langue", {"id", "code", "libelle"}, e.langues,
                        [](const Langue& l) { return QVariantList{l.id, l.code, l.libelle}; });
    ecrireTable<Section>(an, "section", {"id", "code", "libelle", "id_langue"}, e.sections, [](const Section& s) {
        return QVariantList{s.id, s.code, s.libelle, s.idLangue};
    });
    ecrireTable<Examen>(an, "examens", {"num", "nom"}, e.examens,
                        [](const Examen& x) { return QVariantList{x.num, x.nom}; });
    ecrireTable<Serie>(an, "series", {"num", "nom"}, e.series, [](const Serie& s) { return QVariantList{s.num, s.nom}; });
    ecrireTable<ExamenSerie>(an, "examens_series", {"num_examen", "num_serie"}, e.examensSeries,
                             [](const ExamenSerie& x) { return QVariantList{x.numExamen, x.numSerie}; });
    ecrireTable<Niveau>(an, "niveau", {"code", "nom", "ordre", "id_section", "examen"}, e.niveaux,
                        [](const Niveau& n) { return QVariantList{n.code, n.nom, n.ordre, n.idSection, ouNul(n.examen)}; });
    ecrireTable<Salle>(an, "salle", {"id", "nom", "description", "capacite"}, e.salles,
                       [](const Salle& s) { return QVariantList{s.id, s.nom, s.description, s.capacite}; });
    ecrireTable<Classe>(an, "classe",
                        {"code", "lib", "niv", "id_langue", "serie", "min_coefficient", "effectif", "prof_titulaire",
                         "id_salle"},
                        e.classes, [](const Classe& c) {
                            // min_coefficient is always written as NULL.
                            return QVariantList{c.code, c.lib, c.niv, c.idLangue, ouNul(c.serie), QVariant(),
                                                c.effectif, ouNul(c.profTitulaire), ouNul(c.idSalle)};
                        });

    ecrireTable<Departement>(an, "departement", {"num", "nom", "animateur_pedagogique"}, e.departements,
                             [](const Departement& d) { return QVariantList{d.num, d.nom, ouNul(d.animateur)}; });
    ecrireTable<Fonction>(an, "fonction", {"id", "code", "nom", "description"}, e.fonctions,
                          [](const Fonction& f) { return QVariantList{f.id, f.code, f.nom, f.description}; });
    ecrireTable<Grade>(an, "grade", {"id", "code", "intitule", "volume_horaire_hebdomadaire"}, e.grades,
                       [](const Grade& g) { return QVariantList{g.id, g.code, g.intitule, g.volume}; });
    // Each staff member gives two rows: one in personne with typ "personnel", written first, then
    // one in personnel under the same mat.
    ecrireTable<Membre>(an, "personne", {"mat", "nom", "pnom", "nat", "tel", "adr", "typ"}, e.personnel,
                        [](const Membre& m) {
                            return QVariantList{m.mat, m.nom, m.pnom, m.nat, m.tel, m.adr, QStringLiteral("personnel")};
                        });
    ecrireTable<Membre>(
        an, "personnel",
        {"mat", "civilite", "stat", "spec", "dept", "cni", "id_fonction", "id_grade", "date_naissance", "diplome",
         "matricule_professionnel", "date_entree_administration", "date_nomination", "date_prise_service",
         "situation_matrimoniale", "niv"},
        e.personnel, [](const Membre& m) {
            return QVariantList{m.mat, m.civilite, m.stat, ouNul(m.spec), ouNul(m.dept), m.cni, m.idFonction,
                                m.idGrade, m.naissance, m.diplome, ouNul(m.matriculePro), m.entreeAdministration,
                                m.nomination, m.priseService, m.situation, m.niv};
        });

    ecrireTable<Lecon>(an, "lecon", {"code", "intitule", "id_departement"}, e.lecons,
                       [](const Lecon& l) { return QVariantList{l.code, l.intitule, ouNul(l.idDepartement)}; });
    ecrireTable<Allocation>(an, "classe_lecon",
                            {"id", "code_classe", "code_lecon", "matricule_enseignant", "volume_horaire_hebdomadaire",
                             "id_salle"},
                            e.allocations, [](const Allocation& a) {
                                return QVariantList{a.id, a.classe, a.lecon, a.enseignant, a.volume, ouNul(a.idSalle)};
                            });
    ecrireTable<Heure>(an, "heures", {"id", "debut", "fin", "pause"}, e.heures,
                       [](const Heure& h) { return QVariantList{h.id, h.debut, h.fin, drapeau(h.pause)}; });

    // Course days run from 1 (Lundi) to 7, hence the index jour - 1; a day outside 1..7 has no
    // name here.
    static const QStringList kJours = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
    ecrireTable<Cours>(an, "cours", {"id", "idheure", "jour", "id_salle", "valide"}, e.cours, [](const Cours& c) {
        return QVariantList{c.id, c.idHeure, kJours[c.jour - 1], c.idSalle, QStringLiteral("1")};
    });
    // A shared course lists several allocations and gives one link row for each: a is the
    // allocation id, b is the course id.
    QList<Lien> participations;
    for (const Cours& c : e.cours)
        for (int a : c.allocations)
            participations.append({a, c.id});
    ecrireTable<Lien>(an, "classe_lecon_cours", {"id_classe_lecon", "id_cours"}, participations,
                      [](const Lien& l) { return QVariantList{l.a, l.b}; });

    ecrireTable<Entree>(an, "enseignements",
                        {"id", "date", "debut", "fin", "matricule_enseignant", "nb_heures", "valide", "resume"},
                        e.entrees, [](const Entree& x) {
                            // nb_heures counts the courses the entry covers.
                            return QVariantList{x.id, x.date, x.debut, x.fin, x.enseignant, int(x.cours.size()),
                                                drapeau(x.valide), x.resume};
                        });
    // Gives one link row per course an entry covers: a is the entry id, b is the course id.
    QList<Lien> couverts;
    for (const Entree& x : e.entrees)
        for (int c : x.cours)
            couverts.append({x.id, c});
    ecrireTable<Lien>(an, "enseignements_cours", {"id_enseignement", "id_cours"}, couverts,
                      [](const Lien& l) { return QVariantList{l.a, l.b}; });

    // Classes Monday to Saturday, as the week's courses.
    ecrireTable<QVariantList>(an, "calendrier_scolaire", {"id", "premier_jour", "dernier_jour", "jours_de_classe"},
                              {{1, e.rentree, e.finDesCours, QStringLiteral("1111110")}},
                              [](const QVariantList& ligne) { return ligne; });
    ecrireTable<Conge>(an, "conges_scolaires", {"nom", "premier_jour", "dernier_jour", "nature"}, e.conges,
                       [](const Conge& c) { return QVariantList{c.nom, c.premier, c.dernier, c.nature}; });
    ecrireTable<Matiere>(an, "matiere", {"code", "lib"}, e.matieres,
                         [](const Matiere& m) { return QVariantList{m.code, m.lib}; });
    ecrireTable<ClasseMatiere>(an, "classe_matiere", {"classe", "matiere", "enseignant"}, e.classesMatieres,
                               [](const ClasseMatiere& c) { return QVariantList{c.classe, c.matiere, c.enseignant}; });
    ecrireTable<Eleve>(an, "eleve", {"matricule", "nom", "idclasse"}, e.eleves,
                       [](const Eleve& x) { return QVariantList{x.matricule, x.nom, x.classe}; });

    // Passwords: the server computes the digest inside the statement, as the
    // program does.
    ecrireTable<Utilisateur>(
        an, "utilisateur", {"login", "pass", "etat", "nom", "is_enseignant"}, e.utilisateurs,
        [](const Utilisateur& u) {
            // The password goes in as plain text; the expression set on column 1 makes the server
            // digest it.
            return QVariantList{u.login, u.motDePasse, QStringLiteral("1"), u.nom, drapeau(u.enseignant)};
        },
        [](InsertionParLots& insertion) { insertion.setExpression(1, HachageMotDePasse(QStringLiteral("?"))); });
    // Gives one row per user and right, so the administrator contributes every code of the
    // catalogue.
    QList<std::pair<QString, QString>> droits;
    for (const Utilisateur& u : e.utilisateurs)
        for (const QString& d : u.droits)
            droits.append({u.login, d});
    ecrireTable<std::pair<QString, QString>>(an, "droits", {"utilisateur", "droit"}, droits,
                                             [](const std::pair<QString, QString>& d) {
                                                 return QVariantList{d.first, d.second};
                                             });
}

void ecrireAnneesScolaires(const Ecole& courante, const Ecole& archive) {
    // Each year opens 21 days before its rentree; the archive year ends on the day the current
    // year opens.
    const QDate ouvertureCourante = courante.rentree.addDays(-21);
    const QDate ouvertureArchive = archive.rentree.addDays(-21);
    // Deactivating, deleting and inserting share one transaction, so they are committed together.
    TransactionGuard transaction;
    dm().execute(Connexion::Annee,
                 QStringLiteral("UPDATE `velmis`.`annee_scolaire` SET active = '0' WHERE active = '1'"));
    // Deleting both codes first lets a rerun replace these rows instead of duplicating them.
    dm().execute(Connexion::Annee,
                 QStringLiteral("DELETE FROM `velmis`.`annee_scolaire` WHERE code IN (:courante, :archive)"),
                 {{QStringLiteral("courante"), courante.annee}, {QStringLiteral("archive"), archive.annee}});
    InsertionParLots insertion(QStringLiteral("`velmis`.`annee_scolaire`"),
                               {"code", "active", "date_debut", "date_fin", "nom_etablissement"});
    insertion.ajouter({archive.annee, QStringLiteral("0"), ouvertureArchive, ouvertureCourante, archive.identite.nomFr});
    // The current year has no end date yet, so it is written as NULL.
    insertion.ajouter({courante.annee, QStringLiteral("1"), ouvertureCourante, QVariant(), courante.identite.nomFr});
    insertion.terminer();
    transaction.commit();
}

}  // namespace semis
