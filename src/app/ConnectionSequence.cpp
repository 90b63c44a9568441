#include "app/ConnectionSequence.h"

#include "data/APDataModule.h"
#include "data/AnneesScolaires.h"
#include "data/Cipher.h"
#include "data/YearDatabase.h"
#include "ui/DialogService.h"

#include <QFileInfo>

namespace {

const QString kConnexionImpossible = QStringLiteral(
    "Impossible de se connecter au serveur de base de données.\r\nParamètres de connexion incorrectes.\r\n\r\n");

// Connects and disconnects at once; shows the message and says false on failure.
bool testerConnexion(Connexion which, const Session& session, const QString& database) {
    TAPDataModule& dm = TAPDataModule::instance();
    dm.setParameters(which, session, database);
    try {
        dm.connectAndDisconnect(which);
        return true;
    } catch (const DbError& e) {
        dialogs().error(kConnexionImpossible + e.message());
        return false;
    }
}

// Reads the active year into the session; false after showing why not.
// Exactly one year may be active: none or several means the installation
// database was changed by hand, and guessing would open the wrong year.
bool lireAnneeActive(Session& session) {
    const SqlRows actives = TAPDataModule::instance().select(
        Connexion::Installation, QStringLiteral("SELECT code, active FROM annee_scolaire WHERE active = '1'"));
    if (actives.size() != 1) {
        dialogs().error(QStringLiteral(
            "Il y'a des incohérences au niveau de la base de données. Pour assurer un bon fonctionnement de votre "
            "application, vous devez contacter votre fournisseur"));
        return false;
    }
    const QString code = actives.first().text(QStringLiteral("code"));
    DefinirAnneeSession(session, code, code);
    return true;
}

}  // namespace

IssueDemarrage SequenceConnexion(Session& session, const std::function<bool()>& ouvrirAssistant) {
    const QString path = GetConfigFilePath();
    if (!QFileInfo::exists(path)) {
        dialogs().warning(QStringLiteral(
            "Vous devez untilier VELMIS Qor pour installer le serveur de base de données avant de poursuivre."));
        return IssueDemarrage::Terminer;
    }

    TAPDataModule& dm = TAPDataModule::instance();
    try {
        static_cast<ConnectionSettings&>(session) = ReadConnectionSettings(path, ProgramPassPhrase());
        dm.setTls(ReadTlsSettings());

        if (!testerConnexion(Connexion::Installation, session, session.BaseDeDonneesAP))
            return IssueDemarrage::Terminer;

        const SqlRows annees =
            dm.select(Connexion::Installation, QStringLiteral("SELECT COUNT(*) AS annees FROM annee_scolaire"));
        if (annees.first().integer(QStringLiteral("annees")) == 0) {
            if (!ouvrirAssistant())
                return IssueDemarrage::Terminer;
        } else if (!lireAnneeActive(session)) {
            return IssueDemarrage::Terminer;
        }
    } catch (const AppError& e) {
        // Left alone, the program would sit on its splash window with no way
        // forward: the message is shown and the program ends.
        dialogs().error(QStringLiteral("Une erreur est survenue: \r\n") + e.message());
        return IssueDemarrage::Terminer;
    }

    if (!testerConnexion(Connexion::Annee, session, session.BaseDeDonnees))
        return IssueDemarrage::Terminer;
    return IssueDemarrage::AfficherConnexion;
}
