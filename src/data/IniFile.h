#pragma once

#include <QMap>
#include <QFileDevice>
#include <QString>

#include <optional>

// A Windows-style INI file as the suite's installation tool writes it:
// "[section]" headers, "key=value" lines, ";" comments. Sections and keys are
// found without regard to case, as the Windows profile routines do.
class IniFile {
public:
    enum class Status { Read, Missing, Unreadable };

    static IniFile read(const QString& path);

    Status status() const { return m_status; }
    QString value(const QString& section, const QString& key) const;
    bool contains(const QString& section, const QString& key) const;

    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes the file through a temporary file, so a failure never leaves
    // half a settings file behind. Returns false on failure.
    // Written whole or not at all. With `permissions`, the file has them
    // from its first byte: they are set before it takes its name.
    bool write(const QString& path, std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;

private:
    static QString keyOf(const QString& section, const QString& key);

    Status m_status = Status::Missing;
    // Lower-cased "section\nkey" -> value; the original spelling is kept for writing.
    QMap<QString, QString> m_values;
    QList<std::pair<QString, QList<std::pair<QString, QString>>>> m_layout;
};
