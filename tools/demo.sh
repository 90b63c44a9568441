#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB with a demo
# school and opens the program.
#   tools/demo.sh            open the program on the demo school
#   tools/demo.sh --reseed   rebuild the demo school first
#   tools/demo.sh --no-run   prepare everything, do not open the program
set -euo pipefail
source "$(dirname "$0")/common.sh"

reseed=0
run=1
for arg in "$@"; do
    case "$arg" in
        --reseed) reseed=1 ;;
        --no-run) run=0 ;;
        *) echo "option inconnue: $arg" >&2; exit 2 ;;
    esac
done

"$REPO_ROOT/tools/install-deps.sh"
# Only what the demo runs: the tests are built by tools/test.sh.
build_project horalinea horalinea-seed horalinea-config horalinea-export horalinea-verifier horalinea_assets
"$REPO_ROOT/tools/db-server.sh" start demo

# The school year in progress: from September on, this year and the next.
year=$(date +%Y)
[ "$(date +%-m)" -ge 9 ] || year=$((year - 1))
current="$year/$((year + 1))"
archive="$((year - 1))/$year"

conn="$(instance_dir demo)/connection.ini"
sock=$(instance_socket demo)
has_years=$(mariadb --no-defaults --protocol=socket --socket="$sock" -u "$(id -un)" -N -e \
    "SELECT COUNT(*) FROM velmis.annee_scolaire" 2>/dev/null || echo 0)
if [ "$reseed" -eq 1 ] || [ "$has_years" = "0" ]; then
    "$REPO_ROOT/tools/create-databases.sh" --reset demo "$current" "$archive"
    mkdir -p "$VAR_DIR/demo"
    "$BUILD_DIR/src/horalinea-seed" --connexion "$conn" --annee "$current" --archive "$archive" \
        --taille demo --comptes "$VAR_DIR/demo/comptes.txt"
fi

# The settings file, enciphered, in a system directory of the demo's own.
etc="$VAR_DIR/demo/etc"
mkdir -p "$etc"
sed -n 's/^password=//p' "$conn" | "$BUILD_DIR/src/horalinea-config" -o "$etc/config_velmis.ini" \
    --serveur 127.0.0.1 --port "$(sed -n 's/^port=//p' "$conn")" --utilisateur horalinea --base velmis >/dev/null

# The user manual, with screenshots of this demo school.
"$REPO_ROOT/tools/manuel.sh" "$current" || echo "Le manuel n'a pas pu être construit." >&2

echo
echo "Démonstration prête: année $current (archive $archive)."
echo "Comptes de démonstration (login / mot de passe):"
cat "$VAR_DIR/demo/comptes.txt"

[ "$run" -eq 1 ] || exit 0
cd "$REPO_ROOT"
export VELMIS_SYSTEM_DIR="$etc"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Pas d'affichage graphique: le programme s'ouvre dans un écran virtuel (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1366x768x24" "$BUILD_DIR/src/horalinea"
fi
exec "$BUILD_DIR/src/horalinea"
