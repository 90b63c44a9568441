/*
 * Answers the program's questions to the operating system through Qt and POSIX calls: the settings
 * directory, host and user names emptied when too long, the first usable IPv4 address, and opening
 * a file with the desktop's program. The functions share no state and need no call order.
 */
#include "platform/SystemInfo.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {
// The suite's products keep these names in 16-character buffers.
constexpr int kMaxNameLength = 15;
}  // namespace

QString nameThatFits(const QString& name) {
    // A 16-character host name gives an empty text; a 15-character one comes back unchanged.
    return name.size() > kMaxNameLength ? QString() : name;
}

QString systemDirectory() {
    const QString overridden = qEnvironmentVariable("VELMIS_SYSTEM_DIR");
    return overridden.isEmpty() ? QStringLiteral("/etc") : overridden;
}

QString computerName() {
    return nameThatFits(QHostInfo::localHostName());
}

QString operatingSystemUserName() {
    // The effective user's password entry comes first; the USER variable is read only when that
    // lookup gives no entry or no name.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return nameThatFits(QString::fromLocal8Bit(entry->pw_name));
    return nameThatFits(qEnvironmentVariable("USER"));
}

QString localIpAddress() {
    // Interfaces are taken in the order Qt lists them, so on a machine with two active networks
    // the first one listed wins.
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString();
        }
    }
    return QStringLiteral("127.0.0.1");
}

bool openWithAssociatedProgram(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

}  // namespace platform
