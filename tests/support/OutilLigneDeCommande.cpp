#include "support/OutilLigneDeCommande.h"

#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

OutilLigneDeCommande::OutilLigneDeCommande() {
    ConnectionSettings connexion = testdb::settings();
    connexion.BaseDeDonneesAP = QStringLiteral("velmis");
    if (!WriteConnectionSettings(m_dossier.filePath(QStringLiteral("config_velmis.ini")), connexion,
                                 ProgramPassPhrase()))
        QTest::qFail("le fichier de paramètres de connexion n'a pas pu être écrit", __FILE__, __LINE__);
    m_systeme = std::make_unique<testdb::ScopedEnv>("VELMIS_SYSTEM_DIR", m_dossier.path().toUtf8());
    m_plateforme = std::make_unique<testdb::ScopedEnv>("QT_QPA_PLATFORM", "offscreen");
}

OutilLigneDeCommande::~OutilLigneDeCommande() = default;

OutilLigneDeCommande::Sortie OutilLigneDeCommande::lancer(const QString& programme,
                                                          const QStringList& arguments) const {
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") + programme, arguments);
    Sortie s;
    if (!p.waitForFinished(60000))
        return s;
    s.texte = QString::fromUtf8(p.readAllStandardOutput());
    s.erreurs = QString::fromUtf8(p.readAllStandardError());
    s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}
