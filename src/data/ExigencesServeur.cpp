/*
 * Checks a server setting and turns a failed connection into advice. RefusCasseDesTables asks the
 * server for lower_case_table_names over the given connection and returns either nothing or the
 * refusal. ExpliquerEchecConnexion maps the DbError's server code to a sentence naming the value
 * to check, then appends the server's own message. Neither keeps state: the first needs a working
 * connection, the second only the error and the values that were tried.
 */
#include "data/ExigencesServeur.h"

QString RefusCasseDesTables(Connexion which) {
    // A SELECT of a server variable yields exactly one row, and first() below relies on that.
    const SqlRows rows =
        TAPDataModule::instance().select(which, QStringLiteral("SELECT @@lower_case_table_names AS casse"));
    // 1 stores names in lower case, 2 compares them so: both reach
    // `configuration` when a statement says `CONFIGURATION`.
    if (rows.first().integer(QStringLiteral("casse")) != 0)
        return {};
    return QStringLiteral(
        "Le serveur de base de données distingue les majuscules des minuscules dans les noms de tables "
        "(lower_case_table_names = 0) : le programme ne peut pas fonctionner avec lui.\r\n"
        "Ajoutez la ligne « lower_case_table_names = 1 » à la section [mysqld] de la configuration du serveur "
        "(sous Debian : /etc/mysql/mariadb.conf.d/50-server.cnf), redémarrez-le, puis relancez le programme. "
        "Avec MySQL 8, ce réglage se choisit à la création du serveur (avant sa première mise en route).");
}

QString ExpliquerEchecConnexion(const DbError& erreur, const ConnectionSettings& s, const QString& base) {
    QString cause;
    switch (erreur.serverCode()) {
    // %1 appears twice and arg() fills both places: for the account prof the text reads « prof »@«
    // adresse du poste ».
    case 1045:  // access denied for user
        cause = QStringLiteral("Le serveur refuse le compte « %1 » avec ce mot de passe : vérifiez le mot de passe, "
                               "et que le compte existe pour l'adresse de ce poste (« %1 »@« adresse du poste »).")
                    .arg(s.Utilisateur);
        break;
    case 1130:  // host not allowed
        cause = QStringLiteral("Le serveur n'accepte aucun compte « %1 » depuis ce poste : créez le compte pour "
                               "l'adresse de ce poste (« %1 »@« adresse du poste »).")
                    .arg(s.Utilisateur);
        break;
    case 1044:  // no right on the database
        cause = QStringLiteral("Le compte « %1 » n'a pas accès à la base « %2 » : accordez-lui ses droits "
                               "(tools/mettre-a-niveau-serveur.sh).")
                    .arg(s.Utilisateur, base);
        break;
    case 1049:  // unknown database
        cause = QStringLiteral("La base « %1 » n'existe pas sur le serveur %2 : créez-la (db/velmis.sql).")
                    .arg(base, s.Serveur);
        break;
    case 2005:  // unknown host
        cause = QStringLiteral("Le nom du serveur « %1 » est inconnu de ce poste : vérifiez --serveur.").arg(s.Serveur);
        break;
    case 2002:
    case 2003:  // nothing listening, or a firewall
        cause = QStringLiteral("Aucun serveur ne répond sur %1, port %2 : vérifiez le nom et le port, que le serveur "
                               "est démarré, qu'il écoute le réseau (bind-address) et que le pare-feu laisse passer "
                               "le port.")
                    .arg(s.Serveur, s.Port);
        break;
    // Any other code, including 0 when the DbError carried none, gets the generic sentence with
    // server and port.
    default:
        cause = QStringLiteral("La connexion au serveur %1, port %2, a échoué.").arg(s.Serveur, s.Port);
        break;
    }
    // The server's message is trimmed and put on its own line after the cause, in parentheses.
    return cause + QStringLiteral("\r\n(Réponse du serveur : %1)").arg(erreur.message().trimmed());
}
