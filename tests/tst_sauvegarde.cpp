// Backups of the whole server and their restore: a rehearsal (backup, drop
// everything with the accounts' grants, restore, log in, every table's rows
// and checksum alike), the refusal to replace existing databases without
// --remplacer, files that are not complete backups refused before
// anything is dropped, a failed backup leaving no file, the option file's
// mode, the window and its menu right.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>

#include "admin/TFormSauvegarde.h"
#include "app/TAccueil.h"
#include "data/APDataModule.h"
#include "data/IniFile.h"
#include "data/VerificationLogin.h"
#include "data/YearDatabase.h"
#include "model/ClientMariaDB.h"
#include "model/FichierSauvegarde.h"
#include "support/Banc.h"
#include "support/OutilLigneDeCommande.h"
#include "support/PetiteEcole.h"
#include "support/TestDatabase.h"
#include "ui/ModalRunner.h"

#include <pwd.h>
#include <unistd.h>

namespace {

// The school year that initTestCase activates and seeds, and that cleanupTestCase drops.
const QString kAnnee = QStringLiteral("2031/2032");
// The year's database name, written with backticks in the raw SQL of these tests.
const QString kBase = QStringLiteral("bd_2031_2032");
// Qt shows the owner's bits twice: as the owner's and as the current user's.
constexpr QFileDevice::Permissions kProprietaireSeul =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
// An account that may only read, as the nightly backup should have.
const QString kCompteSauvegarde = QStringLiteral("sauvegarde_essai");
// The password holds a space, a double quote, a single quote and a hash. initTestCase escapes it
// for a SQL literal and optionFileMustBeOwnerOnly for a quoted option value, each in its own way.
const QString kMotDePasseSauvegarde = QStringLiteral("Sauvegarde-2031 \"'#");

// The server's administrator: the operating-system user through the test
// server's socket, as the scripts administer it.
QString socketDuServeur() {
    // The socket comes from the test server's connection.ini, key "socket" in its unnamed section.
    return IniFile::read(testdb::sourcePath(QStringLiteral("var/mariadb-test/connection.ini")))
        .value(QString(), QStringLiteral("socket"));
}
QString utilisateurSysteme() {
    // The effective user's login name, or "root" if getpwuid finds no entry. The server is
    // administered through the socket under this name.
    const passwd* p = ::getpwuid(::geteuid());
    return p ? QString::fromLocal8Bit(p->pw_name) : QStringLiteral("root");
}
QStringList compteAdministrateur() {
    // Command-line arguments that make the tool log in as that administrator over the socket.
    return {QStringLiteral("--socket"), socketDuServeur(), QStringLiteral("--utilisateur"), utilisateurSysteme()};
}
ClientMariaDB administrateur() {
    // A client built from the socket and the user name only, with its other settings left empty.
    return ClientMariaDB({{}, {}, socketDuServeur(), utilisateurSysteme(), {}, {}});
}

// The school's databases on the server.
QStringList basesDeLEcole() {
    QStringList bases;
    // Lists velmis, horalinea_securite and every bd_ database, in sorted order. The underscore is
    // escaped because LIKE treats a bare _ as any character.
    for (const QStringList& l : administrateur().lignes(QStringLiteral(
             "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME IN ('velmis', "
             "'horalinea_securite') OR SCHEMA_NAME LIKE 'bd\\_%' ORDER BY 1")))
        bases << l.value(0);
    return bases;
}

// Every table of `bases` with its row count and checksum.
QMap<QString, QString> etat(const QStringList& bases) {
    // A snapshot of tables, not views. It holds CHECKSUM TABLE's value keyed by its "base.table"
    // name, and the row count under "`base`.`table` lignes". Two snapshots compare equal only when
    // every table keeps both its content and its count.
    const ClientMariaDB client = administrateur();
    QStringList tables;
    for (const QString& base : bases)
        for (const QStringList& l : client.lignes(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                                                                 "TABLE_SCHEMA = '%1' AND TABLE_TYPE = 'BASE TABLE'")
                                                      .arg(base)))
            tables << QStringLiteral("`%1`.`%2`").arg(base, l.value(0));
    QMap<QString, QString> resultat;
    for (const QStringList& l : client.lignes(QStringLiteral("CHECKSUM TABLE ") + tables.join(QStringLiteral(", "))))
        resultat[l.value(0)] = l.value(1);
    QStringList comptes;
    for (const QString& t : tables)
        comptes << QStringLiteral("SELECT '%1', COUNT(*) FROM %1").arg(t);
    // All counts come from one UNION ALL query, each row tagged with its table's name.
    for (const QStringList& l : client.lignes(comptes.join(QStringLiteral(" UNION ALL "))))
        resultat[l.value(0) + QStringLiteral(" lignes")] = l.value(1);
    return resultat;
}

QStringList fichiersDe(const QString& dossier) {
    // Hidden files are listed too, so no leftover of an interrupted write escapes the folder
    // checks.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace

class TestSauvegarde : public Banc {
    Q_OBJECT
public:
    TestSauvegarde() : Banc(kAnnee) {}

private:
    // A single folder serves all tests; init empties it before each one.
    QTemporaryDir m_dossier;
    // Created in initTestCase after the seeding, and released in cleanupTestCase before the year
    // is dropped.
    std::unique_ptr<OutilLigneDeCommande> m_outil;

    // Runs the backup tool. By default stdin is a single newline, an empty answer for any prompt;
    // tests that log in by password give their own input.
    OutilLigneDeCommande::Sortie lancer(const QStringList& arguments, const QByteArray& entree = "\n") {
        return m_outil->lancer(QStringLiteral("horalinea-sauvegarde"), arguments, entree);
    }
    // A backup by the administrator into the test's folder; its path.
    QString sauvegarder() {
        // Returns the path from the line "Sauvegarde écrite : <path> (…)": the text after the
        // prefix, up to " (". On a non-zero exit it logs stderr and returns an empty string, which
        // callers check.
        const auto s = lancer(QStringList{QStringLiteral("--dossier"), m_dossier.path()} + compteAdministrateur());
        if (s.code != 0)
            qWarning("%s", qPrintable(s.erreurs));
        const QString prefixe = QStringLiteral("Sauvegarde écrite : ");
        return s.code == 0 && s.texte.startsWith(prefixe) ? s.texte.mid(prefixe.size()).section(QStringLiteral(" ("), 0, 0)
                                                          : QString();
    }
    static qlonglong marques() {
        // Counts the marker room that restoreOverExistingDatabases adds after its backup. It is 1
        // while the marker is in place and 0 once a restore has replaced the year.
        return testdb::scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`.salle WHERE nom = 'Salle ajoutée après'").arg(kBase))
            .toLongLong();
    }

private slots:
    void initTestCase() {
        ouvrirAnnee(kAnnee);
        // Marks the year as active in velmis.
        testdb::exec(QStringLiteral("INSERT INTO velmis.annee_scolaire (code, active) VALUES ('%1', '1')").arg(kAnnee));
        petiteecole::semer(kAnnee);
        // The account and right that restoreRehearsal logs in with after the restore, to prove the
        // accounts came back.
        OutilLigneDeCommande::ajouterCompte(kAnnee, QStringLiteral("censeur"), QStringLiteral("censeur-2031"), true,
                                            {QStringLiteral("SAUVEGARDE_RESTAURATION")});
        // A picture with every byte value: blobs must come back whole.
        QByteArray image;
        // Bytes 0 to 255 in order, bound as a parameter rather than written into the SQL text.
        for (int i = 0; i < 256; ++i)
            image.append(char(i));
        testdb::executer(QStringLiteral("INSERT INTO `%1`.photos (matricule, photo) VALUES ('T1', ?)").arg(kBase), {image});
        m_outil = std::make_unique<OutilLigneDeCommande>();
        QString motDePasse = kMotDePasseSauvegarde;
        // Backslashes are doubled and single quotes doubled, so the password can sit inside the
        // single-quoted IDENTIFIED BY literal.
        motDePasse.replace("\\", "\\\\").replace("'", "''");
        administrateur().executer(QStringLiteral("CREATE OR REPLACE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2';\n"
                                                 "GRANT SELECT, SHOW VIEW, TRIGGER, LOCK TABLES ON *.* TO '%1'@'127.0.0.1';\n")
                                      .arg(kCompteSauvegarde, motDePasse)
                                      .toUtf8());
    }
    void cleanupTestCase() {
        administrateur().executer(QStringLiteral("DROP USER IF EXISTS '%1'@'127.0.0.1';\n").arg(kCompteSauvegarde).toUtf8());
        m_outil.reset();
        testdb::dropYear(kAnnee);
    }
    void init() {
        // Empties the shared folder, so each test's file counts start at zero.
        for (const QString& f : fichiersDe(m_dossier.path()))
            QFile::remove(m_dossier.filePath(f));
    }

    // Backup, then the server as a new one: the school's databases dropped
    // with the program's accounts and the procedures' definer (their grants
    // live in mysql.*, which no dump of the school carries). The restore
    // makes them again: the program logs in and every table is as it was.
    void restoreRehearsal() {
        // All three kinds of school database must exist first, so the drop and restore below cover
        // each of them.
        const QStringList bases = basesDeLEcole();
        QVERIFY(bases.contains(kBase) && bases.contains("velmis") && bases.contains("horalinea_securite"));
        const QMap<QString, QString> avant = etat(bases);
        const QString fichier = sauvegarder();
        QVERIFY(!fichier.isEmpty());
        // The backup is readable and writable by its owner only. Its name carries the date and a
        // six-digit time, and it is the only file left in the folder.
        QCOMPARE(QFileInfo(fichier).permissions(), kProprietaireSeul);
        QVERIFY(QFileInfo(fichier).fileName().contains(QRegularExpression("^horalinea-\\d{4}-\\d\\d-\\d\\d-\\d{6}\\.sql$")));
        QCOMPARE(fichiersDe(m_dossier.path()), QStringList{QFileInfo(fichier).fileName()});

        // The program's own connections are closed before their databases and accounts are
        // dropped.
        TAPDataModule::instance().close(Connexion::Annee);
        TAPDataModule::instance().close(Connexion::Installation);
        QByteArray suppression;
        for (const QString& b : bases)
            suppression += "DROP DATABASE `" + b.toUtf8() + "`;\n";
        // The program's accounts are dropped as well, so the restore has to recreate them and
        // their grants.
        suppression += "DROP USER IF EXISTS 'horalinea'@'localhost', 'horalinea'@'127.0.0.1', "
                       "'horalinea_securite'@'localhost';\n";
        administrateur().executer(suppression);
        QVERIFY(basesDeLEcole().isEmpty());

        const auto s = lancer(QStringList{QStringLiteral("--restaurer"), fichier, QStringLiteral("--dossier"),
                                          m_dossier.path()} +
                              compteAdministrateur());
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        // The restore reports the accounts whose grants it re-created, and every table matches the
        // snapshot taken before the backup.
        QVERIFY2(s.texte.contains("Droits rétablis pour : horalinea@127.0.0.1, horalinea@localhost"), qPrintable(s.texte));
        QCOMPARE(etat(bases), avant);

        // Logging in through the program proves the restored accounts, passwords and rights work.
        // Reading the pass column must still fail for the program's account.
        testdb::openSession(kAnnee);
        const ResultatLogin login = VerifierLogin(kAnnee, QStringLiteral("censeur"), QStringLiteral("censeur-2031"));
        QVERIFY2(login.issue == IssueLogin::Acceptee, qPrintable(login.message));
        QCOMPARE(login.droits, QStringList{"SAUVEGARDE_RESTAURATION"});
        // The program's account has its rows and still not the digests.
        QCOMPARE(TAPDataModule::instance().select(Connexion::Annee, "SELECT nom FROM salle WHERE id = 2").first().text("nom"),
                 QStringLiteral("Labo Chimie"));
        QVERIFY_THROWS_EXCEPTION(DbError, TAPDataModule::instance().select(Connexion::Annee, "SELECT pass FROM utilisateur"));
    }

    // Over existing databases: refused by name unless --remplacer, which
    // first backs up what it replaces.
    void restoreOverExistingDatabases() {
        const QString fichier = sauvegarder();
        QVERIFY(!fichier.isEmpty());
        // The marker is added after the backup, and a year absent from the backup is created. Both
        // tell what a restore replaces from what it leaves alone.
        testdb::exec(QStringLiteral("INSERT INTO `%1`.salle (nom, capacite) VALUES ('Salle ajoutée après', 30)").arg(kBase));
        testdb::recreateYear(QStringLiteral("2032/2033"));
        const auto anneeSuivante = qScopeGuard([] { testdb::dropYear(QStringLiteral("2032/2033")); });

        const QStringList restaurer{QStringLiteral("--restaurer"), fichier, QStringLiteral("--dossier"), m_dossier.path()};
        // Without --remplacer the tool exits with 1, names the existing databases and the option,
        // changes nothing (the marker stays) and writes no file.
        const auto refus = lancer(restaurer + compteAdministrateur());
        QCOMPARE(refus.code, 1);
        QVERIFY2(refus.erreurs.contains(QStringLiteral("Ces bases existent déjà sur le serveur : velmis, ")) &&
                     refus.erreurs.contains(kBase) && refus.erreurs.contains("--remplacer"),
                 qPrintable(refus.erreurs));
        QCOMPARE(marques(), 1);
        QCOMPARE(fichiersDe(m_dossier.path()).size(), 1);

        // With --remplacer the marker goes away. The year made after the backup is kept, and named
        // on stderr.
        const auto s = lancer(restaurer + QStringList{QStringLiteral("--remplacer")} + compteAdministrateur());
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QCOMPARE(marques(), 0);
        // The year made after the backup is kept, and named.
        QVERIFY2(s.erreurs.contains("Ces bases du serveur ne sont pas dans la sauvegarde et restent telles quelles : "
                                    "bd_2032_2033."),
                 qPrintable(s.erreurs));
        // The folder now holds the backup and a copy taken before restoring; the copy is whichever
        // name differs from the backup's.
        const QList<QFileInfo> copies = fichier_sauvegarde::dansLeDossier(m_dossier.path());
        QCOMPARE(copies.size(), 2);
        const QFileInfo avantRestauration = copies.first().fileName() == QFileInfo(fichier).fileName() ? copies.last() : copies.first();
        QVERIFY(avantRestauration.fileName().startsWith(fichier_sauvegarde::kPrefixeAvantRestauration));
        QCOMPARE(avantRestauration.permissions(), kProprietaireSeul);
        QFile copie(avantRestauration.absoluteFilePath());
        QVERIFY(copie.open(QIODevice::ReadOnly));
        // The pre-restore copy holds the marker, so it captured the state the restore replaced.
        QVERIFY(copie.readAll().contains("Salle ajoutée après"));
    }

    // A file is checked before anything is dropped.
    void filesThatAreNotCompleteBackupsAreRefused_data() {
        // Three kinds of bad file: unrelated SQL, a header naming a database outside the school,
        // and a real backup cut short.
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("message");
        QTest::newRow("autre SQL") << QByteArray("DROP DATABASE velmis;\n") << "n'est pas une sauvegarde Horalinea";
        QTest::newRow("base étrangère")
            << QByteArray("-- Sauvegarde Horalinea (format 1)\n-- Date : 2031-01-01T00:00:00\n-- Bases : velmis mysql\n"
                          "\n-- Fin de la sauvegarde Horalinea\n")
            << "en-tête de sauvegarde Horalinea illisible";
        // An empty content asks the test to build the truncated file from a real backup.
        QTest::newRow("coupée") << QByteArray() << "est incomplet";
    }
    void filesThatAreNotCompleteBackupsAreRefused() {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, message);
        // Takes a real backup, drops its last 200 bytes, then removes the original so essai.sql is
        // the only file left.
        if (contenu.isEmpty()) {
            QFile entier(sauvegarder());
            QVERIFY(entier.open(QIODevice::ReadOnly));
            contenu = entier.readAll();
            contenu.chop(200);
            entier.close();
            entier.remove();
        }
        const QString chemin = m_dossier.filePath("essai.sql");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        // Even with --remplacer the file is refused (exit 1, with the reason and "rien n'a été
        // modifié"). The school's database stays, and no pre-restore copy is written.
        const auto s = lancer(QStringList{QStringLiteral("--restaurer"), chemin, QStringLiteral("--remplacer"),
                                          QStringLiteral("--dossier"), m_dossier.path()} +
                              compteAdministrateur());
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.contains(message) && s.erreurs.contains("rien n'a été modifié"), qPrintable(s.erreurs));
        QVERIFY(basesDeLEcole().contains(kBase));
        QCOMPARE(fichiersDe(m_dossier.path()), QStringList{"essai.sql"});
    }

    // A wrong password: a French message, no file under any name, and the
    // password nowhere in the output.
    void failedBackupLeavesNoFile() {
        const ConnectionSettings admin = testdb::adminSettings();
        // Logs in over TCP as the server's administrator, giving a wrong password on stdin.
        const auto s = lancer({QStringLiteral("--dossier"), m_dossier.path(), QStringLiteral("--serveur"), admin.Serveur,
                               QStringLiteral("--port"), admin.Port, QStringLiteral("--utilisateur"), admin.Utilisateur},
                              "mot-de-passe-faux\n");
        QCOMPARE(s.code, 1);
        QVERIFY2(s.erreurs.startsWith(QStringLiteral("La sauvegarde a échoué : le serveur a refusé le compte « %1 » : "
                                                     "vérifiez le login et le mot de passe.")
                                          .arg(admin.Utilisateur)),
                 qPrintable(s.erreurs));
        // The wrong password appears in neither stdout nor stderr, and the folder stays empty.
        QVERIFY(!(s.erreurs + s.texte).contains("mot-de-passe-faux"));
        QVERIFY(fichiersDe(m_dossier.path()).isEmpty());
    }

    // For cron: the password in a client option file, refused unless only
    // its owner may read it.
    void optionFileMustBeOwnerOnly() {
        const ConnectionSettings admin = testdb::adminSettings();
        // The option file lives in the tool's own folder, outside the backup folder.
        const QString options = m_outil->chemin("sauvegarde.cnf");
        QFile f(options);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString echappe = kMotDePasseSauvegarde;
        // Backslashes are escaped before double quotes. The other order would double the
        // backslashes that the quote escaping had just added.
        echappe.replace("\\", "\\\\").replace("\"", "\\\"");
        f.write("[client]\nuser=" + kCompteSauvegarde.toUtf8() + "\npassword=\"" + echappe.toUtf8() + "\"\n");
        f.close();
        const QStringList arguments{QStringLiteral("--dossier"), m_dossier.path(), QStringLiteral("--serveur"),
                                    admin.Serveur, QStringLiteral("--port"), admin.Port,
                                    QStringLiteral("--fichier-options"), options};

        // With group and other read bits set, the tool refuses before backing up, names "chmod
        // 600" and writes nothing. The password comes from the file, so stdin is empty.
        QVERIFY(f.setPermissions(kProprietaireSeul | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const auto refus = lancer(arguments, {});
        QCOMPARE(refus.code, 1);
        QVERIFY2(refus.erreurs.contains("chmod 600"), qPrintable(refus.erreurs));
        QVERIFY(fichiersDe(m_dossier.path()).isEmpty());

        // Once the file is back to owner-only, the same command succeeds and writes one backup.
        QVERIFY(f.setPermissions(kProprietaireSeul));
        const auto s = lancer(arguments, {});
        QVERIFY2(s.code == 0, qPrintable(s.erreurs));
        QCOMPARE(fichier_sauvegarde::dansLeDossier(m_dossier.path()).size(), 1);
    }

    // --jours removes only backups older than that, never other files.
    void oldBackupsAreRemovedByAge() {
        // With a fixed 10 March 02:00 clock and 7 days, the 9 March backup stays and the 2 March
        // one goes. The pre-restore copy dated 1 February goes too. A name without a date or with
        // another prefix is never touched.
        const QDateTime maintenant(QDate(2031, 3, 10), QTime(2, 0));
        for (const QString& nom : {QStringLiteral("horalinea-2031-03-09-020000.sql"), QStringLiteral("horalinea-2031-03-02-020000.sql"),
                                   QStringLiteral("horalinea-avant-restauration-2031-02-01-101500.sql"),
                                   QStringLiteral("horalinea-notes.sql"), QStringLiteral("autre-2031-01-01-020000.sql")}) {
            QFile f(m_dossier.filePath(nom));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(fichier_sauvegarde::supprimerAnciennes(m_dossier.path(), 7, maintenant),
                 (QStringList{"horalinea-2031-03-02-020000.sql", "horalinea-avant-restauration-2031-02-01-101500.sql"}));
        QCOMPARE(fichiersDe(m_dossier.path()),
                 (QStringList{"autre-2031-01-01-020000.sql", "horalinea-2031-03-09-020000.sql", "horalinea-notes.sql"}));
    }

    // The menu entry follows the right; the window backs up with the
    // progress shown, lists the file, and names what a restore replaces
    // before doing anything.
    void windowFollowsTheRightAndBacksUp() {
        // Runs once without the backup right and once with it.
        for (const bool detenu : {false, true}) {
            debuter(detenu ? QStringList{"SAUVEGARDE_RESTAURATION"} : QStringList{"JOURNAL_CONSULTATION"});
            TAccueil accueil;
            accueil.AppliquerReglesMenus();
            // The entry and its parent menu are shown only with the right.
            QCOMPARE(accueil.entree("MenuAdministrationSauvegarde")->isVisible(), detenu);
            QCOMPARE(accueil.entree("MenuAdministration")->isVisible(), detenu);
            if (detenu) {
                QString ouverte;
                // Captures the class and title of the window the menu entry opens, then closes it.
                setModalHandler([&](QDialog& d) {
                    ouverte = QString::fromLatin1(d.metaObject()->className()) + ": " + d.windowTitle();
                    return int(QDialog::Rejected);
                });
                accueil.entree("MenuAdministrationSauvegarde")->trigger();
                QCOMPARE(ouverte, QStringLiteral("TFormSauvegarde: VELMIS Horalinea 2019 - Sauvegarde et restauration "
                                                 "de la base de données"));
            }
            // Each pass ends by tidying up, so the second debuter starts clean.
            ranger();
        }

        debuter({"SAUVEGARDE_RESTAURATION"});
        const ConnectionSettings admin = testdb::adminSettings();
        TFormSauvegarde fenetre;
        fenetre.EditServeur->setText(admin.Serveur);
        fenetre.EditPort->setText(admin.Port);
        fenetre.EditDossier->setText(m_dossier.path());
        // Without an account the window only warns, before any backup is attempted.
        fenetre.BitBtnSauvegarderClick();
        QCOMPARE(boxes().take(), (QList<ScriptedDialogs::Box>{
                                     {"warning", "Veuillez saisir le login du compte du serveur."}}));
        // With the read-only account the backup finishes with an information box, a full progress
        // bar and one row listing the new file in column 1.
        fenetre.EditCompte->setText(kCompteSauvegarde);
        fenetre.EditMotDePasse->setText(kMotDePasseSauvegarde);
        fenetre.BitBtnSauvegarderClick();
        const QList<ScriptedDialogs::Box> vues = boxes().take();
        QCOMPARE(vues.size(), 1);
        QVERIFY2(vues.first().kind == "information" && vues.first().text.startsWith("La sauvegarde est terminée."),
                 qPrintable(vues.first().text));
        QCOMPARE(fenetre.BarreAvancement->value(), 100);
        QCOMPARE(fenetre.GrilleSauvegardes->rowCount(), 1);
        QVERIFY(fenetre.GrilleSauvegardes->item(0, 1)->text().startsWith("horalinea-"));

        // Answers no to the restore question. The question lists the databases it would replace,
        // and afterwards the folder still holds the single backup, so nothing was done.
        boxes().answers.enqueue(false);
        fenetre.BitBtnRestaurerClick();
        const QList<ScriptedDialogs::Box> question = boxes().take();
        QCOMPARE(question.size(), 1);
        QCOMPARE(question.first().kind, QStringLiteral("yesno"));
        QVERIFY2(question.first().text.contains("Ces bases seront remplacées : velmis, ") &&
                     question.first().text.contains(kBase) && question.first().text.contains("horalinea_securite"),
                 qPrintable(question.first().text));
        QCOMPARE(fichiersDe(m_dossier.path()).size(), 1);
    }
};

// Generates main() for running TestSauvegarde.
QTEST_MAIN(TestSauvegarde)
#include "tst_sauvegarde.moc"
