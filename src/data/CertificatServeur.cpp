#include "data/CertificatServeur.h"

#include <mysql.h>

#include <memory>

namespace {

// The library reports every TLS failure with one code; what failed shows
// only in its text. These are the texts of the two cases worth a sentence
// of their own; any other (an unknown authority, an expired certificate)
// carries the verification's own reason.
constexpr int kErreurTls = 2026;  // CR_SSL_CONNECTION_ERROR
const char* const kPasDeTls = "server does not support";
const char* const kNomDifferent = "Validation of SSL server certificate failed";

const QString kRefusee = QStringLiteral(" La connexion est refusée.");

QString raisonTls(const QString& serveur, const QString& texte) {
    if (texte.contains(QLatin1String(kPasDeTls)))
        return QStringLiteral("Le serveur %1 ne chiffre pas la connexion (TLS), alors que le poste l'exige (section "
                              "[tls] de horalinea.ini).")
                   .arg(serveur) +
               kRefusee;
    if (texte.contains(QLatin1String(kNomDifferent)))
        return QStringLiteral("Le certificat du serveur %1 ne correspond pas à son nom.").arg(serveur) + kRefusee;
    return QStringLiteral("Le certificat du serveur %1 n'a pas pu être vérifié avec l'autorité nommée dans la "
                          "section [tls] de horalinea.ini (%2).")
               .arg(serveur, texte) +
           kRefusee;
}

}  // namespace

std::optional<DbError> VerifierCertificatServeur(const ConnectionSettings& settings, const TlsSettings& tls) {
    std::unique_ptr<MYSQL, decltype(&mysql_close)> mysql(mysql_init(nullptr), &mysql_close);
    if (!mysql)
        return DbError(QStringLiteral("Mémoire insuffisante pour se connecter au serveur %1.").arg(settings.Serveur));
    // The same wait as Qt's connection: a server that does not answer must
    // not freeze the window for minutes.
    const unsigned int attente = 10;
    const my_bool verifier = 1;
    const QByteArray ca = tls.Ca.toLocal8Bit();
    const QByteArray certificat = tls.Certificat.toLocal8Bit();
    const QByteArray cle = tls.Cle.toLocal8Bit();
    mysql_optionsv(mysql.get(), MYSQL_OPT_CONNECT_TIMEOUT, &attente);
    mysql_optionsv(mysql.get(), MYSQL_OPT_SSL_CA, ca.constData());
    if (!certificat.isEmpty())
        mysql_optionsv(mysql.get(), MYSQL_OPT_SSL_CERT, certificat.constData());
    if (!cle.isEmpty())
        mysql_optionsv(mysql.get(), MYSQL_OPT_SSL_KEY, cle.constData());
    mysql_optionsv(mysql.get(), MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verifier);
    // The account's own password: the server checks it only after the
    // certificate, over the encrypted channel.
    const QByteArray serveur = settings.Serveur.toUtf8();
    const QByteArray utilisateur = settings.Utilisateur.toUtf8();
    const QByteArray motDePasse = settings.MotDePasse.toUtf8();
    if (mysql_real_connect(mysql.get(), serveur.constData(), utilisateur.constData(), motDePasse.constData(),
                           nullptr, settings.Port.trimmed().toUInt(), nullptr, 0))
        return std::nullopt;
    const int code = int(mysql_errno(mysql.get()));
    const QString texte = QString::fromUtf8(mysql_error(mysql.get())).trimmed();
    if (code == kErreurTls)
        return DbError(raisonTls(settings.Serveur, texte), code);
    return DbError(texte, code);
}
