#!/usr/bin/env bash
# The Debian package of a workstation, built by cpack from the build tree in
# a scratch folder: the files it installs and the packages it depends on.
#   tests/paquet.sh BUILD_DIR
# Exits 77 (skipped) when dpkg-deb or dpkg-shlibdeps is missing.
set -euo pipefail
build="${1:?dossier de construction attendu}"
for outil in dpkg-deb dpkg-shlibdeps cpack; do
    command -v "$outil" >/dev/null || { echo "$outil absent : paquet non vérifié"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/horalinea_*.deb)
echo "Paquet : $(basename "$deb") ($(du -h "$deb" | cut -f1))"

faute=0
echec() { echo "ÉCHEC : $*"; faute=1; }

# Paths as the archive lists them (the sixth field on; a name may hold spaces).
dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//' >"$tmp/contenu"
for chemin in ./usr/bin/horalinea ./usr/bin/horalinea-config ./usr/bin/horalinea-export \
    ./usr/bin/horalinea-placement ./usr/bin/horalinea-verifier ./usr/bin/horalinea-annee \
    ./usr/bin/horalinea-sauvegarde \
    ./usr/share/horalinea/images/logo_horalinea.png ./usr/share/horalinea/son/succes.wav \
    "./usr/share/horalinea/Horalinea manual.pdf" ./usr/share/applications/horalinea.desktop \
    ./usr/share/icons/hicolor/128x128/apps/horalinea.png; do
    grep -qxF "$chemin" "$tmp/contenu" || echec "$chemin manque"
done
# Programs for developers and build files stay out.
if grep -E 'horalinea-(seed|captures|manuel|bench|duel)|/tst_|\.(a|h|cmake)$' "$tmp/contenu"; then
    echec "le paquet contient des fichiers de développement (ci-dessus)"
fi

# The desktop entry: French name and comment, in the Education menu.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/horalinea.desktop >"$tmp/horalinea.desktop"
for ligne in '^Name=VELMIS Horalinea$' '^Comment=.*cahier de texte' '^Categories=Education;' '^Exec=horalinea$' \
    '^Icon=horalinea$'; do
    grep -qE "$ligne" "$tmp/horalinea.desktop" || echec "entrée de bureau : $ligne attendu"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$tmp/horalinea.desktop" || echec "entrée de bureau invalide"
fi

# Runtime libraries only: Qt, the MariaDB client library, the MySQL driver,
# never the server, a compiler, a solver or a -dev package.
depend=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depend"
for paquet in libqt6widgets6 libqt6sql6-mysql libmariadb3 libpoppler-qt6-3; do
    [[ ", $depend," == *", $paquet"[\ ,]* ]] || echec "dépendance $paquet attendue"
done
if grep -oE '(mariadb-server|g\+\+|gcc|cmake|coinor[^ ,]*|fet|libz3[^ ,]*|libgecode[^ ,]*|[a-z0-9.+-]+-dev)( |,|$)' \
    <<<"$depend"; then
    echec "dépendances de développement ou de serveur (ci-dessus)"
fi
# The workstation mode of the dependency script installs the same set (the C
# and C++ runtimes come with every Debian system).
poste=$("$(dirname "$0")/../tools/install-deps.sh" --poste --liste)
for paquet in $(sed -E 's/ \([^)]*\)//g; s/, */\n/g' <<<"$depend"); do
    case "$paquet" in libc6 | libgcc-s1 | libstdc++6) continue ;; esac
    grep -qxF "$paquet" <<<"$poste" || echec "$paquet manque à tools/install-deps.sh --poste"
done
exit "$faute"
