/*
 * Reads and writes INI settings. read parses the file once into a case-insensitive lookup keyed by
 * keyOf, and records whether the file was found and opened. setValue updates that lookup and an
 * ordered list of sections and entries that keeps the caller's spelling. write emits that ordered
 * list through QSaveFile.
 */
#include "data/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

QString IniFile::keyOf(const QString& section, const QString& key) {
    // Both parts are trimmed, lower-cased and joined by a newline, which readLine never leaves
    // inside a line: section " Base " with key "Serveur" gives "base", a newline, then "serveur".
    return section.trimmed().toLower() + u'\n' + key.trimmed().toLower();
}

IniFile IniFile::read(const QString& path) {
    IniFile ini;
    QFile file(path);
    if (!file.exists())
        return ini;
    if (!file.open(QIODevice::ReadOnly)) {
        ini.m_status = Status::Unreadable;
        return ini;
    }
    ini.m_status = Status::Read;
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line without '=' gives -1 and a leading '=' gives 0: both lines are skipped, so every
        // stored key is non-empty.
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // One pair of surrounding double quotes is removed, so "a b" becomes a b; a single quote
        // alone stays as it is.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        // The first occurrence wins, as with the Windows profile routines.
        const QString k = keyOf(section, line.left(eq));
        if (!ini.m_values.contains(k))
            ini.m_values.insert(k, value);
    }
    return ini;
}

QString IniFile::value(const QString& section, const QString& key) const {
    return m_values.value(keyOf(section, key));
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return m_values.contains(keyOf(section, key));
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    // Unlike read, where the first occurrence wins, a later value here replaces the earlier one.
    m_values.insert(keyOf(section, key), value);
    for (auto& [name, entries] : m_layout) {
        if (name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (auto& [k, v] : entries) {
            // A key already listed keeps its first spelling and takes the new value. An unknown
            // key is appended to the first matching section, and an unknown section goes to the
            // end.
            if (k.compare(key, Qt::CaseInsensitive) == 0) {
                v = value;
                return;
            }
        }
        entries.append({key, value});
        return;
    }
    m_layout.append({section, {{key, value}}});
}

bool IniFile::write(const QString& path, std::optional<QFileDevice::Permissions> permissions) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    if (permissions && !file.setPermissions(*permissions)) {
        file.cancelWriting();
        return false;
    }
    QTextStream out(&file);
    for (const auto& [section, entries] : m_layout) {
        out << '[' << section << "]\n";
        for (const auto& [key, value] : entries)
            out << key << '=' << value << '\n';
        out << '\n';
    }
    out.flush();
    return file.commit();
}
