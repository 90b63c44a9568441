#!/usr/bin/env bash
# A private MariaDB server for the demo or the tests, on a data directory,
# port and socket of its own under var/, listening on loopback only.
#
#   tools/db-server.sh start|stop|status [demo|test]
#
# The server runs with lower_case_table_names=1 and utf8mb4, as the suite's
# statements expect. The scripts administer it through the socket as the
# operating-system user (no password-less TCP root). The program connects
# with the application account "horalinea" (rows only), the seeder and the
# tests' set-up with "horalinea_admin"; both passwords are drawn at first
# start and kept in var/mariadb-<instance>/connection.ini (readable by the
# owner only).
set -euo pipefail
source "$(dirname "$0")/common.sh"

action="${1:-status}"
instance="${2:-demo}"
dir=$(instance_dir "$instance")
port=$(instance_port "$instance")
sock=$(instance_socket "$instance")
data="$dir/data"
pidfile="$dir/mariadbd.pid"
logfile="$dir/mariadbd.err"
conn="$dir/connection.ini"
os_user=$(id -un)

admin() { mariadb --no-defaults --protocol=socket --socket="$sock" -u "$os_user" "$@"; }

running() {
    [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null &&
        mariadb-admin --no-defaults --protocol=socket --socket="$sock" -u "$os_user" ping >/dev/null 2>&1
}

# Two accounts: "horalinea", the program's, may only read and change rows,
# and neither read the password digests nor write the accounts and rights
# (those go through the server's procedures, db/securite.sql);
# "horalinea_admin", for the scripts, the seeder and the tests' set-up,
# creates and drops year databases. A user who reads the program's settings
# file thus can neither drop the school's data nor act as someone else.
ensure_accounts() {
    local password admin_password
    if [ -f "$conn" ]; then
        password=$(sed -n 's/^password=//p' "$conn")
        admin_password=$(sed -n 's/^admin_password=//p' "$conn")
    fi
    [ -n "${password:-}" ] || password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | cut -c1-20)
    [ -n "${admin_password:-}" ] || admin_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | cut -c1-20)
    local hosts="'horalinea'@'localhost', 'horalinea'@'127.0.0.1'"
    local admin_hosts="'horalinea_admin'@'localhost', 'horalinea_admin'@'127.0.0.1'"
    # Every school year lives in a database "bd_..." next to "velmis".
    admin <<SQL
CREATE USER IF NOT EXISTS 'horalinea'@'localhost' IDENTIFIED BY '$password';
CREATE USER IF NOT EXISTS 'horalinea'@'127.0.0.1' IDENTIFIED BY '$password';
ALTER USER 'horalinea'@'localhost' IDENTIFIED BY '$password';
ALTER USER 'horalinea'@'127.0.0.1' IDENTIFIED BY '$password';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM $hosts;
CREATE USER IF NOT EXISTS 'horalinea_admin'@'localhost' IDENTIFIED BY '$admin_password';
CREATE USER IF NOT EXISTS 'horalinea_admin'@'127.0.0.1' IDENTIFIED BY '$admin_password';
ALTER USER 'horalinea_admin'@'localhost' IDENTIFIED BY '$admin_password';
ALTER USER 'horalinea_admin'@'127.0.0.1' IDENTIFIED BY '$admin_password';
$(admin_grants_sql "$admin_hosts")
SQL
    # The procedures, then the program's rights: every year's tables one by
    # one, so that new years get them from tools/create-databases.sh.
    admin <"$REPO_ROOT/db/securite.sql"
    admin <<SQL
CALL horalinea_securite.declarer_compte_programme('horalinea', 'localhost');
CALL horalinea_securite.declarer_compte_programme('horalinea', '127.0.0.1');
$(admin_security_grants_sql "$admin_hosts")
FLUSH PRIVILEGES;
SQL
    umask 077
    cat > "$conn" <<INI
host=127.0.0.1
port=$port
socket=$sock
user=horalinea
password=$password
admin_user=horalinea_admin
admin_password=$admin_password
INI
}

start() {
    if running; then
        ensure_accounts
        echo "Serveur $instance déjà démarré (port $port)."
        return 0
    fi
    mkdir -p "$dir"
    if [ ! -d "$data/mysql" ]; then
        echo "Création du répertoire de données $data"
        mariadb-install-db --no-defaults --datadir="$data" --user="$os_user" \
            --auth-root-authentication-method=socket --skip-test-db \
            --lower-case-table-names=1 >"$dir/install.log" 2>&1 ||
            { cat "$dir/install.log"; exit 1; }
    fi
    # Each instance keeps its temporary tables beside its data: several
    # servers on one machine must not share (or lose to a /tmp clean-up) them.
    mkdir -p "$dir/tmp"
    # setsid: the server must outlive the shell that started it.
    setsid mariadbd --no-defaults --datadir="$data" --socket="$sock" --port="$port" \
        --tmpdir="$dir/tmp" \
        --bind-address=127.0.0.1 --skip-name-resolve --lower-case-table-names=1 \
        --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
        --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 \
        --max-connections=200 --user="$os_user" --pid-file="$pidfile" \
        --log-error="$logfile" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 60); do
        if running; then
            ensure_accounts
            echo "Serveur $instance démarré (127.0.0.1:$port)."
            return 0
        fi
        sleep 0.5
    done
    echo "Le serveur $instance n'a pas démarré; voir $logfile" >&2
    tail -n 20 "$logfile" >&2 || true
    exit 1
}

stop() {
    if [ -f "$pidfile" ]; then
        local pid
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null || true
        for _ in $(seq 1 60); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.5
        done
        rm -f "$pidfile"
    fi
    echo "Serveur $instance arrêté."
}

case "$action" in
    start) start ;;
    stop) stop ;;
    status)
        if running; then echo "Serveur $instance: démarré (127.0.0.1:$port)"; else echo "Serveur $instance: arrêté"; exit 3; fi ;;
    *) echo "usage: $0 start|stop|status [demo|test]" >&2; exit 2 ;;
esac
