/*
 * Sends every account and rights change to a stored procedure of the security database, on the
 * year connection. Arguments are bound by position, and the answers are read back from session
 * variables. AppelerProcedureSansRefus runs the CALL and then a SELECT of those variables;
 * AppelerProcedure adds the refusal check. Each function in comptes passes the current session
 * token as the first argument, except installerAdministrateur, which passes the year instead.
 * VerifierDroitsDuCompte checks the account's own grants, remembering in a static set each base
 * that passed. fermerSession clears the shared token.
 */
#include "data/ComptesServeur.h"

#include "data/APDataModule.h"
#include "data/Session.h"

#include <QSet>

namespace {

// What the server answers when a procedure, its database or the right to
// run it is missing: the server was not upgraded.
bool ServeurNonMisANiveau(int code) {
    return code == 1305 || code == 1370 || code == 1049 || code == 1044 || code == 1142;
}

QString TexteMiseANiveau(const QString& quoi) {
    return QStringLiteral("Le serveur de base de données n'est pas à jour : %1. Un administrateur du serveur doit "
                          "exécuter tools/mettre-a-niveau-serveur.sh (voir README).")
        .arg(quoi);
}

// Returns a reference into the current session, so a token that fermerSession cleared is seen by
// every later call.
const QString& Jeton() {
    return Session::current().Jeton;
}

}  // namespace

SqlRow AppelerProcedureSansRefus(const QString& nom, const QVariantList& valeurs, const QStringList& sorties) {
    TAPDataModule& dm = TAPDataModule::instance();
    QStringList marques;
    SqlParams params;
    // Placeholders are numbered from zero. For example, three values give "CALL
    // horalinea_securite.nom(:p0, :p1, :p2)" with p0 to p2 bound; no values give "()". The
    // procedure name is pasted in as text, not bound.
    for (int i = 0; i < valeurs.size(); ++i) {
        marques << QStringLiteral(":p%1").arg(i);
        params.append({QStringLiteral("p%1").arg(i), valeurs.at(i)});
    }
    try {
        dm.execute(Connexion::Annee,
                   QStringLiteral("CALL %1.%2(%3)").arg(kBaseSecurite, nom, marques.join(QStringLiteral(", "))), params);
    } catch (const DbError& e) {
        // Only the codes meaning "not upgraded" become the upgrade message. Any other DbError is
        // rethrown unchanged by the bare throw.
        if (ServeurNonMisANiveau(e.serverCode()))
            throw AppError(TexteMiseANiveau(QStringLiteral("la procédure %1.%2 manque ou le compte du programme ne peut "
                                                           "pas l'exécuter")
                                                .arg(kBaseSecurite, nom)));
        throw;
    }
    // The procedure leaves its answers in the session's variables: the
    // server's driver reads no result set from a bound CALL.
    QStringList colonnes{QStringLiteral("@horalinea_refus AS refus")};
    // The refusal is always selected first, so the row always has a "refus" column even with no
    // outputs. For example, outputs {"avant","apres"} give "SELECT @horalinea_refus AS refus,
    // @horalinea_avant AS avant, @horalinea_apres AS apres". The SELECT must run on the same
    // connection as the CALL, because session variables belong to a connection.
    for (const QString& sortie : sorties)
        colonnes << QStringLiteral("@horalinea_%1 AS %1").arg(sortie);
    return dm.select(Connexion::Annee, QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", "))).first();
}

SqlRow AppelerProcedure(const QString& nom, const QVariantList& valeurs, const QStringList& sorties) {
    SqlRow reponse = AppelerProcedureSansRefus(nom, valeurs, sorties);
    // Only NULL means the work was done. Any non-NULL value, even an empty text, becomes a
    // RefusServeur.
    if (!reponse.isNull(QStringLiteral("refus")))
        throw RefusServeur(reponse.text(QStringLiteral("refus")));
    return reponse;
}

void VerifierDroitsDuCompte(const QString& base) {
    // Lives for the whole process. A base is added only after it passes, so a refused base is
    // queried again on the next call.
    static QSet<QString> verifiees;
    if (verifiees.contains(base))
        return;
    // information_schema shows the connected account its own grants only.
    const SqlRows rows = TAPDataModule::instance().select(
        Connexion::Annee,
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM information_schema.USER_PRIVILEGES\n"
            "        WHERE PRIVILEGE_TYPE IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE'))\n"
            "     + (SELECT COUNT(*) FROM information_schema.SCHEMA_PRIVILEGES\n"
            "        WHERE :base LIKE TABLE_SCHEMA AND PRIVILEGE_TYPE IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE')) AS larges,\n"
            "       (SELECT COUNT(*) FROM information_schema.TABLE_PRIVILEGES WHERE TABLE_SCHEMA = :base AND (\n"
            "          (TABLE_NAME = 'utilisateur' AND PRIVILEGE_TYPE IN ('SELECT', 'INSERT', 'UPDATE', 'DELETE'))\n"
            "          OR (TABLE_NAME = 'droits' AND PRIVILEGE_TYPE IN ('INSERT', 'UPDATE', 'DELETE'))))\n"
            "     + (SELECT COUNT(*) FROM information_schema.COLUMN_PRIVILEGES WHERE TABLE_SCHEMA = :base\n"
            "        AND TABLE_NAME = 'utilisateur' AND (COLUMN_NAME = 'pass' OR PRIVILEGE_TYPE <> 'SELECT')) AS comptes"),
        {{QStringLiteral("base"), base}});
    // "larges" adds global grants to schema grants whose pattern matches the base (hence LIKE).
    // "comptes" adds any data grant on utilisateur, any write grant on droits, and column grants
    // on utilisateur that read pass or write anything. The query yields one row.
    const SqlRow& r = rows.first();
    // Any single grant is enough to refuse. For example, an UPDATE grant on the droits table alone
    // makes comptes 1.
    if (r.integer(QStringLiteral("larges")) > 0 || r.integer(QStringLiteral("comptes")) > 0)
        throw AppError(
            QStringLiteral("Le compte de base de données du programme a trop de droits sur le serveur : il peut lire "
                           "les mots de passe ou modifier directement les comptes et les droits de %1. La connexion est "
                           "refusée. Un administrateur du serveur doit exécuter tools/mettre-a-niveau-serveur.sh (voir "
                           "README).")
                .arg(base));
    verifiees.insert(base);
}

namespace comptes {

void changerMotDePasse(const QString& ancien, const QString& nouveau) {
    AppelerProcedure(QStringLiteral("changer_mot_de_passe"), {Jeton(), ancien, nouveau});
}

void initialiserMotDePasse(const QString& nouveau) {
    AppelerProcedure(QStringLiteral("initialiser_mot_de_passe"), {Jeton(), nouveau});
}

void reinitialiserMotDePasse(const QString& login, const QString& nouveau) {
    AppelerProcedure(QStringLiteral("reinitialiser_mot_de_passe"), {Jeton(), login, nouveau});
}

void creerUtilisateur(const QString& login, const QString& motDePasse, const QString& nom, bool enseignant,
                      const std::optional<QString>& journal) {
    // A null string is bound as NULL, an empty one as ''.
    const QVariant nul(QMetaType::fromType<QString>());
    // Three cases reach the server differently: no journal is bound as NULL, an empty journal as
    // '', and any other text as itself. An empty password is bound as NULL in the same way.
    const QVariant ligne = !journal ? nul : journal->isEmpty() ? QVariant(QStringLiteral("")) : QVariant(*journal);
    AppelerProcedure(QStringLiteral("creer_utilisateur"),
                     {Jeton(), login, motDePasse.isEmpty() ? nul : motDePasse, nom,
                      enseignant ? QStringLiteral("1") : QStringLiteral("0"), ligne});
}

void modifierUtilisateur(const QString& login, const QString& nom) {
    AppelerProcedure(QStringLiteral("modifier_utilisateur"), {Jeton(), login, nom});
}

void changerEtat(const QString& login, bool actif) {
    AppelerProcedure(QStringLiteral("changer_etat_utilisateur"),
                     {Jeton(), login, actif ? QStringLiteral("1") : QStringLiteral("0")});
}

DroitsModifies modifierDroits(const QString& login, const QStringList& ajouts, const QStringList& retraits) {
    const SqlRow r = AppelerProcedure(QStringLiteral("modifier_droits"),
                                      {Jeton(), login, ajouts.join(QLatin1Char(',')), retraits.join(QLatin1Char(','))},
                                      {QStringLiteral("avant"), QStringLiteral("apres")});
    return {r.text(QStringLiteral("avant")), r.text(QStringLiteral("apres"))};
}

void supprimerCompteEnseignant(const QString& matricule) {
    AppelerProcedure(QStringLiteral("supprimer_compte_enseignant"), {Jeton(), matricule});
}

bool estLeMotDePasseDe(const QString& login, const QString& motDePasse) {
    return AppelerProcedure(QStringLiteral("verifier_mot_de_passe"), {Jeton(), login, motDePasse},
                            {QStringLiteral("valide")})
               .integer(QStringLiteral("valide")) == 1;
}

void installerAdministrateur(const QString& annee, const QString& login, const QString& motDePasse,
                             const QString& nom, const QStringList& droits) {
    // No session token here: the first argument is the year.
    AppelerProcedure(QStringLiteral("installer_administrateur"),
                     {annee, login, motDePasse, nom, droits.join(QLatin1Char(','))});
}

void fermerSession() noexcept {
    Session& s = Session::current();
    // Without a token there is nothing to close, so no statement is sent.
    if (s.Jeton.isEmpty())
        return;
    try {
        AppelerProcedure(QStringLiteral("fermer_session"), {s.Jeton});
    } catch (...) {
        // The token expires on the server by itself.
    }
    // Cleared whether or not the server answered, so a second call sends nothing.
    s.Jeton.clear();
}

}  // namespace comptes
