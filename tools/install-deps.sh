#!/usr/bin/env bash
# Installs every Debian package that the build, the demo and the tests need.
# Safe to run again: it installs only what is missing.
set -euo pipefail
source "$(dirname "$0")/common.sh"

PACKAGES=(
    g++ cmake make ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-multimedia-dev qt6-translations-l10n
    libssl-dev openssl
    mariadb-server mariadb-client libmariadb-dev
    xvfb xauth imagemagick poppler-utils fonts-dejavu-core
    # Poppler's Qt binding draws the user manual in the help window (and
    # lets the tests read printed documents back).
    libical-dev libxlsxwriter-dev libpoppler-qt6-dev unzip
    fet coinor-cbc libz3-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -eq 0 ]; then
    echo "Dépendances: tout est installé."
    exit 0
fi

echo "Dépendances à installer: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
