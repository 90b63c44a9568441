#pragma once

#include "data/Errors.h"

#include <QString>

// The five values of the suite's settings file "config_velmis.ini"
// (section "database"), deciphered.
struct ConnectionSettings {
    QString BaseDeDonneesAP;  // installation-wide database name
    QString Serveur;
    QString Port;
    QString Utilisateur;
    QString MotDePasse;
};

class SettingsError : public AppError {
public:
    using AppError::AppError;
};

// The installation-wide database's one possible name: statements of the
// year connection reach its check log as `velmis`.logger, and the
// installation wizard writes the years there, whatever the file says.
inline const QString kBaseInstallation = QStringLiteral("velmis");
// Empty when `nom` is exactly that name; otherwise the French refusal,
// which says the name to use.
QString RefusBaseInstallation(const QString& nom);

// Full path of the settings file in the system directory.
QString GetConfigFilePath();

// Reads and deciphers the settings file. Throws SettingsError with a French
// message when the file cannot be read, a key is missing, a value does not
// decipher, the port is not a number, or the installation database is not
// `velmis`. The caller checks for existence
// first: a missing file has its own message.
ConnectionSettings ReadConnectionSettings(const QString& path, const QString& passPhrase);

// The installation tool's side: enciphers and writes the five values.
// Returns false when the file cannot be written. The file is readable by
// its owner and its group only (the program's users are put in that
// group), from its first byte on.
bool WriteConnectionSettings(const QString& path, const ConnectionSettings& settings,
                             const QString& passPhrase);

// An encrypted connection to the server, asked for by the workstation's
// "horalinea.ini" (beside the settings file), section "tls": "ca" names the
// authority's certificate file; "certificat" and "cle" a client certificate
// and its key when the server asks for one. With a CA file the program
// connects with TLS only and refuses a server that does not encrypt.
struct TlsSettings {
    QString Ca;
    QString Certificat;
    QString Cle;
    bool requis() const { return !Ca.isEmpty(); }
};

// Throws SettingsError when a named file is missing or its path could not
// be passed to the server library.
TlsSettings ReadTlsSettings();
