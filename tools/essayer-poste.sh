#!/usr/bin/env bash
# Tries the workstation package as a school gets it, without installing it
# on this machine: unpacks the .deb into a scratch folder, writes its
# settings file with its own horalinea-config --verifier for the private
# test server (where an active year, a school and an account "admin" are set
# up), starts its program under Xvfb from a folder that holds nothing of
# its, logs in and opens the manual from the help menu. It then lists the
# pictures, sounds and manual the program opened, which must all come from
# the package's share/horalinea, and leaves screenshots in the folder it
# prints.
#
#   tools/essayer-poste.sh build/horalinea_2019.1_amd64.deb [:affichage]
#
# The test server's databases are replaced: not while the tests run.
set -euo pipefail
source "$(dirname "$0")/common.sh"

deb=$(realpath "${1:?paquet .deb attendu}")
affichage="${2:-:99}"
annee=2026/2027
base="bd_${annee//\//_}"
dossier=$(mktemp -d /tmp/essai-poste.XXXXXX)
racine="$dossier/racine"
dpkg-deb -x "$deb" "$racine"

"$REPO_ROOT/tools/db-server.sh" start test >/dev/null
"$REPO_ROOT/tools/create-databases.sh" --reset test "$annee" >/dev/null
sock=$(instance_socket test)
admin() { mariadb --no-defaults --protocol=socket --socket="$sock" -u "$(id -un)" "$@"; }
mot_de_passe="essai-$(head -c 9 /dev/urandom | base64 | tr -d '/+=')"
admin <<SQL
INSERT INTO velmis.annee_scolaire (code, active, nom_etablissement) VALUES ('$annee', '1', 'Lycée d''essai');
INSERT INTO $base.configuration (nom_fr) VALUES ('Lycée d''essai');
INSERT INTO $base.utilisateur (login, pass, etat, nom) VALUES ('admin', SHA1('$mot_de_passe'), '1', 'Administrateur');
INSERT INTO $base.droits (utilisateur, droit) VALUES ('admin', 'USR_CREATION');
SQL

mkdir -p "$dossier/etc" "$dossier/travail"
export VELMIS_SYSTEM_DIR="$dossier/etc"
sed -n 's/^password=//p' "$(instance_dir test)/connection.ini" |
    "$racine/usr/bin/horalinea-config" -o "$dossier/etc/config_velmis.ini" --serveur 127.0.0.1 \
        --port "$(instance_port test)" --utilisateur horalinea --verifier

Xvfb "$affichage" -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
programme=
trap 'kill $programme 2>/dev/null; sleep 1; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$affichage"
sleep 1
cd "$dossier/travail"
strace -f -qq -e trace=openat -o "$dossier/ouvertures.txt" "$racine/usr/bin/horalinea" &
programme=$!
capture() { sleep "$2"; import -window root "$dossier/$1.png"; }

fenetre=$(xdotool search --sync --onlyvisible --name 'VELMIS Horalinea' | head -n 1)
xdotool windowfocus --sync "$fenetre"
capture 1-connexion 1
xdotool type --delay 20 admin
xdotool key Tab
xdotool type --delay 20 "$mot_de_passe"
xdotool key Return
capture 2-accueil 4
# The main window, titled after the school once logged in.
fenetre=$(xdotool search --sync --onlyvisible --name "Lycée d'essai" | head -n 1)
xdotool windowfocus --sync "$fenetre"
xdotool key alt+a
sleep 1
xdotool key s
capture 3-manuel 4

echo "Fichiers du programme ouverts (dossier d'essai : $dossier) :"
grep -oE '"[^"]*/(images/[^"]+|son/[^"]+|Horalinea manual\.pdf)"' "$dossier/ouvertures.txt" | sort -u |
    sed "s|$racine||"
faute=0
for attendu in /usr/share/horalinea/images/ /usr/share/horalinea/son/ouverture.wav \
    "/usr/share/horalinea/Horalinea manual.pdf"; do
    grep -qF "\"$racine$attendu" "$dossier/ouvertures.txt" || { echo "ÉCHEC : $attendu jamais ouvert"; faute=1; }
done
if grep -E '"[^"]*/(images|son)/' "$dossier/ouvertures.txt" | grep -vF "\"$racine/usr/share/horalinea/"; then
    echo "ÉCHEC : données lues hors du paquet (ci-dessus)"
    faute=1
fi
exit "$faute"
