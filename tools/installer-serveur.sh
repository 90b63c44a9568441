#!/usr/bin/env bash
# Makes a school's MariaDB server ready for Horalinea in one command: the
# installation database `velmis`, the first school year's database, the
# program's account (for the workstations' network), the administration
# account (scripts, preparation of the next year) and, on request, a backup
# account that may only read; then the server's own checks of accounts and
# rights (db/securite.sql). Safe to run again: what exists is kept, the
# passwords are set to the ones typed.
#
#   tools/installer-serveur.sh --annee 2026/2027 --postes '192.168.1.%' [--sauvegarde]
#                              [options du client mariadb...]
#
# Run as a server administrator, for example as root on the server:
#   sudo tools/installer-serveur.sh --annee 2026/2027 --postes '192.168.1.%'
# The passwords are asked for without echo (or read as lines of standard
# input, in the order asked); they go to the server on standard input,
# never on a command line.
set -euo pipefail
source "$(dirname "$0")/common.sh"

usage() {
    sed -n '10,11p' "$0" | sed 's/^# *//' >&2
    exit 2
}

annee="" postes="" sauvegarde=0
while [ $# -gt 0 ]; do
    case "$1" in
        --annee) annee="${2:-}"; shift 2 || usage ;;
        --postes) postes="${2:-}"; shift 2 || usage ;;
        --sauvegarde) sauvegarde=1; shift ;;
        -h|--help) usage ;;
        *) break ;;
    esac
done
[[ "$annee" =~ ^([0-9]{4})/([0-9]{4})$ ]] && [ $((BASH_REMATCH[2])) -eq $((BASH_REMATCH[1] + 1)) ] ||
    { echo "Indiquez l'année scolaire en cours avec --annee AAAA/AAAA (par exemple 2026/2027)." >&2; exit 2; }
[[ "$postes" =~ ^[A-Za-z0-9._%:-]+$ ]] ||
    { echo "Indiquez avec --postes d'où se connectent les postes (par exemple '192.168.1.%')." >&2; exit 2; }
base="bd_${annee//\//_}"
client() { mariadb --no-defaults "$@"; }
sql() { client "${options[@]}" "$@"; }
options=("$@")

casse=$(sql -N -e "SELECT @@lower_case_table_names")
if [ "$casse" = 0 ]; then
    echo "Le serveur distingue les majuscules dans les noms de tables (lower_case_table_names = 0)." >&2
    echo "Ajoutez « lower_case_table_names = 1 » à la section [mysqld] de" >&2
    echo "/etc/mysql/mariadb.conf.d/50-server.cnf, redémarrez le serveur, puis relancez ce script." >&2
    exit 1
fi

# One line, without echo on a terminal.
demander() {
    local invite="$1" valeur
    if [ -t 0 ]; then
        read -rsp "$invite" valeur; echo >&2
    else
        read -r valeur
    fi
    [ -n "$valeur" ] || { echo "Mot de passe vide refusé." >&2; exit 2; }
    printf '%s' "$valeur"
}
# A password as an SQL string literal.
litteral() {
    local v="${1//\\/\\\\}"
    printf "'%s'" "${v//\'/\\\'}"
}

mdp_programme=$(demander "Mot de passe du compte du programme (horalinea) : ")
mdp_admin=$(demander "Mot de passe du compte d'administration (horalinea_admin) : ")
if [ "$sauvegarde" -eq 1 ]; then
    mdp_sauvegarde=$(demander "Mot de passe du compte de sauvegarde (horalinea_sauvegarde) : ")
fi

programme="'horalinea'@'$postes'"
admin="'horalinea_admin'@'localhost'"
sql <<SQL
CREATE DATABASE IF NOT EXISTS velmis CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
CREATE DATABASE IF NOT EXISTS \`$base\` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci;
SQL
sql velmis <"$REPO_ROOT/db/velmis.sql"
sql "$base" <"$REPO_ROOT/db/annee.sql"
sql <<SQL
CREATE USER IF NOT EXISTS $programme IDENTIFIED BY $(litteral "$mdp_programme");
ALTER USER $programme IDENTIFIED BY $(litteral "$mdp_programme");
CREATE USER IF NOT EXISTS $admin IDENTIFIED BY $(litteral "$mdp_admin");
ALTER USER $admin IDENTIFIED BY $(litteral "$mdp_admin");
$(admin_grants_sql "$admin")
SQL
sql <"$REPO_ROOT/db/securite.sql"
sql <<SQL
$(admin_security_grants_sql "$admin")
CALL horalinea_securite.declarer_compte_programme('horalinea', '$postes');
CALL horalinea_securite.accorder_annee('$base');
SQL
if [ "$sauvegarde" -eq 1 ]; then
    sql <<SQL
CREATE USER IF NOT EXISTS 'horalinea_sauvegarde'@'localhost' IDENTIFIED BY $(litteral "$mdp_sauvegarde");
ALTER USER 'horalinea_sauvegarde'@'localhost' IDENTIFIED BY $(litteral "$mdp_sauvegarde");
GRANT SELECT, SHOW VIEW, TRIGGER, LOCK TABLES ON *.* TO 'horalinea_sauvegarde'@'localhost';
SQL
fi
sql -e "FLUSH PRIVILEGES"
echo "Serveur prêt : bases velmis et $base, comptes horalinea@$postes et horalinea_admin@localhost$(
    [ "$sauvegarde" -eq 1 ] && printf ', horalinea_sauvegarde@localhost')."
echo "Au premier démarrage du programme sur un poste, l'assistant d'installation s'ouvre pour l'année $annee."
