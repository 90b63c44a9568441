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

# The school as it stands today: the year in progress (from September on,
# the one that starts that September; in July and August, the one that has
# just ended) and the year before it, with the lesson log up to yesterday.
plan=$("$BUILD_DIR/src/horalinea-seed" --plan --jour "$(date +%F)")
plan_value() { sed -n "s/^$1=//p" <<<"$plan"; }
current=$(plan_value annee)
archive=$(plan_value archive)
last_day=$(plan_value dernier_jour)
current_db="bd_${current//\//_}"

conn="$(instance_dir demo)/connection.ini"
sock=$(instance_socket demo)
demo_sql() {
    mariadb --no-defaults --protocol=socket --socket="$sock" -u "$(id -un)" -N -e "$1" 2>/dev/null || true
}
# A demo seeded on an earlier day is seeded again when it would open dead:
# its active year is over, or its lesson log stops before this month (the
# windows open on the current month). Otherwise it is kept, with whatever
# was changed in it.
active=$(demo_sql "SELECT code FROM velmis.annee_scolaire WHERE active = '1'")
why=""
if [ "$reseed" -eq 1 ]; then
    why="--reseed"
elif [ -z "$active" ]; then
    why="pas encore d'école de démonstration"
elif [ "$active" != "$current" ]; then
    why="l'année active de la démonstration ($active) n'est plus l'année en cours ($current)"
elif [ -n "$last_day" ]; then
    latest=$(demo_sql "SELECT COALESCE(MAX(date), '') FROM $current_db.enseignements")
    if [[ "$latest" < "${last_day:0:8}01" ]]; then
        why="le cahier de texte de la démonstration s'arrête au $latest"
        [ -n "$latest" ] || why="le cahier de texte de la démonstration est vide"
    fi
fi
if [ -n "$why" ]; then
    echo "Semis de l'école de démonstration ($why)."
    "$REPO_ROOT/tools/create-databases.sh" --reset demo "$current" "$archive"
    mkdir -p "$VAR_DIR/demo"
    "$BUILD_DIR/src/horalinea-seed" --connexion "$conn" --jour "$(date +%F)" --annee "$current" \
        --archive "$archive" --taille demo --comptes "$VAR_DIR/demo/comptes.txt"
else
    # A demo kept from an earlier version gets the tables added since.
    "$REPO_ROOT/tools/create-databases.sh" demo "$current" "$archive" >/dev/null
fi

# The settings file, enciphered, in a system directory of the demo's own.
etc="$VAR_DIR/demo/etc"
mkdir -p "$etc"
sed -n 's/^password=//p' "$conn" | "$BUILD_DIR/src/horalinea-config" -o "$etc/config_velmis.ini" \
    --serveur 127.0.0.1 --port "$(sed -n 's/^port=//p' "$conn")" --utilisateur horalinea --base velmis >/dev/null

# The user manual, with screenshots of this demo school.
"$REPO_ROOT/tools/manuel.sh" "$current" || echo "Le manuel n'a pas pu être construit." >&2

echo
latest=$(demo_sql "SELECT COALESCE(MAX(date), 'aucune entrée') FROM $current_db.enseignements")
echo "Démonstration prête: année $current (archive $archive), cahier de texte jusqu'au $latest."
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
