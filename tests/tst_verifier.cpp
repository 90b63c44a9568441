// horalinea-verifier, run as on a workstation: nothing at fault on a sound
// school (the lesson-log fixture and the seeder's demo school); each kind of
// orphan or inconsistent row planted on a copy is found with its label and
// count; --reparer withdraws and suspends without deleting, in one
// transaction, with its journal row; bad usage ends with code 2.

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "data/APDataModule.h"
#include "data/YearDatabase.h"
#include "model/VerificationIntegrite.h"
#include "support/CahierDeTexte.h"
#include "support/OutilLigneDeCommande.h"
#include "support/PetiteEcole.h"
#include "support/Semeur.h"
#include "support/TestDatabase.h"

namespace {

// The seeder's demo school (current and archive) and the damaged copies.
const QString kDemo = QStringLiteral("2026/2027");
const QString kArchive = QStringLiteral("2025/2026");
const QString kAnnee = QStringLiteral("2030/2031");

const QStringList kTables = {"configuration", "utilisateur",
                             "droits",        "journal",
                             "langue",        "section",
                             "niveau",        "classe",
                             "salle",         "departement",
                             "fonction",      "grade",
                             "personne",      "personnel",
                             "photos",        "lecon",
                             "classe_lecon",  "heures",
                             "cours",         "classe_lecon_cours",
                             "enseignements", "enseignements_cours"};

TAPDataModule& dm() {
    return TAPDataModule::instance();
}

QString T(const char* table) {
    return petiteecole::T(kAnnee, table);
}

// Statements of a damage, run in the damaged year (bare table names).
void executer(const QStringList& sql) {
    testdb::exec(QStringLiteral("USE ") + IdentifiantBaseAnnee(kAnnee));
    for (const QString& s : sql)
        testdb::exec(s);
}

// The lesson-log fixture with what it leaves out: the school's identity,
// accounts (T1 a teacher, an administrator with rights), a photo.
void semerEcoleSaine() {
    testdb::clearYearTables(kAnnee, {"configuration", "utilisateur", "droits", "photos"});
    cahier::semer(kAnnee);
    cahier::ecrireJournal(kAnnee);
    executer({
        "INSERT INTO configuration (nom_fr) VALUES ('Lycée de test')",
        "INSERT INTO utilisateur (login, pass, etat, nom, is_enseignant) VALUES "
        "('T1', SHA1('T1'), '1', 'N''DIAYE Awa', '1'), ('T3', SHA1('T3'), '1', 'ÉBODÉ Jean', '1'), "
        "('admin', SHA1('secret'), '1', 'Administrateur', '0')",
        "INSERT INTO droits (utilisateur, droit) VALUES ('admin', 'GESTION_CLASSES'), ('T1', 'USR_IMPRESSION')",
        "INSERT INTO photos (matricule, photo) VALUES ('T1', NULL)",
    });
}

// Rows of every table of the damaged year, to show that nothing went.
QMap<QString, qlonglong> nombresDeLignes() {
    QMap<QString, qlonglong> n;
    for (const QString& t : kTables)
        n[t] = dm().select(Connexion::Annee, QStringLiteral("SELECT COUNT(*) AS n FROM ") + TableAnnee(kAnnee, t))
                   .first()
                   .id(QStringLiteral("n"));
    return n;
}

QStringList coursEnVigueur() {
    QStringList ids;
    for (const SqlRow& r : dm().select(Connexion::Annee, QStringLiteral("SELECT id FROM %1 WHERE valide = '1' "
                                                                        "ORDER BY id")
                                                             .arg(T("cours"))))
        ids.append(r.text(QStringLiteral("id")));
    return ids;
}

// The kinds the report names, "label" -> count (the lines that start a kind).
QMap<QString, int> sortesSignalees(const QString& texte) {
    static const QRegularExpression ligne(QStringLiteral("^(\\S.*) : (\\d+)$"), QRegularExpression::MultilineOption);
    QMap<QString, int> sortes;
    for (auto it = ligne.globalMatch(texte); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sortes[m.captured(1)] = m.captured(2).toInt();
    }
    return sortes;
}

// One damage per case, as deletes without guards, imports and hand edits
// leave them, with the kinds the report must name and their counts.
using Sortes = QMap<QString, int>;  // label -> count

struct Cas {
    const char* nom;
    QStringList degats;
    Sortes attendu;
};

QList<Cas> casPlantes() {
    using M = Sortes;
    return {
        {"cours sans lien",
         QStringList{"INSERT INTO cours (id, idheure, jour, id_salle, valide) "
                     "VALUES (30, 2, 'Jeudi', 1, '1')"},
         M{{"Cours sans classe", 1}}},
        // The class delete of old: allocations gone, courses and links left.
        {"classe supprimée avec ses attributions",
         QStringList{"DELETE FROM classe WHERE code = '6B'", "DELETE FROM classe_lecon WHERE code_classe = '6B'"},
         M{{"Cours sans classe", 1}, {"Liens classe-cours vers une attribution absente", 1}}},
        {"classe supprimée seule", QStringList{"DELETE FROM classe WHERE code = '6B'"},
         M{{"Cours sans classe", 1}, {"Attributions d'une classe inconnue", 1}}},
        {"salle supprimée", QStringList{"DELETE FROM salle WHERE id = 2"},
         M{{"Cours dans une salle inconnue", 2}, {"Attributions dans une salle inconnue", 2}}},
        {"créneau supprimé", QStringList{"DELETE FROM heures WHERE id = 4"},
         M{{"Cours sur un créneau horaire inconnu", 2}}},
        // "mardi " is Tuesday as a workstation may store it.
        {"jour inconnu",
         QStringList{"UPDATE cours SET jour = 'Lundy' WHERE id = 13", "UPDATE cours SET jour = 'mardi ' WHERE id = 17",
                     "UPDATE cours SET jour = 'Dimanchë' WHERE id = 16"},
         M{{"Cours en vigueur un jour inconnu", 1}}},
        {"créneau changé en pause", QStringList{"UPDATE heures SET pause = '1' WHERE id = 1"},
         M{{"Cours en vigueur sur une pause", 4}}},
        {"enseignant changé sur une seule classe d'un cours partagé",
         QStringList{"UPDATE classe_lecon SET matricule_enseignant = 'T3' WHERE id = 5"},
         M{{"Cours partagés par plusieurs enseignants ou plusieurs leçons", 1}}},
        {"lien vers un cours absent",
         QStringList{"INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES (1, 999)"},
         M{{"Liens classe-cours vers un cours absent", 1}}},
        {"cours du cahier supprimé",
         QStringList{"DELETE FROM cours WHERE id = 12", "DELETE FROM classe_lecon_cours WHERE id_cours = 12"},
         M{{"Entrées du cahier de texte liées à un cours absent", 1}}},
        {"lien vers une entrée absente",
         QStringList{"INSERT INTO enseignements_cours (id_enseignement, id_cours) VALUES (99, 13)"},
         M{{"Liens du cahier de texte vers une entrée absente", 1}}},
        {"entrée sans cours", QStringList{"DELETE FROM enseignements_cours WHERE id_enseignement = 3"},
         M{{"Entrées du cahier de texte sans cours", 1}}},
        // The staff delete of old: allocations, staff and person gone; the
        // courses, the lesson log and the account left.
        {"personnel supprimé",
         QStringList{"DELETE FROM classe_lecon WHERE matricule_enseignant = 'T3'",
                     "DELETE FROM personnel WHERE mat = 'T3'", "DELETE FROM personne WHERE mat = 'T3'"},
         M{{"Cours sans classe", 1},
           {"Liens classe-cours vers une attribution absente", 1},
           {"Entrées du cahier de texte d'un enseignant absent du personnel", 1},
           {"Comptes actifs d'enseignants absents du personnel", 1}}},
        {"leçon supprimée", QStringList{"DELETE FROM lecon WHERE code = 'HIST'"},
         M{{"Attributions d'une leçon inconnue", 1}}},
        // NULL as the marks import writes it, and a code nobody has.
        {"attributions sans enseignant connu",
         QStringList{"UPDATE classe_lecon SET matricule_enseignant = NULL WHERE id = 4",
                     "UPDATE classe_lecon SET matricule_enseignant = 'ZZ9' WHERE id = 2"},
         M{{"Attributions sans enseignant ou d'un enseignant absent du personnel", 2}}},
        {"niveau supprimé", QStringList{"DELETE FROM niveau WHERE code = '5E'"}, M{{"Classes d'un niveau inconnu", 1}}},
        {"classe sans langue", QStringList{"UPDATE classe SET id_langue = NULL WHERE code = '6_X'"},
         M{{"Classes d'une langue inconnue", 1}}},
        {"salle de classe absente",
         QStringList{"UPDATE classe SET id_salle = 9 WHERE code = '6A'",
                     "UPDATE classe SET id_salle = 3 WHERE code = '6B'"},
         M{{"Classes logées dans une salle inconnue", 1}}},
        {"titulaire absent",
         QStringList{"UPDATE classe SET prof_titulaire = 'ZZ9' WHERE code = '6B'",
                     "UPDATE classe SET prof_titulaire = '' WHERE code = '5A'"},
         M{{"Classes dont le professeur titulaire est absent du personnel", 1}}},
        {"section supprimée", QStringList{"DELETE FROM section"}, M{{"Niveaux d'une section inconnue", 2}}},
        {"département de leçon absent",
         QStringList{"UPDATE lecon SET id_departement = 9 WHERE code = 'PHYS'",
                     "UPDATE lecon SET id_departement = NULL WHERE code = 'HIST'"},
         M{{"Leçons d'un département inconnu", 1}}},
        {"personne supprimée seule", QStringList{"DELETE FROM personne WHERE mat = 'T4'"},
         M{{"Personnels sans fiche de personne", 1}}},
        {"grade absent",
         QStringList{"UPDATE personnel SET id_grade = 9 WHERE mat = 'T4'",
                     "UPDATE personnel SET dept = NULL WHERE mat = 'T2'"},
         M{{"Personnels d'un département, d'un grade ou d'une fonction inconnus", 1}}},
        {"animateur absent", QStringList{"UPDATE departement SET animateur_pedagogique = 'ZZ9' WHERE num = 2"},
         M{{"Départements dont l'animateur pédagogique est absent du personnel", 1}}},
        {"photo orpheline", QStringList{"INSERT INTO photos (matricule) VALUES ('ZZ9')"},
         M{{"Photos d'une personne inconnue", 1}}},
        // A suspended account and an administrator's own login are no fault.
        {"compte d'un enseignant parti",
         QStringList{"INSERT INTO utilisateur (login, pass, etat, nom, is_enseignant) VALUES "
                     "('ZZ9', SHA1('x'), '1', 'Parti', '1'), ('ZZ8', SHA1('x'), '0', 'Suspendu', '1'), "
                     "('secretariat', SHA1('x'), '1', 'Secrétariat', '0')"},
         M{{"Comptes actifs d'enseignants absents du personnel", 1}}},
        {"droits sans compte",
         QStringList{"INSERT INTO droits (utilisateur, droit) VALUES ('fantome', 'GESTION_CLASSES'), "
                     "('fantome', 'USR_IMPRESSION')"},
         M{{"Droits d'un compte inexistant", 2}}},
        {"fiche de l'établissement en double", QStringList{"INSERT INTO configuration (nom_fr) VALUES ('Copie')"},
         M{{"Fiche de l'établissement absente ou en double", 1}}},
        {"fiche de l'établissement absente", QStringList{"DELETE FROM configuration"},
         M{{"Fiche de l'établissement absente ou en double", 1}}},
    };
}

}  // namespace

class TestVerifier : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<OutilLigneDeCommande> m_outil;

    OutilLigneDeCommande::Sortie verifier(const QStringList& arguments, const QByteArray& entree = {}) const {
        return m_outil->lancer(QStringLiteral("horalinea-verifier"), arguments, entree);
    }

    // The installation's active year: the demo's, or the fixture's while a
    // repair runs (a repair writes, which only the active year allows).
    static void rendreActive(const QString& code) {
        testdb::exec(QStringLiteral("UPDATE velmis.annee_scolaire SET active = IF(code = '%1', '1', '0')").arg(code));
    }

    // --reparer on the fixture's year, by an account that may repair.
    OutilLigneDeCommande::Sortie reparer(const QString& login = QStringLiteral("reparateur"),
                                         const QByteArray& entree = "secret\n", bool active = true) const {
        // Not active: no year is, so that this one is an archive (after the
        // demo's active year it would be in preparation, open to changes).
        rendreActive(active ? kAnnee : QString());
        const OutilLigneDeCommande::Sortie s = verifier({"--login", login, "--annee", kAnnee, "--reparer"}, entree);
        rendreActive(kDemo);
        return s;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        testdb::recreateVelmis();
        for (const QString& annee : {kDemo, kArchive, kAnnee})
            testdb::recreateYear(annee);
        // The demo school as the demo seeds it.
        QString sortie;
        QVERIFY2(testdb::lancerSemeur({"--jour", "2026-12-13", "--annee", kDemo, "--archive", kArchive, "--taille",
                                       "demo", "--comptes", m_dir.filePath(QStringLiteral("comptes.txt"))},
                                      &sortie) == 0,
                 qPrintable(sortie));
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active) VALUES ('%1', '0')").arg(kAnnee));
        testdb::connectModule(kAnnee);
        m_outil = std::make_unique<OutilLigneDeCommande>();
    }

    // Other programs count on these years being absent (2030/2031 stands
    // for a year without its database at start-up).
    void cleanupTestCase() {
        for (const QString& annee : {kDemo, kArchive, kAnnee})
            testdb::dropYear(annee);
    }

    void init() {
        semerEcoleSaine();
        OutilLigneDeCommande::ajouterCompte(
            kAnnee, "reparateur", "secret", true,
            {"HORA_LINEA_PROGRAMMER_COURS", "USR_SUSPENSION_ACTIVATION", "CONSULTER_LES_ARCHIVES"});
    }

    void cleanup() { testdb::exec(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(T("refus_suspension"))); }

    // The active year by default, or the year named; nothing at fault on
    // either demo year nor on the lesson-log fixture, where a withdrawn
    // course that nothing reads (course 16) is no fault.
    void ecolesSaines() {
        const struct {
            QStringList arguments;
            QString annee;
        } cas[] = {{{}, kDemo}, {{"--annee", kArchive}, kArchive}, {{"--annee", kAnnee}, kAnnee}};
        for (const auto& c : cas) {
            const OutilLigneDeCommande::Sortie s = verifier(c.arguments);
            QVERIFY2(s.code == 0, qPrintable(s.texte + s.erreurs));
            QVERIFY(s.texte.startsWith(QStringLiteral("Vérification de l'année ") + c.annee + QLatin1Char('\n')));
            QVERIFY2(s.texte.contains(
                         QStringLiteral("Aucun problème trouvé (%1 contrôles).").arg(ControlesIntegrite().size())),
                     qPrintable(s.texte));
        }
        // --reparer on a sound school writes nothing.
        const QMap<QString, qlonglong> avant = nombresDeLignes();
        QCOMPARE(reparer().code, 0);
        QCOMPARE(nombresDeLignes(), avant);
    }

    void chaqueSortePlantee_data() {
        QTest::addColumn<QStringList>("degats");
        QTest::addColumn<Sortes>("attendu");
        for (const Cas& c : casPlantes())
            QTest::newRow(c.nom) << c.degats << c.attendu;
    }
    void chaqueSortePlantee() {
        QFETCH(QStringList, degats);
        QFETCH(Sortes, attendu);
        executer(degats);
        const QMap<QString, qlonglong> avant = nombresDeLignes();
        const OutilLigneDeCommande::Sortie s = verifier({"--annee", kAnnee});
        QVERIFY2(s.code == 1, qPrintable(s.texte + s.erreurs));
        QCOMPARE(sortesSignalees(s.texte), attendu);
        QCOMPARE(nombresDeLignes(), avant);
    }

    // Every kind of the checker has a planted case above.
    void chaqueSorteAUnCas() {
        QSet<QString> plantees;
        for (const Cas& c : casPlantes())
            for (auto it = c.attendu.cbegin(); it != c.attendu.cend(); ++it)
                plantees.insert(it.key());
        for (const ControleIntegrite& controle : ControlesIntegrite())
            QVERIFY2(plantees.contains(controle.libelle), qPrintable(controle.libelle));
    }

    // A line per row at fault, shown by key, with its details.
    void lignesMontrees() {
        executer({"DELETE FROM classe WHERE code = '6B'", "DELETE FROM classe_lecon WHERE code_classe = '6B'"});
        const OutilLigneDeCommande::Sortie s = verifier({"--annee", kAnnee});
        QVERIFY2(s.texte.contains(QStringLiteral("Cours sans classe : 1\n"
                                                 "    cours 18 (Mercredi, créneau 1, salle 2, en vigueur)\n")),
                 qPrintable(s.texte));
        QVERIFY2(s.texte.contains(QStringLiteral("    cours 18 (Mercredi, créneau 1, salle 2, en vigueur), "
                                                 "attribution 3\n")),
                 qPrintable(s.texte));
        QVERIFY(s.texte.endsWith(QStringLiteral("2 lignes à corriger (2 sortes).\n")));
    }

    // The class delete of old plus a staff member gone: the current courses
    // without class are withdrawn (the unlogged one stops counting, the
    // logged one stays for a human), the account suspended; every row
    // stays; one journal row names what changed.
    void reparerRetireSansSupprimer() {
        executer({"DELETE FROM classe WHERE code = '6B'", "DELETE FROM classe_lecon WHERE code_classe = '6B'",
                  // An unlogged course of 6B, next to course 18 that entry 4 covers.
                  "INSERT INTO cours (id, idheure, jour, id_salle, valide) VALUES (31, 2, 'Mercredi', 2, '1')",
                  "INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES (3, 31)",
                  "INSERT INTO utilisateur (login, pass, etat, nom, is_enseignant) VALUES "
                  "('ZZ9', SHA1('x'), '1', 'Parti', '1')",
                  "INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES (1, 999)"});
        const QMap<QString, qlonglong> avant = nombresDeLignes();

        const OutilLigneDeCommande::Sortie s = reparer();
        QCOMPARE(s.code, 1);
        QVERIFY2(s.texte.contains(QStringLiteral("Réparation :\n"
                                                 "  Cours sans classe : 2 cours retirés de l'emploi du temps\n"
                                                 "  Comptes actifs d'enseignants absents du personnel : "
                                                 "1 compte suspendu\n"
                                                 "  Noté au journal par reparateur.\n")),
                 qPrintable(s.texte));
        QVERIFY2(s.texte.contains(QStringLiteral("Reste à corriger à la main :\n"
                                                 "  Cours sans classe : 1 — ")),
                 qPrintable(s.texte));
        QVERIFY(s.texte.contains(QStringLiteral("  Liens classe-cours vers un cours absent : 1 — ")));
        QVERIFY(s.texte.contains(QStringLiteral("  Liens classe-cours vers une attribution absente : 1 — ")));

        // The repair's row, and the server's own for the suspended account.
        QMap<QString, qlonglong> apres = avant;
        apres[QStringLiteral("journal")] += 2;
        QCOMPARE(nombresDeLignes(), apres);
        QCOMPARE(coursEnVigueur(), (QStringList{"10", "11", "12", "13", "15", "17"}));
        QCOMPARE(dm().select(Connexion::Annee,
                             QStringLiteral("SELECT etat FROM %1 WHERE login = 'ZZ9'").arg(T("utilisateur")))
                     .first()
                     .text(QStringLiteral("etat")),
                 QStringLiteral("0"));
        const SqlRow journal =
            dm().select(Connexion::Annee,
                        QStringLiteral("SELECT utilisateur, libelle, operation, domaine FROM %1 ORDER BY numero DESC")
                            .arg(T("journal")))
                .first();
        QCOMPARE(journal.text("utilisateur"), QStringLiteral("reparateur"));
        QCOMPARE(journal.text("operation"), QStringLiteral("Modification"));
        QCOMPARE(journal.text("domaine"), QStringLiteral("Administration de la Base de donnees"));
        QVERIFY2(journal.text("libelle").startsWith(QStringLiteral("Vérification de l'intégrité de la base")),
                 qPrintable(journal.text("libelle")));
        QVERIFY2(journal.text("libelle").endsWith(
                     QStringLiteral(" : Cours sans classe : 2 cours retirés de l'emploi du temps (18, 31) ; "
                                    "Comptes actifs d'enseignants absents du personnel : 1 compte suspendu (ZZ9)")),
                 qPrintable(journal.text("libelle")));

        // A second pass has nothing left to withdraw and writes nothing.
        const OutilLigneDeCommande::Sortie encore = reparer();
        QCOMPARE(encore.code, 1);
        QVERIFY(encore.texte.contains(QStringLiteral("  Rien n'a pu être retiré.\n")));
        QCOMPARE(nombresDeLignes(), apres);
    }

    // Only what can be withdrawn: code 0 once repaired, and a plain check
    // afterwards finds nothing.
    void reparerJusquaZero() {
        executer({"UPDATE cours SET jour = 'Lundy' WHERE id = 13", "UPDATE heures SET pause = '1' WHERE id = 4",
                  "INSERT INTO cours (id, idheure, jour, id_salle, valide) VALUES (30, 2, 'Jeudi', 9, '1')",
                  "INSERT INTO classe_lecon_cours (id_classe_lecon, id_cours) VALUES (2, 30)"});
        const OutilLigneDeCommande::Sortie s = reparer();
        QVERIFY2(s.code == 0, qPrintable(s.texte + s.erreurs));
        QVERIFY(s.texte.endsWith(QStringLiteral("Plus aucun problème.\n")));
        // Courses 10 and 17 sit on slot 4; 10 and 17 are logged, so they
        // stay readable by the lesson log.
        QCOMPARE(coursEnVigueur(), (QStringList{"11", "12", "15", "18"}));
        QCOMPARE(verifier({"--annee", kAnnee}).code, 0);
    }

    // One transaction: the accounts' update failing after the courses'
    // leaves the courses current and writes no journal row.
    void reparerToutOuRien() {
        executer({"INSERT INTO cours (id, idheure, jour, id_salle, valide) VALUES (30, 2, 'Jeudi', 1, '1')",
                  "INSERT INTO utilisateur (login, pass, etat, nom, is_enseignant) VALUES "
                  "('ZZ9', SHA1('x'), '1', 'Parti', '1')"});
        testdb::exec(QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW "
                                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refus'")
                         .arg(T("refus_suspension"), T("utilisateur")));
        const QStringList cours = coursEnVigueur();
        const QMap<QString, qlonglong> avant = nombresDeLignes();
        const OutilLigneDeCommande::Sortie s = reparer();
        QCOMPARE(s.code, 2);
        QVERIFY2(s.erreurs.contains(QStringLiteral("Erreur : ")) && s.erreurs.contains(QStringLiteral("refus")),
                 qPrintable(s.erreurs));
        QVERIFY(cours.contains(QStringLiteral("30")));
        QCOMPARE(coursEnVigueur(), cours);
        QCOMPARE(nombresDeLignes(), avant);
    }

    // The check alone asks for no login; the repair logs in as the login
    // window does, needs the rights of the windows that withdraw courses and
    // suspend accounts, and the active year. A refusal changes nothing.
    void reparerRefuseLeCompte() {
        executer({"INSERT INTO utilisateur (login, pass, etat, nom, is_enseignant) VALUES "
                  "('ZZ9', SHA1('x'), '1', 'Parti', '1')"});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "planif", "secret", true,
                                            {"HORA_LINEA_PROGRAMMER_COURS", "CONSULTER_LES_ARCHIVES"});
        OutilLigneDeCommande::ajouterCompte(kAnnee, "suspendu", "secret", false,
                                            {"HORA_LINEA_PROGRAMMER_COURS", "USR_SUSPENSION_ACTIVATION"});
        const QMap<QString, qlonglong> avant = nombresDeLignes();
        const struct {
            QString login;
            QByteArray entree;
            bool active;
            QString message;
        } cas[] = {
            {"reparateur", "mauvais\n", true, "Nom d'utilisateur ou mot de passe incorrect..."},
            {"suspendu", "secret\n", true, "Votre compte n'est pas actif."},
            {"planif", "secret\n", true, "Vous n'êtes pas autorisé à suspendre des comptes."},
            {"reparateur", "secret\n", false,
             "L'année scolaire " + kAnnee + " n'est pas l'année active : rien n'y est enregistré."},
        };
        for (const auto& c : cas) {
            const OutilLigneDeCommande::Sortie s = reparer(c.login, c.entree, c.active);
            QVERIFY2(s.code == 2, qPrintable(c.login + " : " + s.erreurs));
            QVERIFY2(s.erreurs.contains("Erreur : " + c.message), qPrintable(c.login + " : " + s.erreurs));
            QVERIFY(!s.texte.contains("Réparation"));
        }
        QCOMPARE(nombresDeLignes(), avant);
        const OutilLigneDeCommande::Sortie sansLogin = verifier({"--annee", kAnnee, "--reparer"}, "secret\n");
        QCOMPARE(sansLogin.code, 2);
        QVERIFY2(sansLogin.erreurs.contains("Indiquez le login avec --login"), qPrintable(sansLogin.erreurs));
        QCOMPARE(verifier({"--annee", kAnnee}).code, 1);
        QCOMPARE(nombresDeLignes(), avant);
    }

    void usage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("option inconnue") << QStringList{"--reparez"} << "Erreur : option inconnue : reparez";
        QTest::newRow("mot de passe en argument")
            << QStringList{"--login", "reparateur", "--mot-de-passe", "secret", "--reparer"}
            << "Erreur : option inconnue : mot-de-passe";
        QTest::newRow("argument en trop") << QStringList{"2026/2027"} << "Erreur : argument inattendu : 2026/2027";
        QTest::newRow("année vide") << QStringList{"--annee", " "}
                                    << "Erreur : --annee attend une année scolaire, par exemple 2026/2027.";
        QTest::newRow("année sans valeur")
            << QStringList{"--annee"} << "Erreur : --annee attend une année scolaire, par exemple 2026/2027.";
        QTest::newRow("année inconnue") << QStringList{"--annee", "1999/2000"}
                                        << "Erreur : L'année scolaire « 1999/2000 » n'existe pas.";
    }
    void usage() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const OutilLigneDeCommande::Sortie s = verifier(arguments);
        QCOMPARE(s.code, 2);
        QVERIFY2(s.erreurs.startsWith(message), qPrintable(s.erreurs));
        QVERIFY(s.texte.isEmpty());
    }
};

QTEST_MAIN(TestVerifier)
#include "tst_verifier.moc"
