#pragma once

#include <QString>

// What the program asks of the operating system. Kept in one place so that
// the rest of the code never touches platform calls directly.
namespace platform {

// The directory that holds the suite's connection settings file: /etc, or
// the directory named by VELMIS_SYSTEM_DIR when that variable is set (the
// demo and the tests use a private one).
QString systemDirectory();

// `name`, or an empty text when it is longer than the 15 characters that
// the suite's other products store.
QString nameThatFits(const QString& name);

// The workstation's computer name, or an empty text when it does not fit in
// the 15 characters that the suite's other products store.
QString computerName();

// The operating-system user name, or an empty text when longer than 15.
QString operatingSystemUserName();

// The first IPv4 address of an active, non-loopback interface; "127.0.0.1"
// when the machine has none.
QString localIpAddress();

// Opens a document with the program the desktop associates with it.
// Returns false when the file does not exist or nothing could open it.
bool openWithAssociatedProgram(const QString& path);

}  // namespace platform
