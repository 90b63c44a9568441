# Shared by the tools/ scripts: paths of the checkout and of its private
# servers. Sourced, not run.
REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VAR_DIR="$REPO_ROOT/var"

# Runs a command as root: directly when we are root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Private server instance: "demo" or "test", each with its own data, port
# and socket, so the tests never touch the demo school. Other names (a second
# test server beside the first) take their port from HORALINEA_DB_PORT.
instance_dir() {
    [[ "$1" =~ ^[a-z0-9-]+$ ]] || { echo "nom d'instance invalide: $1" >&2; return 1; }
    echo "$VAR_DIR/mariadb-$1"
}
instance_port() {
    case "$1" in
        demo) echo "${HORALINEA_DEMO_DB_PORT:-33306}" ;;
        test) echo "${HORALINEA_TEST_DB_PORT:-33307}" ;;
        *) [ -n "${HORALINEA_DB_PORT:-}" ] || { echo "HORALINEA_DB_PORT requis pour l'instance $1" >&2; return 1; }
           echo "$HORALINEA_DB_PORT" ;;
    esac
}
# Unix sockets have a 107-byte path limit; deep checkouts fall back to /tmp.
instance_socket() {
    local sock
    sock="$(instance_dir "$1")/mysqld.sock"
    if [ "${#sock}" -gt 100 ]; then
        sock="/tmp/horalinea-$1-$(id -u)-$(echo "$REPO_ROOT" | md5sum | cut -c1-8).sock"
    fi
    echo "$sock"
}

BUILD_DIR="${HORALINEA_BUILD_DIR:-$REPO_ROOT/build}"

# Builds the given targets (everything without arguments). Ninja when it is
# installed; an existing build tree keeps the generator it was made with.
build_project() {
    local generator=()
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ] && command -v ninja >/dev/null; then
        generator=(-G Ninja)
    fi
    cmake -S "$REPO_ROOT" -B "$BUILD_DIR" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$BUILD_DIR" -j"$(nproc)" "${targets[@]}"
}

# The administration account's rights (scripts, seeder, backups, the
# preparation of a new year), as SQL for the accounts given ("'u'@'h', ...").
# Before db/securite.sql: the databases; after it: its procedures and tables.
admin_grants_sql() {
    cat <<SQL
GRANT ALL PRIVILEGES ON \`velmis\`.* TO $1;
GRANT ALL PRIVILEGES ON \`bd\\_%\`.* TO $1 WITH GRANT OPTION;
GRANT PROCESS, CONNECTION ADMIN ON *.* TO $1;
SQL
}
admin_security_grants_sql() {
    cat <<SQL
GRANT EXECUTE ON PROCEDURE horalinea_securite.accorder_annee TO $1;
GRANT SELECT, INSERT, UPDATE, DELETE, SHOW VIEW, TRIGGER ON horalinea_securite.* TO $1;
-- A backup carries the procedures: reading their text needs mysql.proc.
GRANT SELECT ON mysql.proc TO $1;
SQL
}
