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

// Full path of the settings file in the system directory.
QString GetConfigFilePath();

// Reads and deciphers the settings file. Throws SettingsError with a French
// message when the file cannot be read, a key is missing, a value does not
// decipher, or the port is not a number. The caller checks for existence
// first: a missing file has its own message.
ConnectionSettings ReadConnectionSettings(const QString& path, const QString& passPhrase);

// The installation tool's side: enciphers and writes the five values.
// Returns false when the file cannot be written. The file is readable by
// its owner and its group only (the program's users are put in that
// group), from its first byte on.
bool WriteConnectionSettings(const QString& path, const ConnectionSettings& settings,
                             const QString& passPhrase);
