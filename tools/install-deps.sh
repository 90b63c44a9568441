#!/usr/bin/env bash
# Installs the Debian packages Horalinea needs. Safe to run again: it
# installs only what is missing.
#
#   tools/install-deps.sh           developer: build, demo, tests, package
#   tools/install-deps.sh --poste   workstation: what the installed program
#                                   runs with, nothing to build (the same as
#                                   the Debian package's dependencies)
#   tools/install-deps.sh [--poste] --liste   prints the packages, installs nothing
set -euo pipefail
source "$(dirname "$0")/common.sh"

POSTE=(
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-mysql libqt6network6
    libqt6printsupport6 libqt6multimedia6 qt6-translations-l10n
    libssl3 libmariadb3 libical3 libxlsxwriter4 libpoppler-qt6-3 fonts-dejavu-core
    # The backup window runs the server's client programs.
    mariadb-client
)

PACKAGES=(
    g++ cmake make ninja-build pkg-config
    # cpack's Debian package: dpkg-shlibdeps computes its dependencies.
    dpkg-dev file
    qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-multimedia-dev qt6-translations-l10n
    libssl-dev openssl
    mariadb-server mariadb-client libmariadb-dev
    xvfb xauth imagemagick poppler-utils fonts-dejavu-core
    # Drive an unpacked package's program under Xvfb and see which files it
    # opens (tools/essayer-poste.sh).
    xdotool strace
    # Poppler's Qt binding draws the user manual in the help window (and
    # lets the tests read printed documents back).
    libical-dev libxlsxwriter-dev libpoppler-qt6-dev unzip
    fet coinor-cbc libz3-dev
)

liste=0
for option in "$@"; do
    case "$option" in
        --poste) PACKAGES=("${POSTE[@]}") ;;
        --liste) liste=1 ;;
        *) echo "usage: $0 [--poste] [--liste]" >&2; exit 2 ;;
    esac
done
if [ "$liste" -eq 1 ]; then
    printf '%s\n' "${PACKAGES[@]}"
    exit 0
fi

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
