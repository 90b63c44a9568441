#!/usr/bin/env bash
# The installation tool's part that the program never does itself: creates
# the installation database `velmis` and one database per school year, with
# every table, on a private server instance (tools/db-server.sh).
#
#   tools/create-databases.sh [--reset] demo|test 2026/2027 [2025/2026 ...]
#
# Existing tables are kept; --reset drops the databases first.
set -euo pipefail
source "$(dirname "$0")/common.sh"

reset=0
if [ "${1:-}" = "--reset" ]; then reset=1; shift; fi
instance="${1:?instance demo ou test}"
shift
sock=$(instance_socket "$instance")
admin() { mariadb --no-defaults --protocol=socket --socket="$sock" -u "$(id -un)" "$@"; }

create() {
    local db="$1" schema="$2"
    if [ "$reset" -eq 1 ]; then admin -e "DROP DATABASE IF EXISTS \`$db\`"; fi
    admin -e "CREATE DATABASE IF NOT EXISTS \`$db\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci"
    admin "$db" <"$schema"
}

create velmis "$REPO_ROOT/db/velmis.sql"
for year in "$@"; do
    if ! [[ "$year" =~ ^[0-9]{4}/[0-9]{4}$ ]]; then
        echo "Code d'année invalide: $year (attendu AAAA/AAAA)" >&2
        exit 2
    fi
    create "bd_${year//\//_}" "$REPO_ROOT/db/annee.sql"
    # The program's account gets the new tables, but not the accounts' digests.
    admin -e "CALL horalinea_securite.accorder_annee('bd_${year//\//_}')"
done
echo "Bases créées: velmis $(for y in "$@"; do printf 'bd_%s ' "${y//\//_}"; done)"
