#pragma once

#include "data/ConnectionSettings.h"

#include <QString>

// The command-line tools (exporter, automatic placement) connect as the
// program does: the workstation's settings file and TLS settings, then the
// year asked for, or the single active one. Throws AppError with a French
// message (missing file, no single active year, unknown year).
// Returns the year's code; the session and both connections point at it.
QString ConnecterOutil(const QString& anneeDemandee);

// Only the installation connection (the list of years, whatever their
// state); returns the settings read.
ConnectionSettings ConnecterInstallationOutil();
