/*
 * Prepares a workstation for the command-line tools. The constructor writes a settings file into a
 * temporary folder and sets VELMIS_SYSTEM_DIR and offscreen drawing, held by ScopedEnv members for
 * the object's life. lancer then starts a tool from the build's src folder beside the test binary,
 * feeding and closing its standard input. ajouterCompte and marquerActive set the server state the
 * tool reads.
 */
#include "support/OutilLigneDeCommande.h"

#include "data/APDataModule.h"
#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "data/MotDePasse.h"
#include "data/YearDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

OutilLigneDeCommande::OutilLigneDeCommande() {
    ConnectionSettings connexion = testdb::settings();
    // The tool reaches the installation database named velmis.
    connexion.BaseDeDonneesAP = QStringLiteral("velmis");
    // Written with ProgramPassPhrase(); a failure is recorded but the object is still built.
    if (!WriteConnectionSettings(m_dossier.filePath(QStringLiteral("config_velmis.ini")), connexion,
                                 ProgramPassPhrase()))
        QTest::qFail("le fichier de paramètres de connexion n'a pas pu être écrit", __FILE__, __LINE__);
    // Set after the file exists; a started process inherits these variables.
    m_systeme = std::make_unique<testdb::ScopedEnv>("VELMIS_SYSTEM_DIR", m_dossier.path().toUtf8());
    m_plateforme = std::make_unique<testdb::ScopedEnv>("QT_QPA_PLATFORM", "offscreen");
}

OutilLigneDeCommande::~OutilLigneDeCommande() = default;

OutilLigneDeCommande::Sortie OutilLigneDeCommande::lancer(const QString& programme,
                                                          const QStringList& arguments,
                                                          const QByteArray& entree) const {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") + programme, arguments);
    // If the start failed nothing is written, yet the write channel is still closed below.
    if (p.waitForStarted(60000))
        p.write(entree);
    p.closeWriteChannel();
    Sortie s;
    // A tool still running after a minute leaves code -2 and empty texts.
    if (!p.waitForFinished(60000))
        return s;
    s.texte = QString::fromUtf8(p.readAllStandardOutput());
    s.erreurs = QString::fromUtf8(p.readAllStandardError());
    // A crash gives -1 whatever its exit code.
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

void OutilLigneDeCommande::ajouterCompte(const QString& annee, const QString& login, const QString& motDePasse,
                                         bool actif, const QStringList& droits) {
    // Accounts are written with the administrative account: the program's
    // may not.
    const QString utilisateurs = TableAnnee(annee, QStringLiteral("utilisateur"));
    const QString tableDroits = TableAnnee(annee, QStringLiteral("droits"));
    // Rights and account are removed first, so the same login can be written again.
    testdb::executer(QStringLiteral("DELETE FROM %1 WHERE utilisateur = ?").arg(tableDroits), {login});
    testdb::executer(QStringLiteral("DELETE FROM %1 WHERE login = ?").arg(utilisateurs), {login});
    // The hash expression is built around the placeholder, so the server hashes the bound
    // password; the login also serves as the name.
    testdb::executer(QStringLiteral("INSERT INTO %1 (login, pass, etat, nom, is_enseignant) VALUES (?, %2, ?, ?, '0')")
                         .arg(utilisateurs, HachageMotDePasse(QStringLiteral("?"))),
                     {login, motDePasse, actif ? QStringLiteral("1") : QStringLiteral("0"), login});
    for (const QString& droit : droits)
        testdb::executer(QStringLiteral("INSERT INTO %1 (utilisateur, droit) VALUES (?, ?)").arg(tableDroits),
                         {login, droit});
}

void OutilLigneDeCommande::marquerActive(const QString& annee, bool active) {
    // Runs on the installation connection, not the year one.
    TAPDataModule::instance().execute(
        Connexion::Installation, QStringLiteral("UPDATE velmis.annee_scolaire SET active = :active WHERE code = :code"),
        {{QStringLiteral("active"), active ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("code"), annee}});
}
