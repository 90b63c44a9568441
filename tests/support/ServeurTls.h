#pragma once

#include "data/ConnectionSettings.h"

#include <QProcess>
#include <QTemporaryDir>

// A MariaDB server of its own, started for one test on a free 127.0.0.1
// port with an empty data directory and no accounts (any user and password
// get in), whose TLS certificates it makes itself with openssl: an
// authority (`ca()`), and the certificate the server presents, chosen by
// `Presente`. Stopped when destroyed.
class ServeurTls {
public:
    enum class Presente {
        BonNom,          // signed by ca(), made out to 127.0.0.1 and localhost
        AutreNom,        // signed by ca(), made out to autre.lycee.local
        AutreAutorite,   // made out to 127.0.0.1, signed by another authority
        SansTls,         // no TLS at all
    };

    explicit ServeurTls(Presente presente);
    ~ServeurTls();
    ServeurTls(const ServeurTls&) = delete;
    ServeurTls& operator=(const ServeurTls&) = delete;

    // False when the server could not be started; `erreur()` says why.
    bool demarre() const { return m_demarre; }
    QString erreur() const { return m_erreur; }
    // Host, port and an account of this server, no database.
    ConnectionSettings settings() const;
    TlsSettings tls() const { return {ca(), {}, {}}; }
    QString ca() const { return m_dossier.filePath(QStringLiteral("ca.pem")); }

private:
    bool openssl(const QStringList& arguments);
    bool certificat(const QString& nom, const QString& autorite, const QString& noms);

    QTemporaryDir m_dossier;
    QProcess m_serveur;
    quint16 m_port = 0;
    bool m_demarre = false;
    QString m_erreur;
};
