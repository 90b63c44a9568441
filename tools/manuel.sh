#!/usr/bin/env bash
# Builds the user manual "Horalinea manual.pdf" with fresh screenshots of
# the program on the demo school (its server must have been prepared by
# tools/demo.sh), and puts it where the help menu opens it: the directory
# the program is started from (the repository's root for tools/demo.sh).
#   tools/manuel.sh ANNEE
set -euo pipefail
source "$(dirname "$0")/common.sh"

annee="${1:?année scolaire attendue, par exemple 2026/2027}"
build_project horalinea-captures horalinea-manuel horalinea-sauvegarde
captures="$BUILD_DIR/manuel/captures"
rm -rf "$captures"
mkdir -p "$captures"
# A real backup of the demo (it only reads the server) for the backup window
# to list; it holds the accounts' password digests, so it goes once taken.
sauvegardes="$captures/Sauvegardes Horalinea"
trap 'rm -rf "$sauvegardes"' EXIT
if ! "$BUILD_DIR/src/horalinea-sauvegarde" --socket "$(instance_socket demo)" --utilisateur "$(id -un)" \
    --dossier "$sauvegardes" <<<"" >/dev/null; then
    echo "Pas de sauvegarde de la démonstration : la fenêtre des sauvegardes est prise sans liste." >&2
fi
# Each window is taken after the login of the demo account that uses it.
QT_QPA_PLATFORM=offscreen "$BUILD_DIR/src/horalinea-captures" \
    --connexion "$(instance_dir demo)/connection.ini" --comptes "$VAR_DIR/demo/comptes.txt" \
    --annee "$annee" --sortie "$captures" --sauvegardes "$sauvegardes"
# The printed documents: their first page, as a picture.
for doc in progression attestation; do
    if [ -f "$captures/$doc.pdf" ]; then
        pdftoppm -png -r 70 -f 1 -l 1 -singlefile "$captures/$doc.pdf" "$captures/$doc"
    fi
done
# The manual is rebuilt when its text changes; new screenshots need it too.
rm -f "$BUILD_DIR/Horalinea manual.pdf"
cmake --build "$BUILD_DIR" --target manuel
cp "$BUILD_DIR/Horalinea manual.pdf" "$REPO_ROOT/Horalinea manual.pdf"
echo "Manuel: $REPO_ROOT/Horalinea manual.pdf"
