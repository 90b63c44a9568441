/*
 * Connects a command-line tool first to the installation database, then to one school year's
 * database, and copies the settings and the year into the current session. ConnecterOutil always
 * calls ConnecterInstallationOutil first, so the installation connection is set before the year is
 * chosen. Both configure the single TAPDataModule instance.
 */
#include "tools/commun/ConnexionOutil.h"

#include "data/APDataModule.h"
#include "data/AnneesScolaires.h"
#include "data/Cipher.h"
#include "data/ConnectionSettings.h"
#include "data/Session.h"
#include "data/YearDatabase.h"
#include "model/DonneesEmploiDuTemps.h"

#include <QFileInfo>

namespace {

QString anneeActive() {
    const QString code = CodeAnneeActive();
    // An empty code is reported as no single active year.
    if (code.isEmpty())
        throw AppError(QStringLiteral("Aucune année scolaire active unique dans la base de l'installation : "
                                      "indiquez l'année avec --annee."));
    return code;
}

}  // namespace

ConnectionSettings ConnecterInstallationOutil() {
    const QString chemin = GetConfigFilePath();
    // The file is checked first so its absence gets its own message.
    if (!QFileInfo::exists(chemin))
        throw AppError(QStringLiteral("Fichier de paramètres de connexion introuvable : %1").arg(chemin));
    const ConnectionSettings connexion = ReadConnectionSettings(chemin, ProgramPassPhrase());
    TAPDataModule& dm = TAPDataModule::instance();
    dm.setTls(ReadTlsSettings());
    dm.setParameters(Connexion::Installation, connexion, connexion.BaseDeDonneesAP);
    return connexion;
}

QString ConnecterOutil(const QString& anneeDemandee) {
    const ConnectionSettings connexion = ConnecterInstallationOutil();
    TAPDataModule& dm = TAPDataModule::instance();
    // With no year given, the active one is required. With a year given, the active code is still
    // read and may be empty. For example, asking for "2026/2027" while "2025/2026" is active gives
    // code "2026/2027" and actif "2025/2026".
    const QString actif = anneeDemandee.isEmpty() ? anneeActive() : CodeAnneeActive();
    const QString code = anneeDemandee.isEmpty() ? actif : anneeDemandee;
    BornesAnneeScolaire(code);  // an unknown year is named as such
    // Checked before it names a database.
    dm.setParameters(Connexion::Annee, connexion, IdentifiantBaseAnnee(code));
    // The session keeps the connection settings, as the program's does.
    static_cast<ConnectionSettings&>(Session::current()) = connexion;
    // Takes both the chosen and the active code, so the session knows which year it is in.
    DefinirAnneeSession(Session::current(), code, actif);
    return code;
}
