/*
 * Reads and writes the enciphered connection settings file, and reads the workstation's TLS
 * settings. One table of key names and member pointers drives both reading and writing, so both
 * sides use the same five keys in the same section. Reading deciphers each value and refuses one
 * that looks like noise. It then checks the installation database name and then the port. Writing
 * enciphers every value and writes the file with owner and group permissions. ReadTlsSettings
 * checks the file paths it will hand to the client library.
 */
#include "data/ConnectionSettings.h"

#include "data/Cipher.h"
#include "data/IniFile.h"
#include "platform/SystemInfo.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("database");

struct Key {
    const char* name;
    // A pointer to a ConnectionSettings member, applied as settings.*key.field, so one loop fills
    // or reads all five.
    QString ConnectionSettings::*field;
};

constexpr Key kKeys[] = {
    {"name", &ConnectionSettings::BaseDeDonneesAP},
    {"server", &ConnectionSettings::Serveur},
    {"port", &ConnectionSettings::Port},
    {"user", &ConnectionSettings::Utilisateur},
    {"password", &ConnectionSettings::MotDePasse},
};

// A wrong pass phrase deciphers to noise: control, private-use or unassigned
// characters give it away (most of the time; a noisy value that slips through
// then fails to connect, with its own message).
bool looksLikeNoise(const QString& text) {
    // A single suspicious character is enough. For example, a value ending in the BEL control
    // character is taken as noise.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Other_Surrogate:
            return true;
        default:
            return false;
        }
    });
}

}  // namespace

QString RefusBaseInstallation(const QString& nom) {
    if (nom == kBaseInstallation)
        return {};
    return QStringLiteral("La base de données de l'installation doit s'appeler exactement « %1 » (et non « %2 ») : "
                          "c'est sous ce nom que les programmes de la suite lisent les années scolaires et tiennent "
                          "le journal des vérifications (%1.logger).")
        .arg(kBaseInstallation, nom);
}

QString GetConfigFilePath() {
    return QDir(platform::systemDirectory()).filePath(QStringLiteral("config_velmis.ini"));
}

ConnectionSettings ReadConnectionSettings(const QString& path, const QString& passPhrase) {
    const IniFile ini = IniFile::read(path);
    if (ini.status() != IniFile::Status::Read)
        throw SettingsError(QStringLiteral("Le fichier de paramètres « %1 » ne peut pas être lu.").arg(path));

    ConnectionSettings settings;
    for (const Key& key : kKeys) {
        const QString name = QString::fromLatin1(key.name);
        // Every key is required, and the first missing one stops reading.
        if (!ini.contains(kSection, name))
            throw SettingsError(
                QStringLiteral("Le fichier de paramètres « %1 » ne contient pas la clé « %2 ».").arg(path, name));
        QString clear;
        try {
            clear = DecryptText(ini.value(kSection, name), passPhrase);
        } catch (const CipherError&) {
            // A value that fails to decipher becomes a control character. It therefore meets the
            // same noise refusal, and the same message, as a wrong pass phrase.
            clear = QStringLiteral("\x01");  // reported just below
        }
        if (looksLikeNoise(clear))
            throw SettingsError(
                QStringLiteral("La valeur « %1 » du fichier de paramètres « %2 » ne peut pas être déchiffrée.")
                    .arg(name, path));
        settings.*key.field = clear;
    }
    // The database name is checked before the port, so a file with both wrong reports the name
    // first.
    if (const QString refus = RefusBaseInstallation(settings.BaseDeDonneesAP); !refus.isEmpty())
        throw SettingsError(refus + QStringLiteral("\r\nRéécrivez le fichier de paramètres « %1 » avec "
                                                   "horalinea-config --base %2.")
                                        .arg(path, kBaseInstallation));
    bool portOk = false;
    // Surrounding spaces are ignored. " 3306 " passes, while "0", "70000" and "33a" are refused.
    const int port = settings.Port.trimmed().toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        throw SettingsError(
            QStringLiteral("Le port « %1 » du fichier de paramètres n'est pas un numéro de port.").arg(settings.Port));
    return settings;
}

bool WriteConnectionSettings(const QString& path, const ConnectionSettings& settings,
                             const QString& passPhrase) {
    IniFile ini;
    for (const Key& key : kKeys)
        ini.setValue(kSection, QString::fromLatin1(key.name), EncryptText(settings.*key.field, passPhrase));
    // Every one of the five values is written, enciphered. The return value is false when writing
    // fails.
    return ini.write(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
}

TlsSettings ReadTlsSettings() {
    const QString path = QDir(platform::systemDirectory()).filePath(QStringLiteral("horalinea.ini"));
    const IniFile ini = IniFile::read(path);
    const QString section = QStringLiteral("tls");
    TlsSettings tls{ini.value(section, QStringLiteral("ca")), ini.value(section, QStringLiteral("certificat")),
                    ini.value(section, QStringLiteral("cle"))};
    for (const QString& file : {tls.Ca, tls.Certificat, tls.Cle}) {
        // An empty path means that file is not used, so it is not checked.
        if (file.isEmpty())
            continue;
        // The library's options are "name=value" pairs separated by ";".
        if (file.contains(u';') || file.contains(u'='))
            throw SettingsError(
                QStringLiteral("Le chemin « %1 » de la section [tls] de %2 ne peut contenir ni « ; » ni « = ».")
                    .arg(file, path));
        if (!QFileInfo(file).isReadable())
            throw SettingsError(
                QStringLiteral("Le fichier « %1 » nommé dans la section [tls] de %2 est introuvable ou illisible.")
                    .arg(file, path));
    }
    // A client certificate or key without a CA is refused. A CA alone is accepted.
    if (!tls.requis() && (!tls.Certificat.isEmpty() || !tls.Cle.isEmpty()))
        throw SettingsError(QStringLiteral("La section [tls] de %1 doit nommer le certificat de l'autorité (clé ca).")
                                .arg(path));
    return tls;
}
