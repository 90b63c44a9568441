#!/usr/bin/env bash
# Brings an existing installation's server to the accounts and rights that
# the server checks itself: the procedures of db/securite.sql, and the
# program's database account narrowed (no reading of password digests, no
# writing of accounts and rights), and the procedures it may call granted
# (the activation of a school year among them). Safe to run again.
#
#   tools/mettre-a-niveau-serveur.sh [--compte horalinea] [options du client mariadb...]
#
# Run with a server administrator, for example:
#   sudo tools/mettre-a-niveau-serveur.sh --compte horalinea
#   tools/mettre-a-niveau-serveur.sh --compte horalinea -h serveur -u root -p
set -euo pipefail
source "$(dirname "$0")/common.sh"

compte=horalinea
if [ "${1:-}" = "--compte" ]; then compte="${2:?nom du compte du programme}"; shift 2; fi
[[ "$compte" =~ ^[A-Za-z0-9_]+$ ]] || { echo "Nom de compte invalide: $compte" >&2; exit 2; }
client() { mariadb --no-defaults "$@"; }

client "$@" <"$REPO_ROOT/db/securite.sql"
hotes=$(client "$@" -N -e "SELECT Host FROM mysql.user WHERE User = '$compte'")
[ -n "$hotes" ] || { echo "Le compte $compte n'existe pas sur ce serveur." >&2; exit 1; }
for hote in $hotes; do
    [[ "$hote" =~ ^[A-Za-z0-9._%:-]+$ ]] || { echo "Hôte ignoré: $hote" >&2; continue; }
    client "$@" -e "CALL horalinea_securite.declarer_compte_programme('$compte', '$hote')"
    echo "Compte $compte@$hote : droits restreints, procédures accordées."
done
client "$@" -e "FLUSH PRIVILEGES"
echo "Serveur à jour. L'année suivante se prépare avec horalinea-annee --preparer (ou le menu Administration) ;"
echo "une base d'année créée à la main : CALL horalinea_securite.accorder_annee('bd_AAAA_AAAA');"
